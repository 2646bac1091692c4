#ifndef DBACCESS_H
#define DBACCESS_H

#include "datastore/columndefinition.h"
#include "datastore/namecodec.h"
#include "datastore/titlecache.h"

#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// The only road to SQLite: one connection, every read and write of the program.
// Writes report their own failures in msgBox; reads report nothing, except a file found
// damaged, once per database opened.
// Its members are kept by kind: the connection, running statements and reporting in
// dbaccess.cpp, reads in tablereads.cpp, writes in tablewrites.cpp, batches and
// transactions in transactions.cpp, the title cache's reading and upkeep in
// titlekeeping.cpp, the record import in recordimport.cpp.
class DbAccess
{
public:
    DbAccess();
    ~DbAccess();
    DbAccess(const DbAccess &) = delete;
    DbAccess &operator=(const DbAccess &) = delete;

    // What open() does with a path that names no file: SQLite makes an empty database
    // there, or the open fails as for a file that cannot be opened.
    enum class MissingFile { Create, Refuse };
    // A file that opens is read once (its schema) before it counts as open: SQLite opens
    // any file, and one that is no database fails only at its first read.
    bool open(const QString &path, MissingFile missing = MissingFile::Create);
    bool isOpen() const;

    // Whether SQLite can store the text as it stands: well-formed UTF-16. A lone surrogate
    // would reach the file changed, or make the driver fail without a reason.
    static bool storableText(const QString &text);

    QStringList tableNames() const;
    bool tableExists(const QString &table) const;
    // Whether SQLite holds a table or view of this name, compared as SQLite compares
    // names: ASCII letters without regard to case, every other character exactly.
    bool tableNameTaken(const QString &table) const;
    // Whether SQLite takes the two for the name of one table.
    static bool sameTableName(const QString &first, const QString &second);
    QStringList columnNames(const QString &table) const;
    int countRecords(const QString &table) const;
    QSqlRecord recordAt(const QString &table, int n) const;
    QSqlRecord recordById(const QString &table, int id) const;
    bool recordExists(const QString &table, int id) const;
    QSqlRecord findRecord(const QString &table, const QString &column, const QVariant &value) const;
    QVariant fieldValue(const QString &table, const QSqlRecord &record, const QString &column) const;
    int maxId(const QString &table) const;
    // The largest Id as SQLite holds it, 0 for none: Ids of other programs' rows may pass
    // the range of int, where the window's Ids end (maxId stops at its end).
    qlonglong largestId(const QString &table) const;
    // Why no record can be added after the Id `largest`: the next one would pass int.
    static QString noNextIdText(const QString &table, qlonglong largest);
    bool identifierExists(const QString &table, const QString &text) const;
    // Whether a record other than `id` holds this title, compared as identifierExists() does.
    bool titleHeldByOther(const QString &table, int id, const QString &text) const;
    bool hasColumnContaining(const QString &text, const QString &table) const;
    int countColumnsNamed(const QString &table, const QString &column, bool cutSuffix) const;

    // Walks every row of a table once, in table order; the visitor reads the row's
    // values from the query by position and returns false to stop early. With a
    // column list only those columns are read, in that order.
    using RowVisitor = std::function<bool(const QSqlQuery &row)>;
    void forEachRow(const QString &table, const RowVisitor &visit) const;
    void forEachRow(const QString &table, const QStringList &columns, const RowVisitor &visit) const;

    // The most columns SQLite takes in one table, the Id column included.
    int columnLimit() const;
    // Whether a table of `columnCount` columns, the Id included, is within that limit; when it
    // is not, the refusal a CREATE of it would meet is shown, so that a long list is refused
    // before any work on it.
    bool fitsColumnLimit(const QString &table, int columnCount);

    bool createTable(const QString &table, const ColumnDefinitionList &columns);
    bool addColumn(const QString &table, const QString &column, const QString &sqlType);
    bool dropTable(const QString &table);
    bool clearTable(const QString &table);
    bool deleteRecord(const QString &table, int id);
    int insertRow(const QString &table, bool useGivenId, int id);
    bool updateField(const QString &table, int id, const QString &column, const QString &value);
    // The messages of refused writes, SQLite's reason after them: the writes below show them,
    // and so do the owners of a batch whose commit did not keep their writes.
    static QString cannotAddText(const QString &table, const QString &reason);
    static QString cannotDeleteRecordText(const QString &reason);
    static QString cannotDropText(const QString &table, const QString &reason);
    static QString cannotClearText(const QString &table, const QString &reason);

