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
const QString interrupted = QStringLiteral("ERRORE: Importazione interrotta: %1");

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
// What stops the import is told once the records before it are on disk; when they cannot
// be kept, the failed commit is told instead.
ExchangeImport::Result ExchangeImport::runFast(const QStringList &columns)
{
    DbAccess::WriteBatch batch(&database);
    QString stop;
    const Result result = addLines(columns, &stop);
    if (!batch.commit()) {
        if (!batch.failure().isEmpty())
            hooks.warn(interrupted.arg(batch.failure()));
        return Result::Stopped;
    }
    if (!stop.isEmpty())
        hooks.warn(stop);
    return result;
}

ExchangeImport::Result ExchangeImport::addLines(const QStringList &columns, QString *stop)
{
    const int userPathAt = columns.indexOf(SchemaNames::userPathColumn, 1);
    const ColumnName titleColumn = ColumnName::parse(columns.value(1));
    DbAccess::RecordImport writer(&database, table);
    int sinceCommit = 0;
    int added = 0;

    for (QString line; file.next(&line);) {
        const RecordLineCut cut = cutRecordLine(line);
        reportPairs(cut.pairsFormed());
        if (cut.unpairedTail() || !cut.namesAre(columns)) {
            *stop = incompatible;
            return Result::Stopped;
        }
        const QString fileId = cut.value(0);
        if (!idInRange(fileId)) {
            *stop = incompatible;
            return Result::Stopped;
        }
        if (writer.titleTaken(cut.value(1)))
            continue;
        const int id = writer.idFor(fileId.toInt());
        if (id == 0) { // no Id is left below the largest whole number
            *stop = incompatible;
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
                if (!writer.commit())
                    return Result::Stopped; // the batch's end tells why
                sinceCommit = 0;
            }
            break;
        case DbAccess::RecordImport::Outcome::Refused:
            break;
        case DbAccess::RecordImport::Outcome::Stopped:
            *stop = writer.failure();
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
        // Each record is written and committed alone; a database that takes no writes
        // would refuse every later one too, each with its message.
        const int refusedBefore = database.writeRefusals();
        hooks.addRecord(tableName(), pairs);
        if (database.writeRefusals() != refusedBefore)
            return Result::Stopped;
    }
    return Result::Done;
}
