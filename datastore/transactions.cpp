#include "datastore/dbaccess.h"

bool DbAccess::write(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // SQLite may have ended the transaction at the failure: a later write would land alone.
    writeSkipped = wholeBroken && wholeFailureShown;
    if (wholeBroken)
        return false;
    beginBatchTransaction();
    const bool ok = execute(query, sql, values);
    if (!ok && wholeDepth > 0)
        wholeBroken = wholeFailureShown = true; // its caller reports it
    return ok;
}

void DbAccess::beginBatchTransaction()
{
    if (batchDepth > 0 && !transactionOpen && db.isOpen()) {
        QSqlQuery begin(db);
        transactionOpen = begin.exec(QStringLiteral("BEGIN"));
    }
}

DbAccess::WriteBatch::WriteBatch(DbAccess *access) : access(access)
{
    ++access->batchDepth;
}

DbAccess::WriteBatch::~WriteBatch()
{
    if (--access->batchDepth == 0)
        access->flushWrites();
}

DbAccess::Transaction::Transaction(DbAccess *access) : access(access)
{
    ++access->batchDepth;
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
    if (--access->batchDepth == 0)
        access->flushWrites();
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
    if (access->commitTransaction(&failureText))
        return true;
    if (access->transactionOpen) {
        // A busy file would keep it for a later commit: what is refused now is not kept then.
        QSqlQuery rollback(access->db);
        rollback.exec(QStringLiteral("ROLLBACK"));
        access->transactionOpen = false;
    }
    access->titleCache.clear();
    return false;
}

void DbAccess::Transaction::undo()
{
    ended = true;
    if (started) {
        QSqlQuery rollback(access->db);
        if (rollback.exec(QStringLiteral("ROLLBACK TO whole")))
            rollback.exec(QStringLiteral("RELEASE whole"));
        else
            access->transactionOpen = false; // SQLite had ended the whole transaction itself
    }
    // The kept titles may name rows that are gone again.
    access->titleCache.clear();
    if (access->wholeDepth > 1)
        access->wholeBroken = true; // an outer one cannot be whole without this part
}

void DbAccess::flushWrites()
{
    if (wholeDepth == 0)
        commitTransaction();
}

bool DbAccess::commitTransaction(QString *failure)
{
    if (!transactionOpen)
        return true;
    if (!db.isOpen()) {
        transactionOpen = false;
        if (failure)
            *failure = db.lastError().text();
        return false;
    }
    QSqlQuery commit(db);
    if (commit.exec(QStringLiteral("COMMIT"))) {
        transactionOpen = false;
        return true;
    }
    if (failure)
        *failure = commit.lastError().text();
    // A busy file keeps the transaction for the next try; after any other failure
    // SQLite has already ended it.
    const QString code = commit.lastError().nativeErrorCode();
    if (code != QLatin1String("5") && code != QLatin1String("6"))
        transactionOpen = false;
    return false;
}
