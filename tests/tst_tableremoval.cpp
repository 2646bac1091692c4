/*
 * Drives the main window's actions that remove or empty tables (remove the current table, delete
 * the whole database, clear the current list, clear all tables) against a real SQLite file. Each
 * test builds the file with windowOn from CREATE and INSERT statements, steers the window with the
 * driver helpers, answers the confirmation and error boxes in advance through ModalDriver,
 * triggers the QAction, and then compares the file (tablesOf, readColumn) with the window's state:
 * tableNames, the table button strip, the current table, the record list and the view. Failure
 * cases make a statement or a commit fail, through a drop on another connection, a reader holding
 * the file, a file-size limit or a trigger, and check that one error box is shown and that window
 * and file agree afterwards.
 */
#include "mainwindow/listbuttonform.h"
#include "mainwindow/progressbarform.h"
#include "support/calculatordriver.h"
#include "support/editordriver.h"
#include "support/fakefilechooser.h"
#include "support/filesizelimit.h"
#include "support/modaldriver.h"
#include "support/privateconnection.h"
#include "support/tabledefinitiondriver.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"
#include "ui_progressbarform.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <optional>

using Answer = std::function<void(ModalDriver &)>;
// Answer is how a test answers the confirmation box; the metatype lets it be a QTest data column.
Q_DECLARE_METATYPE(Answer)

namespace {

// Every table here starts with the integer primary key "RINTEGERFORMAT_Id", which rows() reads to
// count records.
QString table(const QString &name, const QString &columns)
{
    return QStringLiteral("CREATE TABLE \"%1\" (\"RINTEGERFORMAT_Id\" integer primary key, %2)").arg(name, columns);
}

// The three meta tables with their columns, given when a test puts rows in them; a test without
// them relies on the window making them at opening.
const QStringList metaTables = {
    table("settings", "\"RSTRINGFORMAT_tableName\" text, \"RSTRINGFORMAT_iconPath\" text"),
    table("filters", "\"RSTRINGFORMAT_filterName\" text, \"NSTRINGFORMAT_filterTableName\" text, "
                     "\"NSTRINGFORMAT_filterFieldName\" text, \"NSTRINGFORMAT_filterFieldValue\" text, "
                     "\"NSTRINGFORMAT_filterFieldType\" text, \"NSTRINGFORMAT_filterFieldCondition\" text, "
                     "\"NSTRINGFORMAT_filterFieldConditionAndOr\" text"),
    table("subtablesconfigs", "\"RSTRINGFORMAT_subConfigName\" text, \"NSTRINGFORMAT_subConfigFieldName\" text, "
                              "\"NSTRINGFORMAT_subConfigFieldType\" text"),
};

const QString clienti = table("Clienti", "\"RSTRINGFORMAT_Nome\" text");
// Ordini has a sub-table field, whose value is '0' in both records below.
const QString ordini = table("Ordini", "\"RSTRINGFORMAT_Codice\" text, \"NSUBTABLEFORMAT_Righe\" text");
const QString prodotti = table("Prodotti", "\"RSTRINGFORMAT_Nome\" text");
// Two records each in Clienti and Ordini; several tests check that both counts are still 2
// afterwards.
const QStringList someRecords = {
    "INSERT INTO \"Clienti\" VALUES (1, 'Rossi'), (2, 'Bianchi')",
    "INSERT INTO \"Ordini\" VALUES (1, 'A-1', '0'), (2, 'A-2', '0')",
};

QStringList texts(const QVariantList &values)
{
    QStringList result;
    for (const QVariant &value : values)
        result << value.toString();
    return result;
}

QStringList listNames(const QList<ListButtonForm *> &buttons)
{
    QStringList names;
    for (const ListButtonForm *button : buttons)
        names << button->listName;
    return names;
}

// What acts on the current table or its records.
QList<QAction *> tableActions(Ui_Brevant *ui)
{
    // With no current table every one of these must be disabled, and enabled again once a table is
    // made current.
    return {ui->actionAdd_Field, ui->actionRemove_Table, ui->actionChange_Table_Icon, ui->actionClear_Selected_List,
            ui->actionExport, ui->actionExport_Selected_Record_To_File, ui->actionExport_Selected_Record_To_File_txt,
            ui->actionExport_To_File, ui->actionExport_Selected_Tables_Structure};
}

// The record buttons, checked the same way as tableActions.
QList<QWidget *> tableButtonsOf(Ui_Brevant *ui)
{
    return {ui->pbNewUser, ui->pbEditUser, ui->pbDeleteUser, ui->pbFilter, ui->pbCalc, ui->pbSort};
}

// Drops a table through a connection of its own, behind the window's back.
void dropBehindTheWindow(const QString &path, const QString &name)
{
    // The drop runs on its own connection, so the window still lists the table and its own DROP of
    // it then fails.
    QVERIFY(buildDatabase(path, {QStringLiteral("DROP TABLE \"%1\"").arg(name)}));
}

} // namespace

