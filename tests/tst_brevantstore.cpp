/*
 * Tests that the window's record, user-path and sub-table members write to the database file
 * according to the window's current table and modes. Refusals must show in the window's own
 * message box. Each test builds a database from a Schema and starts a window on it. It then acts
 * through the window's members or through the editor and table-definition drivers, and reads the
 * file back over a separate PrivateConnection. A ModalDriver answers the modal boxes, either by
 * pressing a fixed button or through a handler, and records their texts.
 */
#include "support/editordriver.h"
#include "support/modaldriver.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/tabledefinitiondriver.h"
#include "support/testmain.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <functional>

using Gesture = std::function<void(Brevant *)>;
// Registers the gesture type so that the data-driven test can carry lambdas in a QTest column.
Q_DECLARE_METATYPE(Gesture)

// The window's data-store members forward to the data store with the window's state: its
// current table, its modes, its documents folder, and its message box for what they refuse.
class TestBrevantStore : public WindowTestCase
{
    Q_OBJECT

private:
    // One table "Clienti" with a title, an integer field and a user path. It holds a single Rossi
    // record whose path is empty.
    static QStringList clients()
    {
        return Schema()
            .table("Clienti").title("Nome").field(FieldType::Integer, "Eta").userPath()
            .row({"Rossi", "40", ""});
    }

private slots:
    // Qt binds a null text as NULL: each of these rows would be missed by a look-up of ''.
    void emptyTextIsStoredAsText_data()
    {
        // Each data row gives a gesture, and the table, column and WHERE condition that locate the
        // one row the gesture should have written.
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("row"); // the condition that picks the row written

        // The stored name of the Date column, which the two record gestures leave blank.
        const QString date = ColumnName::field(FieldType::Date, "Consegna").toString();
        // The schema holds one record, so the added record gets Id 2.
        QTest::newRow("new record, no date") << Gesture([](Brevant *w) {
            EditorDriver editor(w);
            editor.add();
            editor.type("Codice", "A-2");
            editor.save();
        }) << "Ordini" << date << "\"RINTEGERFORMAT_Id\" = 2";
        // Edits the only record, "A-1" with Id 1, and saves it without touching its date.
        QTest::newRow("edited record, no date") << Gesture([](Brevant *w) {
            EditorDriver editor(w);
            editor.edit();
            editor.type("Note", "urgente");
            editor.save();
        }) << "Ordini" << date << "\"RINTEGERFORMAT_Id\" = 1";
        // Defining a sub-table writes configuration rows. The row checked here is the UserPath
        // field's row, whose stored type the test expects to be an empty text.
        QTest::newRow("type of a sub-table's UserPath") << Gesture([](Brevant *w) {
            TableDefinitionDriver page(w);
            page.newTable();
            page.setName("Spedizioni");
            TableDefinitionDriver::defineSubTable(page.firstRow(), "Righe", {"Articolo"});
            page.accept();
        }) << "subtablesconfigs" << "NSTRINGFORMAT_subConfigFieldType"
           << "\"NSTRINGFORMAT_subConfigFieldName\" = 'NLONGSTRINGFORMAT_UserPath'";
    }

    void emptyTextIsStoredAsText()
    {
        QFETCH(Gesture, gesture);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, row);
        auto window = windowOn(Schema().table("Ordini").title("Codice").field(FieldType::Date, "Consegna").text("Note")
                                   .row({"A-1", "", ""}));
        // The driver is made before the gesture so that any box the gesture raises is caught. The
        // check below uses the texts of those boxes as its failure message.
        ModalDriver driver;
        gesture(window.get());
        QVERIFY2(driver.boxes().isEmpty(), qPrintable(driver.texts().join(" | ")));

