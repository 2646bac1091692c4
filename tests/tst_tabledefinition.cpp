/*
 * Drives the main window's table-definition page through its New Table and Add Fields paths, then
 * checks what reached the SQLite file. Each test builds a window on a small schema with windowOn
 * and steers the page with TableDefinitionDriver. Before accept(), it sets up a ModalDriver with
 * the button to press, so a refusal box cannot block the run. Afterwards it reads tables, columns,
 * settings rows and subtablesconfigs rows back from dbPath. Several tests add a trigger through a
 * second PrivateConnection so that one chosen write fails, then check that nothing of the page was
 * kept and that a later accept writes it whole.
 */
#include "datastore/dbaccess.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/newtableelement.h"
#include "support/fakefilechooser.h"
#include "support/imagecompare.h"
#include "support/modaldriver.h"
#include "support/privateconnection.h"
#include "support/tabledefinitiondriver.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"
#include "ui_listbuttonform.h"
#include "ui_newtableelement.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

namespace {

// Shared schema for most tests. Ordini carries a relation column toward Clienti. The third table's
// name starts with HIDDENTABLE_, and the lists are expected to show it as #Archivio.
const QStringList shop = {
    "CREATE TABLE \"Clienti\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text, "
    "\"NSTRINGFORMAT_Citta\" text)",
    "CREATE TABLE \"Ordini\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Codice\" text, "
    "\"XClienti_XDTX_RSTRINGFORMAT_Nome\" Integer)",
    "CREATE TABLE \"HIDDENTABLE_Archivio\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Titolo\" text)",
    "INSERT INTO \"Clienti\" VALUES (1, 'Rossi', 'Roma'), (2, 'Bianchi', 'Pisa')",
    "INSERT INTO \"Ordini\" VALUES (1, 'A-1', 1)",
};

// Column the checks expect in every table the New Table path creates, and as the second field-name
// row of a sub-table definition; no page step types it. Fields added to an existing table do not
// get it, as the Ordini check shows.
const QString userPath = QStringLiteral("NLONGSTRINGFORMAT_UserPath");

// Turns a column read with readColumn into strings in the same order, so whole columns compare
// against QStringList literals.
QStringList texts(const QVariantList &values)
{
    QStringList result;
    for (const QVariant &value : values)
        result << value.toString();
    return result;
}

// Collects every entry of a combo box in display order, empty entries included, so the link-target
// checks can compare whole lists.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A sub-table field "Righe" whose one column is "Descrizione".
void defineLines(newTableElement *row)
{
    TableDefinitionDriver::defineSubTable(row, "Righe", {"Descrizione"});
}

// Creates the parent folders first, since QImage::save does not create them. The suffix of path
// picks the saved format. Returning path lets a caller keep it in one expression.
QString writeImage(const QString &path, QColor color)
{
    QDir().mkpath(QFileInfo(path).path());
    // A 16x16 ARGB32 image keeps the first test's pixel comparison simple, because both sides are
    // converted to ARGB32 again before comparing.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    image.save(path);
    return path;
}

} // namespace

// Each private slot is one Qt Test function, and a slot ending in _data feeds rows to the slot of
// the same name. Every test starts from a fresh window built by windowOn, so no state carries
// between them.
class TestTableDefinition : public WindowTestCase
{
    Q_OBJECT

private:
    // Sub-table definition names in subtablesconfigs. One sub-table field Righe on table Ordini is
    // expected to give two rows: Ordini_Righe and Ordini_Righe_XSBCONFX_1.
    QStringList configNames() const
    {
        return texts(readColumn(dbPath, "subtablesconfigs", "RSTRINGFORMAT_subConfigName"));
    }

