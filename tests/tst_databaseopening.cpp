/*
 * Checks how the main window finds, opens and holds a database: at start it reads the path
 * remembered in lastDb.dat, and Nuovo Db and Apri Db take a path from a file dialog. lockDb.dat
 * decides which copy writes: a window that finds a lock already there opens read-only, disables
 * every writing control and must change nothing on disk. Failed opens show one message, leave an
 * empty window and keep the last good path. Windows come from WindowTestCase, ModalDriver answers
 * boxes and FakeFileChooser answers file dialogs in queued order.
 */
#include "datastore/dbaccess.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/startupfiles.h"
#include "support/editordriver.h"
#include "support/fakefilechooser.h"
#include "support/filebytes.h"
#include "support/filterdriver.h"
#include "support/modaldriver.h"
#include "support/tabledefinitiondriver.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"
#include "ui_choosenameform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>

#include <functional>

// What the user does to the window; its questions are answered through the driver.
using Gesture = std::function<void(Brevant *, ModalDriver &)>;
// Declaring Gesture a metatype lets a test row carry the steps a user takes.
Q_DECLARE_METATYPE(Gesture)

namespace {

// "Crea Tabella": a required title "Codice", and a sub-table field "Righe" when asked.
void defineTable(Brevant *w, const QString &name, bool withSubTable)
{
    TableDefinitionDriver page(w);
    page.newTable();
    page.setName(name);
    TableDefinitionDriver::define(page.firstRow(), "STRING", "Codice", true);
    if (withSubTable)
        TableDefinitionDriver::defineSubTable(page.addRow(), "Righe", {"Articolo"});
    // Accepting the page creates the table from the rows defined on it.
    page.accept();
}

QByteArray ownLock()
{
    // The lock a writing window leaves holds "Locked", a newline, its holder line and a newline;
    // "Locked" alone stands for a lock left by another copy.
    return "Locked\n" + LockFile::holderLine() + "\n";
}

// Two user tables, the first with two records, and no meta tables, which a writing window adds
// when it opens the database.
const QStringList twoTables = Schema()
    .table("Clienti").title("Nome")
        .row({"Rossi"})
        .row({"Bianchi"})
    .table("Ordini").title("Codice");

// A database in which every writing slot finds something to write: records, an icon row,
// a saved filter of Clienti and the three meta tables.
QStringList readOnlyShop()
{
    using namespace SchemaNames;
    // The settings row names "Clienti", the saved filter "Romani" tests the Citta field for
    // equality with "Roma", and each "Clienti" record has a path under TABLES_DOC.
    return Schema()
        .table("Clienti").title("Nome").text("Citta").userPath()
            .row({"Rossi", "Roma", "TABLES_DOC/Clienti_Rossi"})
            .row({"Bianchi", "Milano", "TABLES_DOC/Clienti_Bianchi"})
        .table("Ordini").title("Codice")
            .row({"A-1"})
        .table(settingsTable).title("tableName").title("iconPath")
            .row({"Clienti", ""})
        .table(filtersTable).title("filterName").text("filterTableName").text("filterFieldName")
            .text("filterFieldValue").text("filterFieldType").text("filterFieldCondition")
            .text("filterFieldConditionAndOr")
            .row({"Romani", "Clienti", "NSTRINGFORMAT_Citta", "Roma", "STRING", "Equal", "And"})
        .table(configsTable).title("subConfigName").text("subConfigFieldName").text("subConfigFieldType");
}

// What a window can change: every file and folder under the working folder with a checksum
// of its bytes, the page on view, administrator mode and the name dialog.
QStringList traceOf(const Brevant *window)
{
    QStringList trace;
    // Hidden entries and subfolders are walked too, so a lock, export or document written anywhere
    // under the working folder shows up.
    QDirIterator entries(QStringLiteral("."), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // A folder counts by its path alone; each file adds the SHA-1 of its bytes, so any changed
        // byte changes the trace.
        trace << path + QLatin1Char(' ')
                     + (QFileInfo(path).isDir()
                            ? QStringLiteral("folder")
                            : QString::fromLatin1(QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha1).toHex()));
    }
    // The paths are sorted so that two traces of the same files compare equal, and the window's
    // state is appended after them.
    trace.sort();
    trace << QStringLiteral("page %1").arg(window->ui->stPages->currentWidget()->objectName())
          << QStringLiteral("administrator mode %1, its action checked %2")
                 .arg(window->administratorMode)
                 .arg(window->ui->actionAdministrator_Mode->isChecked())
          << QStringLiteral("name dialog shown %1").arg(window->nameDialog->isVisible());
    return trace;
}

