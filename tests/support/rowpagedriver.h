#ifndef ROWPAGEDRIVER_H
#define ROWPAGEDRIVER_H

#include "records/inputdataform.h"
#include "support/pressbutton.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

class Brevant;
class QLayout;

// What the drivers of the pages made of input rows (the record editor, the filter page) have
// in common: finding a row by its label and filling in its input as a user would. A gesture
// that cannot be made (a missing or disabled button, no such row, a hidden input) fails the test.
class RowPageDriver
{
public:
    // The labels of the rows on the page, in order, hidden rows left out.
    QStringList pageLabels() const;
    // The row with that label, on the page or off it; failing the test when there is none.
    inputDataForm *row(const QString &label) const;
    // What of the shown page the user could not see without scrolling sideways: each row is
    // scrolled into view and every control of it that does not lie wholly inside the page's
    // visible area is named ("label: control"). Empty when everything shows.
    QStringList controlsOutOfView() const;

    void type(const QString &label, const QString &text);
    void setDate(const QString &label, const QDate &date);
    void check(const QString &label, bool on);
    void setNumber(const QString &label, int value);
    // Types into the number box key by key, in place of what it shows: a text it cannot
    // read stays there as typed only where the box keeps any text.
    void typeNumber(const QString &label, const QString &text);
    QString numberText(const QString &label) const; // what the number box shows
    void choose(const QString &label, const QString &item);

protected:
    // The rows are the window's own list, read anew at each look-up since the page rebuilds
    // them; missingRow is the failure text, its %1 the label.
    RowPageDriver(Brevant *window, QLayout *page, const QList<inputDataForm *> &rows, const QString &missingRow);

    // The row's input of that kind and name; null when there is none, failing the test when
    // it is hidden, so no gesture lands on an input the user could not reach.
    template <typename Input>
    static Input *inputOf(const inputDataForm *row, const char *name)
    {
        auto *input = row ? row->findChild<Input *>(QLatin1String(name)) : nullptr;
        if (input && input->isHidden()) {
            QTest::qFail(qPrintable(QStringLiteral("%1 of the row is hidden").arg(QLatin1String(name))),
                         __FILE__, __LINE__);
            return nullptr;
        }
        return input;
    }

    Brevant *window;
    QLayout *page;

private:
    const QList<inputDataForm *> &rows;
    QString missingRow;
};

#endif // ROWPAGEDRIVER_H
