/*
 * Drives the main window through table changes, related-record moves, the one-step return, the
 * opening of sub-tables and the records of tables whose titles are empty. Each test builds a
 * database from Schema statements, starts a window on it and acts through WindowDriver, while
 * ModalDriver records or answers the message boxes the gesture raises. The database file itself is
 * inspected with tablesOf, columnsOf and bytesOf, so the tests check what is made on disk as well
 * as what is shown. Sorting by title is turned off, so rows follow table order and row indexes
 * match the order of the schema rows.
 */
#include "records/outputdataform.h"
#include "support/editordriver.h"
#include "support/filebytes.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QApplication>
#include <QListWidget>

namespace {

// The definitions of sub-table fields, by their configuration names, each of one text
// column, as "subtablesconfigs" keeps them.
QStringList subTableDefinitions(const QStringList &configNames)
{
    // One row per configuration name, each defining a single text column
    // "NSTRINGFORMAT_Descrizione"; a table with no row here has no defined fields for its
    // sub-table.
    Schema configs;
    configs.table(SchemaNames::configsTable).title("subConfigName").text("subConfigFieldName").text("subConfigFieldType");
    for (const QString &name : configNames)
        configs.row({name, "NSTRINGFORMAT_Descrizione", "text"});
    return configs;
}

// Each relation column holds the record id of its target: Rossi's 2 is order A-2 and A-2's 2 is
// product Dado. The trailing "" of each row fills the column userPath() adds. Vuoti has only empty
// texts, and a definition is given for a hidden table's Righe too.
const QStringList shop = Schema()
    .table("Clienti").title("Nome").relation("Ordini", "Codice").userPath()
        .row({"Rossi", 2, ""})
        .row({"Bianchi", 1, ""})
    .table("Ordini").title("Codice").relation("Prodotti", "Nome").field(FieldType::SubTable, "Righe").userPath()
        .row({"A-1", 1, "", ""})
        .row({"A-2", 2, "", ""})
    .table("Prodotti").title("Nome").field(FieldType::Real, "Prezzo").userPath()
        .row({"Vite", "0.100000", ""})
        .row({"Dado", "0.200000", ""})
    .table("Vuoti").text("Nota")
        .row({""})
        .row({""})
    .statements() + subTableDefinitions({"Ordini_Righe", "HIDDENTABLE_Archivio_Righe"});

// Products whose optional fields are filled in the first record only, after fields every
// record fills: tables with fewer columns leave those rows waiting off the page. A category
// has enough columns to be offered by "VAI".
const QStringList products = Schema()
    .table("Categorie").title("Categoria").text("Descrizione").userPath()
        .row({"Viti", "Minuteria", ""})
    .table("Prodotti").title("Nome").relation("Categorie", "Categoria").field(FieldType::SubTable, "Voci")
        .field(FieldType::Date, "Scadenza").text("Nota").userPath()
        .row({"Dado", 1, "", "01/02/2030", "Zincato", ""})
        .row({"Vite", 1, "", "", "", ""})
        .row({"Pinza", QVariant(), "", "", "", ""})
    .statements() + subTableDefinitions({"Prodotti_Voci"});

// The widgets shown as windows of their own beside the main window, once the events that
// the last gesture left have run.
QStringList strayWindows(const QWidget *mainWindow)
{
    // Deferred events are run first so windows that the last gesture shows or hides only later are
    // counted.
    QCoreApplication::processEvents();
    QStringList stray;
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        // Each stray window is named by class and title so a failed comparison shows which one
        // escaped.
        if (top != mainWindow && top->isVisible())
            stray << QString("%1 \"%2\"").arg(top->metaObject()->className(), top->windowTitle());
    }
    return stray;
}

} // namespace