    // Table names in the settings table. The tests expect a row only for a table the New Table
    // path creates, never for fields added to an existing table.
    QStringList settingsTables() const { return texts(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName")); }

private slots:
    // Creating a table writes its columns, writes one settings row holding the typed icon path,
    // and appends a list button whose icon is the image file. Pushing that button makes the new
    // table current.
    void newTableIsCreatedWithItsSettingsRowAndButton()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        w->ui->userListWidget->setCurrentRow(1); // sorted: Bianchi, Rossi
        // Row 1 of the sorted list is the record with id 1, so the return from the page can later
        // be checked against a known record.
        QCOMPARE(w->currentRecordId, 1);
        // The icon must exist under the work folder before accept, because the new button's icon
        // is compared pixel by pixel with this file.
        const QString icon = writeImage(work->filePath("DB_DATA/estero.png"), Qt::darkGreen);

        page.newTable();
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);
        QCOMPARE(w->tableElements.size(), 1);
        // The space in the typed name becomes an underscore: "Clienti Esteri" gives the table
        // Clienti_Esteri.
        page.setName("Clienti Esteri");
        page.setIcon("DB_DATA/estero.png");
        // The true argument gives the field the R prefix. Without it the prefix is N, as the
        // expected columns RSTRINGFORMAT_Nome and NIMAGEFORMAT_Foto show.
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Nome", true);
        TableDefinitionDriver::define(page.addRow(), "IMAGE", "Foto");
        // Created before accept so any box the write shows is recorded; the check then expects
        // none.
        ModalDriver driver;
        page.accept();

        QVERIFY(driver.boxes().isEmpty());
        QCOMPARE(columnsOf(dbPath, "Clienti_Esteri"),
                 QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome", userPath, "NIMAGEFORMAT_Foto"}));
        // Declared types in column order: integer, text, an empty type for the userPath column,
        // then text for the image field.
        QCOMPARE(declaredTypesOf(dbPath, "Clienti_Esteri").join(',').toLower(), QString("integer,text,,text"));
        QCOMPARE(settingsTables(), QStringList({"Clienti_Esteri"}));
        QCOMPARE(texts(readColumn(dbPath, "settings", "RSTRINGFORMAT_iconPath")), QStringList({"DB_DATA/estero.png"}));
        QCOMPARE(w->tableNames.last(), QString("Clienti_Esteri"));

        ListButtonForm *button = w->tableButtons.last();
        QCOMPARE(button->listName, QString("Clienti_Esteri"));
        // The new button must be the last item of the layout, after every existing table button.
        QCOMPARE(w->ui->listButtonLayout->indexOf(button), w->ui->listButtonLayout->count() - 1);
        BREVANT_COMPARE_IMAGES(button->ui->pbList->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                               QImage(icon).convertToFormat(QImage::Format_ARGB32));
        button->pushed();
        QCOMPARE(w->currentTable, QString("Clienti_Esteri"));
    }

    // After a successful accept the page rows are cleared. The window returns to the record page
    // with the table and record that were current before New Table.
    void theRecordPageOfThePreviousTableComesBack()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        w->ui->userListWidget->setCurrentRow(1);
        page.newTable();
        page.setName("Fornitori");
        // No required flag here, so the expected column is NSTRINGFORMAT_Nome rather than the R
        // form.
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Nome");
        page.accept();
        QVERIFY(w->tableElements.isEmpty());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        QCOMPARE(w->currentTable, QString("Clienti"));
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(w->ui->lbViewInfo->text(), QString("Rossi"));
        QCOMPARE(columnsOf(dbPath, "Fornitori"), QStringList({"RINTEGERFORMAT_Id", "NSTRINGFORMAT_Nome", userPath}));
    }

    // Typing the name of an existing table adds the fields to it instead of creating a table. No
    // settings row, button or name is added, and the typed icon path is not stored.
    void anExistingNameGetsTheFields()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        const int buttons = w->tableButtons.size();
        const QStringList names = w->tableNames;
        page.newTable();
        page.setName("Ordini");
        page.setIcon("DB_DATA/ignorata.png");
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Note");
        // A row left without a name is skipped: the expected column list has no extra column, and
        // no box is shown.
        page.addRow(); // left unnamed
        defineLines(page.addRow());
        ModalDriver driver;
        page.accept();

