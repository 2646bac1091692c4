/*
 * Drives the calculator page of a Brevant window by pressing its buttons through pressButton and
 * reading the rows' labels, totals and grand total straight from the widgets as shown. Rows are
 * the window's calcRows in page order. A missing row, part or operation fails the current test
 * with QTest::qFail and yields null or an empty string instead of crashing. The static helpers
 * take any calcForm, so they also work on a row outside the window.
 */
#include "calculatordriver.h"

#include "mainwindow/brevant.h"
#include "records/calcform.h"
#include "support/pressbutton.h"
#include "ui_brevant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Finds the row's child widget by object name. A null row gives null without failing, while a row
// that lacks the part fails the test and still returns null, so callers must check the pointer.
template <typename Part>
Part *partOf(const calcForm *row, const char *name)
{
    auto *part = row ? row->findChild<Part *>(QLatin1String(name)) : nullptr;
    if (row && !part)
        QTest::qFail(qPrintable(QStringLiteral("no %1 on the row").arg(QLatin1String(name))), __FILE__, __LINE__);
    return part;
}

} // namespace

CalculatorDriver::CalculatorDriver(Brevant *window) : window(window) {}

void CalculatorDriver::open()
{
    pressButton(window->ui->pbCalc);
}

void CalculatorDriver::recalculate()
{
    pressButton(window->ui->pbResult);
}

void CalculatorDriver::leave()
{
    pressButton(window->ui->pbExitCalc);
}

bool CalculatorDriver::isOpen() const
{
    return window->ui->stPages->currentWidget() == window->ui->calcPage;
}

const QList<calcForm *> &CalculatorDriver::rows() const
{
    return window->calcRows;
}

calcForm *CalculatorDriver::row(int index) const
{
    // An index past the end, such as 3 with three rows, fails the test and returns null;
    // press(index) then hands that null to partOf, which does nothing more.
    if (index < 0 || index >= window->calcRows.size()) {
        QTest::qFail(qPrintable(QStringLiteral("no calculator row %1").arg(index)), __FILE__, __LINE__);
        return nullptr;
    }
    return window->calcRows.at(index);
}

QStringList CalculatorDriver::labels() const
{
    QStringList labels;
    for (const calcForm *row : qAsConst(window->calcRows))
        labels << labelOf(row);
    return labels;
}

QStringList CalculatorDriver::totals() const
{
    QStringList totals;
    for (const calcForm *row : qAsConst(window->calcRows))
        totals << totalOf(row);
    return totals;
}

QString CalculatorDriver::grandTotal() const
{
    return window->ui->leResult->text();
}

void CalculatorDriver::press(int index, int operation)
{
    press(row(index), operation);
}

QString CalculatorDriver::labelOf(const calcForm *row)
{
    const auto *label = partOf<QLabel>(row, "lbName");
    return label ? label->text() : QString();
}

QString CalculatorDriver::totalOf(const calcForm *row)
{
    const auto *total = partOf<QLineEdit>(row, "leResult");
    return total ? total->text() : QString();
}

void CalculatorDriver::press(calcForm *row, int operation)
{
    // The operation value is the array index: 0 presses pbPlus, 1 pbMinus and 2 pbExclude.
    static const char *const names[] = {"pbPlus", "pbMinus", "pbExclude"};
    if (operation < 0 || operation > 2) {
        QTest::qFail(qPrintable(QStringLiteral("no button for operation %1").arg(operation)), __FILE__, __LINE__);
        return;
    }
    if (auto *button = partOf<QPushButton>(row, names[operation]))
        pressButton(button);
}