class TestNavigation : public WindowTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<Brevant> window()
    {
        buildDatabase(dbPath, shop);
        auto w = startWindow(dbPath);
        // With title sorting off, Clienti's row 0 is Rossi and Prodotti's row 0 is Vite.
        WindowDriver(w.get()).sortByTitle(false);
        return w;
    }

private slots:
    void changeTableShowsTheFirstRecord()
    {
        auto w = window();
        WindowDriver drive(w.get());
        drive.makeCurrent("Prodotti");
        // Making a table current shows its first record: Vite, id 1, on the user page.
        QCOMPARE(w->currentTable, QString("Prodotti"));
        QCOMPARE(w->ui->lbListName->text(), QString("Prodotti"));
        QVERIFY(!w->ui->lbListIcon->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        QCOMPARE(drive.currentRow(), 0);
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(w->currentRow, 0);
        QCOMPARE(w->ui->lbViewInfo->text(), QString("Vite"));
    }

    void threeMovesAndOneReturn()
    {
        auto w = window();
        WindowDriver drive(w.get());
        // The return button shows only after a move that can be undone.
        QVERIFY(w->ui->pbReturn->isHidden());
        drive.goToRelated("Codice"); // Rossi's order: A-2
        QVERIFY(!w->ui->pbReturn->isHidden());
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(drive.currentRowText(), QString("A-2"));
        QCOMPARE(w->previousTable, QString("Clienti"));

        drive.goToRelated("Nome"); // A-2's product: Dado
        QCOMPARE(w->currentTable, QString("Prodotti"));
        QCOMPARE(w->currentRecordId, 2);

        // Going back returns to A-2 and hides the button again, since previousTable now holds
        // Ordini, not Clienti.
        drive.goBack();
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(w->currentRecordId, 2);
        QCOMPARE(drive.currentRowText(), QString("A-2"));
        QVERIFY(w->ui->pbReturn->isHidden());
        QCOMPARE(w->previousTable, QString("Ordini")); // one step only: Clienti is out of reach
    }

    void missingRelatedRecordLeavesRowZero()
    {
        auto w = window();
        // Record 99 does not exist in Prodotti, so the view falls back to row 0, record 1.
        callSlot(w.get(), "goToRequest", QString("Prodotti"), 99);
        QCOMPARE(WindowDriver(w.get()).currentRow(), 0);
        QCOMPARE(w->currentRecordId, 1);
    }

    void firstOpeningCreatesTheSubTable()
    {
        auto w = window();
        WindowDriver drive(w.get());
        // The name joins the owner table, the field and the title "A-1" of the record that opens
        // it.
        const QString subTable = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-1";
        drive.makeCurrent("Ordini");
        drive.openSubTable("Righe"); // of A-1, the first order
        QVERIFY(tablesOf(dbPath).contains(subTable));
        QCOMPARE(w->currentTable, subTable);
        QCOMPARE(w->ui->lbListName->text(), QString("#Ordini->A-1->Righe"));
        QVERIFY(drive.rows().isEmpty());
        QVERIFY(!w->ui->pbReturn->isHidden());
        QCOMPARE(w->tableNames.last(), subTable); // as a fresh read lists it

        // Rows written straight into the file show that reopening reads the table already made
        // instead of making it again.
        buildDatabase(dbPath, {QString("INSERT INTO \"%1\" VALUES (4, 'Viti')").arg(subTable),
                               QString("INSERT INTO \"%1\" VALUES (7, 'Dadi')").arg(subTable)});
        drive.goBack();
        ModalDriver driver; // opening it again creates nothing and says nothing
        drive.openSubTable("Righe");
        QVERIFY(driver.boxes().isEmpty());
        QCOMPARE(w->ui->lbToolbar->text(), QString("2 Records"));
    }

    // A read-only copy makes no sub-table: one never opened shows empty, under its name.
    void readOnlyCopyShowsANewSubTableEmpty()
    {
        buildDatabase(dbPath, shop);
        { auto first = startWindow(dbPath); } // makes the meta tables
        const QByteArray before = bytesOf(dbPath);
        // With this lock file the next window opens read-only, as the following check asserts.
        writeBytes("lockDb.dat", "Locked");
        auto w = startWindow(dbPath);
        QVERIFY(w->readOnly);
        WindowDriver drive(w.get());
        drive.sortByTitle(false);
        drive.makeCurrent("Ordini");
        drive.selectRow(1);
        ModalDriver driver;
        drive.openSubTable("Righe");
        QVERIFY(driver.boxes().isEmpty());
        // The file is byte for byte unchanged, so no sub-table was created.
        QCOMPARE(bytesOf(dbPath), before);
        QCOMPARE(w->currentTable, QString("HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-2"));
        QCOMPARE(w->ui->lbListName->text(), QString("#Ordini->A-2->Righe"));
        QVERIFY(drive.rows().isEmpty());
        // A table that does not exist shows no record rows and counts zero records.
        QVERIFY(w->recordViewRows.isEmpty());
        QCOMPARE(w->ui->lbToolbar->text(), QString("0 Records"));

        drive.goBack();
        QCOMPARE(w->currentTable, QString("Ordini"));
        // Going back finds A-2 selected again, the row the sub-table was opened from.
        QCOMPARE(drive.currentRowText(), QString("A-2"));
    }

    void subTableOfAHiddenTableOpens()
    {
        buildDatabase(dbPath, Schema()
                                  .table(NameCodec().hiddenTableName("Archivio"))
                                  .title("Nome")
                                  .field(FieldType::SubTable, "Righe"));
        auto w = window();
        const QString subTable = "HIDDENTABLE_HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Uno";
        ModalDriver driver;
        // The name is built on a hidden table's name; opening it must raise no message and create
        // the table.
        callSlot(w.get(), "goToSubTableRequest", subTable);
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(tablesOf(dbPath).contains(subTable));
    }

    // The sub-table a record's "Apri" creates is the one it opens, whatever markers of the
    // naming grammar its title holds.
    void titleHoldingMarkersOpensItsSubTable_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("owner"); // as the sub-table's name carries it
        // Every marker in a title passes into the owner part unchanged.
        QTest::newRow("owner marker") << "a_XSBTUSRX_b" << "a_XSBTUSRX_b";
        QTest::newRow("owner marker at the end") << "a_XSBTUSRX_" << "a_XSBTUSRX_";
        QTest::newRow("parent marker") << "a_XSBTX_b" << "a_XSBTX_b";
        QTest::newRow("sub-table type") << "SUBTABLEFORMAT_b" << "SUBTABLEFORMAT_b";
        // Runs of blanks become one underscore and a trailing blank is dropped: "a  b " gives
        // "a_b".
        QTest::newRow("blanks") << "a  b " << "a_b";
    }

    void titleHoldingMarkersOpensItsSubTable()
    {
        QFETCH(QString, title);
        QFETCH(QString, owner);
        buildDatabase(dbPath, Schema().table("Ordini").title("Codice").field(FieldType::SubTable, "Righe").userPath()
                                  .row({title, "", ""})
                                  .table("Altro").title("X")
                                  .statements() + subTableDefinitions({"Ordini_Righe"}));
        auto w = startWindow(dbPath);
        WindowDriver drive(w.get());
        drive.makeCurrent("Ordini");
        // Tables are compared before and after, so exactly one new table must appear.
        const QStringList before = tablesOf(dbPath);
        ModalDriver driver;
        drive.openSubTable("Righe");
        QVERIFY(driver.boxes().isEmpty());
        const QString subTable = SubTableName::of("Ordini", "Righe", owner).toString();
        QCOMPARE(tablesOf(dbPath), before + QStringList({subTable}));
        QCOMPARE(w->currentTable, subTable);
        QCOMPARE(w->ui->lbToolbar->text(), QString("0 Records"));

        // Opened again, the same table: nothing new is made.
        drive.goBack();
        // A second opening finds the table already there, so the list stays the same and no
        // message is raised.
        drive.openSubTable("Righe");
        QVERIFY(driver.boxes().isEmpty());
        QCOMPARE(tablesOf(dbPath), before + QStringList({subTable}));
        QCOMPARE(w->currentTable, subTable);
    }

    // Rows a record leaves empty stay inside the page, hidden, however the view got there:
    // none is left shown as a window of its own.
    void rowsOffThePageStayInside_data()
    {
        QTest::addColumn<int>("row"); // of Prodotti, in table order
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("button");
        // Pinza, row 2, has no category, so it leaves by "Apri"; Vite, row 1, follows its category
        // with "VAI".
        QTest::newRow("Apri, then Ritorna") << 2 << "Voci" << "pbSubTable";
        QTest::newRow("VAI, then Ritorna") << 1 << "Categoria" << "pbXView";
    }

    void rowsOffThePageStayInside()
    {
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QString, button);
        auto w = windowOn(products);
        WindowDriver drive(w.get());
        drive.sortByTitle(false);
        // The main window is shown so any row pulled out of the page would appear as a visible
        // top-level window.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        drive.makeCurrent("Prodotti");
        QCOMPARE(strayWindows(w.get()), QStringList());
        drive.selectRow(row);
        // The labels shown before leaving must be the same after going back.
        const QStringList labels = drive.shownLabels();
        QCOMPARE(strayWindows(w.get()), QStringList());

        if (button == "pbSubTable")
            drive.openSubTable(label);
        else
            drive.goToRelated(label);
        QVERIFY(w->currentTable != "Prodotti");
        QCOMPARE(strayWindows(w.get()), QStringList());
        drive.goBack();
        QCOMPARE(w->currentTable, QString("Prodotti"));
        QCOMPARE(drive.currentRow(), row);
        QCOMPARE(drive.shownLabels(), labels);
        QCOMPARE(strayWindows(w.get()), QStringList());
        // Each record view row must still have a parent, so none has become a window of its own.
        for (outputDataForm *shown : qAsConst(w->recordViewRows))
            QVERIFY(shown->parent());
    }

    // A sub-table that cannot be made is not entered: its message is shown and the record
    // stays on display, with nothing made in the database.
    void aSubTableThatCannotBeMadeIsNotEntered_data()
    {
        QTest::addColumn<QStringList>("statements");
        // An added record is the only one in its table, so it sits at row 0.
        QTest::addColumn<int>("row"); // -1: a record added by "Aggiungi" and "Salva"
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opensOnceDefined");
        QTest::newRow("empty title")
            << Schema().table("Appunti").text("Titolo").field(FieldType::SubTable, "Voci").userPath()
                   .row({"Spesa", "", ""}).row({"", "", ""}).statements() + subTableDefinitions({"Appunti_Voci"})
            << 1 << "ERRORE: Impossibile creare la sotto tabella NSUBTABLEFORMAT_Voci di !\n" << false;
        QTest::newRow("a sub-table field alone")
            << Schema().table("Appunti").field(FieldType::SubTable, "Voci").userPath()
                   .statements() + subTableDefinitions({"Appunti_Voci"})
            << -1 << "ERRORE: Impossibile creare la sotto tabella NSUBTABLEFORMAT_Voci di !\n" << false;
        QTest::newRow("no definition rows")
            << Schema().table("Appunti").text("Titolo").field(FieldType::SubTable, "Voci").userPath()
                   .row({"Spesa", "", ""}).statements()
            << 0 << "ERRORE: La sotto tabella Voci non ha campi definiti!" << true;
        // As a field with its indented rows left empty was once stored.
        QTest::newRow("a definition of the documents folder alone")
            << Schema().table("Appunti").text("Titolo").field(FieldType::SubTable, "Voci").userPath()
                   .row({"Spesa", "", ""})
                   .table(SchemaNames::configsTable).title("subConfigName").text("subConfigFieldName").text("subConfigFieldType")
                   .row({"Appunti_Voci_XSBCONFX_1", "NLONGSTRINGFORMAT_UserPath", ""}).statements()
            << 0 << "ERRORE: La sotto tabella Voci non ha campi definiti!" << false;
    }

    void aSubTableThatCannotBeMadeIsNotEntered()
    {
        QFETCH(QStringList, statements);
        QFETCH(int, row);
        QFETCH(QString, message);
        QFETCH(bool, opensOnceDefined);
        // The extra table Altro is added to every schema of these rows.
        auto w = windowOn(statements + Schema().table("Altro").title("X"));
        WindowDriver drive(w.get());
        drive.sortByTitle(false);
        drive.makeCurrent("Appunti");
        if (row >= 0) {
            drive.selectRow(row);
        } else {
            EditorDriver editor(w.get());
            editor.add();
            editor.save();
        }
        const int record = w->currentRecordId;
        const QString title = w->ui->lbViewInfo->text();
        const QStringList labels = drive.shownLabels();
        // State taken before the attempt must be unchanged after the refused opening.
        const QStringList tables = tablesOf(dbPath);

        ModalDriver driver;
        // The error box is answered with Ok as soon as it appears.
        driver.press(QMessageBox::Ok);
        drive.openSubTable("Voci");
        // Exactly one message is raised, and it is the expected one.
        QCOMPARE(driver.texts(), QStringList({message}));
        QCOMPARE(tablesOf(dbPath), tables);
        QCOMPARE(w->currentTable, QString("Appunti"));
        QCOMPARE(w->ui->lbListName->text(), QString("Appunti"));
        QCOMPARE(w->currentRecordId, record);
        // An added record is checked at row 0, so -1 is clamped.
        QCOMPARE(drive.currentRow(), std::max(row, 0));
        QCOMPARE(w->ui->lbViewInfo->text(), title);
        QCOMPARE(drive.shownLabels(), labels);
        QVERIFY(w->ui->pbReturn->isHidden());

        // The definition imported afterwards makes the same button open the sub-table.
        if (opensOnceDefined) {
            // The definition is written straight into the file, so the next opening reads it
            // without restarting the window.
            buildDatabase(dbPath, {"INSERT INTO \"subtablesconfigs\" VALUES (1, 'Appunti_Voci', "
                                   "'NSTRINGFORMAT_Descrizione', 'text')"});
            drive.openSubTable("Voci");
            // The count is still one, the earlier error, so this opening raised nothing new.
            QCOMPARE(driver.boxes().size(), 1);
            const QString subTable = SubTableName::of("Appunti", "Voci", "Spesa").toString();
            QCOMPARE(w->currentTable, subTable);
            // The made sub-table has its id column followed by the one defined text column.
            QCOMPARE(columnsOf(dbPath, subTable), QStringList({"RINTEGERFORMAT_Id", "NSTRINGFORMAT_Descrizione"}));
        }
    }

    // Its records are listed as "----" rows like any others, and the first of them is shown.
    void tableWithOnlyEmptyTitlesListsItsRecords()
    {
        auto w = window();
        WindowDriver drive(w.get());
        drive.makeCurrent("Vuoti");
        // Each empty title is listed as "----".
        QCOMPARE(drive.rows(), QStringList({"----", "----"}));
        QCOMPARE(w->currentRecordId, 1);
        // viewedRecordId holds the shown record, 1, rather than being empty.
        QCOMPARE(w->viewedRecordId, std::optional<int>(1));
        QCOMPARE(drive.currentRow(), 0);
        QCOMPARE(w->ui->lbToolbar->text(), QString("2 Records"));
        drive.selectRow(1);
        QCOMPARE(w->currentRecordId, 2);
    }
};

BREVANT_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
