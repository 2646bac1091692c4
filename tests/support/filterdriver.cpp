#include "filterdriver.h"

#include "mainwindow/brevant.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/listbuttonform.h"
#include "records/inputdataform.h"
#include "support/imagecompare.h"
#include "ui_brevant.h"
#include "ui_choosenameform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

void pressButton(QPushButton *button)
{
    if (!button || !button->isEnabled()) {
        QTest::qFail("the button is missing or disabled", __FILE__, __LINE__);
        return;
    }
    button->click();
}

template <typename Input>
Input *inputOf(const inputDataForm *row, const char *name)
{
    auto *input = row ? row->findChild<Input *>(QLatin1String(name)) : nullptr;
    if (input && input->isHidden()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 of the row is hidden").arg(QLatin1String(name))), __FILE__,
                     __LINE__);
        return nullptr;
    }
    return input;
}

QString labelOf(const inputDataForm *row)
{
    return row->findChild<QLabel *>(QStringLiteral("lbTitle"))->text();
}

} // namespace

FilterDriver::FilterDriver(Brevant *window) : window(window) {}

void FilterDriver::open()
{
    pressButton(window->ui->pbFilter);
}

void FilterDriver::ok()
{
    pressButton(window->ui->pbSaveFilters);
}

void FilterDriver::cancel()
{
    pressButton(window->ui->pbCancelFilters);
}

void FilterDriver::reset()
{
    pressButton(window->ui->pbResetFilters);
}

bool FilterDriver::isOpen() const
{
    return window->ui->stPages->currentWidget() == window->ui->filterPage;
}

bool FilterDriver::isLit() const
{
    return iconShowsResource(window->ui->pbFilter->icon(), QStringLiteral(":/ledOnIcon")).same;
}

bool FilterDriver::isDark() const
{
    return iconShowsResource(window->ui->pbFilter->icon(), QStringLiteral(":/ledOffIcon")).same;
}

QStringList FilterDriver::pageLabels() const
{
    QStringList labels;
    for (int i = 0; i < window->ui->filterDataLayout->count(); ++i) {
        auto *row = qobject_cast<inputDataForm *>(window->ui->filterDataLayout->itemAt(i)->widget());
        if (row && !row->isHidden())
            labels << labelOf(row);
    }
    return labels;
}

inputDataForm *FilterDriver::row(const QString &label) const
{
    for (inputDataForm *row : qAsConst(window->filterRows))
        if (labelOf(row) == label)
            return row;
    QTest::qFail(qPrintable(QStringLiteral("no filter row %1").arg(label)), __FILE__, __LINE__);
    return nullptr;
}

void FilterDriver::type(const QString &label, const QString &text)
{
    if (auto *input = inputOf<QLineEdit>(row(label), "leData"))
        input->setText(text);
}

void FilterDriver::setDate(const QString &label, const QDate &date)
{
    if (auto *input = inputOf<QDateEdit>(row(label), "deData"))
        input->setDate(date);
}

void FilterDriver::check(const QString &label, bool on)
{
    if (auto *input = inputOf<QCheckBox>(row(label), "cbData"))
        input->setChecked(on);
}

void FilterDriver::setNumber(const QString &label, int value)
{
    if (auto *input = inputOf<QSpinBox>(row(label), "sbNum"))
        input->setValue(value);
}

void FilterDriver::choose(const QString &label, const QString &item)
{
    auto *input = inputOf<QComboBox>(row(label), "cboxData");
    if (!input)
        return;
    const int index = input->findText(item);
    if (index < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no choice %1 in %2").arg(item, label)), __FILE__, __LINE__);
        return;
    }
    input->setCurrentIndex(index);
}

void FilterDriver::compare(const QString &label, const QString &comparison)
{
    const char *name = comparison == "<"    ? "pbMinor"
                       : comparison == ">"  ? "pbMajor"
                       : comparison == "="  ? "pbEqual"
                       : comparison == "!=" ? "pbDiff"
                                            : "pbNoFilter";
    if (auto *button = inputOf<QPushButton>(row(label), name))
        pressButton(button);
}

void FilterDriver::join(const QString &label, const QString &word)
{
    if (auto *button = inputOf<QPushButton>(row(label), word == "Or" ? "pbOr" : "pbAnd"))
        pressButton(button);
}

void FilterDriver::saveAs(const QString &name)
{
    pressButton(window->ui->pbNewFilter);
    if (window->nameDialog->isHidden()) {
        QTest::qFail("the name dialog is not shown", __FILE__, __LINE__);
        return;
    }
    window->nameDialog->ui->leName->setText(name);
    pressButton(window->nameDialog->ui->buttonBox->button(QDialogButtonBox::Ok));
}

void FilterDriver::saveCancelled()
{
    pressButton(window->ui->pbNewFilter);
    pressButton(window->nameDialog->ui->buttonBox->button(QDialogButtonBox::Cancel));
}

QStringList FilterDriver::filterButtons() const
{
    QStringList labels;
    for (int i = 0; i < window->ui->filtersButtonLayout->count(); ++i)
        if (auto *button = qobject_cast<ListButtonForm *>(window->ui->filtersButtonLayout->itemAt(i)->widget()))
            labels << button->findChild<QLabel *>(QStringLiteral("lbListName"))->text();
    return labels;
}

void FilterDriver::use(const QString &filterName)
{
    for (ListButtonForm *button : qAsConst(window->filterButtons)) {
        if (button->savedFilterName == filterName) {
            pressButton(button->findChild<QPushButton *>(QStringLiteral("pbList")));
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no saved-filter button %1").arg(filterName)), __FILE__, __LINE__);
}

void FilterDriver::deleteChosen()
{
    window->ui->actionDeleteFilter->trigger();
}
