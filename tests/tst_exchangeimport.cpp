/*
 * Tests the exchange import, which reads a file naming a table on its first line and, on each
 * later line, column and value pairs split by "###", then writes the new records into the
 * database. Each test builds a schema with storeOn, runs ExchangeImport with the hooks of a Seen,
 * and compares the table's columns and what the hooks recorded. Seen records warnings, documents
 * folders, records handed to the window, and progress. The data-driven cases cover encodings, line
 * endings, taken Ids, titles the table already holds, and the lines that stop an import. A
 * ModalDriver in each run checks that the data store shows no message box.
 */
#include "exchange/exchangeimport.h"

#include "datastore/dbaccess.h"
#include "support/filebytes.h"
#include "support/foreignlocalecodec.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"


namespace {

using Rows = QList<QVariantList>; // Id, Nome, Citta and UserPath of each record already there

// When a line does not fit, the import reports this text through the warn hook. Each stopped case
// expects it as the only warning.
const QString incompatible = QStringLiteral("ERRORE: Tabella Incompatibile!");

QString sample(const QString &name)
{
    // QFINDTESTDATA looks the sample up relative to the test's sources, so runs from any working
    // directory find the same files.
    return QFINDTESTDATA(QStringLiteral("data/exchange/") + name);
}

// The table of the sample files.
Schema clienti(const Rows &rows = {})
{
    Schema schema;
    // The stored columns come out as RINTEGERFORMAT_Id, RSTRINGFORMAT_Nome, NSTRINGFORMAT_Citta
    // and NLONGSTRINGFORMAT_UserPath, the names the tests read back.
    schema.table("Clienti").title("Nome").text("Citta").userPath();
    // The first value of a row is its Id and the rest fill the columns in order. For example, {3,
    // "Verdi", "Roma", "x"} stores Id 3 with Nome Verdi, Citta Roma and UserPath x.
    for (const QVariantList &row : rows)
        schema.row(row.first().toInt(), row.mid(1));
    return schema;
}

// Clienti of Verdi (Id 5), and Ordini, whose title is a relation to Clienti.
Schema verdiAndOrders()
{
    // The Schema returned by clienti is extended in place, so both tables go into one store. The
    // relation is stored as XClienti_XDTX_RSTRINGFORMAT_Nome, holding a Clienti Id.
    return clienti({{5, "Verdi", "Roma", "x"}}).table("Ordini").relation("Clienti", "Nome").text("Nota").userPath();
}

// What an import asked of the window, through its hooks.
struct Seen
{
    QStringList warnings;
    QStringList folders; // "Id:name" of each documents folder asked for
    QList<FieldValueList> added;
    QList<QPair<int, int>> progress;

    // Each hook captures this, so the Seen must outlive the ExchangeImport that holds the hooks.
    // Every test declares it first.
    ExchangeImport::Hooks hooks()
    {
        ExchangeImport::Hooks made;
        made.progress = [this](int done, int total) { progress << qMakePair(done, total); };
        // The returned "Id:name" becomes the record's stored UserPath, which is why the expected
        // paths read like "3:Clienti_Rossi".
        made.userPath = [this](int id, const QString &name) {
            folders << QStringLiteral("%1:%2").arg(id).arg(name);
            return folders.last();
        };
        made.addRecord = [this](const QString &table, const FieldValueList &pairs) {
            // The table name is put in front as a pair, so one comparison checks both the table
            // and the line's pairs.
            added << (FieldValueList{{"table", table}} + pairs);
        };
        made.warn = [this](const QString &text) { warnings << text; };
        return made;
    }
};

} // namespace

// The exchange import read straight into a database, its hooks standing in for the window
// (see tst_exchangefiles for the window's side: its messages, progress dialog and list).
class TestExchangeImport : public StoreTestCase
{
    Q_OBJECT

private:
    const ForeignLocaleCodec codec;