// A user who agrees to every box: Yes, else OK.
void agree(QWidget *box)
{
    if (auto *message = qobject_cast<QMessageBox *>(box)) {
        QAbstractButton *button = message->button(QMessageBox::Yes);
        // A box without Yes is answered with OK, and one that has neither is answered with its
        // escape button.
        if (!button)
            button = message->button(QMessageBox::Ok);
        (button ? button : message->escapeButton())->click();
    } else if (auto *dialog = qobject_cast<QDialog *>(box)) {
        // Any other dialog is accepted.
        dialog->accept();
    }
}


} // namespace

class TestDatabaseOpening : public WindowTestCase
{
    Q_OBJECT

private:
    static QList<QAction *> writingActions(Ui_Brevant *ui)
    {
        // Every action a read-only window must disable; both read-only tests check the whole list.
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
        // The driver exists before the window, so any box shown during start is recorded.
        ModalDriver driver;
        {
            auto window = startWindow();
            // With no remembered path the window works on a temporary database: lastDb.dat stays
            // empty while the lock holds this window's own line.
            QCOMPARE(bytesOf("lastDb.dat"), QByteArray());
            QCOMPARE(bytesOf("lockDb.dat"), ownLock());
            QVERIFY(QDir("TABLES_DOC").exists());
            QVERIFY(QDir("DB_DATA").exists());
            QVERIFY(window->tableButtons.isEmpty());
            QCOMPARE(window->dbFolder, QString());
            QCOMPARE(window->ui->pbDbName->text(), QString());
            QCOMPARE(window->windowTitle(), QString("Brevant"));
            // The temporary database holds only the three meta tables.
            QCOMPARE(window->database->tableNames(), QStringList({"settings", "filters", "subtablesconfigs"}));
        }
        // These checks run after the window is destroyed at the end of the block: no box was
        // shown, the lock is gone and no path was remembered.
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(!QFile::exists("lockDb.dat"));
        QCOMPARE(bytesOf("lastDb.dat"), QByteArray());
    }

    void folderAndFileNameComeFromThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain name") << "archivio.db" << "" << "archivio.db";
        // The folder is everything up to and including the last '/'.
        QTest::newRow("relative folder") << "dati/archivio.db" << "dati/" << "archivio.db";
        // A backslash is not taken for a separator, so the whole text is the file name and the
        // folder is empty.
        QTest::newRow("backslashes only") << "dati\\archivio.db" << "" << "dati\\archivio.db";
    }

    void folderAndFileNameComeFromThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        // The folder must exist for the relative path to open.
        QDir().mkdir("dati");
        auto window = startWindow();
        window->openDatabase(path);
        QCOMPARE(window->dbFolder, folder);
        QCOMPARE(window->dbFileName, fileName);
        QCOMPARE(window->ui->pbDbName->text(), fileName);
        QCOMPARE(window->ui->leDbName->text(), path);
        // The documents and data folders are made beside the database, their names prefixed with
        // its folder.
        QCOMPARE(window->docFolder, folder + "TABLES_DOC");
        QCOMPARE(window->dataFolder, folder + "DB_DATA");
        QVERIFY(QDir(folder + "TABLES_DOC").exists());
        QVERIFY(QDir(folder + "DB_DATA").exists());
    }

    void absolutePathKeepsItsFolder()
    {
        QDir().mkdir("srv");
        const QString path = work->filePath("srv/archivio.db");
        buildDatabase(path, {});
        auto window = startWindow(path);
        // An absolute path keeps its whole folder, which ends in '/'.
        QCOMPARE(window->dbFolder, work->filePath("srv") + "/");
        QCOMPARE(window->dbFileName, QString("archivio.db"));
        QVERIFY(QDir(work->filePath("srv/TABLES_DOC")).exists());
    }

    void staleLockMakesTheWindowReadOnly()
    {
        // A lock of "Locked" alone, without this window's holder line, belongs to another copy.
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
            // Opening another database, quitting and the tool stay available, as do moving to the
            // next record and saving filters.
            for (QAction *action : {window->ui->actionOpen_Db, window->ui->actionExit, window->ui->actionTool})
                QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
            QVERIFY(window->ui->pbNext->isEnabled());
            QVERIFY(window->ui->pbSaveFilters->isEnabled());
        }
        // The read-only window leaves the lock it found untouched when it closes.
        QCOMPARE(bytesOf("lockDb.dat"), QByteArray("Locked"));
    }

    // A read-only copy writes nothing of its own while it opens and shows a record: it makes
    // no missing meta table, and fills no empty link field of the record on view.
    void readOnlyCopyOpensWithoutWriting_data()
    {
        QTest::addColumn<QStringList>("database");
        QTest::newRow("meta tables missing") << QStringList(twoTables);
        // The meta tables are all present, so the only thing left to write is the empty link field
        // of the record on view.
        QTest::newRow("empty link field on view")
            << QStringList(Schema()
                               .table("Clienti").title("Nome").field(FieldType::Link, "Ordini").userPath()
                                   .row({"Rossi", "", ""})
                               .table("Ordini").title("Codice").relation("Clienti", "Nome")
                               .table(SchemaNames::settingsTable).title("tableName").title("iconPath")
                               .table(SchemaNames::filtersTable).title("filterName").text("filterTableName")
                                   .text("filterFieldName").text("filterFieldValue").text("filterFieldType")
                                   .text("filterFieldCondition").text("filterFieldConditionAndOr")
                               .table(SchemaNames::configsTable).title("subConfigName").text("subConfigFieldName")
                                   .text("subConfigFieldType"));
    }

    void readOnlyCopyOpensWithoutWriting()
    {
        QFETCH(QStringList, database);
        buildDatabase(dbPath, database);
        // The file's bytes before opening, to compare with afterwards.
        const QByteArray before = bytesOf(dbPath);
        // The foreign lock makes the window read-only.
        writeBytes("lockDb.dat", "Locked");
        ModalDriver driver;
        auto window = startWindow(dbPath);
        QVERIFY(window->readOnly);
        QCOMPARE(window->currentTable, QString("Clienti"));
        // A record is on view, so any filling of its link field would already have happened.
        QVERIFY(!window->recordViewRows.isEmpty());
        QVERIFY(driver.boxes().isEmpty());
        // The same bytes show that no meta table was made and no link was filled.
        QCOMPARE(bytesOf(dbPath), before);
    }

    // In a read-only copy the slot of every button and action that the mode disables
    // refuses on its own: triggered or called directly, it asks nothing, opens nothing and
    // writes nothing, although every file dialog would answer with a file to write or read.
    void readOnlyCopyRefusesWritingSlots_data()
    {
        QTest::addColumn<QString>("control"); // an action to trigger, else a slot to call
        QTest::addColumn<QString>("chosen");  // the file a dialog would answer with
        const struct
        {
            const char *control;
            const char *chosen;
        } cases[] = {
            {"actionAdministrator_Mode", ""},
            {"actionNew_Db", "nuovo.db"},
            {"actionTable", ""},
            {"actionAdd_Field", ""},
            {"actionRemove_Table", ""},
            {"actionChange_Table_Icon", "icona.png"},
            {"actionDeleteFilter", ""},
            {"actionClear_Selected_List", ""},
            {"actionClear_All_Tables", ""},
            {"actionExport_To_File", "leggibile.txt"},
            {"actionExport_All_Tables_Structures", ""},
            {"actionExport_Selected_Tables_Structure", ""},
            {"actionImport_Table_Structure", "struttura.tsc"},
            {"actionExport", "esportato.fwk"},
            {"actionExport_Selected_Record_To_File", "record.fwk"},
            {"actionExport_Selected_Record_To_File_txt", "record.txt"},
            {"actionImport_From_File_Fernwick_File", "nuovi.fwk"},
            {"actionAutoExportAll", ""},
            {"actionDelete_All_Database", ""},
            {"changeToNewUserPage", ""}, // "Aggiungi"
            {"updateUser", ""},          // "Modifica"
            {"deleteUser", ""},          // "Elimina"
            {"createNewFilter", ""},     // "Salva Filtro"
            {"newRecord", ""},           // "Salva" of an editor that cannot be open
        };
        // Each row is named after its control.
        for (const auto &row : cases)
            QTest::newRow(row.control) << QString(row.control) << QString(row.chosen);
    }

    void readOnlyCopyRefusesWritingSlots()
    {
        QFETCH(QString, control);
        QFETCH(QString, chosen);
        buildDatabase(dbPath, readOnlyShop());
        // Every chosen file exists and has content, so a slot that got past its check would find
        // something real to read, import or overwrite.
        QImage icon(8, 8, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        QVERIFY(icon.save("icona.png"));
        // A record file ready for import, with a record not yet in the database.
        writeBytes("nuovi.fwk", "Clienti\nRINTEGERFORMAT_Id###9###RSTRINGFORMAT_Nome###Verdi###NSTRINGFORMAT_Citta###"
                                "Bari###NLONGSTRINGFORMAT_UserPath######\n");
        // A structure file with a single title field.
        writeBytes("struttura.tsc", "\nRSTRINGFORMAT_Nome###text\n");
        writeBytes("lockDb.dat", "Locked");
        auto window = startWindow(dbPath);
        QVERIFY(window->readOnly);
        FilterDriver(window.get()).use("Romani"); // a saved filter in use, for "Elimina filtro"
        // The trace is taken once the window and the filter are ready, so only the control's own
        // effect is compared.
        const QStringList before = traceOf(window.get());

        FakeFileChooser chooser;
        // Only cases with a chosen file queue answers: one for a single-file dialog and one for a
        // list dialog.
        if (!chosen.isEmpty())
            chooser.willReturn(work->filePath(chosen)).willReturnList({work->filePath(chosen)});
        ModalDriver driver;
        // Three agreeing handlers, so a slot that asked up to three questions would have each one
        // accepted and go on to write.
        for (int i = 0; i < 3; ++i)
            driver.handle(agree);
        // Actions are triggered as a user would trigger them; a name with no action is called as a
        // slot, so the disabled button is bypassed.
        if (auto *action = window->findChild<QAction *>(control))
            action->trigger();
        else
            callSlot(window.get(), qPrintable(control));
        // No change on disk or in the window, no text shown and no file dialog opened.
        QCOMPARE(traceOf(window.get()), before);
        QCOMPARE(driver.texts(), QStringList());
        QVERIFY(chooser.calls().isEmpty());
    }

    // Read-only mode and the lack of a current table each switch off their own controls: a
    // table made current in a read-only window enables nothing that writes.
    void readOnlyAndNoTableDisableTogether()
    {
        // The foreign lock is in place before the window starts, so the window is read-only from
        // the start.
        writeBytes("lockDb.dat", "Locked");
        const QString shop = work->filePath("negozio.db");
        const QString empty = work->filePath("vuoto.db");
        buildDatabase(shop, twoTables);
        buildDatabase(empty, {});
        auto window = startWindow();
        Ui_Brevant *ui = window->ui;
        QVERIFY(window->readOnly);
        // These buttons follow only whether a table is current.
        const QList<QWidget *> tableOnly = {ui->pbFilter, ui->pbCalc, ui->pbSort};
        // These actions need both a current table and a writable window, so read-only mode keeps
        // them off either way.
        const QList<QAction *> both = {ui->actionExport, ui->actionExport_To_File, ui->actionClear_Selected_List};
        const auto check = [&](bool tableCurrent) {
            for (QWidget *button : tableOnly)
                QVERIFY2(button->isEnabled() == tableCurrent, qPrintable(button->objectName()));
            for (QWidget *button : {ui->pbNewUser, ui->pbEditUser, ui->pbDeleteUser})
                QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
            for (QAction *action : both + writingActions(ui))
                QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
            QVERIFY(ui->actionOpen_Db->isEnabled());
        };
        check(false);

        FakeFileChooser chooser;
        // The first trigger opens the database with two tables, the second the one with none.
        chooser.willReturn(shop).willReturn(empty);
        ui->actionOpen_Db->trigger();
        // Opening a database makes its first table current.
        QCOMPARE(window->currentTable, QString("Clienti"));
        check(true);
        ui->actionOpen_Db->trigger();
        QCOMPARE(window->currentTable, QString());
        check(false);
    }

    // The count under the list belongs to the database on view.
    void countShowsTheNewDatabaseAtOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("exists");
        QTest::newRow("Apri Db of a database without tables") << "actionOpen_Db" << true;
        QTest::newRow("Nuovo Db") << "actionNew_Db" << false;
    }

    void countShowsTheNewDatabaseAtOnce()
    {
        QFETCH(QString, action);
        QFETCH(bool, exists);
        const QString path = work->filePath("altro.db");
        // Apri Db needs an existing file; Nuovo Db makes its own.
        if (exists)
            buildDatabase(path, {});
        auto window = windowOn(twoTables);
        // The count for the first database's current table, which has two records.
        QCOMPARE(window->ui->lbToolbar->text(), QString("2 Records"));
        FakeFileChooser chooser;
        chooser.willReturn(path);
        window->findChild<QAction *>(action)->trigger();
        QCOMPARE(window->dbPath, path);
        // The count is cleared as soon as the other database is on view, since no table is
        // current.
        QCOMPARE(window->ui->lbToolbar->text(), QString());
        QCOMPARE(window->currentTable, QString());
        QVERIFY(WindowDriver(window.get()).rows().isEmpty());
    }

    // "Ritorna" leads back within one database: another one opened forgets the way back.
    void openingAnotherDatabaseForgetsTheWayBack()
    {
        const QString path = work->filePath("altro.db");
        buildDatabase(path, twoTables);
        auto window = windowOn(twoTables);
        // Following a request to record 1 of "Ordini" shows the "Ritorna" button.
        callSlot(window.get(), "goToRequest", QString("Ordini"), 1);
        QVERIFY(!window->ui->pbReturn->isHidden());
        FakeFileChooser chooser;
        chooser.willReturn(path);
        window->ui->actionOpen_Db->trigger();
        QCOMPARE(window->dbPath, path);
        QVERIFY(window->ui->pbReturn->isHidden());
        // The remembered previous table is cleared along with the button.
        QCOMPARE(window->previousTable, QString());
    }

    void onlyTheWritingCopyRemovesTheLock()
    {
        // The first window finds no lock and becomes the writer.
        auto writer = startWindow();
        QVERIFY(!writer->readOnly);
        // The second finds the first one's lock and opens read-only.
        auto reader = startWindow();
        QVERIFY(reader->readOnly);
        // Closing the reader leaves the writer's lock as it was.
        reader.reset();
        QCOMPARE(bytesOf("lockDb.dat"), ownLock());
        // Closing the writer removes the lock file.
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
        // Nuovo Db asks through a save dialog and Apri Db through an open dialog, with the same
        // caption, folder and filter.
        QCOMPARE(chooser.calls().first().save, save);
        QCOMPARE(chooser.calls().first().caption, QString("Open File"));
        QCOMPARE(chooser.calls().first().dir, QString("/home"));
        QCOMPARE(chooser.calls().first().filter, QString("DataBase (*.db)"));
        // The chosen path is remembered in local 8-bit encoding for the next start.
        QCOMPARE(bytesOf("lastDb.dat"), path.toLocal8Bit());
        QCOMPARE(window->dbPath, path);
        QCOMPARE(window->tableButtons.size(), 2);
        QCOMPARE(window->currentTable, QString("Clienti"));
        QCOMPARE(WindowDriver(window.get()).rows().size(), 2);
        QVERIFY(!window->readOnly);

        // Cancelled: nothing changes.
        window->findChild<QAction *>(action)->trigger();
        QCOMPARE(bytesOf("lastDb.dat"), path.toLocal8Bit());
        QCOMPARE(window->tableButtons.size(), 2);
    }

    // The name as typed into the dialog, relative to the working folder, and the file made.
    void newDatabaseGetsItsExtension_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");

        // Nuovo Db adds ".db" when the typed name has no extension.
        QTest::newRow("no extension") << "actionNew_Db" << "archivio" << "archivio.db";
        // A trailing dot is completed to ".db" rather than doubled.
        QTest::newRow("a dot at the end") << "actionNew_Db" << "archivio." << "archivio.db";
        // A dot in a folder name is not taken for an extension.
        QTest::newRow("a dot in the folder only") << "actionNew_Db" << "dati.2024/archivio" << "dati.2024/archivio.db";
        QTest::newRow("with its extension") << "actionNew_Db" << "archivio.db" << "archivio.db";
        // An extension other than ".db" is kept as typed.
        QTest::newRow("another extension") << "actionNew_Db" << "archivio.sqlite" << "archivio.sqlite";
        // Apri Db opens the chosen file under the name given, with nothing added.
        QTest::newRow("an existing file opened as named") << "actionOpen_Db" << "archivio" << "archivio";
    }

    void newDatabaseGetsItsExtension()
    {
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QString, file);
        // The folder with a dot in its name must exist before a database can be made in it.
        QVERIFY(QDir().mkpath(work->filePath("dati.2024")));
        // Only Apri Db needs the file to exist beforehand.
        if (action == "actionOpen_Db")
            buildDatabase(work->filePath(file), twoTables);
        auto window = startWindow();
        FakeFileChooser chooser;
        chooser.willReturn(work->filePath(typed));
        window->findChild<QAction *>(action)->trigger();

        const QString path = work->filePath(file);
        QCOMPARE(window->dbPath, path);
        QVERIFY(window->database->isOpen());
        QCOMPARE(window->ui->pbDbName->text(), QFileInfo(path).fileName());
        QCOMPARE(bytesOf("lastDb.dat"), path.toLocal8Bit());
        QVERIFY(QFileInfo(path).isFile());
        // When the name was completed, no file is left under the typed name.
        if (typed != file)
            QVERIFY(!QFileInfo::exists(work->filePath(typed)));
    }

    void failedOpenLeavesACleanWindow()
    {
        const QString good = work->filePath("buono.db");
        buildDatabase(good, twoTables);
        auto window = startWindow(good);
        QCOMPARE(window->tableButtons.size(), 2);

        // The folders on this path do not exist, so the open fails.
        const QString bad = work->filePath("manca/cartella/x.db");
        FakeFileChooser chooser;
        chooser.willReturn(bad);
        ModalDriver driver;
        // The error box is answered with OK.
        driver.press(QMessageBox::Ok);
        window->ui->actionOpen_Db->trigger();
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Impossibile aprire il Db!"}));
        // Everything from the good database is cleared: buttons, table names, current table, rows
        // and record view.
        QVERIFY(window->tableButtons.isEmpty());
        QVERIFY(window->tableNames.isEmpty());
        QCOMPARE(window->currentTable, QString());
        QVERIFY(WindowDriver(window.get()).rows().isEmpty());
        QVERIFY(window->recordViewRows.isEmpty());
        QCOMPARE(window->ui->pbDbName->text(), QString("Nessun DataBase Caricato"));

        // The failed path is not remembered: the next start opens the last good one.
        QCOMPARE(bytesOf("lastDb.dat"), good.toLocal8Bit());
        // Destroying the window and starting another makes the new one read lastDb.dat again.
        window.reset();
        auto again = startWindow();
        // The restart shows no box of its own; the one box is still the one from the failed open.
        QCOMPARE(driver.boxes().size(), 1);
        QCOMPARE(again->tableButtons.size(), 2);
        // The good database's two titles come back in alphabetical order.
        QCOMPARE(WindowDriver(again.get()).rows(), QStringList({"Bianchi", "Rossi"}));
    }

    // Neither "Apri Db" nor "Nuovo Db" remembers a file that did not open.
    void failedChoiceKeepsThePreviousPath_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("kind");
        QTest::newRow("open: missing folder") << "actionOpen_Db" << "missing folder";
        QTest::newRow("open: not a database") << "actionOpen_Db" << "text";
        QTest::newRow("new: missing folder") << "actionNew_Db" << "missing folder";
        QTest::newRow("new: not a database") << "actionNew_Db" << "text";
    }

    void failedChoiceKeepsThePreviousPath()
    {
        QFETCH(QString, action);
        QFETCH(QString, kind);
        const QString good = work->filePath("buono.db");
        buildDatabase(good, twoTables);
        auto window = startWindow(good);

        QString bad = work->filePath("manca/x.db");
        // A text file named like a database, which exists but does not open as one.
        if (kind == "text") {
            bad = work->filePath("note.db");
            QFile text(bad);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Appunti, non un database\n");
        }
        FakeFileChooser chooser;
        chooser.willReturn(bad);
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        window->findChild<QAction *>(action)->trigger();
        // Exactly one box, whose text starts with the open error; more text may follow it.
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY(driver.texts().first().startsWith("ERRORE: Impossibile aprire il Db!"));
        QCOMPARE(bytesOf("lastDb.dat"), good.toLocal8Bit());
        // After the failed choice no database is open, not even the previous one.
        QVERIFY(!window->database->isOpen());
        // The text file is not overwritten.
        if (kind == "text")
            QCOMPARE(bytesOf(bad), QByteArray("Appunti, non un database\n"));
    }

    // At start, a path that leads to no database gets one message and the window without
    // a database; nothing is made in its place.
    void lastDatabaseAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // empty: no message; else what it begins with
        QTest::addColumn<QString>("reason");  // what the driver's text after it holds
        const QString cannotOpen = QStringLiteral("ERRORE: Impossibile aprire il Db!");
        QTest::newRow("missing file") << "missing" << cannotOpen << "";
        QTest::newRow("missing folder") << "missing folder" << cannotOpen << "";
        // The remembered path has a blank after it, so it names no file, although the database
        // exists under the trimmed name.
        QTest::newRow("trailing blank") << "trailing blank" << cannotOpen << "";
        // The reason given by the database driver follows the message after a newline.
        QTest::newRow("not a database") << "text" << cannotOpen + "\n" << "file is not a database";
        QTest::newRow("damaged header") << "damaged header" << cannotOpen + "\n" << "file is not a database";
        QTest::newRow("empty lastDb.dat: the first start") << "empty" << "" << "";
        QTest::newRow("a database") << "database" << "" << "";
    }

    void lastDatabaseAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, reason);

        QDir().mkdir("dati");
        QString path = work->filePath("dati/archivio.db");
        QByteArray content;
        // These kinds need a real database file first.
        if (kind == "database" || kind == "trailing blank" || kind == "damaged header") {
            buildDatabase(path, twoTables);
            content = bytesOf(path);
            if (kind == "damaged header") {
                // The first 16 bytes, where SQLite keeps its header string, are overwritten with
                // 'x', so the file no longer opens as a database.
                content.replace(0, 16, QByteArray(16, 'x'));
                QFile damaged(path);
                QVERIFY(damaged.open(QIODevice::WriteOnly));
                damaged.write(content);
            }
            if (kind == "trailing blank")
                path += " ";
        } else if (kind == "text") {
            content = "Nome;Citta\nRossi;Milano\n";
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(content);
        } else if (kind == "missing folder") {
            path = work->filePath("spostato/archivio.db");
        } else if (kind == "empty") {
            // An empty lastDb.dat, as at a first start.
            path.clear();
        }
        QFile lastDb("lastDb.dat");
        QVERIFY(lastDb.open(QIODevice::WriteOnly));
        lastDb.write(path.toLocal8Bit());
        lastDb.close();
        // The folder's listing before the start, to show later that nothing was made in it.
        const QStringList before = QDir("dati").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        ModalDriver driver;
        // OK is queued only when a box is expected.
        if (!message.isEmpty())
            driver.press(QMessageBox::Ok);
        auto window = startWindow();
        // A real database and the empty path both open without any box.
        if (message.isEmpty()) {
            QVERIFY(driver.boxes().isEmpty());
            QVERIFY(window->database->isOpen());
            return;
        }
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith(message), qPrintable(driver.texts().first()));
        // The text after the message must hold the reason.
        QVERIFY2(driver.texts().first().mid(message.size()).contains(reason), qPrintable(driver.texts().first()));
        // Without a reason, the box text is the message alone.
        if (reason.isEmpty())
            QCOMPARE(driver.texts().first(), message);
        QVERIFY(!window->database->isOpen());
        QVERIFY(window->tableButtons.isEmpty());
        QCOMPARE(window->currentTable, QString());
        QCOMPARE(window->ui->pbDbName->text(), QString("Nessun DataBase Caricato"));
        // Nothing made: no database file, no documents or icon folders.
        QCOMPARE(QDir("dati").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(!QDir("spostato").exists());
        // No TABLES_DOC folder appears in the working folder either.
        QVERIFY(!QDir("TABLES_DOC").exists());
        if (!content.isEmpty())
            QCOMPARE(bytesOf(kind == "trailing blank" ? path.trimmed() : path), content);
        // The failing path stays in lastDb.dat as it was written.
        QCOMPARE(bytesOf("lastDb.dat"), path.toLocal8Bit());
    }

    // A page that breaks when the records are read is told once, at start, with the
    // driver's text, instead of a silent "0 Records".
    void damagedPageIsToldAtStart()
    {
        buildDatabase(dbPath, Schema().table("Clienti").title("Nome").table("Ordini").title("Codice"));
        // A recursive query inserts 400 records, each with a 200-digit zero-padded title, so the
        // table spans many pages and one of them can be damaged.
        buildDatabase(dbPath, {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                               "INSERT INTO Clienti SELECT i, printf('%0200d', i) FROM n"});
        QVERIFY(damageTablePage(dbPath, "Clienti"));
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        auto window = startWindow(dbPath);
        QCOMPARE(driver.boxes().size(), 1);
        // A read error has its own message, distinct from the open error, and carries the driver's
        // "malformed" text.
        QVERIFY2(driver.texts().first().startsWith("ERRORE: Impossibile leggere il Db!\n"), qPrintable(driver.texts().first()));
        QVERIFY(driver.texts().first().contains("malformed"));
        // The table stays current despite the error.
        QCOMPARE(window->currentTable, QString("Clienti"));

        // Moving to another table and back tells nothing new.
        WindowDriver drive(window.get());
        drive.makeCurrent("Ordini");
        drive.makeCurrent("Clienti");
        // Still one box after moving away and back.
        QCOMPARE(driver.boxes().size(), 1);
    }

    void singleTableIsCurrentAndListed()
    {
        const QString path = work->filePath("uno.db");
        buildDatabase(path, Schema().table("Clienti").title("Nome").row({"Rossi"}).row({"Bianchi"}));
        auto window = startWindow(path);
        QCOMPARE(window->tableButtons.size(), 1);
        QCOMPARE(window->currentTable, QString("Clienti"));
        // The two titles come back in alphabetical order, not in the order they were stored.
        QCOMPARE(WindowDriver(window.get()).rows(), QStringList({"Bianchi", "Rossi"}));
        QCOMPARE(window->ui->lbToolbar->text(), QString("2 Records"));
        QCOMPARE(window->recordViewRows.isEmpty(), false);
        // Opening adds the three meta tables after the user's table.
        QCOMPARE(tablesOf(path), QStringList({"Clienti", "settings", "filters", "subtablesconfigs"}));
    }

    // Whether the database was made in this run or opened from disk, the list names the same
    // tables, the strip shows the same buttons and "Esporta Tutto" writes the same files.
    void tableListIsTheSameAfterReopening_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<Gesture>("gesture");

        const Gesture nothing = [](Brevant *, ModalDriver &) {};
        const Gesture newTable = [](Brevant *w, ModalDriver &) { defineTable(w, "Clienti", false); };
        // Makes a table with a sub-table field, adds and saves a record, then opens that record's
        // sub-table.
        const Gesture subTable = [](Brevant *w, ModalDriver &) {
            defineTable(w, "Ordini", true);
            WindowDriver drive(w);
            drive.makeCurrent("Ordini");
            EditorDriver editor(w);
            editor.add();
            editor.type("Codice", "A-1");
            editor.save();
            drive.openSubTable("Righe");
        };
        // Imports a structure file from the test data and names the new table through the name
        // dialog.
        const Gesture structure = [](Brevant *w, ModalDriver &) {
            FakeFileChooser chooser;
            chooser.willReturnList({QFINDTESTDATA("data/structure/clienti.tsc")});
            w->ui->actionImport_Table_Structure->trigger();
            w->nameDialog->setName("Clienti");
            w->nameDialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        };
        // Makes a table, then agrees to deleting the whole database.
        const Gesture deleteAll = [](Brevant *w, ModalDriver &driver) {
            defineTable(w, "Clienti", false);
            driver.press(QMessageBox::Yes);
            w->ui->actionDelete_All_Database->trigger();
        };
        QTest::newRow("new database") << false << false << nothing;
        QTest::newRow("new database, advanced mode") << true << false << nothing;
        QTest::newRow("new table") << false << false << newTable;
        QTest::newRow("sub-table opened") << false << false << subTable;
        QTest::newRow("sub-table opened, hidden tables shown") << false << true << subTable;
        QTest::newRow("structure imported") << false << false << structure;
        QTest::newRow("every table deleted, advanced mode") << true << false << deleteAll;
    }

    void tableListIsTheSameAfterReopening()
    {
        QFETCH(bool, advanced);
        QFETCH(bool, hidden);
        QFETCH(Gesture, gesture);
        auto window = startWindow();
        ModalDriver driver;
        // Switching to advanced mode asks first, and the driver agrees.
        if (advanced) {
            driver.press(QMessageBox::Yes);
            window->ui->actionTech_Mod->trigger();
        }
        if (hidden)
            window->ui->actionShow_Hidden_Tables->trigger();
        const QString path = work->filePath("nuovo.db");
        FakeFileChooser chooser;
        chooser.willReturn(path);
        // Every row starts from a database made in this run.
        window->ui->actionNew_Db->trigger();
        gesture(window.get(), driver);

        const QString exports = work->filePath("FernwickFiles");
        // The export folder is emptied first, so its listing holds only this export's files; OK
        // answers the box the export shows.
        const auto exportAll = [&]() {
            QDir(exports).removeRecursively();
            driver.press(QMessageBox::Ok);
            window->ui->actionAutoExportAll->trigger();
            return QDir(exports).entryList(QDir::Files, QDir::Name);
        };
        // Names, buttons and exported files are taken while the database is still the one made in
        // this run.
        const QStringList names = window->tableNames;
        const QStringList buttons = WindowDriver(window.get()).tableButtons();
        const QStringList files = exportAll();
        // The window's list matches the tables the database holds.
        QCOMPARE(names, window->database->tableNames());

        chooser.willReturn(path);
        // The same path is opened again, this time from disk.
        window->ui->actionOpen_Db->trigger();
        QCOMPARE(window->tableNames, names);
        QCOMPARE(WindowDriver(window.get()).tableButtons(), buttons);
        QCOMPARE(exportAll(), files);
        // One exported file per listed table.
        QCOMPARE(files.size(), names.size());
        // Every queued answer was used, so each expected box did appear.
        QCOMPARE(driver.pending(), 0);
    }

    // A meta table would offer its raw fields with advanced mode off.
    void onlyMetaTablesLeaveNoTableCurrent()
    {
        const QString path = work->filePath("meta.db");
        buildDatabase(path, {});
        { auto first = startWindow(path); } // makes the meta tables
        // The first window has made the meta tables; this adds a row to the sub-table
        // configurations.
        buildDatabase(path, {"INSERT INTO \"subtablesconfigs\" VALUES (1, 'X_Y', 'NSTRINGFORMAT_A', 'text')"});
        ModalDriver driver;
        auto window = startWindow(path);
        // No box is shown, no meta table gets a button, and no table is current.
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(window->tableButtons.isEmpty());
        QCOMPARE(window->currentTable, QString());
        QVERIFY(WindowDriver(window.get()).rows().isEmpty());
        QCOMPARE(window->ui->lbToolbar->text(), QString());
        // Without a current table, no new record can be started.
        QVERIFY(!window->ui->pbNewUser->isEnabled());
    }

    void hiddenTableIsNeitherListedNorCurrent()
    {
        const QString path = work->filePath("nascosta.db");
        // A table whose name NameCodec marks as hidden, made before "Clienti".
        buildDatabase(path, Schema().table(NameCodec().hiddenTableName("A")).table("Clienti").title("Nome"));
        auto window = startWindow(path);
        // Only "Clienti" gets a button and becomes current.
        QCOMPARE(window->tableButtons.size(), 1);
        QCOMPARE(window->currentTable, QString("Clienti"));
    }
};

BREVANT_TEST_MAIN(TestDatabaseOpening)
#include "tst_databaseopening.moc"
