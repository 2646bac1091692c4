/*
 * Gives each test function a fresh working folder, database path and DbAccess in init, drops them
 * in cleanup, and builds the reporter, record writer and meta tables over that one database.
 */
#include "storetestcase.h"

#include <QtTest>

void StoreTestCase::storeOn(const QStringList &statements)
{
    buildDatabase(dbPath, statements);
    QVERIFY(database->open(dbPath));
    metaTables().ensureAll();
}

Reporter StoreTestCase::reporter()
{
    return warningBoxReporter(*database, messageBox);
}

RecordWriter StoreTestCase::recordWriter(bool reportDuplicates)
{
    return RecordWriter(*database, reporter(), QStringLiteral("TABLES_DOC"), reportDuplicates);
}

MetaTables StoreTestCase::metaTables(bool reportDuplicates)
{
    return MetaTables(*database, reporter(), recordWriter(reportDuplicates));
}

void StoreTestCase::init()
{
    work = std::make_unique<TempWorkDir>();
    dbPath = work->filePath("test.db");
    database = std::make_unique<DbAccess>();
}

void StoreTestCase::cleanup()
{
    // The database goes before the folder that holds its file.
    database.reset();
    work.reset();
}