    // Loads and runs the import of `path`, whose table must exist, as the window does.
    ExchangeImport::Result import(const QString &path, Seen *seen)
    {
        ExchangeImport run(*database, seen->hooks());
        // A file that fails to load, or that names a table the database lacks, is never run. Its
        // marker warning then fails any comparison of warnings.
        if (!run.load(path) || !database->tableExists(run.tableName())) {
            seen->warnings << QStringLiteral("<%1 names no table>").arg(path);
            return ExchangeImport::Result::Stopped;
        }
        return run.run();
    }

    QStringList column(const QString &table, const QString &name) const
    {
        QStringList values;
        // The values are read back from the database file at dbPath and compared as strings, in
        // the order readColumn returns them.
        for (const QVariant &value : readColumn(dbPath, table, name))
            values << value.toString();
        return values;
    }

private slots:
    void sampleFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Rows>("before");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QStringList>("paths"); // a new record's as the window's hook made it

        // These are the folders made for clienti.fwk's two records, Rossi with Id 3 and Bianchi
        // with Id 7, when neither Id is taken.
        const QStringList two = {"3:Clienti_Rossi", "7:Clienti_Bianchi"};
        QTest::newRow("two records into an empty table")
            << "clienti.fwk" << Rows() << false << QStringList({"3", "7"}) << QStringList({"Rossi", "Bianchi"})
            << QStringList({"Milano", "Torino"}) << two;
        // Ids 3 and 7 are taken and the largest is 7, so Rossi gets 8 and then Bianchi gets 9,
        // each one past the largest at that moment.
        QTest::newRow("taken Ids give the largest plus one")
            << "clienti.fwk" << Rows({{3, "Verdi", "Roma", "x"}, {7, "Gialli", "Bari", "y"}}) << false
            << QStringList({"3", "7", "8", "9"}) << QStringList({"Verdi", "Gialli", "Rossi", "Bianchi"})
            << QStringList({"Roma", "Bari", "Milano", "Torino"})
            << QStringList({"x", "y", "8:Clienti_Rossi", "9:Clienti_Bianchi"});
        // Rossi is already held under Id 1, so the file's Rossi is skipped. Bianchi keeps Id 7
        // because it is free.
        QTest::newRow("a title the table holds is skipped")
            << "clienti.fwk" << Rows({{1, "Rossi", "Roma", "x"}}) << false << QStringList({"1", "7"})
            << QStringList({"Rossi", "Bianchi"}) << QStringList({"Roma", "Torino"})
            << QStringList({"x", "7:Clienti_Bianchi"});
        // Both titles of the file are held, so the table stays as seeded and no folder is asked
        // for.
        QTest::newRow("every title held: nothing added")
            << "clienti.fwk" << Rows({{1, "Bianchi", "", ""}, {2, "Rossi", "", ""}}) << false
            << QStringList({"1", "2"}) << QStringList({"Bianchi", "Rossi"}) << QStringList({"", ""})
            << QStringList({"", ""});
        // A byte-order mark and CRLF line ends must give exactly the result of the plain
        // clienti.fwk.
        QTest::newRow("UTF-8 with mark and CRLF")
            << "clienti-bom-crlf.fwk" << Rows() << false << QStringList({"3", "7"})
            << QStringList({"Rossi", "Bianchi"}) << QStringList({"Milano", "Torino"}) << two;
        QTest::newRow("lone CRs") << "clienti-lone-cr.fwk" << Rows() << false << QStringList({"3"})
                                  << QStringList({"Rossi"}) << QStringList({"Milano"})
                                  << QStringList({"3:Clienti_Rossi"});
        // Decoded from Windows-1252, the city must match the one read from the UTF-8 sample below.
        QTest::newRow("Windows-1252") << "clienti-windows-1252.fwk" << Rows() << false << QStringList({"5"})
                                      << QStringList({"Verdi"}) << QStringList({QString::fromUtf8("Città")})
                                      << QStringList({"5:Clienti_Verdi"});
        QTest::newRow("UTF-8") << "clienti-utf8.fwk" << Rows() << false << QStringList({"5"})
                               << QStringList({"Verdi"}) << QStringList({QString::fromUtf8("Città")})
                               << QStringList({"5:Clienti_Verdi"});
        QTest::newRow("a last value without its separator")
            << "clienti-no-final-separator.fwk" << Rows() << false << QStringList({"3"}) << QStringList({"Rossi"})
            << QStringList({"Milano"}) << QStringList({"3:Clienti_Rossi"});
        // Expects Done, no warning and no row: the file has no line that yields a record, yet
        // nothing stops it.
        QTest::newRow("no record line") << "one-record-missing-id.fwk" << Rows() << false << QStringList()
                                        << QStringList() << QStringList() << QStringList();