class TestTableRemoval : public WindowTestCase
{
    Q_OBJECT

private:
    int rows(const QString &name) const { return readColumn(dbPath, name, "RINTEGERFORMAT_Id").size(); }

    // Names of the sub-table definitions, in table order.
    QStringList configNames() const
    {
        return texts(readColumn(dbPath, "subtablesconfigs", "RSTRINGFORMAT_subConfigName"));
    }

private slots:
    // For each of the four confirmations, a No or a box closed without a button must leave file
    // and window as they were; the box is a plain-text warning with exactly Yes and No.
    void anythingButYesChangesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("question");
        QTest::addColumn<Answer>("answer");
        const Answer no = [](ModalDriver &driver) { driver.press(QMessageBox::No); };
        const Answer closed = [](ModalDriver &driver) { driver.handle([](QWidget *box) { box->close(); }); };
        const struct
        {
            const char *action;
            const char *question;
        } cases[] = {
            {"actionRemove_Table", "Eliminare Clienti?"},
            {"actionDelete_All_Database", "Eliminare tutte le tabelle?"},
            {"actionClear_Selected_List", "Eliminare tutti gli elementi di Clienti?"},
            {"actionClear_All_Tables", "Eliminare tutti gli elementi in tutto il database?"},
        };
        for (const auto &slot : cases) {
            // Each action gets two rows, named from its object name and the answer.
            QTest::addRow("%s, No", slot.action) << slot.action << QString::fromUtf8(slot.question) << no;
            QTest::addRow("%s, box closed", slot.action) << slot.action << QString::fromUtf8(slot.question) << closed;
        }
    }

    void anythingButYesChangesNothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, question);
        QFETCH(Answer, answer);
        // No meta tables are given; the window adds them at opening, and tables is read after
        // that, so they are part of what must stay.
        auto w = windowOn(QStringList({clienti, ordini}) + someRecords);
        const QStringList names = w->tableNames;
        const QStringList tables = tablesOf(dbPath);
        ModalDriver driver;
        answer(driver);
        // Actions are found by object name, as the data rows give it.
        w->findChild<QAction *>(action)->trigger();

        // Exactly one box, and it asks the expected question.
        QCOMPARE(driver.texts(), QStringList({question}));
        const ModalDriver::Box &box = driver.boxes().first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.textFormat, Qt::PlainText);
        QCOMPARE(box.buttons.size(), 2);
        QVERIFY(box.buttons.contains(QMessageBox::No) && box.buttons.contains(QMessageBox::Yes));
        QCOMPARE(tablesOf(dbPath), tables);
        QCOMPARE(rows("Clienti"), 2);
        QCOMPARE(rows("Ordini"), 2);
        QCOMPARE(w->tableNames, names);
        // The strip shows only the two user tables, never the meta tables the window added.
        QCOMPARE(listNames(w->tableButtons), QStringList({"Clienti", "Ordini"}));
        QCOMPARE(w->currentTable, QString("Clienti"));
        QCOMPARE(w->ui->userListWidget->count(), 2);
    }

    // Never a name the strip does not show: "filters" would offer its raw fields.
    void theFirstTableOfTheStripFollows_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("current");
        // The meta tables come first in the file, so they lead the strip whenever it shows them.
        const QStringList read = metaTables + QStringList({clienti, ordini}) + someRecords;
        QTest::newRow("Clienti, from a list read at opening") << read << false << false << "Clienti" << "Ordini";
        QTest::newRow("the last table of the strip") << read << false << false << "Ordini" << "Clienti";
        // Advanced mode puts the meta tables on the strip, so the first table left is "settings".
        QTest::newRow("advanced mode") << read << true << false << "Clienti" << "settings";
        QTest::newRow("hidden tables shown")
            << metaTables + QStringList({table("HIDDENTABLE_Archivio", "\"RSTRINGFORMAT_T\" text"), clienti, ordini})
                   + someRecords
            << false << true << "Clienti" << "HIDDENTABLE_Archivio";
    }

    void theFirstTableOfTheStripFollows()
    {
        QFETCH(QStringList, tables);
        QFETCH(bool, advanced);
        QFETCH(bool, hidden);
        QFETCH(QString, removed);
        QFETCH(QString, current);
        auto w = windowOn(tables);
        ModalDriver driver;
        // Turning on advanced mode asks first; this Yes is used there, and the second one below by
        // the removal.
        if (advanced) {
            driver.press(QMessageBox::Yes);
            w->ui->actionTech_Mod->trigger();
        }
        if (hidden)
            w->ui->actionShow_Hidden_Tables->trigger();
        WindowDriver drive(w.get());
        drive.makeCurrent(removed);
        // The strip is read after the modes are set, so the expected strip is this one without the
        // removed table, and the new current table is its first entry.
        const QStringList buttons = listNames(w->tableButtons);
        driver.press(QMessageBox::Yes);
        w->ui->actionRemove_Table->trigger();

        QVERIFY(!tablesOf(dbPath).contains(removed));
        QStringList left = buttons;
        left.removeAll(removed);
        QCOMPARE(listNames(w->tableButtons), left);
        QCOMPARE(w->currentTable, current);
        // The label shows the display name, so a hidden table appears with '#'.
        QCOMPARE(w->ui->lbListName->text(), NameCodec().displayName(current));
        // The toolbar counts the records of the new current table.
        QCOMPARE(w->ui->lbToolbar->text(), QString("%1 Records").arg(rows(current)));
        QVERIFY(w->ui->actionClear_Selected_List->isEnabled());
        QVERIFY(w->ui->pbNewUser->isEnabled());
    }

    // Nothing of the removed table stays to be saved into, filtered or totalled, until the
    // user makes a table current.
    void removingTheLastShownTableLeavesNoneCurrent_data()
    {
        QTest::addColumn<QStringList>("tables");
        // One integer field, so the calculator has exactly one row to total.
        const QString clientiEta = table("Clienti", "\"RSTRINGFORMAT_Nome\" text, \"NINTEGERFORMAT_Eta\" text");
        const QString rossi = "INSERT INTO \"Clienti\" VALUES (1, 'Rossi', '40')";
        QTest::newRow("the only table") << QStringList({clientiEta, rossi});
        // The hidden table stays in the file but not on the strip, so no table is left to become
        // current.
        QTest::newRow("only a hidden table left")
            << QStringList({clientiEta, table("HIDDENTABLE_Archivio", "\"RSTRINGFORMAT_T\" text"), rossi});
    }

    void removingTheLastShownTableLeavesNoneCurrent()
    {
        QFETCH(QStringList, tables);
        auto w = windowOn(tables);
        w->ui->actionAdministrator_Mode->trigger(); // a hidden action counts as disabled
        QCOMPARE(w->currentTable, QString("Clienti"));
        // Opening the calculator builds its rows and the filter rows, so the test can see both
        // cleared.
        CalculatorDriver(w.get()).open();
        QCOMPARE(w->calcRows.size(), 1);
        QVERIFY(!w->filterRows.isEmpty());
        EditorDriver editor(w.get());
        editor.add(); // removed from the editor's page, with its rows built
        QVERIFY(!w->recordEditorRows.isEmpty());
        ModalDriver driver;
        driver.press(QMessageBox::Yes);
        w->ui->actionRemove_Table->trigger();

        QCOMPARE(driver.texts(), QStringList({"Eliminare Clienti?"}));
        QVERIFY(!tablesOf(dbPath).contains("Clienti"));
        QVERIFY(w->tableButtons.isEmpty());
        // Every piece of state that referred to the removed table is reset, and the record list
        // page is shown again.
        QCOMPARE(w->currentTable, QString());
        QCOMPARE(w->currentRecordId, 0);
        QVERIFY(!w->viewedRecordId);
        QCOMPARE(w->ui->lbListName->text(), QString());
        QVERIFY(w->ui->lbListIcon->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(w->ui->userListWidget->count(), 0);
        QVERIFY(w->recordIdByTitle.isEmpty());
        QCOMPARE(w->ui->lbToolbar->text(), QString());
        QCOMPARE(w->ui->lbViewInfo->text(), QString());
        QVERIFY(w->recordViewRows.isEmpty());
        QVERIFY(w->recordEditorRows.isEmpty());
        QVERIFY(w->filterRows.isEmpty());
        QVERIFY(w->calcRows.isEmpty());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        for (QAction *action : tableActions(w->ui))
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        for (QWidget *button : tableButtonsOf(w->ui))
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        // Creating a table and importing a structure still work with no table current.
        QVERIFY(w->ui->actionTable->isEnabled());
        QVERIFY(w->ui->actionImport_Table_Structure->isEnabled());

        // Triggered all the same, the icon action has no table to give an icon to.
        QImage icon(8, 8, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        QVERIFY(icon.save(work->filePath("icona.png")));
        FakeFileChooser chooser;
        chooser.willReturn(work->filePath("icona.png"));
        w->ui->actionChange_Table_Icon->trigger();
        // No settings row is written, as there is no current table to give the icon to.
        QVERIFY(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName").isEmpty());

        // A new table is listed, yet nothing is current until the user makes it so.
        TableDefinitionDriver page(w.get());
        page.newTable();
        page.setName("Fornitori");
        page.accept();
        // Accepting the page does not make the new table current: record creation stays disabled.
        QCOMPARE(w->currentTable, QString());
        QVERIFY(!w->viewedRecordId);
        QVERIFY(!w->ui->pbNewUser->isEnabled());
        WindowDriver(w.get()).makeCurrent("Fornitori");
        QCOMPARE(w->currentTable, QString("Fornitori"));
        for (QAction *action : tableActions(w->ui))
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        for (QWidget *button : tableButtonsOf(w->ui))
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        // The removal's question is the only box in the whole test; neither the icon action nor
        // the new table showed one.
        QCOMPARE(driver.boxes().size(), 1);
    }

    void removalTakesExactlyTheTablesOwnRows()
    {
        // A document folder and an icon file that the removal must leave on disk.
        QDir().mkpath(work->filePath("TABLES_DOC/Ordini_A-1"));
        QDir().mkpath(work->filePath("DB_DATA"));
        QFile icon(work->filePath("DB_DATA/ordini.png"));
        QVERIFY(icon.open(QIODevice::WriteOnly));
        icon.close();
        // The table of one record's sub-table; it is no part of Ordini's own rows and stays after
        // the removal.
        const QString instance = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-1";
        auto w = windowOn(metaTables + QStringList({clienti, ordini, table("XOrdini", "\"NSUBTABLEFORMAT_Righe\" text"),
                                                    table(instance, "\"NSTRINGFORMAT_Articolo\" text")})
                          + someRecords
                          + QStringList({
                              "INSERT INTO \"settings\" VALUES (1, 'Clienti', ''), (2, 'Ordini', 'DB_DATA/ordini.png'), "
                              "(3, 'XOrdini', '')",
                              "INSERT INTO \"subtablesconfigs\" VALUES (1, 'Ordini_Righe', 'NSTRINGFORMAT_Articolo', 'text'), "
                              "(2, 'XOrdini_Righe', 'NSTRINGFORMAT_A', 'text'), "
                              "(3, 'Ordini_Righe_XSBCONFX_1', 'NLONGSTRINGFORMAT_UserPath', ''), "
                              "(4, 'Ordini_Righe2', 'NSTRINGFORMAT_B', 'text'), "
                              "(5, 'Ordini_Righe_XSBCONFX_2', 'NSTRINGFORMAT_C', 'text'), "
                              "(6, 'Ordini_Righe2_XSBCONFX_1', 'NLONGSTRINGFORMAT_UserPath', '')",
                          }));
        // With hidden tables shown, the instance table has a button, so the test can check it
        // stays on the strip.
        w->ui->actionShow_Hidden_Tables->trigger();
        WindowDriver(w.get()).makeCurrent("Ordini");
        ModalDriver driver;
        driver.press(QMessageBox::Yes);
        w->ui->actionRemove_Table->trigger();

        QCOMPARE(driver.texts(), QStringList({"Eliminare Ordini?"}));
        QVERIFY(!tablesOf(dbPath).contains("Ordini"));
        // Only the definition of Ordini's Righe field and its suffixed rows go; names that merely
        // start or end alike, Ordini_Righe2 with its row and XOrdini_Righe, stay.
        QCOMPARE(configNames(), QStringList({"XOrdini_Righe", "Ordini_Righe2", "Ordini_Righe2_XSBCONFX_1"}));
        // Ordini's settings row goes, while XOrdini's stays.
        QCOMPARE(texts(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName")), QStringList({"Clienti", "XOrdini"}));
        QVERIFY(!listNames(w->tableButtons).contains("Ordini"));
        QVERIFY(listNames(w->tableButtons).contains(instance));
        QVERIFY(!w->tableNames.contains("Ordini"));
        // Nothing on disk goes, and the records' sub-tables stay.
        QVERIFY(tablesOf(dbPath).contains(instance));
        QVERIFY(QFileInfo(work->filePath("TABLES_DOC/Ordini_A-1")).isDir());
        QVERIFY(QFile::exists(work->filePath("DB_DATA/ordini.png")));
    }

    void aHiddenTableKeepsItsPrefixInItsDefinitionNames()
    {
        auto w = windowOn(metaTables + QStringList({clienti, table("HIDDENTABLE_Archivio", "\"NSUBTABLEFORMAT_Righe\" text"),
                                                    "INSERT INTO \"subtablesconfigs\" VALUES "
                                                    "(1, 'HIDDENTABLE_Archivio_Righe', 'NSTRINGFORMAT_A', 'text'), "
                                                    "(2, 'Archivio_Righe', 'NSTRINGFORMAT_A', 'text'), "
                                                    "(3, 'HIDDENTABLE_Archivio_Righe_XSBCONFX_1', "
                                                    "'NLONGSTRINGFORMAT_UserPath', '')"}));
        // The hidden table is made current through the slot, as it has no button on the strip.
        callSlot(w.get(), "changeTable", QString("HIDDENTABLE_Archivio"));
        ModalDriver driver;
        driver.press(QMessageBox::Yes);
        w->ui->actionRemove_Table->trigger();
        // The question uses the display name, while the definitions below are matched by the
        // prefixed internal name.
        QCOMPARE(driver.texts(), QStringList({"Eliminare #Archivio?"}));
        QVERIFY(!tablesOf(dbPath).contains("HIDDENTABLE_Archivio"));
        // "Archivio_Righe" lacks the prefix, so it belongs to another name and stays.
        QCOMPARE(configNames(), QStringList({"Archivio_Righe"}));
    }

    void aFailedDropChangesNothingElse()
    {
        auto w = windowOn(metaTables + QStringList({clienti, ordini, prodotti}) + someRecords
                          + QStringList({"INSERT INTO \"settings\" VALUES (1, 'Ordini', '')",
                                         "INSERT INTO \"subtablesconfigs\" VALUES (1, 'Ordini_Righe', 'NSTRINGFORMAT_A', 'text')"}));
        WindowDriver(w.get()).makeCurrent("Ordini");
        const QStringList names = w->tableNames;
        // The window still lists Ordini, so its DROP fails when the removal runs.
        dropBehindTheWindow(dbPath, "Ordini");

        ModalDriver driver;
        // Yes for the question, Ok for the error box that follows.
        driver.press(QMessageBox::Yes).press(QMessageBox::Ok);
        w->ui->actionRemove_Table->trigger();
        QCOMPARE(driver.boxes().size(), 2);
        QVERIFY(driver.texts().at(1).startsWith("ERRORE: Impossibile cancellare la tabella Ordini!\n"));
        // With the drop failed, Ordini's settings and definition rows stay, and the window keeps
        // its list, its strip and its current table.
        QCOMPARE(texts(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName")), QStringList({"Ordini"}));
        QCOMPARE(configNames(), QStringList({"Ordini_Righe"}));
        QCOMPARE(w->tableNames, names);
        QCOMPARE(listNames(w->tableButtons), QStringList({"Clienti", "Ordini", "Prodotti"}));
        QCOMPARE(w->currentTable, QString("Ordini"));
    }

    // A removal or an emptying whose commit does not reach the disk (another program reads
    // the file meanwhile) says so once, and the strips, the lists and the view show what the
    // file still holds.
    void aCommitThatFailsChangesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message"); // its beginning
        QTest::newRow("Elimina Tabella")
            << "actionRemove_Table" << "ERRORE: Impossibile cancellare la tabella Ordini!\n";
        QTest::newRow("Elimina Tutte Le Tabelle")
            << "actionDelete_All_Database" << "ERRORE: Impossibile cancellare la tabella settings, filters, "
                                              "subtablesconfigs, Clienti, Ordini, Prodotti!\n";
        QTest::newRow("Pulisci Database")
            << "actionClear_All_Tables" << "ERRORE: Impossibile pulire la tabella Clienti, Ordini!\n";
    }

    void aCommitThatFailsChangesNothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        auto w = windowOn(metaTables + QStringList({clienti, ordini, prodotti}) + someRecords
                          + QStringList({"INSERT INTO \"settings\" VALUES (1, 'Ordini', '')",
                                         "INSERT INTO \"filters\" VALUES (1, 'Roma', 'Ordini', 'RSTRINGFORMAT_Codice', "
                                         "'A-1', 'STRING', 'Equal', 'And')"}));
        WindowDriver drive(w.get());
        drive.makeCurrent("Ordini");
        const QStringList tables = tablesOf(dbPath);
        const QStringList buttons = listNames(w->tableButtons);
        QCOMPARE(w->filterButtons.size(), 1);
        // A reader holds the file: the writes run, their commit is refused at once.
        QVERIFY(QSqlQuery(QSqlDatabase::database()).exec("PRAGMA busy_timeout = 0"));
        PrivateConnection reader(dbPath);
        // BEGIN alone takes no lock in SQLite; the count query inside the open transaction is what
        // takes the read lock.
        QVERIFY(reader.exec("BEGIN"));
        QCOMPARE(reader.scalar("SELECT count(*) FROM \"Clienti\"").toInt(), 2);

        ModalDriver driver;
        driver.press(QMessageBox::Yes).press(QMessageBox::Ok);
        w->findChild<QAction *>(action)->trigger();
        // The reader lets go only after the action, once the window has given up and shown its
        // error.
        QVERIFY(reader.exec("ROLLBACK"));
        QCOMPARE(driver.boxes().size(), 2);
        QVERIFY2(driver.texts().at(1).startsWith(message), qPrintable(driver.texts().at(1)));

        QCOMPARE(tablesOf(dbPath), tables);
        QCOMPARE(rows("Clienti"), 2);
        QCOMPARE(rows("Ordini"), 2);
        QCOMPARE(rows("settings"), 1);
        QCOMPARE(rows("filters"), 1);
        // tableNames equals the file's list, meta tables included, and a current table with its
        // records stays shown.
        QCOMPARE(w->tableNames, tables);
        QCOMPARE(listNames(w->tableButtons), buttons);
        QCOMPARE(w->filterButtons.size(), 1);
        QVERIFY(!w->currentTable.isEmpty());
        QCOMPARE(w->ui->userListWidget->count(), rows(w->currentTable));
    }

    // A run of writes that fails part-way is told once: a failed statement may end SQLite's
    // transaction and undo the writes before it, or fail alone. The one message names every
    // table the file still holds (rows in it, for an emptying), and the strips, the list and
    // the view show the file.
    void aRunThatFailsPartWayIsToldOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("limit"); // how large a file may grow; -1 for the database's size, 0 for no limit
        QTest::addColumn<QString>("trigger"); // what deleting a row of Grande does
        QTest::addColumn<QStringList>("named");
        const QStringList all{"Clienti", "Ordini", "Grande"};
        // Every table the file holds, in file order, as a failed delete of everything names them.
        const QStringList everyTable = QStringList({"settings", "filters", "subtablesconfigs"}) + all;
        // Below one journal page nothing can be written.
        QTest::newRow("Pulisci Database: a full disk refuses the first DELETE")
            << "actionClear_All_Tables" << qint64(512) << QString() << all;
        // RAISE(ROLLBACK) on deleting from Grande ends the whole transaction and undoes the
        // deletes of Clienti and Ordini, so all three still have rows and are named.
        QTest::newRow("Pulisci Database: the last DELETE ends the transaction")
            << "actionClear_All_Tables" << qint64(0) << "RAISE(ROLLBACK, 'database or disk is full')" << all;
        // RAISE(ABORT) undoes only the failing statement, so only Grande keeps its rows.
        QTest::newRow("Pulisci Database: the last DELETE fails alone")
            << "actionClear_All_Tables" << qint64(0) << "RAISE(ABORT, 'constraint failed')" << QStringList({"Grande"});
        QTest::newRow("Elimina Tutte Le Tabelle: a full disk refuses every DROP")
            << "actionDelete_All_Database" << qint64(512) << QString() << everyTable;
        // The limit is the file's own size, so the file cannot grow; the DROP of the large table
        // fails and ends the transaction, and every table, meta tables too, stays and is named.
        QTest::newRow("Elimina Tutte Le Tabelle: the big table's DROP ends the transaction")
            << "actionDelete_All_Database" << qint64(-1) << QString() << everyTable;
    }

    void aRunThatFailsPartWayIsToldOnce()
    {
        QFETCH(QString, action);
        QFETCH(qint64, limit);
        QFETCH(QString, trigger);
        QFETCH(QStringList, named);
        // 2000 rows in Grande, each name zero-padded to 200 digits, make the large table that the
        // write limits hit.
        QStringList statements = metaTables + QStringList({clienti, ordini, table("Grande", "\"RSTRINGFORMAT_Nome\" text")})
                                 + someRecords
                                 + QStringList({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                                "INSERT INTO \"Grande\" SELECT i, printf('%0200d', i) FROM n",
                                                "INSERT INTO \"filters\" VALUES (1, 'Roma', 'Ordini', 'RSTRINGFORMAT_Codice', "
                                                "'A-1', 'STRING', 'Equal', 'And')"});
        // Only the rows with a trigger make deleting from Grande raise.
        if (!trigger.isEmpty())
            statements << QString("CREATE TRIGGER refuse BEFORE DELETE ON \"Grande\" BEGIN SELECT %1; END").arg(trigger);
        auto w = windowOn(statements);
        WindowDriver drive(w.get());
        drive.makeCurrent("Ordini");

        ModalDriver driver;
        driver.press(QMessageBox::Yes).press(QMessageBox::Ok);
        {
            // The optional keeps the limit to this block, around the action alone, so the checks
            // that follow read the file freely.
            std::optional<FileSizeLimit> full;
            if (limit != 0)
                full.emplace(limit < 0 ? QFileInfo(dbPath).size() : limit);
            w->findChild<QAction *>(action)->trigger();
        }
        QCOMPARE(driver.boxes().size(), 2);
        const QString verb = action == "actionClear_All_Tables" ? "pulire" : "cancellare";
        // The expected start of the error text, e.g. "ERRORE: Impossibile pulire la tabella
        // Grande!\n" for the ABORT row.
        const QString message = QString("ERRORE: Impossibile %1 la tabella %2!\n").arg(verb, named.join(", "));
        QVERIFY2(driver.texts().at(1).startsWith(message), qPrintable(driver.texts().at(1)));
        QVERIFY2(driver.texts().at(1).size() > message.size(), "SQLite's reason follows");

        // What the message names is what the file holds.
        const QStringList tables = tablesOf(dbPath);
        for (const QString &name : {QString("Clienti"), QString("Ordini"), QString("Grande")}) {
            // For an emptying a table is kept if it still has rows; for a drop, if it still
            // exists; either way the message must name exactly the kept ones.
            const bool kept = verb == "pulire" ? rows(name) > 0 : tables.contains(name);
            QCOMPARE(kept, named.contains(name));
        }
        QCOMPARE(w->tableNames, tables);
        // The strip shows what is left of the file without the meta tables, as advanced mode is
        // off.
        QStringList shown = tables;
        shown.removeAll("settings");
        shown.removeAll("filters");
        shown.removeAll("subtablesconfigs");
        QCOMPARE(listNames(w->tableButtons), shown);
        // One filter button for each row still in filters.
        QCOMPARE(w->filterButtons.size(), rows("filters"));
        QVERIFY(!w->currentTable.isEmpty());
        QCOMPARE(w->ui->lbListName->text(), w->currentTable);
        QCOMPARE(w->ui->userListWidget->count(), rows(w->currentTable));
        // The record view has rows only while the current table still holds records.
        QCOMPARE(w->recordViewRows.isEmpty(), rows(w->currentTable) == 0);
    }

    void deleteAllDropsEveryListedTable()
    {
        auto w = windowOn(metaTables + QStringList({clienti, ordini, table("HIDDENTABLE_Archivio", "\"RSTRINGFORMAT_T\" text")})
                          + someRecords + QStringList({"INSERT INTO \"settings\" VALUES (1, 'Clienti', '')"}));
        // Two filter buttons with no row behind them, to check that the filter strip and its
        // layout are emptied too.
        for (int i = 0; i < 2; ++i) {
            auto *button = new ListButtonForm(nullptr);
            w->filterButtons << button;
            w->ui->filtersButtonLayout->addWidget(button);
        }
        // Six tables: the three meta tables, Clienti, Ordini and the hidden one; only the two
        // shown user tables have buttons.
        QCOMPARE(w->tableNames.size(), 6);
        QCOMPARE(w->tableButtons.size(), 2);
        const QString last = w->tableNames.last();
        QSignalSpy progress(w->progressDialog->ui->progressBar, &QProgressBar::valueChanged);

        ModalDriver driver;
        driver.press(QMessageBox::Yes);
        w->ui->actionDelete_All_Database->trigger();

        QCOMPARE(driver.boxes().size(), 1);
        // k of n + b + f + 4 = 6 + 2 + 2 + 4 after the k-th table: the bar stays below 100.
        QList<int> values;
        for (const QList<QVariant> &signal : qAsConst(progress))
            if (signal.first().toInt() != 0)
                values << signal.first().toInt();
        // Zero values are left out; with 6 + 2 + 2 + 4 = 14 steps, k of 14 as a truncated
        // percentage gives 7, 14, 21, 28 and 35.
        QCOMPARE(values, QList<int>({7, 14, 21, 28, 35}));
        QCOMPARE(w->progressDialog->windowTitle(), QString("Eliminazione in corso"));
        QCOMPARE(w->progressDialog->ui->lbProgressTitle->text(), QString("Elaborazione"));
        // The progress dialog is hidden again once the run ends.
        QVERIFY(w->progressDialog->isHidden());

        // The meta tables come back, empty, and are listed as a fresh read lists them.
        QCOMPARE(tablesOf(dbPath), QStringList({"settings", "filters", "subtablesconfigs"}));
        QCOMPARE(rows("settings"), 0);
        QCOMPARE(w->tableNames, tablesOf(dbPath));
        QVERIFY(w->tableButtons.isEmpty());
        QVERIFY(w->filterButtons.isEmpty());
        QCOMPARE(w->ui->listButtonLayout->count(), 0);
        QCOMPARE(w->ui->filtersButtonLayout->count(), 0);
        QCOMPARE(w->ui->userListWidget->count(), 0);
        QVERIFY(w->recordViewRows.isEmpty());
        QVERIFY(w->recordIdByTitle.isEmpty());
        // After deleting everything the labels show "----", unlike the empty texts left by
        // removing the last shown table.
        QCOMPARE(w->ui->lbViewInfo->text(), QString("----"));
        QCOMPARE(w->ui->lbListName->text(), QString("----"));
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        QCOMPARE(w->currentTable, QString());
        QVERIFY(!w->ui->actionClear_Selected_List->isEnabled());
    }

    void deleteAllTakesTheRowsOfTablesMadeInThisRun()
    {
        // The meta tables are made at opening, after the table list was read.
        auto w = windowOn({clienti, ordini});
        TableDefinitionDriver page(w.get());
        page.newTable();
        page.setName("Fornitori");
        page.accept();
        // The new table is listed together with the meta tables, as a fresh read of the file would
        // list them.
        QCOMPARE(w->tableNames, tablesOf(dbPath));
        // The new table has its settings row, which the deletion must take as well.
        QCOMPARE(texts(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName")), QStringList({"Fornitori"}));

        ModalDriver driver;
        driver.press(QMessageBox::Yes);
        w->ui->actionDelete_All_Database->trigger();
        QCOMPARE(tablesOf(dbPath), QStringList({"settings", "filters", "subtablesconfigs"}));
        QCOMPARE(rows("settings"), 0);
    }

    void deleteAllGoesOnAfterAFailedDrop()
    {
        auto w = windowOn({clienti, ordini, prodotti});
        // Ordini is still in the window's list; its DROP fails, the others go on, and the meta
        // tables are made again.
        dropBehindTheWindow(dbPath, "Ordini");
        ModalDriver driver;
        driver.press(QMessageBox::Yes).press(QMessageBox::Ok);
        w->ui->actionDelete_All_Database->trigger();
        QCOMPARE(driver.boxes().size(), 2);
        QVERIFY(driver.texts().at(1).startsWith("ERRORE: Impossibile cancellare la tabella Ordini!\n"));
        QCOMPARE(tablesOf(dbPath), QStringList({"settings", "filters", "subtablesconfigs"}));
        QCOMPARE(w->tableNames, tablesOf(dbPath));
        QVERIFY(w->tableButtons.isEmpty());
    }

    void clearTableEmptiesTheCurrentTable()
    {
        auto w = windowOn(QStringList({clienti, ordini}) + someRecords);
        WindowDriver(w.get()).makeCurrent("Ordini");
        QCOMPARE(w->ui->userListWidget->count(), 2);
        ModalDriver driver;
        driver.press(QMessageBox::Yes);
        w->ui->actionClear_Selected_List->trigger();
        QCOMPARE(driver.texts(), QStringList({"Eliminare tutti gli elementi di Ordini?"}));
        QCOMPARE(rows("Ordini"), 0);
        QCOMPARE(rows("Clienti"), 2);
        // Emptying keeps the table and its three columns; only the rows go.
        QCOMPARE(columnsOf(dbPath, "Ordini").size(), 3);
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(w->ui->userListWidget->count(), 0);
        QVERIFY(w->recordViewRows.isEmpty());
    }

    // Icons, saved filters and sub-table definitions are no records: a sub-table opened
    // afterwards still has its fields.
    void clearAllTablesKeepsTheMetaTables_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("advanced mode off") << false;
        QTest::newRow("advanced mode on") << true;
    }

    void clearAllTablesKeepsTheMetaTables()
    {
        QFETCH(bool, advanced);
        const QString instance = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-1";
        // A hidden table and a sub-table instance are given with rows, and both must be emptied
        // like the shown tables.
        auto w = windowOn(metaTables
                          + QStringList({clienti, ordini, table("HIDDENTABLE_Archivio", "\"RSTRINGFORMAT_T\" text"),
                                         table(instance, "\"NSTRINGFORMAT_Articolo\" text")})
                          + someRecords
                          + QStringList({"INSERT INTO \"HIDDENTABLE_Archivio\" VALUES (1, 'x')",
                                         QString("INSERT INTO \"%1\" VALUES (1, 'Vite')").arg(instance),
                                         "INSERT INTO \"settings\" VALUES (1, 'Clienti', 'DB_DATA/c.png')",
                                         "INSERT INTO \"filters\" VALUES (1, 'Roma', 'Clienti', 'RSTRINGFORMAT_Nome', "
                                         "'Rossi', 'STRING', 'Equal', 'And')",
                                         "INSERT INTO \"subtablesconfigs\" VALUES (1, 'Ordini_Righe', "
                                         "'NSTRINGFORMAT_Articolo', 'text'), (2, 'Ordini_Righe_XSBCONFX_1', "
                                         "'NLONGSTRINGFORMAT_UserPath', '')"}));
        ModalDriver driver;
        if (advanced) {
            driver.press(QMessageBox::Yes);
            w->ui->actionTech_Mod->trigger();
        }
        WindowDriver drive(w.get());
        drive.makeCurrent("Ordini");
        const QStringList buttons = listNames(w->tableButtons);
        driver.press(QMessageBox::Yes);
        w->ui->actionClear_All_Tables->trigger();
        QCOMPARE(driver.texts().last(), QString("Eliminare tutti gli elementi in tutto il database?"));
        // The hidden table and the instance are emptied too, whether or not advanced mode shows
        // them.
        for (const QString &name : {QString("Clienti"), QString("Ordini"), QString("HIDDENTABLE_Archivio"), instance})
            QVERIFY2(rows(name) == 0, qPrintable(name));
        QCOMPARE(rows("settings"), 1);
        QCOMPARE(rows("filters"), 1);
        // The meta tables keep their rows: the icon, the saved filter and both sub-table
        // definition rows.
        QCOMPARE(configNames(), QStringList({"Ordini_Righe", "Ordini_Righe_XSBCONFX_1"}));
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(w->ui->userListWidget->count(), 0);
        QCOMPARE(listNames(w->tableButtons), buttons);

        // A record added after the emptying gets a sub-table whose columns come from the kept
        // definitions, the path column included.
        EditorDriver editor(w.get());
        editor.add();
        editor.type("Codice", "A-3");
        editor.save();
        drive.openSubTable("Righe");
        QCOMPARE(columnsOf(dbPath, "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-3"),
                 QStringList({"RINTEGERFORMAT_Id", "NSTRINGFORMAT_Articolo", "NLONGSTRINGFORMAT_UserPath"}));
        editor.add();
        QVERIFY(editor.pageLabels().contains("Articolo"));
        // Every answer queued in advance was used, so no expected box was skipped.
        QCOMPARE(driver.pending(), 0);
    }
};

BREVANT_TEST_MAIN(TestTableRemoval)
#include "tst_tableremoval.moc"