        PrivateConnection file(dbPath);
        // The FROM/WHERE tail shared by the three queries. The table and column names are quoted,
        // and the condition is pasted in as written.
        const QString where = QStringLiteral(" FROM %1 WHERE %2").arg(PrivateConnection::quoted(table), row);
        // Exactly one row must match, its column's SQLite type must be text rather than null, and
        // the value must compare equal to ''.
        QCOMPARE(file.scalar("SELECT count(*)" + where).toInt(), 1);
        QCOMPARE(file.scalar(QStringLiteral("SELECT typeof(%1)").arg(PrivateConnection::quoted(column)) + where).toString(),
                 QString("text"));
        QCOMPARE(file.scalar(QStringLiteral("SELECT count(*)") + where
                             + QStringLiteral(" AND %1 = ''").arg(PrivateConnection::quoted(column)))
                     .toInt(),
                 1);
    }

    void refusalsShowInTheWindowsMessageBox()
    {
        auto window = windowOn(clients());
        bool shownByTheWindow = false;
        ModalDriver driver;
        // The handler records whether the box is the window's own messageBox member, then clicks
        // Ok so the call can return.
        driver.handle([&](QWidget *box) {
            shownByTheWindow = box == &window->messageBox;
            static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        // The Id is left empty and the title "ROSSI" is given, against the stored "Rossi". The
        // refusal and the -1 show that titles are matched without regard to case.
        QCOMPARE(window->addRecord("Clienti", {{"RINTEGERFORMAT_Id", ""}, {"RSTRINGFORMAT_Nome", "ROSSI"}}, false), -1);
        QVERIFY(shownByTheWindow);
        QCOMPARE(driver.texts(), QStringList({"ERRORE: L'identificativo 'ROSSI' esiste già nella tabella Clienti.\n"}));

        // With reportDuplicateIds off, the same add is still refused, but no second box is shown.
        window->reportDuplicateIds = false;
        QCOMPARE(window->addRecord("Clienti", {{"RINTEGERFORMAT_Id", ""}, {"RSTRINGFORMAT_Nome", "ROSSI"}}, false), -1);
        QCOMPARE(driver.boxes().size(), 1);
    }

    void writesFollowTheWindowsState()
    {
        auto window = windowOn(clients());
        // The Id and the user path are left empty. The record gets Id 2, and its path is built
        // from the table and title, the same text buildUserPath returns for Id 2.
        QCOMPARE(window->addRecord("Clienti", {{"RINTEGERFORMAT_Id", ""}, {"RSTRINGFORMAT_Nome", "Verdi"},
                                               {"NLONGSTRINGFORMAT_UserPath", ""}},
                                   false),
                 2);
        QCOMPARE(readColumn(dbPath, "Clienti", "NLONGSTRINGFORMAT_UserPath").last().toString(),
                 QString("TABLES_DOC/Clienti_Verdi"));
        QCOMPARE(window->buildUserPath(2, "Clienti_Verdi"), QString("TABLES_DOC/Clienti_Verdi"));

        // The update members write into the window's current table, so it is set first.
        window->currentTable = "Clienti";
        ModalDriver driver;
        // Outside advanced mode the Id change to 5 is not stored, while Eta is written and the
        // call still returns true.
        QVERIFY(window->updateRecordFields(1, {{"RINTEGERFORMAT_Id", "5"}, {"NINTEGERFORMAT_Eta", "41"}}));
        QVERIFY(window->updateRecordField(1, "RSTRINGFORMAT_Nome", "Rossi Mario"));
        QCOMPARE(readColumn(dbPath, "Clienti", "RINTEGERFORMAT_Id"), QVariantList({1, 2}));
        QCOMPARE(readColumn(dbPath, "Clienti", "NINTEGERFORMAT_Eta").first().toString(), QString("41"));
        QCOMPARE(readColumn(dbPath, "Clienti", "RSTRINGFORMAT_Nome").first().toString(), QString("Rossi Mario"));

        // In advanced mode the Id change asks for confirmation. After Yes, record 1 becomes 5, and
        // the Id column reads back as 2 and 5.
        window->advancedMode = true;
        driver.press(QMessageBox::Yes);
        QVERIFY(window->updateRecordFields(1, {{"RINTEGERFORMAT_Id", "5"}}));
        QCOMPARE(readColumn(dbPath, "Clienti", "RINTEGERFORMAT_Id"), QVariantList({2, 5}));
    }

    void subTablesThroughTheWindow()
    {
        auto window = windowOn({});
        // Saves one field configuration for the Righe sub-table of Ordini. The configuration is
        // then looked up under the name "Ordini_Righe".
        window->saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", {{"NSTRINGFORMAT_A", "text"}});
        QCOMPARE(window->subTableFieldConfigs("Ordini_Righe").size(), 1);
        // Makes the instance of Righe for the record titled Rossi. Its columns are the Id plus the
        // configured A, and addFieldToTable appends B.
        window->createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Rossi"}, "Ordini");
        const QString instance = SubTableName::of("Ordini", "Righe", "Rossi").toString();
        window->addFieldToTable(instance, "NSTRINGFORMAT_B", "text");
        QCOMPARE(columnsOf(dbPath, instance), QStringList({"RINTEGERFORMAT_Id", "NSTRINGFORMAT_A", "NSTRINGFORMAT_B"}));
        window->removeSubTableConfigs("Ordini_Righe");
        QVERIFY(window->subTableFieldConfigs("Ordini_Righe").isEmpty());

        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // "settings" is refused as a table name. The driver closes the refusal box by pressing Ok.
        QVERIFY(!window->createTableChecked("settings", {}));
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Il nome 'settings' è già stato usato per una tabella.\n"}));
    }
};

BREVANT_TEST_MAIN(TestBrevantStore)
#include "tst_brevantstore.moc"