        // The first line that does not fit stops the import; the records before it stay.
        const QList<QPair<const char *, const char *>> stops = {
            {"a value holding ###", "bad-value-with-separator.fwk"},
            {"a value holding a line break", "bad-line-break-in-value.fwk"},
            {"a trailing empty line", "bad-trailing-empty-line.fwk"},
            {"columns in another order", "bad-reordered-columns.fwk"},
            {"a line ####", "bad-four-hashes.fwk"},
            {"a line ###x###", "bad-empty-name-pair.fwk"},
            {"a last value C# written C####", "bad-value-ending-in-hash.fwk"},
            {"Id 0", "bad-id-zero.fwk"},
            {"an Id past the largest whole number", "bad-id-past-largest-int.fwk"},
            {"an Id that is no number", "bad-id-not-a-number.fwk"},
        };
        // In every stop case, the first record (Rossi, Id 3) is written before the bad line ends
        // the import with Stopped.
        for (const auto &stop : stops) {
            QTest::newRow(stop.first) << stop.second << Rows() << true << QStringList({"3"}) << QStringList({"Rossi"})
                                      << QStringList({"Milano"}) << QStringList({"3:Clienti_Rossi"});
        }
    }

    void sampleFiles()
    {
        QFETCH(QString, file);
        QFETCH(Rows, before);
        QFETCH(bool, stopped);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, names);
        QFETCH(QStringList, cities);
        QFETCH(QStringList, paths);
        // The seeded rows are stored before the run, so the expected columns list them first.
        storeOn(clienti(before));
        ModalDriver driver; // the data store shows no box: an unexpected one fails the test

        Seen seen;
        const ExchangeImport::Result result = import(sample(file), &seen);
        // Unstopped cases expect no warning at all, which also catches the marker of a file that
        // failed to load.
        QCOMPARE(seen.warnings, stopped ? QStringList({incompatible}) : QStringList());
        QCOMPARE(result, stopped ? ExchangeImport::Result::Stopped : ExchangeImport::Result::Done);
        QCOMPARE(column("Clienti", "RINTEGERFORMAT_Id"), ids);
        QCOMPARE(column("Clienti", "RSTRINGFORMAT_Nome"), names);
        QCOMPARE(column("Clienti", "NSTRINGFORMAT_Citta"), cities);
        QCOMPARE(column("Clienti", "NLONGSTRINGFORMAT_UserPath"), paths);
        // Clienti has its Id in column 0, so its records never go through the window's addRecord
        // route.
        QVERIFY(seen.added.isEmpty());
        QVERIFY(driver.boxes().isEmpty());
    }

    void loadNamesTheTable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("table");
        QTest::newRow("line 1") << sample("clienti.fwk") << true << "Clienti";
        QTest::newRow("line 1 without its byte-order mark and CR") << sample("clienti-bom-crlf.fwk") << true
                                                                    << "Clienti";
        QTest::newRow("a table the database lacks") << sample("no-table.fwk") << true << "Fornitori";
        QTest::newRow("an empty file names none") << sample("empty.fwk") << true << "";
        QTest::newRow("a missing file") << QString("mancante.fwk") << false << "";
    }

    void loadNamesTheTable()
    {
        QFETCH(QString, file);
        QFETCH(bool, loaded);
        QFETCH(QString, table);
        storeOn(clienti());
        Seen seen;
        ExchangeImport run(*database, seen.hooks());
        // Only load is called here, so nothing is imported whatever the file holds.
        QCOMPARE(run.load(file), loaded);
        QCOMPARE(run.tableName(), table);
    }

    // A new record's documents folder is named by its table and title, the title of a
    // relation column by the linked record's.
    void documentsFolderOfANewRecord_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("folder");
        // The relation value %2 is a Clienti Id. "######" is the separator, an empty UserPath
        // value and the closing separator.
        const QString order = "RINTEGERFORMAT_Id###%1###XClienti_XDTX_RSTRINGFORMAT_Nome###%2###NSTRINGFORMAT_Nota###"
                              "urgente###NLONGSTRINGFORMAT_UserPath######";
        const QString client = "RINTEGERFORMAT_Id###%1###RSTRINGFORMAT_Nome###%2###NSTRINGFORMAT_Citta###Roma###"
                               "NLONGSTRINGFORMAT_UserPath###x###";
        QTest::newRow("the title as it is") << "Clienti" << client.arg(6).arg("Neri") << "6:Clienti_Neri";
        // Each blank in the title becomes an underscore: "De Luca e figli" gives
        // "Clienti_De_Luca_e_figli".
        QTest::newRow("blanks become underscores") << "Clienti" << client.arg(6).arg("De Luca e figli")
                                                   << "6:Clienti_De_Luca_e_figli";
        // Relation value 5 is Verdi's Id, so the folder of Ordini record 1 is named after Verdi.
        QTest::newRow("a relation title by the linked record") << "Ordini" << order.arg(1).arg(5) << "1:Ordini_Verdi";
        // No Clienti record has Id 9, so the name ends right after "Ordini_".
        QTest::newRow("a relation to no record") << "Ordini" << order.arg(1).arg(9) << "1:Ordini_";
    }

    void documentsFolderOfANewRecord()
    {
        QFETCH(QString, table);
        QFETCH(QString, line);
        QFETCH(QString, folder);
        storeOn(verdiAndOrders());
        const QString file = work->filePath("file.fwk");
        // The first line names the table and the one record line follows, closed by its own line
        // break.
        writeBytes(file, (table + "\n" + line + "\n").toUtf8());
        ModalDriver driver;
        Seen seen;
        QCOMPARE(import(file, &seen), ExchangeImport::Result::Done);
        QVERIFY(seen.warnings.isEmpty());
        QCOMPARE(seen.folders, QStringList({folder}));
        // The imported record is the last one read, and its stored UserPath is what the hook
        // returned.
        QCOMPARE(column(table, "NLONGSTRINGFORMAT_UserPath").last(), folder);
    }

    // The stored value of a relation title is the linked Id: the same line again is skipped.
    void aRelationTitleIsTheLinkedId()
    {
        storeOn(verdiAndOrders());
        const QString file = work->filePath("ordini.fwk");
        writeBytes(file, "Ordini\nRINTEGERFORMAT_Id###1###XClienti_XDTX_RSTRINGFORMAT_Nome###5###NSTRINGFORMAT_Nota###"
                         "urgente###NLONGSTRINGFORMAT_UserPath######\n");
        ModalDriver driver;
        Seen seen;
        QCOMPARE(import(file, &seen), ExchangeImport::Result::Done);
        // The second import finds the title value 5 already stored in the relation column, so it
        // adds nothing and asks for no folder.
        QCOMPARE(import(file, &seen), ExchangeImport::Result::Done);
        QVERIFY(seen.warnings.isEmpty());
        QCOMPARE(column("Ordini", "RINTEGERFORMAT_Id"), QStringList({"1"}));
        QCOMPARE(column("Ordini", "XClienti_XDTX_RSTRINGFORMAT_Nome"), QStringList({"5"}));
        QCOMPARE(seen.folders.size(), 1);
    }

    // Without a title column nothing is skipped: a taken Id gives the next free one.
    void tableOfTheIdAloneTakesEveryLine()
    {
        storeOn({"CREATE TABLE \"Note\" (\"RINTEGERFORMAT_Id\" integer primary key)"});
        const QString file = work->filePath("note.fwk");
        // The second line's Id 1 is taken, so it gets one past the largest stored Id, 2. Id 5 is
        // free and kept.
        writeBytes(file, "Note\nRINTEGERFORMAT_Id###1###\nRINTEGERFORMAT_Id###1###\nRINTEGERFORMAT_Id###5###\n");
        ModalDriver driver;
        Seen seen;
        QCOMPARE(import(file, &seen), ExchangeImport::Result::Done);
        QVERIFY(seen.warnings.isEmpty());
        QCOMPARE(column("Note", "RINTEGERFORMAT_Id"), QStringList({"1", "2", "5"}));
        // Note has no UserPath column, so the folder hook is never called.
        QVERIFY(seen.folders.isEmpty());
    }

    // A table whose column 0 is not the Id takes each record through the window's own route,
    // with the line's pairs as they stand; a line that does not fit stops it all the same.
    void tableWhoseIdIsNotFirstTakesTheWindowsRoute_data()
    {
        QTest::addColumn<QString>("stopLine");
        QTest::newRow("Id 0") << "RSTRINGFORMAT_Nome###Due###RINTEGERFORMAT_Id###0###";
        QTest::newRow("an Id that is no number") << "RSTRINGFORMAT_Nome###Due###RINTEGERFORMAT_Id###due###";
        // In this table Nome comes before Id, so a line starting with the Id does not fit.
        QTest::newRow("columns in another order") << "RINTEGERFORMAT_Id###2###RSTRINGFORMAT_Nome###Due###";
        QTest::newRow("a column too many")
            << "RSTRINGFORMAT_Nome###Due###RINTEGERFORMAT_Id###2###NSTRINGFORMAT_Nota###x###";
        QTest::newRow("a value holding ###") << "RSTRINGFORMAT_Nome###D###ue###RINTEGERFORMAT_Id###2###";
    }

    void tableWhoseIdIsNotFirstTakesTheWindowsRoute()
    {
        QFETCH(QString, stopLine);
        // Column 0 is Nome, not the Id, which sends each record to the addRecord hook.
        storeOn({"CREATE TABLE \"Altro\" (\"RSTRINGFORMAT_Nome\" text, \"RINTEGERFORMAT_Id\" integer primary key)"});
        const QString file = work->filePath("altro.fwk");
        // "Uno" fits, the stop line ends the import, and "Tre" is never reached.
        writeBytes(file, ("Altro\nRSTRINGFORMAT_Nome###Uno###RINTEGERFORMAT_Id###1###\n" + stopLine
                          + "\nRSTRINGFORMAT_Nome###Tre###RINTEGERFORMAT_Id###3###\n")
                             .toUtf8());
        ModalDriver driver;
        Seen seen;
        QCOMPARE(import(file, &seen), ExchangeImport::Result::Stopped);
        QCOMPARE(seen.warnings, QStringList({incompatible}));
        // The pairs arrive as the line holds them, with the Id as the string "1", behind the table
        // pair that Seen adds.
        const FieldValueList first = {{"table", "Altro"}, {"RSTRINGFORMAT_Nome", "Uno"}, {"RINTEGERFORMAT_Id", "1"}};
        QCOMPARE(seen.added, QList<FieldValueList>({first}));
        QVERIFY(column("Altro", "RINTEGERFORMAT_Id").isEmpty()); // the window's route writes, not the import
        QVERIFY(seen.folders.isEmpty());
    }

    // Progress runs over the file's "###" separators, two to a pair, each pair reported
    // before it is read.
    void progressCountsTheSeparators()
    {
        storeOn(clienti());
        ModalDriver driver;
        Seen seen;
        QCOMPARE(import(sample("clienti.fwk"), &seen), ExchangeImport::Result::Done);
        QList<QPair<int, int>> expected;
        // clienti.fwk holds 8 pairs, so 16 separators. Reports come before each pair: 0, 2, up to
        // 14, each of 16, with none at 16.
        for (int done = 0; done < 16; done += 2)
            expected << qMakePair(done, 16);
        QCOMPARE(seen.progress, expected);
    }
};

BREVANT_STORE_TEST_MAIN(TestExchangeImport)
#include "tst_exchangeimport.moc"
