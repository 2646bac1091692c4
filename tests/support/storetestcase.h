#ifndef STORETESTCASE_H
#define STORETESTCASE_H

#include "datastore/dbaccess.h"
#include "datastore/metatables.h"
#include "datastore/recordwriter.h"
#include "support/databasefixture.h"
#include "support/tempworkdir.h"

#include <QMessageBox>
#include <QObject>

#include <memory>

// Base of the test classes of the data store, which need no window: every test function
// runs in a working folder of its own, with a database path inside it.
class StoreTestCase : public QObject
{
    Q_OBJECT

protected:
    // Builds the database at dbPath from the statements and opens it as the program does,
    // with the meta tables created when missing.
    void storeOn(const QStringList &statements);

    // The program's reporter over this database: a warning in `messageBox`.
    Reporter reporter();
    // Records are added as the program adds them, documents folders in "TABLES_DOC".
    RecordWriter recordWriter(bool reportDuplicates = true);
    MetaTables metaTables(bool reportDuplicates = true);

    std::unique_ptr<TempWorkDir> work;
    QString dbPath;
    std::unique_ptr<DbAccess> database;
    QMessageBox messageBox;

private slots:
    void init();
    void cleanup();
};

#endif // STORETESTCASE_H
