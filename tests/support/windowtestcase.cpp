/*
 * Gives each test function a fresh temporary working folder, with its database path inside it, and
 * drops the folder afterwards.
 */
#include "windowtestcase.h"

std::unique_ptr<Brevant> WindowTestCase::windowOn(const QStringList &statements)
{
    buildDatabase(dbPath, statements);
    return startWindow(dbPath);
}

void WindowTestCase::init()
{
    work = std::make_unique<TempWorkDir>();
    dbPath = work->filePath("test.db");
}

void WindowTestCase::cleanup()
{
    work.reset();
}