    // The text updateField writes for a value of the column: a whole or real number in its
    // stored form, any other value as it is; the Id column always a whole number.
    static QString writtenForm(const QString &column, const QString &value);
    // The same for a value of a column of this type, the Id column left out.
    static QString writtenForm(FieldType type, const QString &value);
    // Renames a table, also to a name that differs from its own only in letter case; the
    // titles kept of it are dropped.
    bool renameTable(const QString &from, const QString &to);
    // Puts `to` in the column of every row that holds exactly `from` there.
    bool replaceValue(const QString &table, const QString &column, const QString &from, const QString &to);

    // Groups the writes made while it lives into one transaction, so that a record's
    // insert and its column updates cost one disk sync. The transaction is committed
    // when the outermost batch ends and before any message or question is shown; it is
    // never rolled back, so a failed statement undoes only itself. A commit that fails
    // meanwhile loses the writes since the one before: the batch takes no further write,
    // and its owner learns of it from commit().
    class WriteBatch
    {
    public:
        explicit WriteBatch(DbAccess *access);
        // Ends the batch as commit() does, for an owner that has nothing left to tell.
        ~WriteBatch();
        WriteBatch(const WriteBatch &) = delete;
        WriteBatch &operator=(const WriteBatch &) = delete;

        // Ends the batch. The outermost one commits; false when its writes, or those that a
        // message committed meanwhile, did not reach the disk. An inner one leaves the commit
        // to the outer one, and is false only when the batch has lost writes already.
        bool commit();
        // Why the writes did not reach the disk, as SQLite says it; empty when there is
        // nothing to tell here: an outer batch tells it, or a failed write has told it.
        const QString &failure() const { return failureText; }

    private:
        DbAccess *access;
        bool ended = false;
        bool kept = true;
        QString failureText;
    };

    // Makes the writes made while it lives one whole: commit() keeps them; when it ends
    // without commit() every one of them is undone, so that a refused statement, a refusal
    // of the caller or a crash leaves nothing half made. Messages shown meanwhile do not
    // commit it, and once a write in it has failed every further write in it fails too.
    // Inside a WriteBatch it undoes only its own writes.
    class Transaction
    {
    public:
        explicit Transaction(DbAccess *access);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

        // Keeps the writes; false, with nothing of them kept, when they cannot be.
        bool commit();
        // Why commit() kept nothing when no write in it had failed, as SQLite says it;
        // empty when a failed write, whose message has been shown, spoilt the whole.
        const QString &failure() const { return failureText; }

    private:
        void undo();

        DbAccess *access;
        bool started = false; // its savepoint stands
        bool ended = false;
        QString failureText;
    };

    // While it lives a refused write shows no message of its own: its owner tells what a run of
    // writes left undone in one message, once it knows what the file holds.
    class HeldReports
    {
    public:
        explicit HeldReports(DbAccess *access);
        ~HeldReports();
        HeldReports(const HeldReports &) = delete;
        HeldReports &operator=(const HeldReports &) = delete;

        // Whether a write was refused meanwhile, and SQLite's reason for the first refusal
        // that had one (a write skipped after an earlier failure has none).
        bool anyRefused() const { return refused; }
        const QString &reason() const { return firstReason; }

    private:
        friend class DbAccess;
        DbAccess *access;
        HeldReports *outer;
        bool refused = false;
        QString firstReason;
    };

    // Commits the writes of an open batch now; the batch goes on with a new transaction.
    // Inside a Transaction it waits for the transaction's end. False when the writes did
    // not reach the disk: the batch then takes no further write, and its owner's commit()
    // tells why.
    bool flushWrites();

    // How many writes and commits so far failed because the database took no writes at
    // all (a read-only or damaged file, a full disk, an I/O error, a lock held elsewhere),
    // not for what one statement wrote: a run of writes stops when it grows.
    int writeRefusals() const { return refusals; }

