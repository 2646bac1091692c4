/*
 * Writes a table, or one record of it, as an exchange file through a buffered LineFileWriter.
 * startTable writes the name line and, for each column, notes whether its name reads back and
 * where the Id column stands. writeField writes one name-value pair and keeps the first field that
 * cannot be read back, for the caller to report.
 */
#include "exchange/exchangefilewriter.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "exchange/linesplits.h"

#include <QSqlQuery>

namespace {

// Follows both the column name and the value.
const QString separator = QStringLiteral("###");

} // namespace

ExchangeFileWriter::ExchangeFileWriter(const DbAccess &database, const QString &fileName)
    : database(database), file(fileName)
{
}

bool ExchangeFileWriter::open()
{
    return file.open();
}

bool ExchangeFileWriter::commit()
{
    return file.commit();
}

void ExchangeFileWriter::startTable(const QString &name)
{
    table = name;
    columns = database.columnNames(table);
    idColumn = -1;
    columnReadsBack.clear();
    for (int i = 0; i < columns.size(); ++i) {
        // A pair with an empty name is dropped when read.
        columnReadsBack << (!columns.at(i).isEmpty() && readsBackBetweenSeparators(columns.at(i)));
        // Only the first column matching the Id name, in any letter case, is taken.
        if (idColumn < 0 && columns.at(i).compare(SchemaNames::idColumn, Qt::CaseInsensitive) == 0)
            idColumn = i;
    }
    file.write(table + QLatin1Char('\n'));
}

void ExchangeFileWriter::writeField(int column, const QString &value, const QVariant &recordId)
{
    file.write(columns.at(column));
    file.write(separator);
    file.write(value);
    file.write(separator);
    // A field counts as unreadable when its column's name cannot read back or its value cannot;
    // only the first such field is kept.
    if (!unreadable.found() && !(columnReadsBack.at(column) && readsBackBetweenSeparators(value)))
        unreadable = {table, recordId.toInt(), columns.at(column)};
}

void ExchangeFileWriter::writeTable(const QString &name, const ProgressReport &progress)
{
    startTable(name);
    const int c = columns.size();
    // The count is taken before the rows are walked, and rows past it are not written, so the
    // progress total c * n holds. With c = 3 and n = 2, steps run from 0 to 5 of 6.
    const int n = database.countRecords(table);
    ThinProgress steps(progress);
    int written = 0;
    int records = 0;
    database.forEachRow(table, [&](const QSqlQuery &row) {
        if (records == n)
            return false;
        // Without an Id column, the record's 1-based position stands in its place in the
        // unreadable report.
        const QVariant id = idColumn < 0 ? QVariant(records + 1) : row.value(idColumn);
        for (int j = 0; j < c; ++j) {
            steps.step(written++, c * n);
            writeField(j, row.value(j).toString(), id);
        }
        file.write(QStringLiteral("\n"));
        ++records;
        return true;
    });
    steps.finish();
}

void ExchangeFileWriter::writeRecord(const QString &name, int id, const ProgressReport &progress)
{
    startTable(name);
    const QSqlRecord record = database.recordById(table, id);
    // A column count that differs from the table's, or a null Id, is taken as no such record.
    if (idColumn < 0 || record.count() != columns.size() || record.value(idColumn).isNull())
        return; // no such record: line 1 alone
    const int c = columns.size();
    ThinProgress steps(progress);
    for (int j = 0; j < c; ++j) {
        steps.step(j, c);
        writeField(j, record.value(j).toString(), record.value(idColumn));
    }
    steps.finish();
}
