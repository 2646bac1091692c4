#ifndef EXCHANGEIMPORT_H
#define EXCHANGEIMPORT_H

#include "datastore/fieldvaluelist.h"
#include "datastore/namecodec.h"
#include "exchange/linefile.h"
#include "exchange/thinprogress.h"

#include <QString>
#include <QStringList>

#include <functional>

class DbAccess;

// True when the pairs name the table's columns, one each, in column order, exactly.
bool matchesColumns(const QStringList &columns, const FieldValueList &pairs);

// Reads one exchange file into the table named on its first line. A record whose title
// the table holds already is skipped without a message; a record keeps its Id when that
// Id is free. The first line that does not fit the table stops the import, as do a
// database that takes no writes and a commit that fails, each with one message; the
// records before it stay.
class ExchangeImport
{
public:
    struct Hooks
    {
        ProgressReport progress;
        // The documents-folder path of a new record, from its Id and the name made of the
        // table and the record's title.
        std::function<QString(int id, const QString &name)> userPath;
        // Adds one record as the window does, for tables whose column 0 is not the Id.
        std::function<void(const QString &table, const FieldValueList &pairs)> addRecord;
        std::function<void(const QString &text)> warn;
    };

    enum class Result
    {
        Done,
        Stopped
    };

    ExchangeImport(DbAccess &database, Hooks hooks);

    bool load(const QString &fileName);
    // Line 1; empty for an empty file.
    QString tableName() const;
    // Reads the record lines into the table named on line 1, which must exist.
    Result run();

    // How many records a commit takes, after `added` records: a quarter of those, from
    // 10,000 to 50,000. A kill loses at most that much; each commit waits for the disk, and
    // keeps its records in memory until then, to write them again after a failure.
    static int recordsPerCommit(int added);

private:
    Result runFast(const QStringList &columns);
    // The record lines, inside runFast's batch; `stop` gets the message of what stopped them.
    Result addLines(const QStringList &columns, QString *stop);
    Result runThroughWindow(const QStringList &columns);
    void reportPairs(int pairs);

    DbAccess &database;
    Hooks hooks;
    LineFileReader file;
    QString table;
    int pairsDone = 0;
    ThinProgress steps;
};

#endif // EXCHANGEIMPORT_H