    // Adds the records of an import to one table, each by one statement that carries its
    // final values: the Id, and every other column in the form updateField writes. The
    // statements are prepared once. Inside a WriteBatch, the rows written since the last
    // commit are kept: when a failed write makes SQLite end the transaction itself, they
    // are written again, so that only the failing record is missing. The reads between
    // the writes (title tests, free Ids) run inside the transaction as well: outside one,
    // SQLite takes and drops its file lock for every statement.
    class RecordImport
    {
    public:
        enum class Outcome
        {
            Added,
            Refused, // the statement failed for this record alone and its message was shown
            // Nothing more should follow: the database takes no writes, SQLite had ended the
            // transaction, or the batch has lost writes. failure() says why, not yet shown,
            // so that the owner tells it once what was written before is on disk.
            Stopped
        };

        RecordImport(DbAccess *access, const QString &table);
        RecordImport(const RecordImport &) = delete;
        RecordImport &operator=(const RecordImport &) = delete;

        const QStringList &columns() const { return columnNames; }
        // Whether the table holds a record of this title already, as identifierExists() tells.
        bool titleTaken(const QString &title);
        // The Id a new record gets: `wanted` when it is at least 1 and no record has it, else
        // the largest Id plus one; 0 when that would pass the largest whole number.
        int idFor(int wanted);
        // `values` in column order; the Id column's place is taken by `id`.
        Outcome add(int id, const QStringList &values);
        // Commits what was written and goes on in a new transaction; false when it did not
        // reach the disk, which the batch's owner tells.
        bool commit();
        // Why the last add() stopped; empty when the batch's owner has the reason.
        const QString &failure() const { return stopText; }

    private:
        bool idTaken(int id);
        QString storedTitle(int id, const QString &written);
        bool execInsert(const QVector<QVariant> &row);
        TitleCache::Titles *keptTitles();

        DbAccess *access;
        QString table;
        QStringList columnNames;
        QVector<FieldType> types; // of each column, for its value form
        int idPosition = -1;
        bool titleKeepsText = true; // column 1 stores a bound text unchanged
        int largestId = 0;
        bool largestKnown = false;
        QSqlQuery insert;
        QSqlQuery exists;
        QSqlQuery title;

        // The rows written since the last commit, to be written again when SQLite ends the
        // transaction at a failure. Their texts stand in one run: kept as a text object each,
        // ten thousand rows cost the allocator more to give back than to write.
        class PendingRows
        {
        public:
            void append(const QVector<QVariant> &row);
            QVector<QVariant> row(int index) const;
            int size() const { return firstValues.size(); }
            void clear(); // keeps the room for the next rows

        private:
            QString texts;
            QVector<int> ends;      // of each value's text in texts
            QVector<int> kinds;     // of each value: how it is kept (a PendingKind)
            QVector<qlonglong> numbers;
            QVector<int> firstValues;  // of each row, in ends and kinds
            QVector<int> firstNumbers; // of each row, in numbers
        };
        PendingRows uncommitted;
        // The table's kept titles as checked in the open transaction, in which no other
        // connection can commit: checked once a transaction, not once a record.
        TitleCache::Titles *titles = nullptr;
        bool titlesChecked = false;
        QString lastTitle; // the last title tested, and its compared form
        QString lastNormalised;
        QString stopText;
    };

private:
    // The parts every statement is built from: names quoted, a column always with its
    // table, values bound. Kept to this class and its nested ones: no other class issues SQL.
    static QString quoted(QString name);
    static QString qualified(const QString &table, const QString &column);
    static QVariant bindable(const QVariant &value);
    // One row's INSERT into the columns, a bound value each.
    static QString insertStatement(const QString &table, const QStringList &columns);

