#include "datastore/dbaccess.h"
#include "mainwindow/listbuttonform.h"
#include "support/fakefilechooser.h"
#include "support/modaldriver.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

const QStringList twoTables = Schema()
    .table("Clienti").title("Nome")
        .row({"Rossi"})
        .row({"Bianchi"})
    .table("Ordini").title("Codice");

} // namespace

class TestDatabaseOpening : public WindowTestCase
{
    Q_OBJECT

private:
    static QList<QAction *> writingActions(Ui_Brevant *ui)
    {
        return {ui->actionAdministrator_Mode, ui->actionNew_Db, ui->actionTable, ui->actionAdd_Field,
                ui->actionRemove_Table, ui->actionChange_Table_Icon, ui->actionDeleteFilter,
                ui->actionClear_Selected_List, ui->actionClear_All_Tables, ui->actionExport_To_File,
                ui->actionExport_All_Tables_Structures, ui->actionExport_Selected_Tables_Structure,
                ui->actionImport_Table_Structure, ui->actionExport, ui->actionExport_Selected_Record_To_File,
                ui->actionExport_Selected_Record_To_File_txt, ui->actionImport_From_File_Fernwick_File,
                ui->actionAutoExportAll, ui->actionDelete_All_Database};
    }

private slots:
    void firstStartUsesATemporaryDatabase()
    {
        ModalDriver driver;
        {
            auto window = startWindow();
            QCOMPARE(fileContent("lastDb.dat"), QByteArray());
            QCOMPARE(fileContent("lockDb.dat"), QByteArray("Locked"));
            QVERIFY(QDir("TABLES_DOC").exists());
            QVERIFY(QDir("DB_DATA").exists());
            QVERIFY(window->tableButtons.isEmpty());
            QCOMPARE(window->dbFolder, QString());
            QCOMPARE(window->ui->pbDbName->text(), QString());
            QCOMPARE(window->windowTitle(), QString("Brevant"));
            QCOMPARE(window->database->tableNames(), QStringList({"settings", "filters", "subtablesconfigs"}));
        }
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(!QFile::exists("lockDb.dat"));
        QCOMPARE(fileContent("lastDb.dat"), QByteArray());
    }

    void folderAndFileNameComeFromThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain name") << "archivio.db" << "" << "archivio.db";
        QTest::newRow("relative folder") << "dati/archivio.db" << "dati/" << "archivio.db";
        QTest::newRow("backslashes only") << "dati\\archivio.db" << "" << "dati\\archivio.db";
    }

    void folderAndFileNameComeFromThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QDir().mkdir("dati");
        auto window = startWindow();
        window->openDatabase(path);
        QCOMPARE(window->dbFolder, folder);
        QCOMPARE(window->dbFileName, fileName);
        QCOMPARE(window->ui->pbDbName->text(), fileName);
        QCOMPARE(window->ui->leDbName->text(), path);
        QCOMPARE(window->docFolder, folder + "TABLES_DOC");
        QCOMPARE(window->dataFolder, folder + "DB_DATA");
        QVERIFY(QDir(folder + "TABLES_DOC").exists());
        QVERIFY(QDir(folder + "DB_DATA").exists());
    }

    void absolutePathKeepsItsFolder()
    {
        QDir().mkdir("srv");
        const QString path = work->filePath("srv/archivio.db");
        auto window = startWindow(path);
        QCOMPARE(window->dbFolder, work->filePath("srv") + "/");
        QCOMPARE(window->dbFileName, QString("archivio.db"));
        QVERIFY(QDir(work->filePath("srv/TABLES_DOC")).exists());
    }

    void staleLockMakesTheWindowReadOnly()
    {
        QFile lock("lockDb.dat");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("Locked");
        lock.close();
        {
            auto window = startWindow();
            QCOMPARE(window->windowTitle(), QString("Brevant - READONLY"));
            QVERIFY(window->readOnly);
            for (QWidget *button : {static_cast<QWidget *>(window->ui->pbNewUser), static_cast<QWidget *>(window->ui->pbEditUser),
                                    static_cast<QWidget *>(window->ui->pbDeleteUser), static_cast<QWidget *>(window->ui->pbNewFilter)})
                QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
            for (QAction *action : writingActions(window->ui))
                QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
            for (QAction *action : {window->ui->actionOpen_Db, window->ui->actionExit, window->ui->actionTool})
                QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
            QVERIFY(window->ui->pbNext->isEnabled());
            QVERIFY(window->ui->pbSaveFilters->isEnabled());
        }
        QCOMPARE(fileContent("lockDb.dat"), QByteArray("Locked"));
    }

    void onlyTheWritingCopyRemovesTheLock()
    {
        auto writer = startWindow();
        QVERIFY(!writer->readOnly);
        auto reader = startWindow();
        QVERIFY(reader->readOnly);
        reader.reset();
        QCOMPARE(fileContent("lockDb.dat"), QByteArray("Locked"));
        writer.reset();
        QVERIFY(!QFile::exists("lockDb.dat"));
    }

    void dialogsChooseTheDatabase_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("save");
        QTest::newRow("new") << "actionNew_Db" << true;
        QTest::newRow("open") << "actionOpen_Db" << false;
    }

    void dialogsChooseTheDatabase()
    {
        QFETCH(QString, action);
        QFETCH(bool, save);
        const QString path = work->filePath("scelto.db");
        buildDatabase(path, twoTables);
        auto window = startWindow();
        FakeFileChooser chooser;
        chooser.willReturn(path);
        window->findChild<QAction *>(action)->trigger();
        QCOMPARE(chooser.calls().size(), 1);
        QCOMPARE(chooser.calls().first().save, save);
        QCOMPARE(chooser.calls().first().caption, QString("Open File"));
        QCOMPARE(chooser.calls().first().dir, QString("/home"));
        QCOMPARE(chooser.calls().first().filter, QString("DataBase (*.db)"));
        QCOMPARE(fileContent("lastDb.dat"), path.toLocal8Bit());
        QCOMPARE(window->dbPath, path);
        QCOMPARE(window->tableButtons.size(), 2);
        QCOMPARE(window->currentTable, QString("Clienti"));
        QCOMPARE(WindowDriver(window.get()).rows().size(), 2);
        QVERIFY(!window->readOnly);

        // Cancelled: nothing changes.
        window->findChild<QAction *>(action)->trigger();
        QCOMPARE(fileContent("lastDb.dat"), path.toLocal8Bit());
        QCOMPARE(window->tableButtons.size(), 2);
    }

    void failedOpenLeavesACleanWindow()
    {
        const QString good = work->filePath("buono.db");
        buildDatabase(good, twoTables);
        auto window = startWindow(good);
        QCOMPARE(window->tableButtons.size(), 2);

        const QString bad = work->filePath("manca/cartella/x.db");
        FakeFileChooser chooser;
        chooser.willReturn(bad);
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        window->ui->actionOpen_Db->trigger();
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Impossibile aprire il Db!"}));
        QCOMPARE(fileContent("lastDb.dat"), bad.toLocal8Bit());
        QVERIFY(window->tableButtons.isEmpty());
        QVERIFY(window->tableNames.isEmpty());
        QCOMPARE(window->currentTable, QString());
        QVERIFY(WindowDriver(window.get()).rows().isEmpty());
        QVERIFY(window->recordViewRows.isEmpty());
        QCOMPARE(window->ui->pbDbName->text(), QString("Nessun DataBase Caricato"));

        // The next start meets the same failure, with the one message only.
        window.reset();
        driver.press(QMessageBox::Ok);
        auto again = startWindow();
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Impossibile aprire il Db!", "ERRORE: Impossibile aprire il Db!"}));
        QVERIFY(again->tableButtons.isEmpty());
    }

    void singleTableIsCurrentButNotListed()
    {
        const QString path = work->filePath("uno.db");
        buildDatabase(path, Schema().table("Clienti").title("Nome").row({"Rossi"}));
        auto window = startWindow(path);
        QCOMPARE(window->tableButtons.size(), 1);
        QCOMPARE(window->currentTable, QString("Clienti"));
        QVERIFY(WindowDriver(window.get()).rows().isEmpty());
        QCOMPARE(tablesOf(path), QStringList({"Clienti", "settings", "filters", "subtablesconfigs"}));
    }

    void onlyMetaTablesListTheThirdOne()
    {
        const QString path = work->filePath("meta.db");
        { auto first = startWindow(path); } // makes the meta tables
        buildDatabase(path, {"INSERT INTO \"subtablesconfigs\" VALUES (1, 'X_Y', 'NSTRINGFORMAT_A', 'text')"});
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        auto window = startWindow(path);
        QCOMPARE(driver.texts(), QStringList({"Nessuna Tabella Caricata!"}));
        QVERIFY(window->tableButtons.isEmpty());
        QCOMPARE(window->currentTable, QString("subtablesconfigs"));
        QCOMPARE(WindowDriver(window.get()).rows(), QStringList({"X_Y"}));
    }

    void hiddenTableIsNeitherListedNorCurrent()
    {
        const QString path = work->filePath("nascosta.db");
        buildDatabase(path, Schema().table(NameCodec().hiddenTableName("A")).table("Clienti").title("Nome"));
        auto window = startWindow(path);
        QCOMPARE(window->tableButtons.size(), 1);
        QCOMPARE(window->currentTable, QString("Clienti"));
    }
};

BREVANT_TEST_MAIN(TestDatabaseOpening)
#include "tst_databaseopening.moc"
