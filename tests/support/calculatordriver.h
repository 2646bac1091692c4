#ifndef CALCULATORDRIVER_H
#define CALCULATORDRIVER_H

#include <QList>
#include <QString>
#include <QStringList>

class Brevant;
class calcForm;

// The calculator page as a user works it: opened with "Calcolatore", each row's button
// (add, subtract, leave out) pressed, "Ricalcola", then the rows' totals and the grand
// total read as shown. The gestures on one row serve a row standing alone as well.
class CalculatorDriver
{
public:
    explicit CalculatorDriver(Brevant *window);

    void open();        // "Calcolatore"
    void recalculate(); // "Ricalcola"
    void leave();       // "Ritorna"
    bool isOpen() const;

    const QList<calcForm *> &rows() const;
    calcForm *row(int index) const; // in page order; failing the test when there is none
    QStringList labels() const;     // the rows' labels, in order
    QStringList totals() const;     // the rows' totals as shown, in order
    QString grandTotal() const;
    // Presses the row's button for a ColumnTotals::Operation.
    void press(int index, int operation);

    static QString labelOf(const calcForm *row);
    static QString totalOf(const calcForm *row);
    static void press(calcForm *row, int operation);

private:
    Brevant *window;
};

#endif // CALCULATORDRIVER_H