    // A read: a failure that comes from a damaged file is reported, once per database.
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &values = {}) const;
    bool execute(QSqlQuery &query, const QString &sql, const QVariantList &values) const;
    void noteFailedRead(const QSqlError &error) const;
    bool write(QSqlQuery &query, const QString &sql, const QVariantList &values = {});
    void beginBatchTransaction();
    // Whether the open transaction, if any, reached the disk; if not, `failure` gets why,
    // nothing of it is kept and the kept titles are dropped.
    bool commitTransaction(QString *failure = nullptr);
    void beginBatch();
    // Ends one level of batches and transactions; the outermost commits. False when the
    // batch's writes are lost; `failure` then gets SQLite's reason when nobody told it yet.
    bool endBatch(QString *failure);
    // Whether SQLite has ended the open transaction itself, at a failed statement (a full
    // disk, an I/O error): then every write since the last commit is gone.
    bool transactionEnded();
    // Writes since the last commit are lost; `reason` is SQLite's, empty when told already.
    void loseBatch(const QString &reason);
    // Whether the failure is the database's refusal of every write, not of one statement.
    static bool refusesEveryWrite(const QSqlError &error);
    QString errorText(const QSqlQuery &query) const;
    void reportFailedWrite(const QString &text);
    // Whether a write to the row of `id` ran and found the row; if not, `failure` has been
    // shown with SQLite's reason or the missing Id in place of %1.
    bool rowWritten(const QSqlQuery &query, bool ran, int id, const QString &failure);
    void showMessage(const QString &text);
    bool walk(const QString &table, const QStringList &columns, const RowVisitor &visit) const;

    // The title cache: when its titles may be kept, reading them, and keeping them in step.
    qlonglong dataVersion() const;
    // The data version once the titles it makes stale are dropped; -1 when it cannot be read.
    qlonglong checkedDataVersion() const;
    // A table's titles from the cache, read first when missing; null when they may not be kept.
    TitleCache::Titles *cachedTitles(const QString &table) const;
    // The rows of a table as its kept titles count them; -1 when none are kept.
    qint64 keptRowCount(const QString &table) const;
    // Walks as walk() does and keeps the titles passed when the walk may read them for the
    // cache; false, with nothing walked, when it may not.
    bool walkKeepingTitles(const QString &table, const QStringList &columns, const RowVisitor &visit) const;
    bool titlesTrusted(const QString &table) const;
    qlonglong totalChanges() const;
    bool titlesOfId(const QString &table, const QString &titleColumn, int id, QStringList *titles) const;

    // Keeps a table's kept titles in step with one write to one row: the titles the row held
    // are read before a delete or an update of the title column, those it holds after an
    // insert or that update. The write's outcome is given at its end; a failed write or read,
    // or an end without an outcome, leaves the table's titles to be read again.
    class TitleUpkeep
    {
    public:
        enum class Write { Delete, Insert, Update };
        // `column`: the one an Update writes.
        TitleUpkeep(DbAccess *access, const QString &table, int id, Write kind, const QString &column = QString());
        ~TitleUpkeep();
        TitleUpkeep(const TitleUpkeep &) = delete;
        TitleUpkeep &operator=(const TitleUpkeep &) = delete;

        // Whether the write changed the row as meant: the titles follow it, or are dropped.
        void written(bool done);

    private:
        DbAccess *access;
        QString table;
        int id;
        Write kind;
        TitleCache::Titles *titles = nullptr; // null: no kept title to follow the write
        QStringList before;
        bool settled = false;
    };

    QSqlDatabase db;
    QMessageBox msgBox;

    mutable TitleCache titleCache;
    mutable QSqlQuery versionQuery; // PRAGMA data_version, prepared once per connection
    mutable bool versionPrepared = false;
    mutable int knownColumnLimit = 0; // asked once per connection
    int batchDepth = 0;
    bool transactionOpen = false;
    bool batchLost = false; // a commit or SQLite itself lost writes of the open batch
    QString lostReason;     // why, untold; empty when a message has said it
    int refusals = 0;
    int wholeDepth = 0;       // open Transaction objects
    bool wholeBroken = false; // a write inside them failed: they can only be undone
    bool wholeFailureShown = false; // and that failure has been reported
    bool writeSkipped = false;      // the last write did not run, for that reason
    QString lastWriteFailure;       // SQLite's reason for the last write that ran and failed
    HeldReports *heldReports = nullptr;
    mutable bool damageReported = false;
};

#endif // DBACCESS_H
