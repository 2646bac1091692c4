#ifndef COLUMNTOTALS_H
#define COLUMNTOTALS_H

#include <QString>
#include <QStringList>
#include <QVector>

class DbAccess;

// The calculator's sums: the total of every numeric column of a table over all its
// records, and the grand total that each column's operation makes of them.
class ColumnTotals
{
public:
    // What a column does to the grand total.
    enum Operation { Add = 0, Subtract = 1, Leave = 2 };

    struct Column
    {
        QString name;
        bool money = false;
        int operation = Add;
    };

    struct Result
    {
        // Per column, the sum whose text the calculator shows; the text is what the
        // column's running total reads as.
        QVector<double> totals;
        double grandTotal = 0;
        bool anyRecord = false; // without records the columns keep their reset text
    };

    // The columns of a table that the calculator totals, in column order.
    static QVector<Column> numericColumns(const QStringList &columnNames);

    // One pass over every record of `table`, in table order.
    static Result sum(const DbAccess &database, const QString &table, const QVector<Column> &columns);

    // A column total as the calculator shows it.
    static QString totalText(double total, bool money);
    static QString grandTotalText(double total);
};

#endif // COLUMNTOTALS_H
