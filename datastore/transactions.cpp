#include "datastore/dbaccess.h"

bool DbAccess::refusesEveryWrite(const QSqlError &error)
{
    // SQLite's primary result codes, the low byte of an extended one.
    const int permission = 3, busy = 5, locked = 6, noMemory = 7, readOnly = 8, ioError = 10, corrupt = 11, full = 13,
              cannotOpen = 14, protocol = 15, notADatabase = 26;
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case permission:
    case busy:
    case locked:
    case noMemory:
    case readOnly:
    case ioError:
    case corrupt:
    case full:
    case cannotOpen:
    case protocol:
    case notADatabase:
        return true;
    default:
        return false;
    }
}

bool DbAccess::write(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // SQLite may have ended the transaction at the failure: a later write would land alone.
    // Nor does a batch that lost writes take more, which would land after the gap.
    writeSkipped = batchLost || (wholeBroken && wholeFailureShown);
    if (batchLost || wholeBroken)
        return false;
    beginBatchTransaction();
    if (execute(query, sql, values))
        return true;
    lastWriteFailure = errorText(query);
    if (!db.isOpen() || refusesEveryWrite(query.lastError()))
        ++refusals;
    if (wholeDepth > 0)
        wholeBroken = wholeFailureShown = true; // its caller reports it
    if (transactionEnded())
        loseBatch(QString()); // the failed write's message tells it
    return false;
}

void DbAccess::beginBatchTransaction()
{
    if (batchDepth > 0 && !transactionOpen && !batchLost && db.isOpen()) {
        QSqlQuery begin(db);
        transactionOpen = begin.exec(QStringLiteral("BEGIN"));
    }
}

bool DbAccess::transactionEnded()
{
    if (!transactionOpen || !db.isOpen())
        return false;
    // BEGIN is refused inside a transaction: when it runs, the one we had is gone.
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN")))
        return false;
    QSqlQuery rollback(db);
    rollback.exec(QStringLiteral("ROLLBACK"));
    transactionOpen = false;
    return true;
}

void DbAccess::loseBatch(const QString &reason)
{
    titleCache.clear(); // the kept titles may count rows the file does not hold
    if (batchDepth == 0 || batchLost)
        return;
    batchLost = true;
    lostReason = reason;
}

void DbAccess::beginBatch()
{
    if (batchDepth++ == 0) {
        batchLost = false;
        lostReason.clear();
    }
}

bool DbAccess::endBatch(QString *failure)
{
    if (--batchDepth > 0)
        return !batchLost;
    QString reason;
    bool kept = commitTransaction(&reason);
    if (batchLost) {
        kept = false;
        reason = lostReason; // the first loss, which the later writes were refused for
    }
    batchLost = false;
    lostReason.clear();
    if (!kept && failure)
        *failure = reason;
    return kept;
}

DbAccess::WriteBatch::WriteBatch(DbAccess *access) : access(access)
{
    access->beginBatch();
}

DbAccess::WriteBatch::~WriteBatch()
{
    commit();
}

bool DbAccess::WriteBatch::commit()
{
    if (!ended) {
        ended = true;
        kept = access->endBatch(&failureText);
    }
    return kept;
}

DbAccess::Transaction::Transaction(DbAccess *access) : access(access)
{
    access->beginBatch();
    ++access->wholeDepth;
    if (access->wholeBroken)
        return;
    access->beginBatchTransaction();
    QSqlQuery savepoint(access->db);
    started = access->transactionOpen && savepoint.exec(QStringLiteral("SAVEPOINT whole"));
    if (!started)
        access->wholeBroken = true; // nothing could be undone: nothing is written
}

DbAccess::Transaction::~Transaction()
{
    if (!ended)
        undo();
    if (--access->wholeDepth == 0)
        access->wholeBroken = access->wholeFailureShown = false;
    access->endBatch(nullptr);
}

bool DbAccess::Transaction::commit()
{
    if (ended)
        return false;
    QSqlQuery release(access->db);
    if (access->wholeBroken || !release.exec(QStringLiteral("RELEASE whole"))) {
        if (!access->wholeBroken)
            failureText = release.lastError().text();
        undo();
        return false;
    }
    ended = true;
    if (access->batchDepth > 1)
        return true; // an outer batch or transaction commits it
    // The outermost one reaches the disk here, so that its caller knows the writes are kept.
    return access->commitTransaction(&failureText);
}

void DbAccess::Transaction::undo()
{
    ended = true;
    if (started) {
        QSqlQuery rollback(access->db);
        if (rollback.exec(QStringLiteral("ROLLBACK TO whole")))
            rollback.exec(QStringLiteral("RELEASE whole"));
        else if (access->transactionOpen) {
            // SQLite had ended the whole transaction itself, an outer batch's writes with it.
            access->transactionOpen = false;
            access->loseBatch(QString());
        }
    }
    // The kept titles may name rows that are gone again.
    access->titleCache.clear();
    if (access->wholeDepth > 1)
        access->wholeBroken = true; // an outer one cannot be whole without this part
}

bool DbAccess::flushWrites()
{
    if (wholeDepth > 0)
        return true;
    QString reason;
    if (commitTransaction(&reason))
        return true;
    loseBatch(reason);
    return false;
}

bool DbAccess::commitTransaction(QString *failure)
{
    if (!transactionOpen)
        return true;
    QString reason;
    if (db.isOpen()) {
        QSqlQuery commit(db);
        if (commit.exec(QStringLiteral("COMMIT"))) {
            transactionOpen = false;
            return true;
        }
        reason = commit.lastError().text();
        // A busy file keeps the transaction for a later try, and a failure midway may leave
        // it open: what is refused now must not be kept later.
        QSqlQuery rollback(db);
        rollback.exec(QStringLiteral("ROLLBACK"));
    } else {
        reason = db.lastError().text();
    }
    transactionOpen = false;
    ++refusals;
    titleCache.clear(); // the kept titles may count rows the file does not hold
    if (failure)
        *failure = reason;
    return false;
}
