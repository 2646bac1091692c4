/*
 * Tests the record writer's add, update and edit-save paths against a temporary store built from a
 * Schema. Each test builds its tables with storeOn and calls recordWriter(). Any message box is
 * answered through a ModalDriver whose press is queued before the call that shows the box. The
 * test then reads columns straight from the database file at dbPath to see what reached disk. The
 * checks cover the duplicate-title test, how the id is chosen, documents-folder paths,
 * all-or-nothing writes and the exact refusal messages.
 */
#include "support/filesizelimit.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

// Registers FieldValueList so it can serve as a QTest data column in
// saveEditKeepsAllOrNothing_data.
Q_DECLARE_METATYPE(FieldValueList)

namespace {

// A Clienti table whose title column is Nome, with an integer Eta field and a user path column.
// Several tests extend it with rows or further tables.
Schema clients()
{
    return Schema().table("Clienti").title("Nome").field(FieldType::Integer, "Eta").userPath();
}

// Builds the pairs for one Clienti record. An empty id lets the writer pick one. The UserPath
// value "ignored" is not what ends up stored: recordGetsItsDocumentsFolderAndValues finds a path
// derived from the title instead.
FieldValueList client(const QString &name, const QString &age = QStringLiteral("40"), const QString &id = QString())
{
    return {{"RINTEGERFORMAT_Id", id}, {"RSTRINGFORMAT_Nome", name}, {"NINTEGERFORMAT_Eta", age},
            {"NLONGSTRINGFORMAT_UserPath", "ignored"}};
}

} // namespace