        QVERIFY(driver.boxes().isEmpty());
        QCOMPARE(columnsOf(dbPath, "Ordini"),
                 QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Codice", "XClienti_XDTX_RSTRINGFORMAT_Nome",
                              "NSTRINGFORMAT_Note", "NSUBTABLEFORMAT_Righe"}));
        // Only the sub-table field writes definition rows; the plain Note field adds a column
        // alone.
        QCOMPARE(configNames(), QStringList({"Ordini_Righe", "Ordini_Righe_XSBCONFX_1"}));
        QVERIFY(settingsTables().isEmpty());
        QCOMPARE(w->tableButtons.size(), buttons);
        QCOMPARE(w->tableNames, names);
        QVERIFY(w->tableElements.isEmpty());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
    }

    // A name SQLite lists but refuses to alter gets one error box and no sub-table definition
    // rows.
    void aColumnTheTableRefusesStoresNoDefinition()
    {
        // SQLite keeps sqlite_sequence for itself: it lists it, but will not alter it.
        auto w = windowOn({"CREATE TABLE \"Clienti\" (\"RINTEGERFORMAT_Id\" integer primary key autoincrement, "
                           "\"RSTRINGFORMAT_Nome\" text)",
                           "INSERT INTO \"Clienti\" VALUES (1, 'Rossi')"});
        TableDefinitionDriver page(w.get());
        page.newTable();
        page.setName("sqlite_sequence");
        // A sub-table field as the only row makes the failing step the added column, so the
        // message names NSUBTABLEFORMAT_Righe.
        defineLines(page.firstRow());
        ModalDriver driver;
        // The button is set before accept so the error box closes without a user.
        driver.press(QMessageBox::Ok);
        page.accept();
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY(driver.texts().first().startsWith(
            "ERRORE: Impossibile aggiungere il campo NSUBTABLEFORMAT_Righe alla tabella sqlite_sequence!\n"));
        QVERIFY(configNames().isEmpty());
        QVERIFY(w->tableElements.isEmpty());
    }

    // Add Fields on a hidden table shows its name as #Archivio. The name, the icon field and the
    // hidden box are locked or hidden, and columns are added without a settings row. New Table
    // afterwards gives those widgets back.
    void addFieldReachesAHiddenTable()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        callSlot(w.get(), "changeTable", QString("HIDDENTABLE_Archivio"));
        page.addFields();
        QCOMPARE(w->ui->leTableName->text(), QString("#Archivio"));
        QVERIFY(!w->ui->leTableName->isEnabled());
        QVERIFY(!w->ui->leIconData->isEnabled());
        QVERIFY(w->ui->pbIconImage->isHidden());
        QVERIFY(w->ui->cbHiddenTable->isHidden());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);
        TableDefinitionDriver::define(page.firstRow(), "INTEGER", "Anno");
        page.accept();
        QCOMPARE(columnsOf(dbPath, "HIDDENTABLE_Archivio"),
                 QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Titolo", "NINTEGERFORMAT_Anno"}));
        QVERIFY(settingsTables().isEmpty());

        // New Table gives the fields back.
        page.newTable();
        QVERIFY(w->ui->leTableName->isEnabled() && w->ui->leTableName->text().isEmpty());
        QVERIFY(w->ui->leIconData->isEnabled());
        QVERIFY(!w->ui->pbIconImage->isHidden());
        QVERIFY(!w->ui->cbHiddenTable->isHidden());
    }

    // Both a checked hidden box and a leading # give the table the HIDDENTABLE_ prefix. The rows
    // differ in whether Show Hidden Tables is on and whether a new list button is expected.
    void hiddenTables_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hiddenBox");
        QTest::addColumn<bool>("hiddenShown");
        QTest::addColumn<bool>("button");
        QTest::newRow("hidden box, hidden tables not shown") << "Note" << true << false << false;
        QTest::newRow("hidden box, hidden tables shown") << "Note" << true << true << true;
        QTest::newRow("typed #Note, its button at once") << "#Note" << false << false << true;
    }

    void hiddenTables()
    {
        QFETCH(QString, typed);
        QFETCH(bool, hiddenBox);
        QFETCH(bool, hiddenShown);
        QFETCH(bool, button);
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        // The menu action is triggered before the page opens, so the button count taken next
        // already reflects that mode.
        if (hiddenShown)
            w->ui->actionShow_Hidden_Tables->trigger();
        const int buttons = w->tableButtons.size();
        page.newTable();
        page.setName(typed);
        page.setHidden(hiddenBox);
        page.accept();
        QVERIFY(tablesOf(dbPath).contains("HIDDENTABLE_Note"));
        QCOMPARE(w->tableNames.last(), QString("HIDDENTABLE_Note"));
        // The button count grows by one only in rows whose button flag is set; otherwise the table
        // exists with no new button.
        QCOMPARE(w->tableButtons.size(), buttons + (button ? 1 : 0));
        if (button)
            QCOMPARE(w->tableButtons.last()->ui->lbListName->text(), QString("#Note"));
    }

    // A name that differs from an existing table only in ASCII case is refused with one box before
    // any write. The page stays filled for another try.
    void aCaseVariantIsRefusedBeforeAnythingIsWritten()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        const QStringList before = tablesOf(dbPath);
        page.newTable();
        page.setName("clienti");
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Nome");
        // The sub-table row means a partial write would show up in configNames, so an empty result
        // proves nothing was started.
        defineLines(page.addRow());
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        page.accept();

        QCOMPARE(driver.texts(), QStringList({"ERRORE: Il nome 'clienti' è già stato usato per una tabella.\n"}));
        QCOMPARE(tablesOf(dbPath), before);
        QCOMPARE(columnsOf(dbPath, "Clienti"), QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome", "NSTRINGFORMAT_Citta"}));
        QVERIFY(configNames().isEmpty());
        QVERIFY(settingsTables().isEmpty());
        // The page stays for another try.
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);
        // Both rows typed on the page are still there after the refusal.
        QCOMPARE(w->tableElements.size(), 2);
        QCOMPARE(w->ui->leTableName->text(), QString("clienti"));
    }

    // The program's own tables take no fields from "Crea Tabella": their names are used.
    void aMetaTableNameIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("advanced");
        // The loop yields rows named after each table, plus a second row marked advanced mode.
        for (const QString name : {"settings", "filters", "subtablesconfigs"}) {
            QTest::addRow("%s", qPrintable(name)) << name << false;
            QTest::addRow("%s, advanced mode", qPrintable(name)) << name << true;
        }
    }

    void aMetaTableNameIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, advanced);
        auto w = windowOn(shop);
        if (advanced) {
            // Turning on advanced mode asks for confirmation. This driver answers Yes and is
            // scoped to that one box, so the later refusal box is recorded by a separate driver.
            ModalDriver yes;
            yes.press(QMessageBox::Yes);
            w->ui->actionTech_Mod->trigger();
            QVERIFY(w->advancedMode);
        }
        TableDefinitionDriver page(w.get());
        // Taken before the page opens, so the checks after accept can show that the internal table
        // kept its columns.
        const QStringList columns = columnsOf(dbPath, name);
        const QStringList tables = tablesOf(dbPath);
        page.newTable();
        page.setName(name);
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Nota");
        defineLines(page.addRow());
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        page.accept();

        QCOMPARE(driver.texts(), QStringList({QString("ERRORE: Il nome '%1' è già stato usato per una tabella.\n").arg(name)}));
        QCOMPARE(columnsOf(dbPath, name), columns);
        QCOMPARE(tablesOf(dbPath), tables);
        QVERIFY(configNames().isEmpty());
        QVERIFY(settingsTables().isEmpty());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);
        QCOMPARE(w->tableElements.size(), 2);
    }

    // SQLite folds only ASCII letters when comparing table names. So CLIENTI and clienti clash
    // with Clienti, while CITTÀ does not clash with Città and is created.
    void createTableCheckedComparesNamesAsSqliteDoes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("created");
        QTest::newRow("the same name") << "Clienti" << false;
        QTest::newRow("lower case") << "clienti" << false;
        QTest::newRow("upper case") << "CLIENTI" << false;
        QTest::newRow("accented letters are not folded") << "CITTÀ" << true;
        QTest::newRow("another name") << "Clienti2" << true;
    }

    void createTableCheckedComparesNamesAsSqliteDoes()
    {
        QFETCH(QString, name);
        QFETCH(bool, created);
        // Two tables give both cases: an ASCII-only name and a name with an accented letter.
        auto w = windowOn({"CREATE TABLE \"Clienti\" (\"RINTEGERFORMAT_Id\" integer primary key)",
                           "CREATE TABLE \"Città\" (\"RINTEGERFORMAT_Id\" integer primary key)"});
        ModalDriver driver;
        // A box is expected only when the name is refused, so Ok is set only then.
        if (!created)
            driver.press(QMessageBox::Ok);
        QCOMPARE(w->createTableChecked(name, {{"NSTRINGFORMAT_X", "text"}}), created);
        // Clienti exists before the call, so contains is true for it even though it is refused.
        // The case variants are refused and absent, because tablesOf compares exact names.
        QCOMPARE(tablesOf(dbPath).contains(name), created || name == "Clienti");
        if (!created)
            QCOMPARE(driver.texts(), QStringList({QString("ERRORE: Il nome '%1' è già stato usato per una tabella.\n").arg(name)}));
        else
            QVERIFY(driver.boxes().isEmpty());
    }

    // SQLite refuses to create a table whose name starts with sqlite_. After the name is
    // corrected, the same page is accepted and writes its definition rows exactly once.
    void aRefusedCreationWritesNoDefinitionAndTheCorrectedPageWritesThemOnce()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        page.newTable();
        page.setName("sqlite_x");
        defineLines(page.firstRow());
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        page.accept();
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY(driver.texts().first().startsWith("ERRORE: Impossibile creare la tabella sqlite_x!\n"));
        QVERIFY(configNames().isEmpty());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);

        page.setName("Spedizioni");
        page.accept();
        // The count is still 1, so the second accept showed no box.
        QCOMPARE(driver.boxes().size(), 1);
        QCOMPARE(configNames(), QStringList({"Spedizioni_Righe", "Spedizioni_Righe_XSBCONFX_1"}));
        // Field-name rows of the definition: the typed column first, then the userPath column.
        QCOMPARE(texts(readColumn(dbPath, "subtablesconfigs", "NSTRINGFORMAT_subConfigFieldName")),
                 QStringList({"NSTRINGFORMAT_Descrizione", userPath}));
        QCOMPARE(columnsOf(dbPath, "Spedizioni"), QStringList({"RINTEGERFORMAT_Id", "NSUBTABLEFORMAT_Righe", userPath}));
    }

    // The table, its sub-table definition and its "settings" row are one whole: a write of
    // any of them that fails leaves nothing of the table, and says so once.
    void aFailedWriteLeavesNothingOfTheTable_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("message");
        QTest::newRow("the settings row") << "BEFORE INSERT ON \"settings\""
                                          << "ERRORE: Impossibile aggiungere un elemento alla tabella settings!\n";
        QTest::newRow("a value of the settings row") << "BEFORE UPDATE ON \"settings\""
                                                     << "ERRORE: Impossibile aggiornare il Record!\n";
        QTest::newRow("the second row of the sub-table definition")
            << "BEFORE INSERT ON \"subtablesconfigs\" WHEN (SELECT count(*) FROM \"subtablesconfigs\") >= 1"
            << "ERRORE: Impossibile aggiungere un elemento alla tabella subtablesconfigs!\n";
    }

    void aFailedWriteLeavesNothingOfTheTable()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, message);
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        const QStringList tables = tablesOf(dbPath);
        const QStringList names = w->tableNames;
        const int buttons = w->tableButtons.size();
        // A second connection on the same file installs the trigger outside the window's own
        // connection.
        PrivateConnection other(dbPath);
        // RAISE(ABORT, 'rifiutato') fails the statement with that text, which the box is expected
        // to show right after the step's message.
        QVERIFY(other.exec(QString("CREATE TRIGGER rifiuto %1 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END").arg(trigger)));

        page.newTable();
        page.setName("Spedizioni");
        page.setIcon("DB_DATA/spedizioni.png");
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Codice", true);
        newTableElement *lines = page.addRow();
        defineLines(lines);
        TableDefinitionDriver::define(page.addRow(), "PDF", "Bolla");
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        page.accept();

        QCOMPARE(driver.boxes().size(), 1);
        // On failure, QVERIFY2 prints the actual box text.
        QVERIFY2(driver.texts().first().startsWith(message + "rifiutato"), qPrintable(driver.texts().first()));
        QCOMPARE(tablesOf(dbPath), tables);
        QVERIFY(configNames().isEmpty());
        QVERIFY(settingsTables().isEmpty());
        QCOMPARE(w->tableNames, names);
        QCOMPARE(w->tableButtons.size(), buttons);
        // The page stays as it was, and goes in whole once the write can be made.
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);
        // All three typed rows are kept, so the same page can be accepted again unchanged.
        QCOMPARE(w->tableElements.size(), 3);
        QVERIFY(other.exec("DROP TRIGGER rifiuto"));
        page.accept();
        // Still one box: the retry after the trigger is dropped succeeds silently.
        QCOMPARE(driver.boxes().size(), 1);
        // Expected column order: the id, the required field, the sub-table field, the userPath
        // column, then the PDF field.
        QCOMPARE(columnsOf(dbPath, "Spedizioni"), QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Codice",
                                                               "NSUBTABLEFORMAT_Righe", userPath, "NPDFFORMAT_Bolla"}));
        QCOMPARE(configNames(), QStringList({"Spedizioni_Righe", "Spedizioni_Righe_XSBCONFX_1"}));
        QCOMPARE(settingsTables(), QStringList({"Spedizioni"}));
        QCOMPARE(w->tableNames.last(), QString("Spedizioni"));
    }

    // "Aggiungi Campo" adds each field whole, with its definition rows: a field whose
    // definition cannot be written is not added, and the others still are.
    void aFieldWhoseDefinitionFailsIsNotAdded_data()
    {
        QTest::addColumn<bool>("toSubTable");
        QTest::newRow("a sub-table field of a table") << false;
        QTest::newRow("a column of a record's sub-table") << true;
    }

    void aFieldWhoseDefinitionFailsIsNotAdded()
    {
        QFETCH(bool, toSubTable);
        // Created by the test so that a record's sub-table exists to make current.
        const QString instance = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-1";
        auto w = windowOn(QStringList(shop) << QString("CREATE TABLE \"%1\" (\"RINTEGERFORMAT_Id\" integer primary key)").arg(instance));
        TableDefinitionDriver page(w.get());
        const QString table = toSubTable ? instance : QString("Ordini");
        callSlot(w.get(), "changeTable", table);
        const QStringList columns = columnsOf(dbPath, table);
        PrivateConnection other(dbPath);
        // A row is inserted first and then given its values: the value is what tells the rows apart.
        QVERIFY(other.exec("CREATE TRIGGER rifiuto BEFORE UPDATE OF \"NSTRINGFORMAT_subConfigFieldName\" ON \"subtablesconfigs\""
                           " WHEN NEW.\"NSTRINGFORMAT_subConfigFieldName\" <> 'NSTRINGFORMAT_Note'"
                           " BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));

        page.addFields();
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Note");
        if (toSubTable)
            TableDefinitionDriver::define(page.addRow(), "INTEGER", "Pezzi");
        else
            defineLines(page.addRow());
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        page.accept();

        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith("ERRORE: Impossibile aggiornare il Record!\nrifiutato"),
                 qPrintable(driver.texts().first()));
        // The Note column is added in both cases, and the failed field adds no column.
        QCOMPARE(columnsOf(dbPath, table), QStringList(columns) << "NSTRINGFORMAT_Note");
        QCOMPARE(texts(readColumn(dbPath, "subtablesconfigs", "NSTRINGFORMAT_subConfigFieldName")),
                 toSubTable ? QStringList({"NSTRINGFORMAT_Note"}) : QStringList());
        QVERIFY(w->tableElements.isEmpty());
    }

    // Rows cover nothing typed, one or more blanks, blanks with the hidden box, a lone #, and Add
    // Fields with no current table. All are expected to count as an empty name.
    void anEmptyNameIsRefused_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<bool>("addField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("New Table, nothing typed") << shop << false << "" << false;
        QTest::newRow("Add Field without a current table") << QStringList() << true << "" << false;
        QTest::newRow("New Table, a blank") << shop << false << " " << false;
        QTest::newRow("New Table, blanks, hidden") << shop << false << "  " << true;
        QTest::newRow("New Table, # alone") << shop << false << "#" << false;
    }

    void anEmptyNameIsRefused()
    {
        QFETCH(QStringList, tables);
        QFETCH(bool, addField);
        QFETCH(QString, typed);
        QFETCH(bool, hidden);
        auto w = windowOn(tables);
        TableDefinitionDriver page(w.get());
        // Add Fields is tried on an empty schema, so there is no current table to take its name
        // from.
        addField ? page.addFields() : page.newTable();
        if (!addField) {
            page.setName(typed);
            page.setHidden(hidden);
        }
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Nome");
        const QStringList before = tablesOf(dbPath);
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        page.accept();
        QCOMPARE(driver.texts(), QStringList({"ERRORE: La Tabella è vuota!"}));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        QCOMPARE(tablesOf(dbPath), before);
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);
        // One row remains after the refusal and keeps its typed field name.
        QCOMPARE(w->tableElements.size(), 1);
        QCOMPARE(w->tableElements.first()->ui->leName->text(), QString("Nome"));
    }

    // A field whose name shows nothing cannot be told apart from another: the page refuses
    // it before anything is written, in a new table and in one that gets fields.
    void aBlankFieldNameIsRefused_data()
    {
        QTest::addColumn<bool>("addField");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("subColumn");
        QTest::newRow("new table, a blank field") << false << " " << "";
        QTest::newRow("new table, blanks") << false << "   " << "";
        QTest::newRow("new table, an underscore reads as a blank") << false << "_" << "";
        QTest::newRow("new table, a blank sub-table column") << false << "Righe" << " ";
        QTest::newRow("fields added, a blank field") << true << " " << "";
        QTest::newRow("fields added, a blank sub-table column") << true << "Righe" << " ";
    }

    void aBlankFieldNameIsRefused()
    {
        QFETCH(bool, addField);
        QFETCH(QString, field);
        QFETCH(QString, subColumn);
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        // Clienti is made current in every row, so Add Fields has a target and its columns can be
        // compared afterwards.
        WindowDriver(w.get()).makeCurrent("Clienti");
        addField ? page.addFields() : page.newTable();
        if (!addField)
            page.setName("Fornitori");
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Nota");
        newTableElement *row = page.addRow();
        if (subColumn.isEmpty()) {
            TableDefinitionDriver::define(row, "STRING", field);
        } else {
            TableDefinitionDriver::defineSubTable(row, field, {subColumn});
        }
        const QStringList tables = tablesOf(dbPath);
        const QStringList columns = columnsOf(dbPath, "Clienti");
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        page.accept();
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Ogni campo deve avere un nome!"}));
        QCOMPARE(tablesOf(dbPath), tables);
        QCOMPARE(columnsOf(dbPath, "Clienti"), columns);
        QVERIFY(configNames().isEmpty());
        QVERIFY(settingsTables().isEmpty());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);
        QCOMPARE(w->tableElements.size(), 2);
    }

    // A sub-table field whose indented rows name no field would make sub-tables holding their
    // documents folder alone: the page is refused whole, nothing of it written.
    void aSubTableFieldWithoutFieldsIsRefused_data()
    {
        QTest::addColumn<bool>("addField");
        QTest::addColumn<QStringList>("subColumns");
        QTest::newRow("Crea Tabella, its row left empty") << false << QStringList({""});
        QTest::newRow("Crea Tabella, two rows left empty") << false << QStringList({"", ""});
        QTest::newRow("Aggiungi Campo, its row left empty") << true << QStringList({""});
    }

    void aSubTableFieldWithoutFieldsIsRefused()
    {
        QFETCH(bool, addField);
        QFETCH(QStringList, subColumns);
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        WindowDriver(w.get()).makeCurrent("Clienti");
        addField ? page.addFields() : page.newTable();
        if (!addField)
            page.setName("Vuota");
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Nota");
        // The typed field name, space included, appears unchanged in the expected error message.
        TableDefinitionDriver::defineSubTable(page.addRow(), "Elenco uno", subColumns);
        const QStringList tables = tablesOf(dbPath);
        const QStringList columns = columnsOf(dbPath, "Clienti");
        const QStringList configs = configNames();
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        page.accept();
        QCOMPARE(driver.texts(), QStringList({"ERRORE: La sotto tabella Elenco uno non ha campi definiti!"}));
        QCOMPARE(tablesOf(dbPath), tables);
        QCOMPARE(columnsOf(dbPath, "Clienti"), columns);
        QCOMPARE(configNames(), configs);
        QVERIFY(settingsTables().isEmpty());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->newTable);
        QCOMPARE(w->tableElements.size(), 2);
    }

    // In a record's sub-table, New Table offers 12 types in its first row and 11 in later rows.
    // Add Fields offers 11 in every row, and it replaces the page with a single row.
    void noSubTableFieldsInsideASubTable()
    {
        const QString instance = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_A-1";
        auto w = windowOn(QStringList(shop) << QString("CREATE TABLE \"%1\" (\"RINTEGERFORMAT_Id\" integer primary key)").arg(instance));
        TableDefinitionDriver page(w.get());
        callSlot(w.get(), "changeTable", instance);

        page.newTable();
        QCOMPARE(w->tableElements.first()->ui->cbType->count(), 12);
        QCOMPARE(page.addRow()->ui->cbType->count(), 11);

        page.addFields();
        QCOMPARE(w->tableElements.size(), 1);
        QCOMPARE(w->tableElements.first()->ui->cbType->count(), 11);
        QCOMPARE(page.addRow()->ui->cbType->count(), 11);
    }

    // New Table offers an empty entry and Ordini in cbExistList2, and every visible table, hidden
    // ones with #, in cbExistList. With Ordini current, Add Fields offers only the empty entry in
    // cbExistList2.
    void linkTargetsPointAtTheCurrentTable()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        page.newTable();
        QCOMPARE(itemsOf(w->tableElements.first()->ui->cbExistList2), QStringList({"", "Ordini"}));
        QCOMPARE(itemsOf(page.addRow()->ui->cbExistList2), QStringList({"", "Ordini"}));
        QCOMPARE(itemsOf(w->tableElements.first()->ui->cbExistList), QStringList({"Clienti", "Ordini", "#Archivio"}));

        WindowDriver(w.get()).makeCurrent("Ordini");
        page.addFields();
        QCOMPARE(itemsOf(w->tableElements.first()->ui->cbExistList2), QStringList({""}));

        // A relation row of the page is answered with the chosen table's columns.
        newTableElement *row = w->tableElements.first();
        // Relating a row to #Archivio builds the column name X, then the stored table name, then
        // _XDTX_, then its RSTRINGFORMAT_Titolo column, with type Integer.
        TableDefinitionDriver::relate(row, "#Archivio");
        QCOMPARE(row->getElement(), qMakePair(QString("XHIDDENTABLE_Archivio_XDTX_RSTRINGFORMAT_Titolo"), QString("Integer")));
        page.accept();
        // The relation column is appended after the existing columns of the current table.
        QCOMPARE(columnsOf(dbPath, "Ordini").last(), QString("XHIDDENTABLE_Archivio_XDTX_RSTRINGFORMAT_Titolo"));
        QCOMPARE(declaredTypesOf(dbPath, "Ordini").last().toLower(), QString("integer"));
    }

    void iconIsCopiedIntoTheDataFolder()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        writeImage(work->filePath("DB_DATA/logo.png"), Qt::blue);
        // The original bytes are kept, so the check can show that a same-named choice did not
        // overwrite the file.
        const QByteArray kept = [&] {
            QFile file(work->filePath("DB_DATA/logo.png"));
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        // Red images differ from the blue one, so a copy over the existing logo.png would change
        // its bytes.
        const QString clash = writeImage(work->filePath("scelte/logo.png"), Qt::red);
        const QString fresh = writeImage(work->filePath("scelte/nuova.png"), Qt::red);

        page.newTable();
        FakeFileChooser chooser;
        // Three answers in order: a file whose name already exists in DB_DATA, a new file, then an
        // empty string for a cancelled dialog.
        chooser.willReturn(clash).willReturn(fresh).willReturn("");

        page.chooseIcon();
        QCOMPARE(w->ui->leIconData->text(), QString("DB_DATA/logo.png"));
        QFile old(work->filePath("DB_DATA/logo.png"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), kept); // the file already there stays and is used

        page.chooseIcon();
        // A new name is copied into DB_DATA, and the field holds the path relative to the work
        // folder.
        QCOMPARE(w->ui->leIconData->text(), QString("DB_DATA/nuova.png"));
        QVERIFY(QFile::exists(work->filePath("DB_DATA/nuova.png")));

        page.chooseIcon(); // cancelled
        // An empty answer leaves the previous path in place.
        QCOMPARE(w->ui->leIconData->text(), QString("DB_DATA/nuova.png"));

        // Every call is recorded. The first call was an open dialog with the caption, start folder
        // and image filter shown.
        QCOMPARE(chooser.calls().size(), 3);
        QVERIFY(!chooser.calls().first().save);
        QCOMPARE(chooser.calls().first().caption, QString("Open File"));
        QCOMPARE(chooser.calls().first().dir, QString("/home"));
        QCOMPARE(chooser.calls().first().filter, QString("Images (*.png *.jpg *.jpeg *.bmp *.tif)"));
    }

    // Cancel drops the page rows and returns to the record page with the earlier record, without
    // writing anything. The typed table name stays in its field.
    void cancelLeavesThePage()
    {
        auto w = windowOn(shop);
        TableDefinitionDriver page(w.get());
        w->ui->userListWidget->setCurrentRow(1);
        const QStringList before = tablesOf(dbPath);
        page.newTable();
        page.setName("Fornitori");
        TableDefinitionDriver::define(page.firstRow(), "STRING", "Nome");
        page.addRow();
        page.cancel();
        QVERIFY(w->tableElements.isEmpty());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        QCOMPARE(w->currentRecordId, 1);
        QCOMPARE(w->ui->lbViewInfo->text(), QString("Rossi"));
        QCOMPARE(tablesOf(dbPath), before);
        QCOMPARE(w->ui->leTableName->text(), QString("Fornitori"));
    }
};

// Builds the program's entry point for this test class. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
BREVANT_TEST_MAIN(TestTableDefinition)
#include "tst_tabledefinition.moc"
