#include "editordriver.h"

#include "mainwindow/brevant.h"
#include "records/inputdataform.h"
#include "ui_brevant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

void pressButton(QPushButton *button)
{
    if (!button->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 is disabled").arg(button->text())), __FILE__, __LINE__);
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

EditorDriver::EditorDriver(Brevant *window) : window(window) {}

void EditorDriver::add()
{
    pressButton(window->ui->pbNewUser);
}

void EditorDriver::edit()
{
    pressButton(window->ui->pbEditUser);
}

void EditorDriver::remove()
{
    pressButton(window->ui->pbDeleteUser);
}

void EditorDriver::save()
{
    pressButton(window->ui->pbSaveNewUser);
}

void EditorDriver::cancel()
{
    pressButton(window->ui->pbCancelEdit);
}

bool EditorDriver::isOpen() const
{
    return window->ui->stPages->currentWidget() == window->ui->newUserPage;
}

QString EditorDriver::heading() const
{
    return window->ui->lbEdit->text();
}

QStringList EditorDriver::pageLabels() const
{
    QStringList labels;
    for (int i = 0; i < window->ui->inputDataLayout->count(); ++i) {
        auto *row = qobject_cast<inputDataForm *>(window->ui->inputDataLayout->itemAt(i)->widget());
        if (row && !row->isHidden())
            labels << labelOf(row);
    }
    return labels;
}

inputDataForm *EditorDriver::row(const QString &label) const
{
    for (inputDataForm *row : qAsConst(window->recordEditorRows))
        if (labelOf(row) == label)
            return row;
    QTest::qFail(qPrintable(QStringLiteral("no editor row %1").arg(label)), __FILE__, __LINE__);
    return nullptr;
}

bool EditorDriver::onPage(const inputDataForm *row) const
{
    return window->ui->inputDataLayout->indexOf(const_cast<inputDataForm *>(row)) >= 0;
}

void EditorDriver::type(const QString &label, const QString &text)
{
    if (auto *input = inputOf<QLineEdit>(row(label), "leData"))
        input->setText(text);
}

void EditorDriver::setDate(const QString &label, const QDate &date)
{
    if (auto *input = inputOf<QDateEdit>(row(label), "deData"))
        input->setDate(date);
}

void EditorDriver::check(const QString &label, bool on)
{
    if (auto *input = inputOf<QCheckBox>(row(label), "cbData"))
        input->setChecked(on);
}

void EditorDriver::setNumber(const QString &label, int value)
{
    if (auto *input = inputOf<QSpinBox>(row(label), "sbNum"))
        input->setValue(value);
}

void EditorDriver::choose(const QString &label, const QString &item)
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

QString EditorDriver::chosen(const QString &label) const
{
    const auto *input = inputOf<QComboBox>(row(label), "cboxData");
    return input ? input->currentText() : QString();
}

QStringList EditorDriver::choices(const QString &label) const
{
    const inputDataForm *found = row(label);
    return found ? found->choices() : QStringList();
}
