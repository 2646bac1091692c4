#include "records/columntotals.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/storedvalues.h"

#include <cmath>

namespace {

// What the shown text of a column total reads back as. Every addition starts from that
// text, so a total is rounded to the shown decimals after each record.
double readBack(double total, bool money)
{
    // A whole number comes back from its text unchanged; most totals are whole numbers.
    if (total == std::trunc(total) && std::fabs(total) <= 9007199254740992.0)
        return total;
    return StoredValues::numberOrZero(ColumnTotals::totalText(total, money));
}

} // namespace

QVector<ColumnTotals::Column> ColumnTotals::numericColumns(const QStringList &columnNames)
{
    const NameCodec codec;
    QVector<Column> columns;
    for (const QString &name : columnNames) {
        const FieldType type = codec.totalTypeOf(name);
        if (type != FieldType::Unknown) {
            Column column;
            column.name = name;
            column.money = type == FieldType::Money;
            columns << column;
        }
    }
    return columns;
}

ColumnTotals::Result ColumnTotals::sum(const DbAccess &database, const QString &table, const QVector<Column> &columns)
{
    Result result;
    result.totals.fill(0.0, columns.size());
    if (columns.isEmpty())
        return result;

    // A column the table no longer has (the table changed under an open page) reads as 0,
    // as a missing field of a record does; the others are read in one statement.
    const QStringList present = database.columnNames(table);
    QStringList selected;
    QVector<int> positions; // of each column in the statement, -1 for a missing one
    for (const Column &column : columns) {
        const bool found = present.contains(column.name, Qt::CaseInsensitive);
        positions << (found ? selected.size() : -1);
        if (found)
            selected << column.name;
    }
    if (selected.isEmpty()) {
        result.anyRecord = database.countRecords(table) > 0;
        return result;
    }

    QVector<double> running(columns.size(), 0.0);
    database.forEachRow(table, selected, [&](const QSqlQuery &row) {
        for (int i = 0; i < columns.size(); ++i) {
            const int position = positions.at(i);
            const double v = position < 0 ? 0.0 : StoredValues::numberOrZero(row.value(position).toString());
            switch (columns.at(i).operation) {
            case Add:
                result.grandTotal += v;
                break;
            case Subtract:
                result.grandTotal -= v;
                break;
            default:
                break;
            }
            result.totals[i] = running.at(i) + v;
            running[i] = readBack(result.totals.at(i), columns.at(i).money);
        }
        result.anyRecord = true;
        return true;
    });
    return result;
}

QString ColumnTotals::totalText(double total, bool money)
{
    return money ? StoredValues::moneyText(total) : StoredValues::realText(total);
}

QString ColumnTotals::grandTotalText(double total)
{
    return StoredValues::realText(total);
}
