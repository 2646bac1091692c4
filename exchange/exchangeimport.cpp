#include "exchange/exchangeimport.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"
#include "exchange/linefile.h"
#include "exchange/linesplits.h"

#include <climits>

namespace {

const QString incompatible = QStringLiteral("ERRORE: Tabella Incompatibile!");

// An Id from a file must be one a record can have.
bool idInRange(const QString &text)
{
    bool ok = false;
    const qlonglong id = text.toLongLong(&ok);
    return ok && id >= 1 && id <= INT_MAX;
}

} // namespace

bool matchesColumns(const QStringList &columns, const FieldValueList &pairs)
{
    if (pairs.size() != columns.size())
        return false;
    for (int i = 0; i < pairs.size(); ++i)
        if (pairs.at(i).first != columns.at(i))
            return false;
    return true;
}

ExchangeImport::ExchangeImport(DbAccess &database, Hooks hooks)
    : database(database), hooks(std::move(hooks)), steps(this->hooks.progress)
{
}

bool ExchangeImport::load(const QString &fileName)
{
    if (!readLineFile(fileName, &lines))
        return false;
    separators = 0;
    for (const QString &line : qAsConst(lines))
        separators += separatorCount(line);
    return true;
}

QString ExchangeImport::tableName() const
{
    return lines.isEmpty() ? QString() : lines.first();
}

void ExchangeImport::reportPairs(int pairs)
{
    for (int p = 0; p < pairs; ++p) {
        steps.step(pairsDone, separators);
        pairsDone += 2;
    }
}

ExchangeImport::Result ExchangeImport::run()
{
    const QStringList columns = database.columnNames(tableName());
    const Result result = !columns.isEmpty() && columns.first() == SchemaNames::idColumn ? runFast(columns)
                                                                                 : runThroughWindow(columns);
    steps.finish();
    return result;
}

// The title that names the new record's documents folder: column 1's value, or for a
// relation column the linked record's value in the linked column.
QString ExchangeImport::folderTitle(const QStringList &columns, const FieldValueList &pairs) const
{
    const QString &value = pairs.at(1).second;
    const ColumnName column = ColumnName::parse(columns.at(1));
    if (!column.isRelation())
        return value;
    const QSqlRecord linked = database.recordById(column.relationTable, value.toInt());
    return database.fieldValue(column.relationTable, linked, column.relationColumn).toString();
}

// Column 0 is the Id: each record goes in by one statement with its final values, which
// is what the window's insert and column updates leave. Its title is tested against
// the table's title cache, and the batch is committed every recordsPerCommit records.
ExchangeImport::Result ExchangeImport::runFast(const QStringList &columns)
{
    const QString table = tableName();
    const int userPathAt = columns.indexOf(SchemaNames::userPathColumn, 1);
    DbAccess::WriteBatch batch(&database);
    DbAccess::RecordImport writer(&database, table);
    int sinceCommit = 0;

    for (int i = 1; i < lines.size(); ++i) {
        const RecordLineCut cut = cutRecordLine(lines.at(i));
        reportPairs(cut.pairsFormed);
        if (cut.unpairedTail || !matchesColumns(columns, cut.pairs) || !idInRange(cut.pairs.first().second)) {
            hooks.warn(incompatible);
            return Result::Stopped;
        }
        if (columns.size() > 1 && database.identifierExists(table, cut.pairs.at(1).second))
            continue;
        const int id = writer.idFor(cut.pairs.first().second.toInt());
        if (id == 0) { // no Id is left below the largest whole number
            hooks.warn(incompatible);
            return Result::Stopped;
        }

        QStringList values;
        values.reserve(columns.size());
        for (const FieldValue &pair : cut.pairs)
            values << pair.second;
        if (userPathAt > 0) {
            QString name = table + QLatin1Char('_') + folderTitle(columns, cut.pairs);
            name.replace(QLatin1Char(' '), QLatin1Char('_'));
            values[userPathAt] = hooks.userPath(id, name);
        }

        switch (writer.add(id, values)) {
        case DbAccess::RecordImport::Outcome::Added:
            if (++sinceCommit == recordsPerCommit) {
                database.flushWrites();
                sinceCommit = 0;
            }
            break;
        case DbAccess::RecordImport::Outcome::Refused:
            break;
        case DbAccess::RecordImport::Outcome::Stopped:
            return Result::Stopped;
        }
    }
    return Result::Done;
}

// A table laid out otherwise takes each record through the window's own route, whose
// steps depend on where the Id stands; its messages are those of that route.
ExchangeImport::Result ExchangeImport::runThroughWindow(const QStringList &columns)
{
    for (int i = 1; i < lines.size(); ++i) {
        const RecordLineCut cut = cutRecordLine(lines.at(i));
        reportPairs(cut.pairsFormed);
        bool idOk = true;
        for (const FieldValue &pair : cut.pairs) {
            if (pair.first == SchemaNames::idColumn) {
                idOk = idInRange(pair.second);
                break;
            }
        }
        if (cut.unpairedTail || !matchesColumns(columns, cut.pairs) || !idOk) {
            hooks.warn(incompatible);
            return Result::Stopped;
        }
        hooks.addRecord(tableName(), cut.pairs);
    }
    return Result::Done;
}
