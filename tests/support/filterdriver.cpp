/*
 * Drives the filter page and the saved-filter strip of a Brevant window. Page buttons are pressed
 * by pointer, while each row's comparison and join buttons are found by object name inside the row
 * looked up by label. Saving fills in and confirms the window's name dialog, and a saved filter is
 * chosen through the window's own list of filter buttons. The lamp state is read by comparing the
 * icon of the "Filtri" button with the LED resource images.
 */
#include "filterdriver.h"

#include "mainwindow/brevant.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/listbuttonform.h"
#include "support/imagecompare.h"
#include "ui_brevant.h"
#include "ui_choosenameform.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

FilterDriver::FilterDriver(Brevant *window)
    : RowPageDriver(window, window->ui->filterDataLayout, window->filterRows, QStringLiteral("no filter row %1"))
{
}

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
    // isLit and isDark are not complements. A null icon, or one matching neither resource, makes
    // both false, so a test can tell that case apart.
    return iconShowsResource(window->ui->pbFilter->icon(), QStringLiteral(":/ledOnIcon")).same;
}

bool FilterDriver::isDark() const
{
    return iconShowsResource(window->ui->pbFilter->icon(), QStringLiteral(":/ledOffIcon")).same;
}

void FilterDriver::compare(const QString &label, const QString &comparison)
{
    // Any other text, including the empty string, selects pbNoFilter.
    const char *name = comparison == "<"    ? "pbMinor"
                       : comparison == ">"  ? "pbMajor"
                       : comparison == "="  ? "pbEqual"
                       : comparison == "!=" ? "pbDiff"
                                            : "pbNoFilter";
    // If the row or the button is not found, nothing is pressed.
    if (auto *button = inputOf<QPushButton>(row(label), name))
        pressButton(button);
}

void FilterDriver::join(const QString &label, const QString &word)
{
    // Any word other than "Or" presses pbAnd.
    if (auto *button = inputOf<QPushButton>(row(label), word == "Or" ? "pbOr" : "pbAnd"))
        pressButton(button);
}

void FilterDriver::saveAs(const QString &name)
{
    pressButton(window->ui->pbNewFilter);
    // The check comes before typing, so a dialog that failed to open fails here with a plain
    // message. qFail only records the failure, so the return is what stops the remaining steps.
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
    // Only items whose widget is a ListButtonForm count, so spacers and other widgets in the
    // layout are skipped. Each label is read from the button's lbListName child.
    for (int i = 0; i < window->ui->filtersButtonLayout->count(); ++i)
        if (auto *button = qobject_cast<ListButtonForm *>(window->ui->filtersButtonLayout->itemAt(i)->widget()))
            labels << button->findChild<QLabel *>(QStringLiteral("lbListName"))->text();
    return labels;
}

void FilterDriver::use(const QString &filterName)
{
    // The match is on the savedFilterName field, not on the label shown, and only the first
    // matching button is pressed.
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
    // Fires the window's action directly, without opening any menu.
    window->ui->actionDeleteFilter->trigger();
}