class TestRecordWrites : public StoreTestCase
{
    Q_OBJECT

private slots:
    // Each row adds a second title after a stored one, and refused says whether the second must
    // count as a duplicate. Letter case, outer blanks and doubled inner blanks make no difference,
    // but a longer word does.
    void titleTestIgnoresCaseAndBlanks_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("refused");
        QTest::newRow("case and outer blanks") << "Rossi" << "  rossi  " << true;
        QTest::newRow("inner blanks") << "Rossi Mario" << "Rossi  Mario" << true;
        QTest::newRow("apostrophe") << "D'Amico" << "d'amico" << true;
        QTest::newRow("different") << "Rossi" << "Rossini" << false;
    }

    void titleTestIgnoresCaseAndBlanks()
    {
        QFETCH(QString, stored);
        QFETCH(QString, added);
        QFETCH(bool, refused);
        storeOn(clients());
        // The first record in an empty table gets id 1.
        QCOMPARE(recordWriter().addRecord("Clienti", client(stored), false), 1);
        ModalDriver driver;
        if (refused)
            driver.press(QMessageBox::Ok);
        // A refused add returns -1, and an accepted one gets the next id, 2.
        const int id = recordWriter().addRecord("Clienti", client(added), false);
        QCOMPARE(id, refused ? -1 : 2);
        QCOMPARE(readColumn(dbPath, "Clienti", "RINTEGERFORMAT_Id").size(), refused ? 1 : 2);
        if (refused) {
            // The message quotes the title exactly as typed, blanks and case included, not in the
            // form used for comparing.
            QCOMPARE(driver.texts(),
                     QStringList({QString("ERRORE: L'identificativo '%1' esiste già nella tabella Clienti.\n").arg(added)}));
            // The box shows plain text, so a title containing markup is displayed literally.
            QCOMPARE(driver.boxes().first().textFormat, Qt::PlainText);
        }
    }

    // With recordWriter(false) a duplicate is still refused with -1, but no box appears, so no
    // press is queued.
    void duplicatesAreSilentWhileNotReported()
    {
        storeOn(clients());
        recordWriter().addRecord("Clienti", client("Rossi"), false);
        ModalDriver driver;
        QCOMPARE(recordWriter(false).addRecord("Clienti", client("ROSSI"), false), -1);
        QVERIFY(driver.boxes().isEmpty());
    }

    void titleWithPlaceholdersAppearsAsTyped()
    {
        // The table is given a hidden name through NameCodec, and the message is expected to show
        // it as #Note.
        storeOn(Schema().table(NameCodec().hiddenTableName("Note")).title("Titolo"));
        recordWriter().addRecord("HIDDENTABLE_Note", {{"RINTEGERFORMAT_Id", ""}, {"RSTRINGFORMAT_Titolo", "%1 <b>x</b> %2"}},
                                 false);
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        recordWriter().addRecord("HIDDENTABLE_Note", {{"RINTEGERFORMAT_Id", ""}, {"RSTRINGFORMAT_Titolo", "%1 <b>x</b> %2"}},
                                 false);
        // The expected text keeps the %1 and %2 placeholders and the tag just as typed.
        QCOMPARE(driver.texts(),
                 QStringList({"ERRORE: L'identificativo '%1 <b>x</b> %2' esiste già nella tabella #Note.\n"}));
    }

    // The table holds ids 3 and 10, so the fallback id is 10 + 1 = 11. A given id is used only
    // with the flag on and when it is a positive integer not in use. Ids 5 and 2 are free; 3 is
    // taken, and 0, -4 and abc are not accepted.
    void givenIdIsUsedOnlyWhenFree_data()
    {
        QTest::addColumn<bool>("useGivenId");
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("expected");
        QTest::newRow("free id") << true << "5" << 5;
        QTest::newRow("free id below the largest") << true << "2" << 2;
        QTest::newRow("used id") << true << "3" << 11;
        QTest::newRow("zero") << true << "0" << 11;
        QTest::newRow("negative") << true << "-4" << 11;
        QTest::newRow("not a number") << true << "abc" << 11;
        QTest::newRow("flag off") << false << "5" << 11;
    }

    void givenIdIsUsedOnlyWhenFree()
    {
        QFETCH(bool, useGivenId);
        QFETCH(QString, given);
        QFETCH(int, expected);
        // Rows with explicit ids 3 and 10 leave gaps below the largest id.
        storeOn(clients().row(3, {"A", "1", ""}).row(10, {"B", "1", ""}));
        QCOMPARE(recordWriter().addRecord("Clienti", client("Nuovo", "7", given), useGivenId), expected);
    }

    // Without an id pair, the new record takes the largest id plus one, 4 + 1 = 5, and the other
    // values are still stored by column name.
    void listWithoutIdPairIsAddedWithTheNextId()
    {
        storeOn(clients().row(4, {"A", "1", ""}));
        const int id =
            recordWriter().addRecord("Clienti", {{"RSTRINGFORMAT_Nome", "Verdi"}, {"NINTEGERFORMAT_Eta", "33"}}, false);
        QCOMPARE(id, 5);
        QCOMPARE(readColumn(dbPath, "Clienti", "RSTRINGFORMAT_Nome").last().toString(), QString("Verdi"));
        QCOMPARE(readColumn(dbPath, "Clienti", "NINTEGERFORMAT_Eta").last().toString(), QString("33"));
    }

    void recordGetsItsDocumentsFolderAndValues()
    {
        storeOn(clients());
        // The title "Rossi S.p.A." yields TABLES_DOC/Clienti_Rossi_SpA: table and title are joined
        // by an underscore, the blank becomes an underscore and the dots are dropped. The
        // non-numeric age 12abc is still accepted.
        QCOMPARE(recordWriter().addRecord("Clienti", client("Rossi S.p.A.", "12abc"), false), 1);
        QCOMPARE(readColumn(dbPath, "Clienti", "NLONGSTRINGFORMAT_UserPath").first().toString(),
                 QString("TABLES_DOC/Clienti_Rossi_SpA"));
        // A text that is no number is kept as given.
        QCOMPARE(readColumn(dbPath, "Clienti", "NINTEGERFORMAT_Eta").first().toString(), QString("12abc"));
    }

    // Ordini takes its title from a relation to Clienti.Nome. The order stores the linked id "1",
    // and its folder uses the linked client's title, Rossi Mario. Adding the same order again
    // counts as a duplicate because the linked ids match, and exactly one box is shown.
    void relationTitleComparesLinkedIds()
    {
        storeOn(clients().table("Ordini").relation("Clienti", "Nome").text("Nota").userPath());
        recordWriter().addRecord("Clienti", client("Rossi Mario"), false);
        const FieldValueList order = {{"RINTEGERFORMAT_Id", ""}, {"XClienti_XDTX_RSTRINGFORMAT_Nome", "1"},
                                      {"NSTRINGFORMAT_Nota", "prima"}, {"NLONGSTRINGFORMAT_UserPath", ""}};
        QCOMPARE(recordWriter().addRecord("Ordini", order, false), 1);
        QCOMPARE(readColumn(dbPath, "Ordini", "NLONGSTRINGFORMAT_UserPath").first().toString(),
                 QString("TABLES_DOC/Ordini_Rossi_Mario"));
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        QCOMPARE(recordWriter().addRecord("Ordini", order, false), -1);
        QCOMPARE(driver.boxes().size(), 1);
    }

    void metaTableRowsGetNoDocumentsFolder()
    {
        // A store with no user tables still has the settings table. Here the non-numeric id "x"
        // yields id 1, and iconPath is stored unchanged.
        storeOn({});
        const int id = recordWriter().addRecord("settings",
                                                {{"RINTEGERFORMAT_Id", "x"}, {"RSTRINGFORMAT_tableName", "Clienti"},
                                                 {"RSTRINGFORMAT_iconPath", "DB_DATA/c.png"}},
                                                false);
        QCOMPARE(id, 1);
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_iconPath").first().toString(), QString("DB_DATA/c.png"));
    }

    // A table with only an id column has no title to compare, so two empty records get ids 1 and 2
    // without a duplicate refusal.
    void tableWithOnlyAnIdAddsWithoutTitleTest()
    {
        storeOn(Schema().table("Vuota"));
        QCOMPARE(recordWriter().addRecord("Vuota", {{"RINTEGERFORMAT_Id", ""}}, false), 1);
        QCOMPARE(recordWriter().addRecord("Vuota", {{"RINTEGERFORMAT_Id", ""}}, false), 2);
    }

    // Each row maps a name to its folder under TABLES_DOC. In "all fifteen", all fifteen
    // characters between a and b are dropped, leaving T_ab. The sub-table name loses its
    // HIDDENTABLE_ prefix and its markers, while a plain hidden table name keeps its prefix.
    void userPathExamples_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("punctuation") << "Clienti_Rossi_S.p.A." << "TABLES_DOC/Clienti_Rossi_SpA";
        QTest::newRow("all fifteen") << "T_a'?!.,;:<>/\\\"*[]b" << "TABLES_DOC/T_ab";
        QTest::newRow("sub-table") << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi_Vite_1"
                                   << "TABLES_DOC/Ordini_Righe_Rossi_Vite_1";
        QTest::newRow("hidden table") << "HIDDENTABLE_Note_A" << "TABLES_DOC/HIDDENTABLE_Note_A";
    }

    void userPathExamples()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(RecordWriter::userPath("TABLES_DOC", name), path);
    }

    void updateRecordFieldsWritesTheIdOnlyInAdvancedMode()
    {
        // The row is added without an explicit id, so it gets id 1.
        storeOn(clients().row({"Rossi", "40", ""}));
        const FieldValueList edited = {{"RINTEGERFORMAT_Id", "9"}, {"RSTRINGFORMAT_Nome", "Bianchi"},
                                       {"NLONGSTRINGFORMAT_UserPath", "TABLES_DOC/altro"}};
        ModalDriver driver;
        // Outside advanced mode the id pair is skipped, so the id stays 1. The other fields,
        // UserPath included, are written without any box.
        QVERIFY(recordWriter().updateRecordFields("Clienti", 1, edited, false));
        QCOMPARE(readColumn(dbPath, "Clienti", "RINTEGERFORMAT_Id").first().toInt(), 1);
        QCOMPARE(readColumn(dbPath, "Clienti", "RSTRINGFORMAT_Nome").first().toString(), QString("Bianchi"));
        QCOMPARE(readColumn(dbPath, "Clienti", "NLONGSTRINGFORMAT_UserPath").first().toString(), QString("TABLES_DOC/altro"));
        QVERIFY(driver.boxes().isEmpty());

        // In advanced mode an id change asks for confirmation first; answering Yes moves the
        // record from id 1 to 9.
        driver.press(QMessageBox::Yes);
        QVERIFY(recordWriter().updateRecordFields("Clienti", 1, edited, true)); // advanced mode
        QCOMPARE(driver.texts(), QStringList({"Vuoi veramente aggiornare l'Id 1 con il nuovo Id 9? "
                                              "Questa operazione può essere molto dannosa!"}));
        QCOMPARE(readColumn(dbPath, "Clienti", "RINTEGERFORMAT_Id").first().toInt(), 9);
    }

    void updateRecordFieldsReportsRefusals()
    {
        storeOn(clients().row({"Rossi", "40", ""}));
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // Only id 1 exists, so updating id 2 is refused with a box and false.
        QVERIFY(!recordWriter().updateRecordFields("Clienti", 2, {{"RINTEGERFORMAT_Id", "2"}, {"RSTRINGFORMAT_Nome", "X"}},
                                                   false));
        QCOMPARE(driver.texts(), QStringList({"L'Id 2 non è valido!"}));

        driver.press(QMessageBox::Ok);
        QVERIFY(!recordWriter().updateRecordFields(
            "Clienti", 1, {{"RINTEGERFORMAT_Id", "1"}, {"NSTRINGFORMAT_Manca", "x"}, {"RSTRINGFORMAT_Nome", "Verdi"}},
            false));
        QCOMPARE(driver.texts().last(), QString("ERRORE: Il campo 'NSTRINGFORMAT_Manca' non esiste!\n"));
        // Nome comes after the missing column in the list and is still written. So
        // updateRecordFields goes on past a missing column and keeps what it wrote, while still
        // returning false.
        QCOMPARE(readColumn(dbPath, "Clienti", "RSTRINGFORMAT_Nome").first().toString(), QString("Verdi"));
    }

    // An edit is saved whole: a refusal after the first column takes back what came before it,
    // where updateRecordFields keeps it.
    void saveEditKeepsAllOrNothing_data()
    {
        QTest::addColumn<FieldValueList>("list");
        QTest::addColumn<QString>("message"); // empty: saved
        // An empty message marks the row whose edit must be saved without any box.
        QTest::newRow("saved") << FieldValueList{{"RINTEGERFORMAT_Id", "1"}, {"RSTRINGFORMAT_Nome", "Verdi"},
                                                 {"NINTEGERFORMAT_Eta", "41"}}
                               << "";
        QTest::newRow("a column that is not there")
            << FieldValueList{{"RINTEGERFORMAT_Id", "1"}, {"RSTRINGFORMAT_Nome", "Verdi"}, {"NSTRINGFORMAT_Manca", "x"}}
            << "ERRORE: Il campo 'NSTRINGFORMAT_Manca' non esiste!\n";
    }

    void saveEditKeepsAllOrNothing()
    {
        QFETCH(FieldValueList, list);
        QFETCH(QString, message);
        storeOn(clients().row({"Rossi", "40", ""}));
        ModalDriver driver;
        if (!message.isEmpty())
            driver.press(QMessageBox::Ok);
        // Unlike updateRecordFields, saveEdit reports through an EditSave, whose saved flag
        // follows the outcome. Its renamed field stays empty in both rows.
        const RecordWriter::EditSave save = recordWriter().saveEdit("Clienti", 1, list, false);
        QCOMPARE(save.saved, message.isEmpty());
        QVERIFY(save.renamed.isEmpty());
        QCOMPARE(driver.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // After a refusal, Nome is back to Rossi, even though Verdi was listed before the missing
        // column.
        QCOMPARE(readColumn(dbPath, "Clienti", "RSTRINGFORMAT_Nome"),
                 QVariantList({message.isEmpty() ? "Verdi" : "Rossi"}));
    }

    // While a message is on screen the database on disk already holds what came before it.
    void writesReachTheDiskBeforeAMessage()
    {
        storeOn(clients().row({"Rossi", "40", ""}));
        ModalDriver driver;
        QVariantList seenWhileShown;
        // The handler reads the file while the box is still open, then closes the box with Ok so
        // the call can return.
        driver.handle([&](QWidget *box) {
            seenWhileShown = readColumn(dbPath, "Clienti", "RSTRINGFORMAT_Nome");
            static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        QVERIFY(!recordWriter().updateRecordFields("Clienti", 1,
                                                   {{"RINTEGERFORMAT_Id", "1"}, {"RSTRINGFORMAT_Nome", "Verdi"},
                                                    {"NSTRINGFORMAT_Manca", "x"}, {"NINTEGERFORMAT_Eta", "41"}},
                                                   false));
        // Verdi, written before the missing column, is already on disk while the message is shown.
        QCOMPARE(seenWhileShown, QVariantList({"Verdi"}));
        // Eta comes after the missing column and is written as well.
        QCOMPARE(readColumn(dbPath, "Clienti", "NINTEGERFORMAT_Eta").first().toString(), QString("41"));
    }

    // A record is added whole or not at all, with one message: a refused write or a commit
    // that does not reach the disk leaves no row, and its title may be added again.
    void addIsWholeOrAbsent_data()
    {
        QTest::addColumn<QString>("refusal"); // how the add fails
        QTest::addColumn<QString>("message"); // its beginning
        QTest::newRow("a column that is not there")
            << "column" << "ERRORE: Il campo 'NSTRINGFORMAT_Manca' non esiste!\n";
        QTest::newRow("a refused update") << "trigger" << "ERRORE: Impossibile aggiornare il Record!\nrifiutato";
        QTest::newRow("a commit that fails")
            << "commit" << "ERRORE: Impossibile aggiungere un elemento alla tabella Clienti!\n";
    }

    void addIsWholeOrAbsent()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        Schema schema = clients();
        // Adds a text column Nota to the clients schema and yields the statements to run.
        QStringList statements = schema.text("Nota");
        // The trigger aborts only an UPDATE that sets Eta to '13'. This row's expected message
        // names an update, so this is how the add fails here.
        if (refusal == "trigger")
            statements << "CREATE TRIGGER refuse BEFORE UPDATE OF \"NINTEGERFORMAT_Eta\" ON \"Clienti\" "
                          "WHEN NEW.\"NINTEGERFORMAT_Eta\" = '13' BEGIN SELECT RAISE(ABORT, 'rifiutato'); END";
        storeOn(statements);
        // Checked before any add, so that the final re-add shows no title was left behind by the
        // failed attempt.
        QVERIFY(!database->identifierExists("Clienti", "Rossi")); // the titles are kept from here on
        FieldValueList record = client("Rossi", "13");
        // Too long for the pages the file has: the commit must grow it.
        record.insert(2, {"NSTRINGFORMAT_Nota", QString(20000, QLatin1Char('n'))});
        if (refusal == "column")
            record.insert(3, {"NSTRINGFORMAT_Manca", "x"});

        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        {
            std::unique_ptr<FileSizeLimit> limit;
            // Caps the file at its current size, so the commit that needs to grow it fails. The
            // scope ends right after the call, so later reads and the re-add run without the cap.
            if (refusal == "commit")
                limit = std::make_unique<FileSizeLimit>(QFileInfo(dbPath).size());
            QCOMPARE(recordWriter().addRecord("Clienti", record, false), -1);
        }
        // Whatever the failure, exactly one box is shown.
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith(message), qPrintable(driver.texts().first()));
        // No row is left in any of the three cases.
        QCOMPARE(readColumn(dbPath, "Clienti", "RINTEGERFORMAT_Id").size(), 0);

        // The same title is accepted afterwards with id 1 and no new box, so the failed add left
        // neither a duplicate title nor a used id.
        QCOMPARE(recordWriter().addRecord("Clienti", client("Rossi"), false), 1);
        QCOMPARE(driver.boxes().size(), 1);
    }

    // A value SQLite could not store as it stands is refused whole, before anything is
    // written: no record half made, no column changed.
    void valuesWithInvalidUtf16AreRefused_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        const QString lone = QString(QChar(0xDC01));
        QTest::newRow("add: in the title") << false << "RSTRINGFORMAT_Nome"
                                          << "ERRORE: Impossibile aggiungere un elemento alla tabella Clienti!\n"
                                             "Il valore del campo RSTRINGFORMAT_Nome contiene caratteri non validi.";
        QTest::newRow("add: in another field") << false << "NINTEGERFORMAT_Eta"
                                              << "ERRORE: Impossibile aggiungere un elemento alla tabella Clienti!\n"
                                                 "Il valore del campo NINTEGERFORMAT_Eta contiene caratteri non validi.";
        QTest::newRow("update: in the title") << true << "RSTRINGFORMAT_Nome"
                                             << "ERRORE: Impossibile aggiornare il Record!\n"
                                                "Il valore del campo RSTRINGFORMAT_Nome contiene caratteri non validi.";
    }

    void valuesWithInvalidUtf16AreRefused()
    {
        QFETCH(bool, update);
        QFETCH(QString, column);
        QFETCH(QString, message);
        storeOn(clients());
        QCOMPARE(recordWriter().addRecord("Clienti", client("Rossi"), false), 1);
        // The id "1" matters only to the update rows, which target the record just added.
        FieldValueList list = client("Bianchi", "41", "1");
        for (FieldValue &pair : list) {
            if (pair.first == column)
                pair.second += QChar(0xDC01);
        }
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        if (update)
            QVERIFY(!recordWriter().updateRecordFields("Clienti", 1, list, false));
        else
            QCOMPARE(recordWriter().addRecord("Clienti", list, false), -1);
        // The message names the table or the update and the offending column.
        QCOMPARE(driver.texts(), QStringList({message}));
        // The first record keeps its original values in both cases, so nothing was written before
        // the refusal.
        QCOMPARE(readColumn(dbPath, "Clienti", "RSTRINGFORMAT_Nome"), QVariantList({"Rossi"}));
        QCOMPARE(readColumn(dbPath, "Clienti", "NINTEGERFORMAT_Eta"), QVariantList({"40"}));
    }
};

BREVANT_STORE_TEST_MAIN(TestRecordWrites)
#include "tst_recordwrites.moc"
