/*
 * Writes a table or one record as labelled text through a LineFileWriter. startTable fills
 * per-column lists (names, labels, relation flags, linked tables) that writeTable and writeRecord
 * index by column position. A relation value is replaced by column 1 of the linked row with that
 * Id. writeTable caches a whole linked table's titles once in titlesByTable for the writer's life,
 * while writeRecord looks up a single row. open comes before any write, and nothing reaches the
 * file until commit.
 */
#include "exchange/readableexportwriter.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"

#include <QSqlQuery>

namespace {

int idPosition(const QStringList &columns)
{
    // Case is ignored, so "id" and "ID" both match; the result is -1 when no column is the Id.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(SchemaNames::idColumn, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

ReadableExportWriter::ReadableExportWriter(const DbAccess &database, const QString &fileName)
    : database(database), file(fileName)
{
}

bool ReadableExportWriter::open()
{
    return file.open();
}

bool ReadableExportWriter::commit()
{
    return file.commit();
}

QString ReadableExportWriter::labelOf(const QString &column)
{
    // The column name's first character is dropped before NameCodec maps the rest.
    return NameCodec().fieldNameOf(column.mid(1));
}

void ReadableExportWriter::startTable(const QString &table)
{
    columns = database.columnNames(table);
    labels.clear();
    isRelation.clear();
    linkedTables.clear();
    for (const QString &column : qAsConst(columns)) {
        labels << labelOf(column);
        const ColumnName name = ColumnName::parse(column);
        isRelation << name.isRelation();
        linkedTables << name.relationTable;
    }
}

// The first row of an Id counts, as a walk through the linked table would find it; the
// map of a linked table is built once for the whole export.
QString ReadableExportWriter::linkedTitle(int column, const QVariant &stored)
{
    const QString &linked = linkedTables.at(column);
    auto titles = titlesByTable.find(linked);
    if (titles == titlesByTable.end()) {
        // The entry is inserted before the walk, so a linked table is read only once even when it
        // yields no titles.
        titles = titlesByTable.insert(linked, {});
        const QStringList linkedColumns = database.columnNames(linked);
        const int id = idPosition(linkedColumns);
        const bool hasTitle = linkedColumns.size() > 1;
        QHash<int, QString> &map = *titles;
        database.forEachRow(linked, [&](const QSqlQuery &row) {
            // Without an Id column every row keys to 0, so only the first row's title is kept,
            // under 0. A linked table of one column gives empty titles.
            const int key = id < 0 ? 0 : row.value(id).toInt();
            if (!map.contains(key))
                map.insert(key, hasTitle ? row.value(1).toString() : QString());
            return true;
        });
    }
    const auto title = titles->constFind(stored.toInt());
    // A stored value with no matching Id, such as 7 when the linked table holds Ids 1 and 2, is
    // written as "7".
    return title == titles->cend() ? stored.toString() : *title;
}

// For one record a look-up by Id is enough: Ids are the linked table's primary key.
QString ReadableExportWriter::linkedTitleByLookup(int column, const QVariant &stored) const
{
    const QString &linked = linkedTables.at(column);
    const QSqlRecord record = database.recordById(linked, stored.toInt());
    const int id = record.indexOf(SchemaNames::idColumn);
    // With no Id column or a null Id the linked record counts as absent, and the stored value
    // itself is written.
    if (id < 0 || record.value(id).isNull())
        return stored.toString();
    return record.count() > 1 ? record.value(1).toString() : QString();
}

void ReadableExportWriter::writeTable(const QString &table, const ProgressReport &progress)
{
    startTable(table);
    const int c = columns.size();
    const int n = database.countRecords(table);
    ThinProgress steps(progress);
    int written = 0;
    int records = 0;
    database.forEachRow(table, [&](const QSqlQuery &row) {
        // The walk stops after the n rows counted up front, which keeps the progress total of c *
        // n true.
        if (records == n)
            return false;
        for (int j = 0; j < c; ++j) {
            steps.step(written++, c * n);
            const QVariant value = row.value(j);
            file.write(labels.at(j));
            file.write(QStringLiteral(";"));
            file.write(!isRelation.at(j) ? value.toString() : linkedTitle(j, value));
            file.write(QStringLiteral(";"));
        }
        file.write(QStringLiteral("\n"));
        ++records;
        return true;
    });
    steps.finish();
}

void ReadableExportWriter::writeRecord(const QString &table, int id, const ProgressReport &progress)
{
    startTable(table);
    const QSqlRecord record = database.recordById(table, id);
    const int idColumn = idPosition(columns);
    if (idColumn < 0 || record.count() != columns.size() || record.value(idColumn).isNull())
        return; // no such record: an empty file
    const int c = columns.size();
    ThinProgress steps(progress);
    for (int j = 0; j < c; ++j) {
        steps.step(j, c);
        const QVariant value = record.value(j);
        file.write(labels.at(j) + QLatin1Char('='));
        file.write(!isRelation.at(j) ? value.toString() : linkedTitleByLookup(j, value));
        file.write(QStringLiteral("\n"));
    }
    steps.finish();
}
