#include "exchange/exchangeimport.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/recordwriter.h"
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
    if (!file.open(fileName))
        return false;
    file.next(&table); // an empty file names no table
    return true;
}

QString ExchangeImport::tableName() const
{
    return table;
}

void ExchangeImport::reportPairs(int pairs)
{
    steps.steps(pairsDone, pairs, 2, file.separatorCount());
    pairsDone += 2 * qMax(pairs, 0);
}

int ExchangeImport::recordsPerCommit(int added)
{
    return qBound(10000, added / 4, 50000);
}

ExchangeImport::Result ExchangeImport::run()
{
    const QStringList columns = database.columnNames(tableName());
    const Result result = !columns.isEmpty() && columns.first() == SchemaNames::idColumn ? runFast(columns)
                                                                                 : runThroughWindow(columns);
    steps.finish();
    return result;
}

// Column 0 is the Id: each record goes in by one statement with its final values, which
// is what the window's insert and column updates leave. Its title is tested against
// the table's title cache, and the batch is committed every recordsPerCommit() records.
ExchangeImport::Result ExchangeImport::runFast(const QStringList &columns)
{
    const int userPathAt = columns.indexOf(SchemaNames::userPathColumn, 1);
    const ColumnName titleColumn = ColumnName::parse(columns.value(1));
    DbAccess::WriteBatch batch(&database);
    DbAccess::RecordImport writer(&database, table);
    int sinceCommit = 0;
    int added = 0;

    for (QString line; file.next(&line);) {
        const RecordLineCut cut = cutRecordLine(line);
        reportPairs(cut.pairsFormed());
        if (cut.unpairedTail() || !cut.namesAre(columns)) {
            hooks.warn(incompatible);
            return Result::Stopped;
        }
        const QString fileId = cut.value(0);
        if (!idInRange(fileId)) {
            hooks.warn(incompatible);
            return Result::Stopped;
        }
        if (writer.titleTaken(cut.value(1)))
            continue;
        const int id = writer.idFor(fileId.toInt());
        if (id == 0) { // no Id is left below the largest whole number
            hooks.warn(incompatible);
            return Result::Stopped;
        }
        QStringList values = cut.values();
        if (userPathAt > 0)
            values[userPathAt] =
                hooks.userPath(id, RecordWriter::documentsFolderName(database, table, titleColumn, values.at(1)));

        switch (writer.add(id, values)) {
        case DbAccess::RecordImport::Outcome::Added:
            ++added;
            if (++sinceCommit >= recordsPerCommit(added)) {
                writer.commit();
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
    for (QString line; file.next(&line);) {
        const RecordLineCut cut = cutRecordLine(line);
        reportPairs(cut.pairsFormed());
        const FieldValueList pairs = cut.pairs();
        bool idOk = true;
        for (const FieldValue &pair : pairs) {
            if (pair.first == SchemaNames::idColumn) {
                idOk = idInRange(pair.second);
                break;
            }
        }
        if (cut.unpairedTail() || !matchesColumns(columns, pairs) || !idOk) {
            hooks.warn(incompatible);
            return Result::Stopped;
        }
        hooks.addRecord(tableName(), pairs);
    }
    return Result::Done;
}
