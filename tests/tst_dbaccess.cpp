/*
 * Tests the database layer DbAccess against real SQLite files in a temporary folder. init gives
 * each test a fresh folder, a ModalDriver and an unopened DbAccess, and cleanup deletes them and
 * restores the default locale. Most tests open a file, build tables through DbAccess, then check
 * the results twice: once through DbAccess's own reads and once through a PrivateConnection on the
 * same file. Message boxes never wait for a user: answers are queued on the driver with press or
 * handle, and the boxes shown are counted and inspected afterwards. The groups cover the
 * connection, reads, writes, and then the kept titles, write batches, transactions, renames and a
 * large table.
 */
#include "datastore/dbaccess.h"
#include "support/modaldriver.h"
#include "support/databasefixture.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/tempworkdir.h"
#include "support/storetestmain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QtTest>

namespace {

// Column names as DbAccess lays them out: idCol is the column every created table gets first, as
// the columnNames checks show. nameCol is the title column that addTitled and titlesOf read at
// index 1.
const QString idCol = QStringLiteral("RINTEGERFORMAT_Id");
const QString nameCol = QStringLiteral("RSTRINGFORMAT_Nome");
// Used as the second text column of Clienti, so a write to it must leave the kept titles alone.
const QString cityCol = QStringLiteral("NSTRINGFORMAT_Citta");

// Gives every name the type word "text" and keeps the list's order and duplicates, so the suffix
// tests can hand createTable the same name several times.
ColumnDefinitionList textColumns(const QStringList &names)
{
    ColumnDefinitionList list;
    for (const QString &name : names)
        list << ColumnDefinition{name, QStringLiteral("text")};
    return list;
}

// Field names in record order, so comparing the result with a list checks the column order as well
// as the names.
QStringList namesOf(const QSqlRecord &record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

// Also true for a record with no fields, so callers check namesOf first when they mean the
// "layout" shape rather than an empty record.
bool allNull(const QSqlRecord &record)
{
    for (int i = 0; i < record.count(); ++i) {
        if (!record.isNull(i))
            return false;
    }
    return true;
}

// The form titles are compared in: lower case with runs of whitespace collapsed and trimmed, so "
// mario\t\nROSSI " becomes "mario rossi".
QString normalised(const QString &text)
{
    return text.toLower().simplified();
}

// The titles a fresh scan by another connection reads: column 1 of every row, normalised.
QSet<QString> titlesOf(const PrivateConnection &other, const QString &table)
{
    // Reads every row through the other connection, so the set reflects what is on disk, not what
    // DbAccess keeps.
    QSet<QString> found;
    QSqlQuery query(other.database());
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT * FROM %1").arg(PrivateConnection::quoted(table)));
    while (query.next()) {
        // A table with only the Id column has no column 1, so its rows add nothing; this matches
        // identifierExists answering false for such tables.
        if (query.record().count() > 1)
            found << normalised(query.value(1).toString());
    }
    return found;
}

// Global because a Qt message handler is a plain function pointer with no place for context; tests
// clear it before installing the handler.
QStringList collectedWarnings;

// Collects every message that is neither debug nor info, so warnings, criticals and fatals all
// land in collectedWarnings.
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        collectedWarnings << message;
}

} // namespace

// Qt Test runs each private slot as a test, calls init before and cleanup after every one, and
// feeds a slot the rows of its matching _data slot through QFETCH.
class TestDbAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectionIsReplacedCleanly();
    void failedOpenLeavesNoConnection();
    void readsWithoutConnection();
    void tableNamesAndExistence();
    void recordShapes_data();
    void recordShapes();
    void emptyTableGivesLayoutEverywhere();
    void fieldValueIgnoresCase();
    void countsAndMaxId();
    void columnQueries_data();
    void columnQueries();
    void forEachRowWalksInTableOrder();
    void identifierExists_data();
    void identifierExists();

    void createTableSuffixes_data();
    void createTableSuffixes();
    void columnLimitIsWhatSqliteTakes();
    void onlyKnownTypeWordsAreWritten();
    void addColumnSuffixes_data();
    void addColumnSuffixes();
    void insertRowChoosesId_data();
    void insertRowChoosesId();
    void insertRowWritesZeros();
    void updateFieldValueForms_data();
    void updateFieldValueForms();
    void idIsWrittenAsAWholeNumber();
    void updateFieldReachesColumnInAnyCase();
    void nullTextIsBoundAsEmptyText_data();
    void nullTextIsBoundAsEmptyText();
    void idQuestion_data();
    void idQuestion();
    void writeFailures_data();
    void writeFailures();
    void quietWrites();
    void refusedWrites_data();
    void refusedWrites();
    void idsPastTheWindowsRange_data();
    void idsPastTheWindowsRange();
    void openReadsTheFile_data();
    void openReadsTheFile();
    void damagedPageIsReportedOnce();
    void awkwardNamesAndValues();

    void titleCacheFollowsEveryWrite();
    void titlesKeptFromAWalkOverThem();
    void titlesChangedBySqliteItself();
    void writeBatchCommitsAtOuterEnd();
    void messagesFlushTheBatch();
    void batchOwnerLearnsOfAFailedCommit_data();
    void batchOwnerLearnsOfAFailedCommit();
    void transactionIsWholeOrNothing();
    void renameTable_data();
    void renameTable();
    void replaceValue();
    void largeTable();

private:
    // Opens the named file in the test folder through DbAccess and records its path in path, which
    // every later PrivateConnection on that file uses.
    void openFresh(const QString &file = QStringLiteral("test.db"));
    void makeClienti();
    // Inserts a row and writes title into the table's column 1; id is used only when positive, and
    // the new Id, or insertRow's failure value, is returned.
    int addTitled(const QString &table, const QString &title, int id = 0);
    // Checks the boxes the driver saw; a hint turns the exact text match into prefix plus
    // contained text.
    void expectOnlyWarning(const QString &prefix, const QString &hint = QString());
    // Checks identifierExists and countRecords against a fresh scan by another connection; step
    // names the point in the test in failure messages.
    void compareTitlesWithFreshScan(const QString &table, const QStringList &probes, const char *step = "");

    // Temporary folder that holds every database file of one test; owned here and deleted in
    // cleanup.
    TempWorkDir *dir = nullptr;
    DbAccess *db = nullptr;
    // Answers and records the modal boxes DbAccess shows; created anew for each test so box counts
    // start at zero.
    ModalDriver *driver = nullptr;
    // Full path of the file last opened by a test, read by PrivateConnection and readColumn to
    // reach the same file.
    QString path;
    // Default locale at test start; updateFieldValueForms switches the default to Italian, and
    // cleanup puts this back.
    QLocale previousLocale;
};

// New objects for every test, so no connection, answer queue or box list carries over from the
// test before.
void TestDbAccess::init()
{
    dir = new TempWorkDir;
    QVERIFY(dir->isValid());
    driver = new ModalDriver;
    db = new DbAccess;
    // Saved before any test code can call QLocale::setDefault.
    previousLocale = QLocale();
}

// Undoes init in reverse order, so the DbAccess is gone before the folder that holds its file is
// removed.
void TestDbAccess::cleanup()
{
    // Restored first, so a locale set by a failing test does not reach the next one.
    QLocale::setDefault(previousLocale);
    delete db;
    delete driver;
    delete dir;
    db = nullptr;
    driver = nullptr;
    dir = nullptr;
}

// QVERIFY inside a void helper returns only from the helper: a failed open is still recorded, but
// the calling test goes on.
void TestDbAccess::openFresh(const QString &file)
{
    path = dir->filePath(file);
    QVERIFY(db->open(path));
}

// Clienti: Ids 1 to 3, titles Rossi, Bianchi, Verdi; Bianchi and Verdi live in Roma.
void TestDbAccess::makeClienti()
{
    QVERIFY(db->createTable("Clienti", textColumns({nameCol, cityCol})));
    const QStringList names{"Rossi", "Bianchi", "Verdi"};
    const QStringList cities{"Milano", "Roma", "Roma"};
    for (int i = 0; i < names.size(); ++i) {
        // An empty table and useGivenId false give Ids 1, 2 and 3 in turn, which the updates below
        // rely on.
        QCOMPARE(db->insertRow("Clienti", false, 0), i + 1);
        QVERIFY(db->updateField("Clienti", i + 1, nameCol, names.at(i)));
        QVERIFY(db->updateField("Clienti", i + 1, cityCol, cities.at(i)));
    }
}

int TestDbAccess::addTitled(const QString &table, const QString &title, int id)
{
    // A non-positive id turns the given-Id flag off, so insertRow picks the next Id itself.
    const int newId = db->insertRow(table, id > 0, id);
    if (newId > 0)
        db->updateField(table, newId, db->columnNames(table).value(1), title);
    return newId;
}

// Exactly one box was shown: the Warning icon, plain text, and either the exact text or,
// when a hint is given, the prefix followed by a driver text that holds the hint.
void TestDbAccess::expectOnlyWarning(const QString &prefix, const QString &hint)
{
    // Exactly one box, so a second message for the same failure fails the caller.
    QCOMPARE(driver->boxes().size(), 1);
    const ModalDriver::Box box = driver->boxes().first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.textFormat, Qt::PlainText);
    // A single Ok button: warnings here tell and never ask.
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    if (hint.isEmpty()) {
        QCOMPARE(box.text, prefix);
    } else {
        QVERIFY2(box.text.startsWith(prefix), qPrintable(box.text));
        // Only the text after the prefix is searched, so a hint that happens to appear inside the
        // prefix cannot pass the check by itself.
        QVERIFY2(box.text.mid(prefix.size()).contains(hint), qPrintable(box.text));
    }
}

// Every title found on disk and every probe is checked, so both stale titles and missing ones are
// caught.
void TestDbAccess::compareTitlesWithFreshScan(const QString &table, const QStringList &probes, const char *step)
{
    PrivateConnection other(path);
    const QSet<QString> fresh = titlesOf(other, table);
    // The probes add texts not on disk, such as "Esterno" after its row is gone, or "rossi " with
    // its blank, which must normalise to the stored title.
    QSet<QString> asked = fresh;
    for (const QString &probe : probes)
        asked << probe;
    for (const QString &title : qAsConst(asked)) {
        // The answer must match membership of the normalised form in the fresh set; for example,
        // probe "rossi " normalises to "rossi" and is found while a row titled Rossi exists.
        QVERIFY2(db->identifierExists(table, title) == fresh.contains(normalised(title)),
                 qPrintable(QStringLiteral("%1: '%2' after %3").arg(table, title, step)));
    }
    // The count may come from the titles kept for the test.
    QVERIFY2(db->countRecords(table) == other.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt(),
             qPrintable(QStringLiteral("%1: count after %2").arg(table, step)));
}

// ---- connection ----

void TestDbAccess::connectionIsReplacedCleanly()
{
    // Qt reports trouble with SQL connections through its message log, so any warning caught while
    // the three opens run fails the test.
    collectedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);

    // alfa.db, then beta.db, then alfa.db again: each open must drop the previous connection and
    // show the new file's tables only.
    openFresh("alfa.db");
    QVERIFY(db->createTable("Alfa", {}));
    openFresh("beta.db");
    QCOMPARE(db->tableNames(), QStringList());
    QVERIFY(db->createTable("Beta", {}));
    openFresh("alfa.db");
    QCOMPARE(db->tableNames(), QStringList{"Alfa"});
    // Only the default connection remains after three opens, so each open replaced its predecessor
    // rather than adding a named one.
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList{QSqlDatabase::defaultConnection});

    // Restored before the checks, so a failing QCOMPARE does not leave the collecting handler
    // installed for later tests.
    qInstallMessageHandler(previous);
    QCOMPARE(collectedWarnings, QStringList());
    QCOMPARE(driver->boxes().size(), 0);
}

// A failed open must not leave the earlier connection usable: after it, Clienti from the first
// file can no longer be read.
void TestDbAccess::failedOpenLeavesNoConnection()
{
    openFresh();
    makeClienti();

    // The Ok is queued before the call because the box is modal and appears while open runs.
    driver->press(QMessageBox::Ok);
    // The parent folders do not exist, so SQLite cannot create the file there.
    QVERIFY(!db->open(dir->filePath("missing/folder/test.db")));
    expectOnlyWarning("ERRORE: Impossibile aprire il Db!");

    // Every read now answers as if nothing were open: no tables, a count of 0, an empty record.
    QCOMPARE(db->tableNames(), QStringList());
    QCOMPARE(db->countRecords("Clienti"), 0);
    QVERIFY(db->recordById("Clienti", 1).isEmpty());

    driver->press(QMessageBox::Ok);
    // A write without a connection shows its own error box, so two boxes exist after this call.
    QVERIFY(!db->createTable("Nuova", {}));
    QCOMPARE(driver->boxes().size(), 2);
    QVERIFY(driver->boxes().last().text.startsWith("ERRORE: Impossibile creare la tabella Nuova!\n"));
}

// Before any open, every read returns its empty value (empty list, 0, false, empty record) and
// shows no box.
void TestDbAccess::readsWithoutConnection()
{
    QCOMPARE(db->tableNames(), QStringList());
    QVERIFY(!db->tableExists("Clienti"));
    QCOMPARE(db->columnNames("Clienti"), QStringList());
    QCOMPARE(db->countRecords("Clienti"), 0);
    QVERIFY(db->recordAt("Clienti", 0).isEmpty());
    QVERIFY(db->recordById("Clienti", 1).isEmpty());
    QVERIFY(!db->recordExists("Clienti", 1));
    QVERIFY(db->findRecord("Clienti", nameCol, "Rossi").isEmpty());
    QCOMPARE(db->maxId("Clienti"), 0);
    QVERIFY(!db->identifierExists("Clienti", ""));
    QVERIFY(!db->hasColumnContaining("", "Clienti"));
    QCOMPARE(db->countColumnsNamed("Clienti", nameCol, true), 0);
    int visited = 0;
    // The callback counts and returns true to go on, so any row walked would raise visited.
    db->forEachRow("Clienti", [&](const QSqlQuery &) { return ++visited > 0; });
    QCOMPARE(visited, 0);
    QCOMPARE(driver->boxes().size(), 0);
}

// ---- reads ----

void TestDbAccess::tableNamesAndExistence()
{
    // The names include an upper-case prefix and a lower-case word to show that tableNames filters
    // none of them out.
    openFresh();
    for (const QString &table : QStringList{"Zeta", "Alfa", "HIDDENTABLE_Note", "settings"})
        QVERIFY(db->createTable(table, {}));
    // Creation order, not sorted: Zeta comes before Alfa.
    QCOMPARE(db->tableNames(), (QStringList{"Zeta", "Alfa", "HIDDENTABLE_Note", "settings"}));
    QVERIFY(db->tableExists("Alfa"));
    // tableExists matches case and blanks exactly, so "alfa" and "Alfa " are absent although
    // SQLite resolves "alfa" to the same table.
    QVERIFY(!db->tableExists("alfa"));
    QVERIFY(!db->tableExists("Alfa "));
    QVERIFY(!db->tableExists(""));
}

// One row per read: "at" takes number as a 0-based position, "byId" as an Id, and "find" looks for
// value in the city column. Shape is "row" (the row with Id id), "layout" (all column names, every
// value null) or "empty" (no fields at all).
void TestDbAccess::recordShapes_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("id");

    QTest::newRow("at first") << "at" << "Clienti" << 0 << "" << "row" << 1;
    QTest::newRow("at last") << "at" << "Clienti" << 2 << "" << "row" << 3;
    // Position 3 of three rows is past the end, so the answer is the layout, not an empty record.
    QTest::newRow("at count") << "at" << "Clienti" << 3 << "" << "layout" << 0;
    QTest::newRow("at far past") << "at" << "Clienti" << 1000 << "" << "layout" << 0;
    // A negative position reads the first row, so -1 gives Id 1.
    QTest::newRow("at -1 is first") << "at" << "Clienti" << -1 << "" << "row" << 1;
    // A missing table has no layout to give, so every read of it is an empty record.
    QTest::newRow("at missing table") << "at" << "Manca" << 0 << "" << "empty" << 0;
    QTest::newRow("by id") << "byId" << "Clienti" << 2 << "" << "row" << 2;
    // Id 0 names no row but the table exists, so the layout comes back.
    QTest::newRow("by id 0") << "byId" << "Clienti" << 0 << "" << "layout" << 0;
    QTest::newRow("by absent id") << "byId" << "Clienti" << 99 << "" << "layout" << 0;
    QTest::newRow("by id, missing table") << "byId" << "Manca" << 1 << "" << "empty" << 0;
    // Bianchi (Id 2) and Verdi (Id 3) both live in Roma; the first in table order, Id 2, is
    // returned.
    QTest::newRow("find first in order") << "find" << "Clienti" << 0 << "Roma" << "row" << 2;
    // The value comparison keeps case, so "roma" matches no row; a failed find gives an empty
    // record, not the layout.
    QTest::newRow("find is case-sensitive") << "find" << "Clienti" << 0 << "roma" << "empty" << 0;
    QTest::newRow("find nothing") << "find" << "Clienti" << 0 << "Torino" << "empty" << 0;
    QTest::newRow("find, missing table") << "find" << "Manca" << 0 << "Roma" << "empty" << 0;
}

// Every row starts from a fresh file holding the three Clienti rows.
void TestDbAccess::recordShapes()
{
    QFETCH(QString, read);
    QFETCH(QString, table);
    QFETCH(int, number);
    QFETCH(QString, value);
    QFETCH(QString, shape);
    QFETCH(int, id);

    openFresh();
    makeClienti();

    QSqlRecord record;
    if (read == "at")
        record = db->recordAt(table, number);
    else if (read == "byId")
        record = db->recordById(table, number);
    else
        record = db->findRecord(table, "nstringformat_citta", value);

    // An empty record ends the row here; the other two shapes share the column check below.
    if (shape == "empty") {
        QVERIFY(record.isEmpty());
        return;
    }
    // Both "row" and "layout" carry all three columns in table order.
    QCOMPARE(namesOf(record), (QStringList{idCol, nameCol, cityCol}));
    if (shape == "layout") {
        QVERIFY(allNull(record));
    } else {
        QCOMPARE(record.value(0).toInt(), id);
        // id - 1 indexes the names list, since makeClienti gave Id n the n-th name.
        QCOMPARE(record.value(1).toString(), QStringList({"Rossi", "Bianchi", "Verdi"}).at(id - 1));
    }
    // For reads by Id, recordExists must agree with the shape: true only when a row came back.
    if (read == "byId")
        QCOMPARE(db->recordExists(table, number), shape == "row");
}

// A table with no rows still has a layout, and every position, including -1 and 0, returns it.
void TestDbAccess::emptyTableGivesLayoutEverywhere()
{
    openFresh();
    QVERIFY(db->createTable("Vuota", textColumns({nameCol})));
    // -1, 0, 1 and 50 cover a negative position, the first one and positions past the end.
    for (int n : {-1, 0, 1, 50}) {
        const QSqlRecord record = db->recordAt("Vuota", n);
        QCOMPARE(namesOf(record), (QStringList{idCol, nameCol}));
        QVERIFY(allNull(record));
    }
    // By Id too, an empty table gives the layout, since allNull is true for its null fields.
    QVERIFY(allNull(db->recordById("Vuota", 1)));
    QCOMPARE(db->maxId("Vuota"), 0);
    QCOMPARE(db->countRecords("Vuota"), 0);
}

// fieldValue looks a column up in the given record, whatever the case of the name.
void TestDbAccess::fieldValueIgnoresCase()
{
    openFresh();
    makeClienti();
    const QSqlRecord record = db->recordById("Clienti", 3);
    // The column name is given in lower case and still finds RSTRINGFORMAT_Nome's value.
    QCOMPARE(db->fieldValue("Clienti", record, "rstringformat_nome").toString(), QString("Verdi"));
    // The table argument may be empty: the value comes from the record passed in.
    QCOMPARE(db->fieldValue("", record, cityCol).toString(), QString("Roma"));
    // A column the record lacks, and an empty record, both give a null QVariant, not an empty
    // text.
    QVERIFY(db->fieldValue("Clienti", record, "NSTRINGFORMAT_Manca").isNull());
    QVERIFY(db->fieldValue("Clienti", QSqlRecord(), nameCol).isNull());
}

// Counts and the largest Id come from the file, and both fall back to 0 for a missing table.
void TestDbAccess::countsAndMaxId()
{
    openFresh();
    makeClienti();
    QCOMPARE(db->countRecords("Clienti"), 3);
    QCOMPARE(db->maxId("Clienti"), 3);
    QCOMPARE(db->countRecords("Manca"), 0);
    QCOMPARE(db->maxId("Manca"), 0);

    // Ids at or below 0 never raise the answer above 0.
    QVERIFY(db->createTable("Negativi", {}));
    {
        // The block ends the private connection before DbAccess reads the rows it inserted.
        PrivateConnection other(path);
        QVERIFY(other.exec("INSERT INTO Negativi VALUES (-5), (0)"));
    }
    // With only -5 and 0 present the answer is 0, so the next insert takes Id 0 + 1 = 1.
    QCOMPARE(db->maxId("Negativi"), 0);
    QCOMPARE(db->insertRow("Negativi", false, 0), 1);

    // A table without the Id column has no Id to read.
    {
        PrivateConnection other(path);
        // Altro is made without DbAccess and so lacks the Id column that DbAccess reads.
        QVERIFY(other.exec("CREATE TABLE Altro (a text)"));
        QVERIFY(other.exec("INSERT INTO Altro VALUES ('x')"));
    }
    // Without an Id column maxId gives 0, yet countRecords still counts the one row.
    QCOMPARE(db->maxId("Altro"), 0);
    QCOMPARE(db->countRecords("Altro"), 1);
    // The by-Id reads of a table lacking the Id column give an empty record, not a layout, and
    // recordExists is false.
    QVERIFY(db->recordById("Altro", 1).isEmpty());
    QVERIFY(!db->recordExists("Altro", 1));
}

// Table T holds NSTRINGFORMAT_Nome, its suffixed copy NSTRINGFORMAT_Nome_XMLTYX_2 and
// NDATEFORMAT_Data. With cutSuffix the columns' suffixes are set aside, so both Nome columns
// count; without it only the exact name counts.
void TestDbAccess::columnQueries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cutSuffix");
    QTest::addColumn<int>("count");

    // Cut: "NSTRINGFORMAT_Nome" matches both Nome columns once their "_XMLTYX_2" is removed,
    // giving 2.
    QTest::newRow("exact, cut") << "NSTRINGFORMAT_Nome" << true << 2;
    QTest::newRow("other case, cut") << "nstringformat_nome" << true << 2;
    // With cutting on, the query is matched ignoring case and surrounding blanks, as the
    // lower-case and padded rows giving 2 show.
    QTest::newRow("blanks around, cut") << "  NSTRINGFORMAT_Nome " << true << 2;
    // Uncut, the exact name matches only the first column, giving 1.
    QTest::newRow("exact, uncut") << "NSTRINGFORMAT_Nome" << false << 1;
    QTest::newRow("suffixed name, uncut") << "NSTRINGFORMAT_Nome_XMLTYX_2" << false << 1;
    // The suffixed query matches no column once the columns' suffixes are removed, giving 0.
    QTest::newRow("suffixed name, cut") << "NSTRINGFORMAT_Nome_XMLTYX_2" << true << 0;
    QTest::newRow("absent") << "NSTRINGFORMAT_Altro" << true << 0;
}

// The same counts must hold whichever row runs, and a missing table always counts 0.
void TestDbAccess::columnQueries()
{
    QFETCH(QString, name);
    QFETCH(bool, cutSuffix);
    QFETCH(int, count);

    openFresh();
    // Two equal names go in; createTable stores the second with "_XMLTYX_2".
    QVERIFY(db->createTable("T", textColumns({"NSTRINGFORMAT_Nome", "NSTRINGFORMAT_Nome", "NDATEFORMAT_Data"})));
    QCOMPARE(db->columnNames("T"),
             (QStringList{idCol, "NSTRINGFORMAT_Nome", "NSTRINGFORMAT_Nome_XMLTYX_2", "NDATEFORMAT_Data"}));
    // Arguments are table, name and cutSuffix; the expected count comes from the data row.
    QCOMPARE(db->countColumnsNamed("T", name, cutSuffix), count);
    QCOMPARE(db->countColumnsNamed("Manca", name, cutSuffix), 0);

    // The text comes first and the table second; an empty text is contained in any name, so an
    // existing table answers true.
    QVERIFY(db->hasColumnContaining("", "T"));
    QVERIFY(db->hasColumnContaining("DATEFORMAT", "T"));
    // The substring match keeps case: "dateformat" does not match NDATEFORMAT_Data.
    QVERIFY(!db->hasColumnContaining("dateformat", "T"));
    QVERIFY(!db->hasColumnContaining("", "Manca"));
}

// forEachRow walks rows in table order and stops as soon as the callback returns false.
void TestDbAccess::forEachRowWalksInTableOrder()
{
    openFresh();
    makeClienti();

    QList<int> ids;
    // Without a column list the whole row is read, so value(0) is the Id.
    db->forEachRow("Clienti", [&](const QSqlQuery &row) {
        ids << row.value(0).toInt();
        return true;
    });
    QCOMPARE(ids, (QList<int>{1, 2, 3}));

    QStringList seen;
    // With a list, the query holds just those columns in the order given, so value(0) is the city
    // and value(1) the Id.
    db->forEachRow("Clienti", {cityCol, idCol}, [&](const QSqlQuery &row) {
        seen << row.value(0).toString() + "/" + row.value(1).toString();
        // After Milano the list holds one entry and the walk goes on; after Roma it holds two and
        // the walk stops, so Verdi is never seen.
        return seen.size() < 2;
    });
    QCOMPARE(seen, (QStringList{"Milano/1", "Roma/2"}));

    // Neither a missing table nor an unknown column starts a walk, so visited stays 0.
    int visited = 0;
    db->forEachRow("Manca", [&](const QSqlQuery &) { return ++visited > 0; });
    db->forEachRow("Clienti", QStringList{"NSTRINGFORMAT_Manca"}, [&](const QSqlQuery &) { return ++visited > 0; });
    QCOMPARE(visited, 0);
    // An unknown column is no text to compare with.
    QVERIFY(db->findRecord("Clienti", "NSTRINGFORMAT_Manca", "NSTRINGFORMAT_Manca").isEmpty());
    // An empty column list also walks nothing, rather than falling back to every column.
    db->forEachRow("Clienti", QStringList(), [&](const QSqlQuery &) { return ++visited > 0; });
    QCOMPARE(visited, 0);
}

// Clienti holds the titles "Mario Rossi", "D'Amico" and "%1 %2". identifierExists matches a whole
// title after normalising both sides, with no pattern characters.
void TestDbAccess::identifierExists_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");

    // The rows use the same table with the different cases and blanks that normalised() folds
    // away.
    QTest::newRow("same") << "Clienti" << "Mario Rossi" << true;
    QTest::newRow("case and blanks") << "Clienti" << "  mario   ROSSI " << true;
    QTest::newRow("tab and newline") << "Clienti" << "mario\t\nrossi" << true;
    // An apostrophe in the text must reach SQLite as a value, not end a quoted literal.
    QTest::newRow("apostrophe") << "Clienti" << "d'amico" << true;
    // "%" and "_" are matched as themselves, so they act as no wildcards.
    QTest::newRow("no wildcard percent") << "Clienti" << "Mario%" << false;
    QTest::newRow("no wildcard underscore") << "Clienti" << "Mario_Rossi" << false;
    QTest::newRow("part only") << "Clienti" << "Mario" << false;
    // "%1 %2" is found as stored, so the text passes through no placeholder filling.
    QTest::newRow("placeholder text") << "Clienti" << "%1 %2" << true;
    QTest::newRow("empty") << "Clienti" << "" << false;
    // The table name may differ in case, since SQLite matches table names ignoring case.
    QTest::newRow("table in other case") << "clienti" << "mario rossi" << true;
    QTest::newRow("missing table") << "Manca" << "Mario Rossi" << false;
    // SoloId has only the Id column, so it has no titles; even "1", its row's Id, is not found.
    QTest::newRow("only the Id column") << "SoloId" << "1" << false;
    QTest::newRow("only the Id column, empty") << "SoloId" << "" << false;
    // insertRow writes "0" into every column but the Id, so a fresh row's title is "0" and is
    // found.
    QTest::newRow("new row's zero") << "Nuovi" << "0" << true;
}

void TestDbAccess::identifierExists()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(bool, found);

    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol})));
    for (const QString &title : QStringList{"Mario Rossi", "D'Amico", "%1 %2"})
        addTitled("Clienti", title);
    QVERIFY(db->createTable("SoloId", {}));
    QCOMPARE(db->insertRow("SoloId", false, 0), 1);
    QVERIFY(db->createTable("Nuovi", textColumns({nameCol})));
    QCOMPARE(db->insertRow("Nuovi", false, 0), 1);

    QCOMPARE(db->identifierExists(table, text), found);
    // The same answer once the titles are known.
    QCOMPARE(db->identifierExists(table, text), found);
}

// ---- writes ----

void TestDbAccess::createTableSuffixes_data()
{
    // "given" is the list passed to createTable and "created" the names it stores after the Id
    // column.
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("created");

    QTest::newRow("empty list") << QStringList() << QStringList();
    // Each repeat of an exact name gets the number of its occurrence, from _XMLTYX_2 up: the
    // fourth entry is the third NSTRINGFORMAT_Nome and becomes _XMLTYX_3, while RSTRINGFORMAT_Nome
    // counts apart.
    QTest::newRow("repeats")
        << QStringList{"NSTRINGFORMAT_Nome", "NSTRINGFORMAT_Nome", "RSTRINGFORMAT_Nome", "NSTRINGFORMAT_Nome"}
        << QStringList{"NSTRINGFORMAT_Nome", "NSTRINGFORMAT_Nome_XMLTYX_2", "RSTRINGFORMAT_Nome",
                       "NSTRINGFORMAT_Nome_XMLTYX_3"};
    const QString relation = "XClienti_XDTX_RSTRINGFORMAT_Nome";
    // A relation name repeated is suffixed like any other name.
    QTest::newRow("relation repeated") << QStringList{relation, relation}
                                       << QStringList{relation, relation + "_XMLTYX_2"};
    // Links to two different tables are different names, so neither gets a suffix.
    QTest::newRow("links to two tables") << QStringList{"NLINKFORMAT_Ordini", "NLINKFORMAT_Fatture"}
                                         << QStringList{"NLINKFORMAT_Ordini", "NLINKFORMAT_Fatture"};
    const QString quotedName = "NSTRINGFORMAT_\"Detto\" l'altro";
    // Quotes and apostrophes stay in the stored name, and the suffix is appended after them.
    QTest::newRow("quoted names") << QStringList{quotedName, quotedName}
                                  << QStringList{quotedName, quotedName + "_XMLTYX_2"};
}

// Every suffix case must pass without any error box.
void TestDbAccess::createTableSuffixes()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, created);

    openFresh();
    QVERIFY(db->createTable("T", textColumns(given)));
    // The Id column always comes first, ahead of the given names.
    QCOMPARE(db->columnNames("T"), QStringList{idCol} + created);
    QCOMPARE(driver->boxes().size(), 0);
}

// As many columns as SQLite takes, every one of the same name, are made with their
// suffixes; one more is refused with SQLite's own words, before the statement is built.
void TestDbAccess::columnLimitIsWhatSqliteTakes()
{
    // columnLimit is the number of columns SQLite takes in one table, the Id column included.
    openFresh();
    const int limit = db->columnLimit();
    QVERIFY(limit > 1);
    QStringList same;
    // limit - 1 copies of one name plus the Id column make exactly limit columns.
    for (int i = 1; i < limit; ++i)
        same << QStringLiteral("NSTRINGFORMAT_Nome");
    QVERIFY(db->createTable("Piena", textColumns(same)));
    const QStringList made = db->columnNames("Piena");
    // All limit columns are made; with a limit of 2000, for example, the 1999th copy ends in
    // "_XMLTYX_1999".
    QCOMPARE(made.size(), limit);
    QCOMPARE(made.at(1), QString("NSTRINGFORMAT_Nome"));
    QCOMPARE(made.last(), QString("NSTRINGFORMAT_Nome_XMLTYX_%1").arg(limit - 1));
    QCOMPARE(driver->boxes().size(), 0);

    // The Id column plus limit text columns is one more than SQLite takes, prepared on another
    // connection to learn SQLite's own refusal text.
    QStringList definitions{PrivateConnection::quoted(idCol) + " integer primary key"};
    for (int i = 1; i <= limit; ++i)
        definitions << PrivateConnection::quoted(QString("NSTRINGFORMAT_C%1").arg(i)) + " text";
    PrivateConnection other(path);
    QSqlQuery query(other.database());
    // SQLite refuses the statement at prepare time, so nothing reaches the file.
    QVERIFY(!query.prepare("CREATE TABLE \"Troppe\" (" + definitions.join(", ") + ")"));
    const QString sqliteSays = query.lastError().text();
    QVERIFY2(sqliteSays.contains("too many columns"), qPrintable(sqliteSays));

    // Two Oks: both the refused fitsColumnLimit and the refused createTable show a box, and the
    // two texts are the same.
    driver->press(QMessageBox::Ok).press(QMessageBox::Ok);
    QVERIFY(db->fitsColumnLimit("Troppe", limit));
    // fitsColumnLimit counts the Id column: limit names plus the Id make limit + 1, which is
    // refused.
    QVERIFY(!db->fitsColumnLimit("Troppe", limit + 1));
    QStringList names;
    for (int i = 1; i <= limit; ++i)
        names << QString("NSTRINGFORMAT_C%1").arg(i);
    // limit names plus the Id exceed the limit, so createTable refuses with SQLite's words.
    QVERIFY(!db->createTable("Troppe", textColumns(names)));
    const QString expected = "ERRORE: Impossibile creare la tabella Troppe!\n" + sqliteSays;
    QCOMPARE(driver->texts(), QStringList({expected, expected}));
    // Nothing of Troppe reaches the file.
    QVERIFY(!other.tables().contains("Troppe"));
}

// Checks the type words in the stored CREATE statement: "text", "Integer" and an empty type word
// are written as given. Any other type text, here including one that carries a second statement,
// and "TEXT" itself, is written as "text".
void TestDbAccess::onlyKnownTypeWordsAreWritten()
{
    openFresh();
    QVERIFY(db->createTable("Vittima", {}));
    // Each entry pairs a column name with the type text handed to createTable.
    const ColumnDefinitionList columns{
        {"NSTRINGFORMAT_A", "text"},
        {"XVittima_XDTX_RINTEGERFORMAT_Id", "Integer"},
        {"NLONGSTRINGFORMAT_UserPath", ""},
        {"NSTRINGFORMAT_B", "text); DROP TABLE \"Vittima\"; --"},
        {"NSTRINGFORMAT_C", "integer primary key"},
        {"NSTRINGFORMAT_D", "TEXT"},
    };
    // The type text of NSTRINGFORMAT_B holds a DROP of Vittima; the check below shows it never
    // ran.
    QVERIFY(db->createTable("Tipi", columns));
    QVERIFY(db->addColumn("Tipi", "NSTRINGFORMAT_E", "blob) --"));
    QVERIFY(db->addColumn("Tipi", "NSTRINGFORMAT_F", ""));
    // Vittima survives, so the type text was never run as SQL.
    QVERIFY(db->tableExists("Vittima"));

    PrivateConnection other(path);
    // The stored statement is compared whole: B, C and D became "text", and the columns added
    // later follow the same rule, E becoming "text" and F having no type.
    QCOMPARE(other.scalar("SELECT sql FROM sqlite_master WHERE name = 'Tipi'").toString(),
             QString("CREATE TABLE \"Tipi\" (\"RINTEGERFORMAT_Id\" integer primary key, \"NSTRINGFORMAT_A\" text,"
                     " \"XVittima_XDTX_RINTEGERFORMAT_Id\" Integer, \"NLONGSTRINGFORMAT_UserPath\","
                     " \"NSTRINGFORMAT_B\" text, \"NSTRINGFORMAT_C\" text, \"NSTRINGFORMAT_D\" text,"
                     " \"NSTRINGFORMAT_E\" text, \"NSTRINGFORMAT_F\")"));
}

// Unlike createTable, addColumn counts existing names ignoring case and keeps the case it was
// given in the new name.
void TestDbAccess::addColumnSuffixes_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("created");

    const QStringList two{"NSTRINGFORMAT_Nome", "NSTRINGFORMAT_Nome_XMLTYX_2"};
    // With Nome and Nome_XMLTYX_2 present, a third Nome becomes _XMLTYX_3.
    QTest::newRow("third of a name") << two << "NSTRINGFORMAT_Nome" << "NSTRINGFORMAT_Nome_XMLTYX_3";
    // A lower-case name counts against both existing columns and is stored as
    // "nstringformat_nome_XMLTYX_3".
    QTest::newRow("third, other case") << two << "nstringformat_nome" << "nstringformat_nome_XMLTYX_3";
    QTest::newRow("second, other case") << QStringList{"NSTRINGFORMAT_Nome"} << "NSTRINGFORMAT_nome"
                                        << "NSTRINGFORMAT_nome_XMLTYX_2";
    // A name not yet present is stored unchanged.
    QTest::newRow("new name") << QStringList{"NSTRINGFORMAT_Nome"} << "NDATEFORMAT_Data" << "NDATEFORMAT_Data";
    QTest::newRow("first link") << QStringList{"NSTRINGFORMAT_Nome"} << "NLINKFORMAT_Ordini" << "NLINKFORMAT_Ordini";
    // A table with only the Id column takes its first added column unchanged.
    QTest::newRow("to an Id-only table") << QStringList() << "RSTRINGFORMAT_Titolo" << "RSTRINGFORMAT_Titolo";
}

// The added column goes after all existing ones.
void TestDbAccess::addColumnSuffixes()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, added);
    QFETCH(QString, created);

    openFresh();
    QVERIFY(db->createTable("T", textColumns(existing)));
    QVERIFY(db->addColumn("T", added, "text"));
    // Expected order: the Id, the existing columns, then the new name.
    QCOMPARE(db->columnNames("T"), QStringList{idCol} + existing + QStringList{created});
    QCOMPARE(driver->boxes().size(), 0);
}

// With rows 1, 2 and 5 present, the next Id is the largest plus one, 6. A given Id is used only
// when the flag is on, the Id is positive and no row holds it; otherwise the next Id is used.
void TestDbAccess::insertRowChoosesId_data()
{
    QTest::addColumn<bool>("emptyTable");
    QTest::addColumn<bool>("useGivenId");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("id");

    // An empty table's next Id is 1.
    QTest::newRow("empty table") << true << false << 0 << 1;
    QTest::newRow("empty table, free given") << true << true << 4 << 4;
    // 5 + 1 = 6.
    QTest::newRow("next") << false << false << 0 << 6;
    // A free Id below the largest is taken as given.
    QTest::newRow("free given below largest") << false << true << 3 << 3;
    QTest::newRow("free given above largest") << false << true << 40 << 40;
    // Id 5 is held, so the fall-back is 6.
    QTest::newRow("given in use") << false << true << 5 << 6;
    QTest::newRow("given 0") << false << true << 0 << 6;
    // Zero and negative given Ids fall back to 6 even with the flag on.
    QTest::newRow("given negative") << false << true << -3 << 6;
    QTest::newRow("free given, flag off") << false << false << 3 << 6;
}

// The rows are inserted with their given Ids so the table has a gap at 3 and 4.
void TestDbAccess::insertRowChoosesId()
{
    QFETCH(bool, emptyTable);
    QFETCH(bool, useGivenId);
    QFETCH(int, given);
    QFETCH(int, id);

    openFresh();
    QVERIFY(db->createTable("T", textColumns({nameCol})));
    // Ids 1, 2 and 5 leave 3 and 4 free below the largest.
    if (!emptyTable) {
        for (int existing : {1, 2, 5})
            QCOMPARE(db->insertRow("T", true, existing), existing);
    }
    // The returned Id must also name a row that now exists, and the count must grow by one.
    QCOMPARE(db->insertRow("T", useGivenId, given), id);
    QVERIFY(db->recordExists("T", id));
    QCOMPARE(db->countRecords("T"), emptyTable ? 1 : 4);
}

// A new row holds "0" in every column but the Id, whatever the column's type word.
void TestDbAccess::insertRowWritesZeros()
{
    openFresh();
    // The three columns carry "text", "Integer" and an empty type word.
    QVERIFY(db->createTable("T", {{nameCol, "text"}, {"XClienti_XDTX_RSTRINGFORMAT_Nome", "Integer"},
                                  {"NLONGSTRINGFORMAT_UserPath", ""}}));
    QCOMPARE(db->insertRow("T", false, 0), 1);
    const QSqlRecord record = db->recordById("T", 1);
    QCOMPARE(record.count(), 4);
    QCOMPARE(record.value(0).toInt(), 1);
    // Every non-Id field, of each type word, reads back as "0".
    for (int i = 1; i < record.count(); ++i)
        QCOMPARE(record.value(i).toString(), QString("0"));

    // A table with only the Id column still takes new rows, Ids 1 and 2.
    QVERIFY(db->createTable("SoloId", {}));
    QCOMPARE(db->insertRow("SoloId", false, 0), 1);
    QCOMPARE(db->insertRow("SoloId", false, 0), 2);
    QCOMPARE(driver->boxes().size(), 0);
}

// updateField stores a value in a form chosen from the column name. Whole-number columns trim and
// normalise integers of any size, real columns write six decimals, and text that is no number is
// stored as given; in other columns the value is stored untouched.
void TestDbAccess::updateFieldValueForms_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");

    struct Case
    {
        const char *name;
        const char *column;
        const char *value;
        const char *stored;
    };
    // Each case gives the column, the value passed to updateField, and the text fieldValue must
    // read back.
    const Case cases[] = {
        {"integer", "NINTEGERFORMAT_Numero", "12", "12"},
        // A value that is no number is written as given: a file or another program put it there.
        {"integer with letters", "NINTEGERFORMAT_Numero", "12abc", "12abc"},
        {"integer with blanks", "NINTEGERFORMAT_Numero", " 42 ", "42"},
        {"negative integer", "NINTEGERFORMAT_Numero", "-7", "-7"},
        {"large integer", "NINTEGERFORMAT_Numero", "9876543210", "9876543210"},
        {"integer from decimals", "NINTEGERFORMAT_Numero", "3.5", "3.5"},
        {"empty integer", "NINTEGERFORMAT_Numero", "", ""},
        {"integer zero", "NINTEGERFORMAT_Numero", "0", "0"},
        {"integer minus zero", "NINTEGERFORMAT_Numero", "-0", "0"},
        {"integer with leading zeros", "NINTEGERFORMAT_Numero", "007", "7"},
        {"integer with plus", "NINTEGERFORMAT_Numero", "+7", "7"},
        {"integer of 18 digits", "NINTEGERFORMAT_Numero", "-123456789012345678", "-123456789012345678"},
        {"largest integer", "NINTEGERFORMAT_Numero", "9223372036854775807", "9223372036854775807"},
        {"integer past the largest", "NINTEGERFORMAT_Numero", "9223372036854775808", "9223372036854775808"},
        {"real", "NREALFORMAT_Misura", "3.5", "3.500000"},
        {"real with comma", "NREALFORMAT_Misura", "3,5", "3,5"},
        {"negative real", "NREALFORMAT_Misura", "-0.125", "-0.125000"},
        {"real exponent", "NREALFORMAT_Misura", "1e3", "1000.000000"},
        {"real whole", "NREALFORMAT_Misura", "2", "2.000000"},
        {"real text", "NREALFORMAT_Misura", "abc", "abc"},
        {"empty real", "NREALFORMAT_Misura", "", ""},
        {"real as written", "NREALFORMAT_Misura", "12.500000", "12.500000"},
        {"real of nine digits", "NREALFORMAT_Misura", "-999999999.999999", "-999999999.999999"},
        {"real of ten digits", "NREALFORMAT_Misura", "1234567890.123456", "1234567890.123456"},
        {"real past its digits", "NREALFORMAT_Misura", "12345678901234567.000000", "12345678901234568.000000"},
        {"real minus zero", "NREALFORMAT_Misura", "-0.000000", "0.000000"},
        {"real with leading zero", "NREALFORMAT_Misura", "012.500000", "12.500000"},
        {"real with plus", "NREALFORMAT_Misura", "+1.000000", "1.000000"},
        {"real with seven decimals", "NREALFORMAT_Misura", "1.0000004", "1.000000"},
        {"real with blanks", "NREALFORMAT_Misura", " 1.500000 ", "1.500000"},
        {"real with a sign inside", "NREALFORMAT_Misura", "1.-00000", "1.-00000"},
        {"money as typed", "NMONEYFORMAT_Prezzo", "3,5", "3,5"},
        {"INTEGER in a text name", "NSTRINGFORMAT_INTEGER", "12abc", "12abc"},
        {"REAL in a text name", "NSTRINGFORMAT_REAL", "3,5", "3,5"},
        {"relation flag wins", "XINTEGERFORMAT_Rif", "12abc", "12abc"},
        {"text with apostrophes and placeholders", "NSTRINGFORMAT_Note", "L'amico dell'%1 ''%2''",
         "L'amico dell'%1 ''%2''"},
    };
    // Every case runs in the default C locale and in Italian, and expects the same stored text, so
    // the forms do not follow the default locale: "3,5" stays as typed even in Italian.
    for (bool italian : {false, true}) {
        for (const Case &c : cases) {
            // The locale name joins the case name so the data tags stay unique.
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(c.name, italian ? "it" : "C")))
                << italian << c.column << QString::fromUtf8(c.value) << QString::fromUtf8(c.stored);
        }
    }
}

// Each row writes one value into a fresh row and reads it back through fieldValue.
void TestDbAccess::updateFieldValueForms()
{
    QFETCH(bool, italian);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, stored);

    // Set before the open, so any locale-dependent conversion would show; cleanup restores the
    // previous default.
    if (italian)
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    openFresh();
    QVERIFY(db->createTable("Valori", textColumns({"NINTEGERFORMAT_Numero", "NREALFORMAT_Misura", "NMONEYFORMAT_Prezzo",
                                                   "NSTRINGFORMAT_INTEGER", "NSTRINGFORMAT_REAL", "XINTEGERFORMAT_Rif",
                                                   "NSTRINGFORMAT_Note"})));
    QCOMPARE(db->insertRow("Valori", false, 0), 1);
    QVERIFY(db->updateField("Valori", 1, column, value));
    // Read back by the column name given, as any case reaches its column.
    QCOMPARE(db->fieldValue("Valori", db->recordById("Valori", 1), column).toString(), stored);
    QCOMPARE(driver->boxes().size(), 0);
}

// Unlike a whole-number field, the Id column never keeps a text: it names its row.
void TestDbAccess::idIsWrittenAsAWholeNumber()
{
    // writtenForm is called without any database: "12abc" becomes "0" and " 7 " becomes "7" for
    // the Id column.
    QCOMPARE(DbAccess::writtenForm(idCol, "12abc"), QString("0"));
    QCOMPARE(DbAccess::writtenForm(idCol, " 7 "), QString("7"));
    // The Id column is recognised in any case, while a whole-number field keeps a text that is no
    // number.
    QCOMPARE(DbAccess::writtenForm("rintegerformat_id", "venti"), QString("0"));
    QCOMPARE(DbAccess::writtenForm("NINTEGERFORMAT_Numero", "venti"), QString("venti"));
}

// updateField reaches a column named in another case, and the kept titles follow the write.
void TestDbAccess::updateFieldReachesColumnInAnyCase()
{
    openFresh();
    makeClienti();
    QVERIFY(db->updateField("Clienti", 1, "rstringformat_nome", "Neri"));
    QCOMPARE(db->recordById("Clienti", 1).value(1).toString(), QString("Neri"));
    // The old title is gone and the new one is found, so the write reached the titles too.
    QVERIFY(db->identifierExists("Clienti", "neri"));
    QVERIFY(!db->identifierExists("Clienti", "rossi"));
}

// Both ways of writing a null QString must store an empty text, not NULL.
void TestDbAccess::nullTextIsBoundAsEmptyText_data()
{
    QTest::addColumn<bool>("imported");
    QTest::newRow("update") << false;
    QTest::newRow("an import's insert") << true;
}

// Checked by SQLite's typeof on the stored value, through another connection.
void TestDbAccess::nullTextIsBoundAsEmptyText()
{
    QFETCH(bool, imported);
    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol, cityCol})));
    if (imported) {
        // Batch and import live in this block, so the batch's end commits before the private
        // connection reads.
        DbAccess::WriteBatch batch(db);
        DbAccess::RecordImport import(db, "Clienti");
        // The import adds Id 1 and reports Added.
        QCOMPARE(import.add(1, {QString(), "Rossi", QString()}), DbAccess::RecordImport::Outcome::Added);
    } else {
        // The same row made by insert, then written field by field, the city as a null text.
        QCOMPARE(db->insertRow("Clienti", false, 0), 1);
        QVERIFY(db->updateField("Clienti", 1, nameCol, "Rossi"));
        QVERIFY(db->updateField("Clienti", 1, cityCol, QString()));
    }
    PrivateConnection other(path);
    // typeof must be "text": a null QString is bound as an empty text.
    QCOMPARE(other.scalar("SELECT typeof(\"NSTRINGFORMAT_Citta\") FROM \"Clienti\"").toString(), QString("text"));
    // Looked for, the null text finds the empty one.
    QCOMPARE(db->findRecord("Clienti", cityCol, QString()).value(1).toString(), QString("Rossi"));
    QCOMPARE(driver->boxes().size(), 0);
}

// Writing the Id column asks a Yes/No question unless the trimmed value equals the current Id.
// "answer" is the button queued (0 for no question), "result" what updateField returns, "idAfter"
// where Bianchi ends up, and "failure" a text expected in a following error box.
void TestDbAccess::idQuestion_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("idAfter");
    QTest::addColumn<QString>("failure");

    // The same Id, with or without blanks, changes nothing and asks nothing.
    QTest::newRow("same Id") << "2" << 0 << true << 2 << "";
    QTest::newRow("same Id with blanks") << " 2 " << 0 << true << 2 << "";
    // No keeps the row at Id 2 and still counts as success.
    QTest::newRow("No") << "9" << int(QMessageBox::No) << true << 2 << "";
    QTest::newRow("Yes, free Id") << "9" << int(QMessageBox::Yes) << true << 9 << "";
    // Id 3 belongs to Verdi, so after Yes SQLite's UNIQUE failure is shown and Bianchi stays at 2.
    QTest::newRow("Yes, Id of another row") << "3" << int(QMessageBox::Yes) << false << 2 << "UNIQUE";
    // 4294967298 taken as a 32-bit int would wrap to 2, the current Id, and skip the question; the
    // question here shows it is compared whole.
    QTest::newRow("large Id is not cut to int") << "4294967298" << int(QMessageBox::No) << true << 2 << "";
}

// Bianchi is Id 2, the row every case writes.
void TestDbAccess::idQuestion()
{
    QFETCH(QString, value);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(int, idAfter);
    QFETCH(QString, failure);

    openFresh();
    makeClienti();
    // With 0 no answer is queued, and the check below requires that no box appears.
    if (answer)
        driver->press(QMessageBox::StandardButton(answer));
    // After a Yes that fails, an error box follows and needs its own Ok.
    if (!failure.isEmpty())
        driver->press(QMessageBox::Ok);

    QCOMPARE(db->updateField("Clienti", 2, idCol, value), result);
    // Every queued answer was used, so the expected number of boxes appeared.
    QCOMPARE(driver->pending(), 0);

    if (answer) {
        QVERIFY(!driver->boxes().isEmpty());
        const ModalDriver::Box question = driver->boxes().first();
        QCOMPARE(question.icon, QMessageBox::Warning);
        QCOMPARE(question.textFormat, Qt::PlainText);
        QCOMPARE(question.title, QString());
        QList<QMessageBox::StandardButton> buttons = question.buttons;
        // The buttons are sorted because only their set is specified, not their order.
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        // The question shows the new Id trimmed: " 2 " would read "2".
        QCOMPARE(question.text, QStringLiteral("Vuoi veramente aggiornare l'Id 2 con il nuovo Id %1? "
                                               "Questa operazione può essere molto dannosa!")
                                    .arg(value.trimmed()));
    } else {
        QCOMPARE(driver->boxes().size(), 0);
    }
    if (!failure.isEmpty()) {
        QCOMPARE(driver->boxes().size(), 2);
        QVERIFY(driver->boxes().at(1).text.startsWith("ERRORE: Impossibile aggiornare il Record!\n"));
        QVERIFY(driver->boxes().at(1).text.contains(failure));
    }

    // Bianchi must be found under idAfter, with the row count unchanged.
    QCOMPARE(db->recordById("Clienti", idAfter).value(1).toString(), QString("Bianchi"));
    QCOMPARE(db->countRecords("Clienti"), 3);
}

// Each row makes one write fail and names the expected message prefix. A non-empty hint is text
// from SQLite expected after the prefix; an empty one means the message is checked exactly.
void TestDbAccess::writeFailures_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("hint");

    // createTable compares names exactly when suffixing, so two names differing only in case reach
    // SQLite and clash there.
    QTest::newRow("create: names differing in case")
        << "create" << "Nuova" << QStringList{"NSTRINGFORMAT_Nome", "NSTRINGFORMAT_nome"} << 0
        << "ERRORE: Impossibile creare la tabella Nuova!\n" << "duplicate column name";
    QTest::newRow("create: second link to one table")
        << "create" << "Nuova" << QStringList{"NLINKFORMAT_Ordini", "NLINKFORMAT_Ordini"} << 0
        << "ERRORE: Impossibile creare la tabella Nuova!\n" << "duplicate column name";
    // SQLite sees "clienti" as the existing Clienti and refuses.
    QTest::newRow("create: name held in another case")
        << "create" << "clienti" << QStringList() << 0 << "ERRORE: Impossibile creare la tabella clienti!\n"
        << "already exists";
    // The table name is shown as typed: plain text keeps the markup and the %1 and %2 as they are.
    QTest::newRow("create: markup and placeholder shown as typed")
        << "create" << "<b>%1</b> %2" << QStringList{"NSTRINGFORMAT_A", "NSTRINGFORMAT_a"} << 0
        << "ERRORE: Impossibile creare la tabella <b>%1</b> %2!\n" << "duplicate column name";
    QTest::newRow("addColumn: missing table")
        << "addColumn" << "Manca" << QStringList{"NSTRINGFORMAT_X"} << 0
        << "ERRORE: Impossibile aggiungere il campo NSTRINGFORMAT_X alla tabella Manca!\n" << "no such table";
    // addColumn gives no suffix to a link already present, so SQLite refuses the duplicate.
    QTest::newRow("addColumn: second link, named without suffix")
        << "addColumn" << "Clienti" << QStringList{"NLINKFORMAT_Ordini"} << 0
        << "ERRORE: Impossibile aggiungere il campo NLINKFORMAT_Ordini alla tabella Clienti!\n"
        << "duplicate column name";
    QTest::newRow("drop: missing table") << "drop" << "Manca" << QStringList() << 0
                                         << "ERRORE: Impossibile cancellare la tabella Manca!\n" << "no such table";
    QTest::newRow("clear: missing table") << "clear" << "%1%2" << QStringList() << 0
                                          << "ERRORE: Impossibile pulire la tabella %1%2!\n" << "no such table";
    QTest::newRow("delete: missing table") << "delete" << "Manca" << QStringList() << 1
                                           << "ERRORE: Impossibile cancellare il record!\n" << "no such table";
    QTest::newRow("insert: missing table")
        << "insert" << "Manca" << QStringList() << 0
        << "ERRORE: Impossibile aggiungere un elemento alla tabella Manca!\n" << "no such table";
    // updateField checks the table, the Id and the column before building SQL, and each check has
    // its own message with nothing after the newline.
    QTest::newRow("update: missing table") << "update" << "Manca" << QStringList{nameCol} << 1
                                           << "ERRORE: La Tabella 'Manca' non esiste!\n" << "";
    QTest::newRow("update: table in another case") << "update" << "clienti" << QStringList{nameCol} << 1
                                                   << "ERRORE: La Tabella 'clienti' non esiste!\n" << "";
    // Id 7 names no row of Clienti.
    QTest::newRow("update: missing Id") << "update" << "Clienti" << QStringList{nameCol} << 7
                                        << "ERRORE: L'Id 7 non è presente nella Tabella!\n" << "";
    // The column name shown keeps its "%1" literally.
    QTest::newRow("update: missing column") << "update" << "Clienti" << QStringList{"NSTRINGFORMAT_%1"} << 1
                                            << "ERRORE: Il campo 'NSTRINGFORMAT_%1' non esiste!\n" << "";
    // The pre-check finds the column once blanks are simplified, but the statement uses the name
    // as given, so SQLite answers "no such column".
    QTest::newRow("update: column found only when simplified")
        << "update" << "Clienti" << QStringList{" RSTRINGFORMAT_Nome "} << 1
        << "ERRORE: Impossibile aggiornare il Record!\n" << "no such column";
}

// Clienti holds one row titled Rossi; every failure must leave tables, columns, the row and its
// title as they were.
void TestDbAccess::writeFailures()
{
    QFETCH(QString, op);
    QFETCH(QString, table);
    QFETCH(QStringList, names);
    QFETCH(int, id);
    QFETCH(QString, prefix);
    QFETCH(QString, hint);

    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol, "NLINKFORMAT_Ordini"})));
    QCOMPARE(addTitled("Clienti", "Rossi"), 1);
    const QStringList tablesBefore = db->tableNames();
    const QStringList columnsBefore = db->columnNames("Clienti");

    // One Ok for the single warning each failing call shows.
    driver->press(QMessageBox::Ok);
    if (op == "create")
        QVERIFY(!db->createTable(table, textColumns(names)));
    else if (op == "addColumn")
        QVERIFY(!db->addColumn(table, names.first(), "text"));
    else if (op == "drop")
        QVERIFY(!db->dropTable(table));
    else if (op == "clear")
        QVERIFY(!db->clearTable(table));
    else if (op == "delete")
        QVERIFY(!db->deleteRecord(table, id));
    else if (op == "insert")
        QCOMPARE(db->insertRow(table, false, 0), -1);
    else
        QVERIFY(!db->updateField(table, id, names.first(), "Verdi"));

    // Exactly one warning, with the prefix and hint of the row.
    expectOnlyWarning(prefix, hint);
    QCOMPARE(db->tableNames(), tablesBefore);
    QCOMPARE(db->columnNames("Clienti"), columnsBefore);
    // The row keeps its title on disk and in the kept titles.
    QCOMPARE(db->recordById("Clienti", 1).value(1).toString(), QString("Rossi"));
    QVERIFY(db->identifierExists("Clienti", "rossi"));
}

// Successful deletes, clears and drops show no box.
void TestDbAccess::quietWrites()
{
    openFresh();
    makeClienti();
    QVERIFY(db->deleteRecord("Clienti", 2));
    QCOMPARE(db->countRecords("Clienti"), 2);
    QVERIFY(!db->recordExists("Clienti", 2));
    // Clearing a table that is already empty still succeeds.
    QVERIFY(db->clearTable("Clienti"));
    QVERIFY(db->clearTable("Clienti"));
    QCOMPARE(db->countRecords("Clienti"), 0);
    QVERIFY(db->dropTable("Clienti"));
    QVERIFY(!db->tableExists("Clienti"));
    QCOMPARE(driver->boxes().size(), 0);
}

// Writes that would touch nothing, or store a text other than the one given, say so.
void TestDbAccess::refusedWrites_data()
{
    // "op" picks the write, "name" is a table or column name, "value" the text written, and
    // "expected" the exact message.
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // A lone high surrogate has no code point, so names and values holding it are refused before
    // any SQL.
    const QString loneSurrogate = QString(QChar(0xD800));
    // No row has Id 7, so the delete touches nothing and says so.
    QTest::newRow("delete: no row has the Id")
        << "delete" << "" << "" << "ERRORE: Impossibile cancellare il record!\nL'Id 7 non è presente nella Tabella.";
    // The trigger ignores every update of Clienti, so the update changes no row and is reported as
    // an absent Id.
    QTest::newRow("update: a trigger leaves the row alone")
        << "skipped update" << nameCol << "Verdi"
        << "ERRORE: Impossibile aggiornare il Record!\nL'Id 1 non è presente nella Tabella.";
    // The table name is shown as typed, surrogate included.
    QTest::newRow("create: lone surrogate in the table name")
        << "create" << "Nuova" + loneSurrogate << ""
        << "ERRORE: Impossibile creare la tabella Nuova" + loneSurrogate
               + "!\nIl nome contiene caratteri non validi.";
    QTest::newRow("create: lone surrogate in a column name")
        << "create column" << "NSTRINGFORMAT_A" + loneSurrogate << ""
        << "ERRORE: Impossibile creare la tabella Nuova!\nIl nome contiene caratteri non validi.";
    QTest::newRow("addColumn: lone surrogate in the name")
        << "addColumn" << "NSTRINGFORMAT_" + loneSurrogate << ""
        << "ERRORE: Impossibile aggiungere il campo NSTRINGFORMAT_" + loneSurrogate
               + " alla tabella Clienti!\nIl nome contiene caratteri non validi.";
    QTest::newRow("update: lone surrogate in the value")
        << "update" << nameCol << "Ro" + loneSurrogate + "ssi"
        << "ERRORE: Impossibile aggiornare il Record!\nIl valore contiene caratteri non validi.";
    // A low surrogate followed by a high one is no valid pair either.
    QTest::newRow("update: surrogates in the wrong order")
        << "update" << nameCol << QString(QChar(0xDC00)) + QChar(0xD800)
        << "ERRORE: Impossibile aggiornare il Record!\nIl valore contiene caratteri non validi.";
}

// Each case runs on a fresh Clienti of three rows.
void TestDbAccess::refusedWrites()
{
    QFETCH(QString, op);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    openFresh();
    makeClienti();
    // The trigger is made through another connection, leaving DbAccess unaware of it.
    if (op == "skipped update") {
        PrivateConnection other(path);
        QVERIFY(other.exec("CREATE TRIGGER Salta BEFORE UPDATE ON Clienti BEGIN SELECT RAISE(IGNORE); END"));
    }
    const QStringList tablesBefore = db->tableNames();
    const QStringList columnsBefore = db->columnNames("Clienti");

    // One Ok for the one warning each case expects.
    driver->press(QMessageBox::Ok);
    if (op == "delete")
        QVERIFY(!db->deleteRecord("Clienti", 7));
    else if (op == "create")
        QVERIFY(!db->createTable(name, textColumns({nameCol})));
    else if (op == "create column")
        QVERIFY(!db->createTable("Nuova", textColumns({nameCol, name})));
    else if (op == "addColumn")
        QVERIFY(!db->addColumn("Clienti", name, "text"));
    else
        QVERIFY(!db->updateField("Clienti", 1, name, value));

    expectOnlyWarning(expected);
    QCOMPARE(db->tableNames(), tablesBefore);
    QCOMPARE(db->columnNames("Clienti"), columnsBefore);
    // The title column on disk is unchanged for all three rows.
    QCOMPARE(readColumn(path, "Clienti", nameCol), QVariantList({"Rossi", "Bianchi", "Verdi"}));
}

// The window knows records by int Ids; the data store reads them as SQLite holds them.
void TestDbAccess::idsPastTheWindowsRange_data()
{
    // "largest" is the Id already stored, "given" and "useGivenId" go to insertRow, and "id" is
    // its expected result, -1 for a refusal.
    QTest::addColumn<qlonglong>("largest");
    QTest::addColumn<bool>("useGivenId");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("id");

    // 2147483646 + 1 still fits an int, so that Id is handed out.
    QTest::newRow("the last int Id is still given") << qlonglong(2147483646) << false << 0 << 2147483647;
    // No next Id fits past 2147483647, so insertRow refuses with a message.
    QTest::newRow("no Id after 2147483647") << qlonglong(2147483647) << false << 0 << -1;
    // A stored Id beyond the int range also leaves no next Id.
    QTest::newRow("no Id after 3000000000") << qlonglong(3000000000) << false << 0 << -1;
    // The given Id is taken, and the fall-back next Id does not fit, so the insert is refused.
    QTest::newRow("a taken given Id finds no next one") << qlonglong(2147483647) << true << 2147483647 << -1;
    // A free given Id is used even when the largest stored Id is beyond the int range.
    QTest::newRow("a free given Id is still taken") << qlonglong(3000000000) << true << 7 << 7;
}

// The row holding the largest Id is written through another connection, as a 64-bit value.
void TestDbAccess::idsPastTheWindowsRange()
{
    QFETCH(qlonglong, largest);
    QFETCH(bool, useGivenId);
    QFETCH(int, given);
    QFETCH(int, id);

    openFresh();
    QVERIFY(db->createTable("T", textColumns({nameCol})));
    {
        PrivateConnection other(path);
        // Bound as qlonglong so SQLite stores the full value.
        QVERIFY(other.exec("INSERT INTO T VALUES (?, 'Ultimo')", {largest}));
    }
    // maxId answers at most 2147483647: for 3000000000 it gives 2147483647.
    QCOMPARE(db->maxId("T"), int(qMin<qlonglong>(largest, 2147483647)));

    // Only refused inserts show a box, so only they need an Ok.
    if (id < 0)
        driver->press(QMessageBox::Ok);
    QCOMPARE(db->insertRow("T", useGivenId, given), id);
    if (id < 0) {
        expectOnlyWarning(QStringLiteral("ERRORE: Impossibile aggiungere un elemento alla tabella T!\n"
                                         "L'Id più alto della tabella è %1: il massimo consentito è 2147483647.")
                              .arg(largest));
        // A refusal leaves the file with just the original Id.
        QCOMPARE(readColumn(path, "T", idCol), QVariantList({largest}));
    } else {
        QCOMPARE(driver->boxes().size(), 0);
        QCOMPARE(readColumn(path, "T", idCol).size(), 2);
        QVERIFY(db->recordExists("T", id));
    }
}

// A file opens as a database only when its schema reads; the failure is told once, with
// the driver's text, and leaves no connection and no file behind.
void TestDbAccess::openReadsTheFile_data()
{
    // "kind" picks what lies at the path before open and "refuseMissing" selects
    // MissingFile::Refuse over MissingFile::Create.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refuseMissing");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("reason"); // held by the driver's text after the message

    // A text file fails with SQLite's "file is not a database".
    QTest::newRow("not a database") << "text" << false << false << "file is not a database";
    QTest::newRow("damaged header") << "damaged header" << false << false << "file is not a database";
    // A folder and a refused missing file fail with the bare message and nothing after it.
    QTest::newRow("a folder") << "folder" << false << false << "";
    QTest::newRow("missing, refused") << "missing" << true << false << "";
    // The path with a trailing blank names no existing file, so Refuse turns it down.
    QTest::newRow("missing, trailing blank, refused") << "trailing blank" << true << false << "";
    // With Create, a missing file is made and opened.
    QTest::newRow("missing, created") << "missing" << false << true << "";
    // An existing empty file opens even under Refuse.
    QTest::newRow("empty file") << "empty" << true << true << "";
    QTest::newRow("a database") << "database" << true << true << "";
}

void TestDbAccess::openReadsTheFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, refuseMissing);
    QFETCH(bool, opens);
    QFETCH(QString, reason);

    // Each row uses its own file name in the fresh folder.
    path = dir->filePath("archivio.db");
    QByteArray content;
    if (kind == "text") {
        content = "Nome;Citta\nRossi;Milano\n";
    } else if (kind == "damaged header" || kind == "database" || kind == "trailing blank") {
        QVERIFY(buildDatabase(path, Schema().table("Clienti").title("Nome").row({"Rossi"})));
        QFile built(path);
        QVERIFY(built.open(QIODevice::ReadOnly));
        content = built.readAll();
        // The first 16 bytes hold SQLite's header string; overwriting them makes the file
        // unreadable as a database.
        if (kind == "damaged header")
            content.replace(0, 16, QByteArray(16, 'x'));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    }
    // An "empty" kind writes a zero-length file, so it exists for Refuse.
    if (!content.isEmpty() || kind == "empty") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The trailing blank is added only to the path handed to open.
    const QString opened = kind == "trailing blank" ? path + " " : path;
    // The folder listing before open, to prove a failed open leaves no file behind.
    const QStringList filesBefore = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Only a failed open shows a box, so only then is an Ok queued.
    if (!opens)
        driver->press(QMessageBox::Ok);
    QCOMPARE(db->open(opened, refuseMissing ? DbAccess::MissingFile::Refuse : DbAccess::MissingFile::Create), opens);
    QCOMPARE(db->isOpen(), opens);
    if (opens) {
        QCOMPARE(driver->boxes().size(), 0);
        return;
    }
    if (reason.isEmpty())
        expectOnlyWarning("ERRORE: Impossibile aprire il Db!");
    else
        expectOnlyWarning("ERRORE: Impossibile aprire il Db!\n", reason);
    // No file was created or left by the failed open.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The existing file's bytes are untouched.
        QCOMPARE(file.readAll(), content);
    }
    QCOMPARE(db->tableNames(), QStringList());
}

// Each opened database reports a damaged table once. Further reads of it stay silent until the
// next open.
void TestDbAccess::damagedPageIsReportedOnce()
{
    path = dir->filePath("danneggiato.db");
    // 400 rows of 200-character titles spread the table over several pages, so one page can be
    // damaged while the schema still reads.
    QVERIFY(buildDatabase(path, {"CREATE TABLE Clienti (RINTEGERFORMAT_Id integer primary key, RSTRINGFORMAT_Nome text)",
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                 "INSERT INTO Clienti SELECT i, printf('%0200d', i) FROM n"}));
    // damageTablePage spoils one of Clienti's pages; the open succeeds because only the schema is
    // read.
    QVERIFY(damageTablePage(path, "Clienti"));
    QVERIFY(db->open(path, DbAccess::MissingFile::Refuse));
    QCOMPARE(driver->boxes().size(), 0);

    // A missing table is no damage: silent as ever.
    QCOMPARE(db->countRecords("Manca"), 0);
    // Reading a missing table shows no box.
    QCOMPARE(driver->boxes().size(), 0);

    // The first read of the damaged table shows one warning containing SQLite's "malformed".
    driver->press(QMessageBox::Ok);
    QCOMPARE(db->countRecords("Clienti"), 0);
    expectOnlyWarning("ERRORE: Impossibile leggere il Db!\n", "malformed");

    int walked = 0;
    // The walk stops at the damage, before all 400 rows.
    db->forEachRow("Clienti", {idCol}, [&walked](const QSqlQuery &) { return ++walked > 0; });
    QVERIFY(walked < 400);
    // maxId gives 0 and no further box appears.
    QCOMPARE(db->maxId("Clienti"), 0);
    QCOMPARE(driver->boxes().size(), 1);

    // Each database opened is told about once.
    driver->press(QMessageBox::Ok);
    // A new open starts the once-per-database count again, so the next read shows a second box.
    QVERIFY(db->open(path));
    QCOMPARE(db->countRecords("Clienti"), 0);
    QCOMPARE(driver->boxes().size(), 2);
}

void TestDbAccess::awkwardNamesAndValues()
{
    openFresh();
    // The table, column and value hold quotes, apostrophes, "#", "%", "_" and dots, so every
    // statement must quote names and bind values.
    const QString table = "Dell'anno \"2024\" #1 %_x.y";
    const QString title = "RSTRINGFORMAT_Nome d'arte \"detto\" #1 %_";
    const QString amount = "NINTEGERFORMAT_Quantità %";
    const QString value = "L'amico dell'amico %1 '' \"x\"";

    QVERIFY(db->createTable(table, textColumns({title, amount})));
    QVERIFY(db->tableExists(table));
    QCOMPARE(db->columnNames(table), (QStringList{idCol, title, amount}));

    QCOMPARE(db->insertRow(table, false, 0), 1);
    QVERIFY(db->updateField(table, 1, title, value));
    QVERIFY(db->updateField(table, 1, amount, "12"));
    // The second row gets title "100%", and its amount stays the "0" written on insert.
    QCOMPARE(addTitled(table, "100%"), 2);

    const QSqlRecord row = db->recordById(table, 1);
    QCOMPARE(row.value(1).toString(), value);
    QCOMPARE(row.value(2).toString(), QString("12"));
    QCOMPARE(db->findRecord(table, title, value).value(0).toInt(), 1);
    // "%" finds no row: the value is compared exactly, not as a pattern.
    QVERIFY(db->findRecord(table, title, "%").isEmpty());
    QVERIFY(db->identifierExists(table, "  l'amico  dell'amico %1 '' \"X\" "));
    QVERIFY(!db->identifierExists(table, "L_amico%"));
    // "100%" is found but "100" is not, so the "%" is taken literally.
    QVERIFY(db->identifierExists(table, "100%"));
    QVERIFY(!db->identifierExists(table, "100"));

    QStringList walked;
    // amount then title: the row made by addTitled shows amount "0".
    db->forEachRow(table, {amount, title}, [&](const QSqlQuery &q) {
        walked << q.value(0).toString() + "|" + q.value(1).toString();
        return true;
    });
    QCOMPARE(walked, (QStringList{"12|" + value, "0|100%"}));

    // Adding the title's own name again stores it with "_XMLTYX_2".
    QVERIFY(db->addColumn(table, title, "text"));
    const QString second = title + "_XMLTYX_2";
    QCOMPARE(db->columnNames(table).last(), second);
    QVERIFY(db->updateField(table, 2, second, value));
    // recordAt takes a 0-based position, so position 1 is the row with Id 2.
    QCOMPARE(db->fieldValue(table, db->recordAt(table, 1), second).toString(), value);
    // With suffixes cut, both title columns count.
    QCOMPARE(db->countColumnsNamed(table, title, true), 2);

    QVERIFY(db->deleteRecord(table, 1));
    // Deleting the row removes its title from identifierExists.
    QVERIFY(!db->identifierExists(table, value));
    QVERIFY(db->clearTable(table));
    QCOMPARE(db->countRecords(table), 0);
    QVERIFY(db->dropTable(table));
    QVERIFY(!db->tableExists(table));

    PrivateConnection other(path);
    // DbAccess made no index for any of these operations.
    QCOMPARE(other.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index'").toInt(), 0);
    QCOMPARE(driver->boxes().size(), 0);
}

// ---- title cache, batching, size ----

void TestDbAccess::titleCacheFollowsEveryWrite()
{
    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol, cityCol})));
    // The probes include texts that appear only later, texts never stored, the "0" of a new row,
    // and the empty text.
    QStringList probes{"Rossi", "rossi ", "Bianchi", "Verdi", "Neri", "Gialli", "0", "", "Esterno", "Altro"};
    auto check = [&](const char *step) { compareTitlesWithFreshScan("Clienti", probes, step); };

    check("nothing");
    addTitled("Clienti", "Rossi");
    addTitled("Clienti", "Bianchi");
    check("inserts");
    // An insert through "clienti" must change the titles kept for Clienti; the new row's title is
    // "0".
    QCOMPARE(db->insertRow("clienti", false, 0), 3); // a row still titled "0"
    check("insert through the other case");
    // Rows 1 and 3 now share "Rossi", so renaming row 1 must leave Rossi found through row 3.
    QVERIFY(db->updateField("Clienti", 3, nameCol, "Rossi")); // two rows share a title
    QVERIFY(db->updateField("Clienti", 1, nameCol, "Verdi"));
    check("title updates");
    QVERIFY(db->updateField("Clienti", 3, cityCol, "Neri")); // not the title
    check("other column");
    // Deleting row 3 removes the last Rossi.
    QVERIFY(db->deleteRecord("clienti", 3));
    check("delete");

    // Yes answers the Id question of the next update.
    driver->press(QMessageBox::Yes);
    QVERIFY(db->updateField("Clienti", 2, idCol, "20"));
    QVERIFY(db->updateField("Clienti", 20, nameCol, "Gialli"));
    check("Id change");

    {
        // Writes by another connection must also show in identifierExists.
        PrivateConnection other(path);
        QVERIFY(other.exec("INSERT INTO Clienti VALUES (30, 'Esterno', NULL)"));
        QVERIFY(other.exec("UPDATE Clienti SET RSTRINGFORMAT_Nome = 'Altro' WHERE RINTEGERFORMAT_Id = 1"));
    }
    check("another connection");
    {
        PrivateConnection other(path);
        QVERIFY(other.exec("DELETE FROM Clienti WHERE RINTEGERFORMAT_Id = 30"));
    }
    check("another connection deletes");

    // Clearing removes every title; a later insert must start again from empty.
    QVERIFY(db->clearTable("Clienti"));
    check("clear");
    addTitled("Clienti", "Neri");
    check("insert after clear");

    // Dropped through the other case, then recreated with only the Id column, so no title exists.
    QVERIFY(db->dropTable("clienti"));
    QVERIFY(db->createTable("Clienti", {}));
    // A table with only the Id column has no title for its new row.
    QCOMPARE(db->insertRow("Clienti", false, 0), 1); // no title column: no title
    check("new table with only the Id");
    // The new column's value in the old row is NULL, which is no title.
    QVERIFY(db->addColumn("Clienti", nameCol, "text")); // the old row's title is NULL
    check("column 1 added");
    addTitled("Clienti", "Rossi");
    check("insert after the new column");

    // Reopening the same file must leave the titles consistent with disk.
    QVERIFY(db->open(path));
    check("reopened");

    // The only queued answer, the Yes, was used.
    QCOMPARE(driver->pending(), 0);
}

// A walk that reads the title column leaves the titles known; one during which rows
// change, or that stops early, leaves them to be read again.
void TestDbAccess::titlesKeptFromAWalkOverThem()
{
    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol, cityCol})));
    const QStringList probes{"Rossi", " ROSSI", "Bianchi", "Verdi", "Neri", "Città", "città ", "0", ""};
    // visit gets the 0-based index of each row walked and returns whether to go on.
    auto walkTitles = [&](const std::function<bool(int)> &visit) {
        int row = 0;
        // Reading the Id and title columns is what lets a complete walk leave the titles known.
        db->forEachRow("Clienti", {idCol, nameCol}, [&](const QSqlQuery &) { return visit(row++); });
    };
    auto check = [&](const char *step) { compareTitlesWithFreshScan("Clienti", probes, step); };

    addTitled("Clienti", "Rossi");
    // Two blanks normalise to "città alta", so the probe "Città" matches only the third row.
    addTitled("Clienti", "Città  Alta");
    addTitled("Clienti", "Città");
    walkTitles([](int) { return true; });
    check("a whole walk");
    addTitled("Clienti", "Verdi");
    // Writes after a complete walk must keep the titles correct.
    QVERIFY(db->deleteRecord("Clienti", 1));
    check("writes after the walk");

    QVERIFY(db->dropTable("Clienti"));
    QVERIFY(db->createTable("Clienti", textColumns({nameCol, cityCol})));
    addTitled("Clienti", "Rossi");
    addTitled("Clienti", "Bianchi");
    walkTitles([&](int row) {
        // QVERIFY returns void, so it sits in a void lambda called at once inside the bool
        // callback.
        if (row == 1)
            [&] { QVERIFY(db->updateField("Clienti", 1, nameCol, "Neri")); }();
        return true;
    });
    check("a title read, then changed during the walk");
    {
        // Changed through another connection, so only a fresh read can see "Verdi".
        PrivateConnection other(path);
        QVERIFY(other.exec("UPDATE Clienti SET RSTRINGFORMAT_Nome = 'Verdi' WHERE RINTEGERFORMAT_Id = 1"));
    }
    // visit(0) is true and visit(1) false, so the walk stops after two rows and must not leave the
    // titles marked as known.
    walkTitles([](int row) { return row < 1; });
    check("a walk that stopped early");
    // A row added while the walk runs must also keep the titles from being marked known.
    walkTitles([&](int row) {
        if (row == 1)
            addTitled("Clienti", "Gialli");
        return true;
    });
    check("a row added during the walk");
    QCOMPARE(driver->pending(), 0);
}

// Tables whose titles SQLite may change on its own, beside the row written, are read afresh.
void TestDbAccess::titlesChangedBySqliteItself()
{
    openFresh();
    {
        PrivateConnection other(path);
        // ON CONFLICT REPLACE lets an update delete another row holding the same title.
        QVERIFY(other.exec("CREATE TABLE Unici (RINTEGERFORMAT_Id integer primary key,"
                           " RSTRINGFORMAT_Nome text UNIQUE ON CONFLICT REPLACE)"));
        QVERIFY(other.exec("CREATE TABLE Calcolati (RINTEGERFORMAT_Id integer primary key,"
                           " RSTRINGFORMAT_Nome text AS (upper(NSTRINGFORMAT_Base)), NSTRINGFORMAT_Base text)"));
    }

    // A conflict clause that replaces rows: the second row's new title removes the first row.
    addTitled("Unici", "Rossi");
    // Both rows exist and their titles are known after the check below.
    addTitled("Unici", "Bianchi");
    QVERIFY(db->identifierExists("Unici", "bianchi"));
    // Row 2 takes "Rossi", so SQLite deletes row 1.
    QVERIFY(db->updateField("Unici", 2, nameCol, "Rossi"));
    // After row 2 goes, no Rossi is left on disk.
    QVERIFY(db->deleteRecord("Unici", 2));
    QVERIFY(!db->identifierExists("Unici", "rossi"));

    // A generated title column follows another column.
    QCOMPARE(db->columnNames("Calcolati"), (QStringList{idCol, nameCol, "NSTRINGFORMAT_Base"}));
    {
        PrivateConnection other(path);
        // The title is computed as upper("verdi"), so "Verdi" is found through normalising.
        QVERIFY(other.exec("INSERT INTO Calcolati (NSTRINGFORMAT_Base) VALUES ('verdi')"));
    }
    QVERIFY(db->identifierExists("Calcolati", "Verdi"));
    // Writing the base column changes the computed title from VERDI to NERI.
    QVERIFY(db->updateField("Calcolati", 1, "NSTRINGFORMAT_Base", "neri"));
    QVERIFY(!db->identifierExists("Calcolati", "Verdi"));
    QVERIFY(db->identifierExists("Calcolati", "Neri"));

    // A trigger writes into another table.
    QVERIFY(db->createTable("Registro", textColumns({"RSTRINGFORMAT_Voce"})));
    QVERIFY(db->createTable("Clienti", textColumns({nameCol})));
    {
        PrivateConnection other(path);
        QVERIFY(other.exec("CREATE TRIGGER scrivi AFTER INSERT ON Clienti"
                           " BEGIN INSERT INTO Registro (RSTRINGFORMAT_Voce) VALUES ('nuovo cliente'); END"));
    }
    // Asking first makes Registro's titles known before the trigger fires.
    QVERIFY(!db->identifierExists("Registro", "nuovo cliente"));
    // The insert into Clienti fires the trigger, which writes into Registro.
    addTitled("Clienti", "Rossi");
    QVERIFY(db->identifierExists("Registro", "nuovo cliente"));
    QCOMPARE(driver->boxes().size(), 0);
}

void TestDbAccess::writeBatchCommitsAtOuterEnd()
{
    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol})));
    // The other connection shows what is committed on disk.
    PrivateConnection other(path);

    addTitled("Clienti", "Senza lotto");
    QCOMPARE(other.count("Clienti"), 1);

    {
        // Batches nest; only the outermost end commits.
        DbAccess::WriteBatch outer(db);
        addTitled("Clienti", "Primo");
        {
            // The inner batch's end commits nothing.
            DbAccess::WriteBatch inner(db);
            addTitled("Clienti", "Secondo");
        }
        // On disk only the first row is present, while DbAccess already reads three rows and their
        // titles.
        QCOMPARE(other.count("Clienti"), 1);
        QCOMPARE(db->countRecords("Clienti"), 3);
        QVERIFY(db->identifierExists("Clienti", "secondo"));

        // flushWrites commits in the middle of the batch, and the batch goes on.
        db->flushWrites();
        QCOMPARE(other.count("Clienti"), 3);
        addTitled("Clienti", "Terzo");
        QCOMPARE(other.count("Clienti"), 3);
    }
    // The outer end commits Terzo.
    QCOMPARE(other.count("Clienti"), 4);
    QCOMPARE(titlesOf(other, "Clienti"), (QSet<QString>{"senza lotto", "primo", "secondo", "terzo"}));

    // With no batch open, flushing does nothing and writes land at once.
    db->flushWrites();
    // Outside a batch an insert is on disk at once.
    addTitled("Clienti", "Quarto");
    QCOMPARE(other.count("Clienti"), 5);
    QCOMPARE(driver->boxes().size(), 0);
}

void TestDbAccess::messagesFlushTheBatch()
{
    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol})));
    PrivateConnection other(path);
    int seenOnDisk = -1;
    // Builds a box handler that records the disk count when the box shows and then clicks the
    // given button.
    auto answer = [&](QMessageBox::StandardButton button) {
        // The button is captured by value because the outer lambda's parameter does not live until
        // the box shows.
        return [&, button](QWidget *box) {
            seenOnDisk = other.count("Clienti");
            qobject_cast<QMessageBox *>(box)->button(button)->click();
        };
    };

    {
        DbAccess::WriteBatch batch(db);
        QCOMPARE(addTitled("Clienti", "Rossi"), 1);
        QCOMPARE(addTitled("Clienti", "Bianchi"), 2);

        // A failed statement undoes only itself; what came before is on disk when its message shows.
        driver->handle(answer(QMessageBox::Yes));
        driver->handle(answer(QMessageBox::Ok));
        QVERIFY(!db->updateField("Clienti", 2, idCol, "1"));
        // The count is taken at the last box; the two earlier inserts were on disk by then.
        QCOMPARE(seenOnDisk, 2);
        QCOMPARE(driver->boxes().size(), 2);

        QCOMPARE(addTitled("Clienti", "Verdi"), 3);
        driver->handle(answer(QMessageBox::Ok));
        // Inserting into a missing table shows a warning; Verdi is committed before it shows.
        QCOMPARE(db->insertRow("Manca", false, 0), -1);
        QCOMPARE(seenOnDisk, 3);

        QCOMPARE(addTitled("Clienti", "Neri"), 4);
        // No declines the Id question; the update still returns true, and the first three rows
        // plus Neri are on disk when it shows.
        driver->handle(answer(QMessageBox::No));
        QVERIFY(db->updateField("Clienti", 4, idCol, "40"));
        QCOMPARE(seenOnDisk, 4);
        QCOMPARE(addTitled("Clienti", "Gialli"), 5);
    }
    QCOMPARE(driver->pending(), 0);
    // The batch's end commits Gialli; all five titles are on disk.
    QCOMPARE(other.count("Clienti"), 5);
    QCOMPARE(titlesOf(other, "Clienti"), (QSet<QString>{"rossi", "bianchi", "verdi", "neri", "gialli"}));
}

// The owner of a batch learns whether its writes reached the disk: a commit refused at the
// batch's end or before a message shown inside it loses the writes since the commit before,
// no later write of the batch lands after that gap, and the kept titles are the file's again.
void TestDbAccess::batchOwnerLearnsOfAFailedCommit_data()
{
    // "end" fails the batch's own commit, "message" fails the commit made before a warning, and
    // "nested" fails the outer commit after an inner batch.
    QTest::addColumn<QString>("failing");
    QTest::newRow("its own commit") << "end";
    QTest::newRow("the commit before a message") << "message";
    QTest::newRow("its own commit, after an inner batch") << "nested";
}

void TestDbAccess::batchOwnerLearnsOfAFailedCommit()
{
    // Every case holds a read transaction on another connection so that DbAccess's commit is
    // refused.
    QFETCH(QString, failing);
    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol})));
    QCOMPARE(addTitled("Clienti", "Vecchio"), 1);
    QVERIFY(db->identifierExists("Clienti", "vecchio")); // the titles are kept from here on
    // DbAccess uses the default connection; with no busy timeout a locked commit fails at once
    // instead of waiting.
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec("PRAGMA busy_timeout = 0"));
    // While another connection reads the file, a commit is refused at once.
    PrivateConnection reader(path);
    {
        // From here on every write waits for the batch's commit.
        DbAccess::WriteBatch batch(db);
        QCOMPARE(addTitled("Clienti", "Primo"), 2);
        // The inner batch's commit passes to the outer batch, and its answer comes from the outer
        // commit.
        if (failing == "nested") {
            DbAccess::WriteBatch inner(db);
            QCOMPARE(addTitled("Clienti", "Secondo"), 3);
            QVERIFY(inner.commit()); // the outer batch commits, and tells
            QVERIFY(inner.failure().isEmpty());
        }
        // The count below starts the reader's read, which SQLite keeps until ROLLBACK.
        QVERIFY(reader.exec("BEGIN"));
        // The reader sees only Vecchio: Primo is not committed.
        QCOMPARE(reader.count("Clienti"), 1);
        // The warning for the missing table forces a commit first, which the reader's lock
        // refuses.
        if (failing == "message") {
            driver->press(QMessageBox::Ok);
            QCOMPARE(db->insertRow("Manca", false, 0), -1);
            QVERIFY(reader.exec("ROLLBACK"));
            // After that failed commit the batch takes no more writes, and says nothing about
            // them.
            QCOMPARE(addTitled("Clienti", "Secondo"), -1); // refused without a word
        }
        // The commit fails with SQLite's "locked" text in failure().
        QVERIFY(!batch.commit());
        QVERIFY2(batch.failure().contains("locked"), qPrintable(batch.failure()));
        // Asking again returns false again.
        QVERIFY(!batch.commit()); // asked again, the same answer
        if (failing != "message")
            QVERIFY(reader.exec("ROLLBACK"));
    }
    // Only the missing-table warning is a box; a refused commit is reported through commit() and
    // failure().
    QCOMPARE(driver->boxes().size(), failing == "message" ? 1 : 0);
    // On disk only Vecchio remains, and identifierExists agrees once the batch is gone.
    QCOMPARE(titlesOf(reader, "Clienti"), QSet<QString>({"vecchio"}));
    QVERIFY(!db->identifierExists("Clienti", "primo"));
    QVERIFY(!db->identifierExists("Clienti", "secondo"));
    // Primo never landed, so it takes Id 2 again, and now lands at once.
    QCOMPARE(addTitled("Clienti", "Primo"), 2);
    QCOMPARE(reader.count("Clienti"), 2);
}

// A rename keeps the rows and the title test with the table; a name that SQLite takes for
// the table's own (another letter case) passes through a free one; a taken name is refused.
void TestDbAccess::renameTable_data()
{
    // "to" is the new name and "renamed" whether the rename succeeds.
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("renamed");
    QTest::newRow("new name") << "Clientela" << true;
    QTest::newRow("letter case only, through a free name") << "clienti" << true;
    QTest::newRow("quote and blank") << "I \"buoni\" clienti" << true;
    QTest::newRow("taken") << "Ordini" << false;
    QTest::newRow("taken in another letter case") << "ordini" << false;
}

// Besides Clienti, the file holds Ordini and CLIENTI_1, which the rename must leave untouched.
void TestDbAccess::renameTable()
{
    QFETCH(QString, to);
    QFETCH(bool, renamed);
    openFresh();
    makeClienti();
    QVERIFY(db->createTable("Ordini", textColumns({nameCol})));
    // CLIENTI_1 differs from Clienti by more than letter case.
    QVERIFY(db->createTable("CLIENTI_1", textColumns({nameCol})));
    QVERIFY(db->identifierExists("Clienti", "rossi")); // the titles are kept from here on
    // The table list before the rename, compared with the list after.
    const QStringList before = db->tableNames();
    if (!renamed)
        driver->press(QMessageBox::Ok);

    // A refused rename shows one warning containing SQLite's "already".
    QCOMPARE(db->renameTable("Clienti", to), renamed);
    PrivateConnection other(path);
    if (!renamed) {
        expectOnlyWarning(QStringLiteral("ERRORE: Impossibile rinominare la tabella Clienti in %1!\n").arg(to),
                          "already");
        QCOMPARE(other.tables(), before);
        QCOMPARE(db->countRecords("Clienti"), 3);
        return;
    }
    QVERIFY(driver->boxes().isEmpty());
    // After a success only the renamed entry differs.
    QStringList after = before;
    after.replace(after.indexOf("Clienti"), to);
    QStringList tables = other.tables();
    // Compared sorted, so only the set of names matters, not their order.
    tables.sort();
    after.sort();
    QCOMPARE(tables, after);
    // The rows moved with the table, in order.
    QCOMPARE(other.column(to, nameCol), QVariantList({"Rossi", "Bianchi", "Verdi"}));
    QVERIFY(db->identifierExists(to, "verdi"));
    // The next Id and the kept titles follow the table under its new name.
    QCOMPARE(addTitled(to, "Neri"), 4);
    QVERIFY(db->identifierExists(to, "neri"));
    QCOMPARE(db->countRecords(to), 4);
}

// replaceValue changes every cell of the column that equals the old text.
void TestDbAccess::replaceValue()
{
    openFresh();
    makeClienti();
    QVERIFY(db->identifierExists("Clienti", "rossi"));
    // Both Roma cells become Napoli.
    QVERIFY(db->replaceValue("Clienti", cityCol, "Roma", "Napoli"));
    QVERIFY(db->replaceValue("Clienti", nameCol, "Rossi", "Gialli")); // the title column
    // A value no row holds still counts as success.
    QVERIFY(db->replaceValue("Clienti", nameCol, "Nessuno", "X"));   // no row holds it: nothing
    PrivateConnection other(path);
    QCOMPARE(other.column("Clienti", cityCol), QVariantList({"Milano", "Napoli", "Napoli"}));
    QCOMPARE(other.column("Clienti", nameCol), QVariantList({"Gialli", "Bianchi", "Verdi"}));
    QVERIFY(!db->identifierExists("Clienti", "rossi"));
    QVERIFY(db->identifierExists("Clienti", "gialli"));
    QVERIFY(driver->boxes().isEmpty());
}

// Transaction ties all writes made in its life together: without commit they are undone, and the
// kept titles follow.
void TestDbAccess::transactionIsWholeOrNothing()
{
    openFresh();
    QVERIFY(db->createTable("Clienti", textColumns({nameCol})));
    PrivateConnection other(path);

    // Ended without commit: the table and the rows made in it are gone, the titles too.
    {
        // Even the CREATE TABLE inside is undone.
        DbAccess::Transaction whole(db);
        QVERIFY(db->createTable("Ordini", textColumns({nameCol})));
        QCOMPARE(addTitled("Ordini", "Primo"), 1);
        QCOMPARE(addTitled("Clienti", "Rossi"), 1);
        QVERIFY(db->identifierExists("Clienti", "rossi"));
    }
    // Ordini is gone in DbAccess and on disk, and Rossi's insert is gone too.
    QVERIFY(!db->tableExists("Ordini"));
    QVERIFY(!other.tables().contains("Ordini"));
    QCOMPARE(db->countRecords("Clienti"), 0);
    QVERIFY(!db->identifierExists("Clienti", "rossi"));

    // A message shown inside does not commit; a failed statement spoils the whole even when
    // the caller goes on and commits. The writes after it do not run, and say nothing more.
    QVERIFY(other.exec("CREATE TRIGGER nessunverdi BEFORE INSERT ON Clienti WHEN"
                       " (SELECT count(*) FROM Clienti) >= 1 BEGIN SELECT RAISE(ABORT, 'pieno'); END"));
    int seenOnDisk = -1;
    // Records the disk count when the box shows, then clicks Ok.
    driver->handle([&](QWidget *box) {
        seenOnDisk = other.count("Clienti");
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    {
        DbAccess::Transaction whole(db);
        // Bianchi is the first row, so the trigger lets it in.
        QCOMPARE(addTitled("Clienti", "Bianchi"), 1);
        // The trigger aborts this insert with "pieno" because the table now has a row.
        QCOMPARE(db->insertRow("Clienti", false, 0), -1);
        // The box shows with Bianchi still uncommitted: a message does not commit a transaction.
        QCOMPARE(seenOnDisk, 0);
        // After the failure, later writes in the transaction are refused without another box.
        QVERIFY(!db->createTable("Dopo", textColumns({nameCol})));
        // commit reports failure, and failure() stays empty because the failed write already said
        // why.
        QVERIFY(!whole.commit());
        QVERIFY(whole.failure().isEmpty()); // the failed write has said why
    }
    // Only the trigger's failure was shown.
    QCOMPARE(driver->boxes().size(), 1);
    QVERIFY(driver->boxes().at(0).text.contains("pieno"));
    QCOMPARE(other.count("Clienti"), 0);
    QVERIFY(!other.tables().contains("Dopo"));
    QVERIFY(other.exec("DROP TRIGGER nessunverdi"));

    // Committed, it is on disk at once; inside a batch it undoes only its own writes.
    {
        // A committed transaction is on disk at once, even outside a batch.
        DbAccess::Transaction whole(db);
        QCOMPARE(addTitled("Clienti", "Verdi"), 1);
        QVERIFY(whole.commit());
        QCOMPARE(other.count("Clienti"), 1);
    }
    {
        // Inside a batch, a transaction undoes only its own writes; Neri stays.
        DbAccess::WriteBatch batch(db);
        QCOMPARE(addTitled("Clienti", "Neri"), 2);
        {
            // Ended without commit: Gialli is undone.
            DbAccess::Transaction whole(db);
            QCOMPARE(addTitled("Clienti", "Gialli"), 3);
        }
        {
            DbAccess::Transaction whole(db);
            // Id 3 is free again after Gialli was undone.
            QCOMPARE(addTitled("Clienti", "Blu"), 3);
            QVERIFY(whole.commit());
        }
        // Still inside the batch, nothing since Verdi is on disk.
        QCOMPARE(other.count("Clienti"), 1);
    }
    // The batch's end commits Neri and Blu.
    QCOMPARE(titlesOf(other, "Clienti"), (QSet<QString>{"verdi", "neri", "blu"}));
    QVERIFY(!db->identifierExists("Clienti", "gialli"));
    QVERIFY(db->identifierExists("Clienti", "blu"));
    QCOMPARE(driver->pending(), 0);
}

void TestDbAccess::largeTable()
{
    // 100000 rows, seeded outside DbAccess in one transaction so the setup stays quick.
    const int rows = 100000;
    path = dir->filePath("grande.db");
    {
        PrivateConnection seed(path);
        QVERIFY(seed.exec("CREATE TABLE Grande (RINTEGERFORMAT_Id integer primary key, RSTRINGFORMAT_Titolo text,"
                          " NSTRINGFORMAT_Note text)"));
        QVERIFY(seed.exec("BEGIN"));
        {
            QSqlQuery insert(seed.database());
            // Each row gets Id id, title "Titolo id" and note "n".
            QVERIFY(insert.prepare("INSERT INTO Grande VALUES (?, ?, 'n')"));
            for (int id = 1; id <= rows; ++id) {
                insert.addBindValue(id);
                insert.addBindValue(QStringLiteral("Titolo %1").arg(id));
                if (!insert.exec())
                    QFAIL("seeding failed");
            }
        }
        QVERIFY(seed.exec("COMMIT"));
    }
    // DbAccess opens the seeded file.
    QVERIFY(db->open(path));

    // Count and largest Id both come out as 100000 for rows 1 to 100000.
    QCOMPARE(db->countRecords("Grande"), rows);
    QCOMPARE(db->maxId("Grande"), rows);
    QCOMPARE(db->recordById("Grande", 73512).value(1).toString(), QString("Titolo 73512"));
    // Position rows - 1 is the last row, with Id 100000.
    QCOMPARE(db->recordAt("Grande", rows - 1).value(0).toInt(), rows);
    // Position rows is past the end, so the layout with null values comes back.
    QVERIFY(allNull(db->recordAt("Grande", rows)));
    // Blanks and case are normalised even in a large table.
    QVERIFY(db->identifierExists("Grande", " titolo   50000"));
    QVERIFY(!db->identifierExists("Grande", "Titolo 100001"));

    QStringList probes{"Titolo 1", "Titolo 100000", "Titolo 100001", "Titolo 100300", "Titolo 100301"};
    {
        DbAccess::WriteBatch batch(db);
        // Each new title is absent before its insert and found right after, also in upper case.
        for (int i = rows + 1; i <= rows + 300; ++i) {
            const QString title = QStringLiteral("Titolo %1").arg(i);
            QVERIFY(!db->identifierExists("Grande", title));
            QCOMPARE(addTitled("Grande", title), i);
            // The new title is found in upper case while the batch is still open.
            QVERIFY(db->identifierExists("Grande", title.toUpper()));
        }
        // Row 10 takes "Titolo 100301", a title that row 100301 also holds.
        QVERIFY(db->updateField("Grande", 10, "RSTRINGFORMAT_Titolo", "Titolo 100301"));
        QVERIFY(db->deleteRecord("Grande", 20));
        // Titolo 10 and Titolo 20 must now be absent from both disk and the kept titles.
        probes << "Titolo 10" << "Titolo 20";
    }
    // 100000 + 300 inserts - 1 delete = 100299 rows, with the largest Id 100300.
    QCOMPARE(db->countRecords("Grande"), rows + 299);
    QCOMPARE(db->maxId("Grande"), rows + 300);
    // After the batch's end, the kept titles match a fresh scan.
    compareTitlesWithFreshScan("Grande", probes);

    PrivateConnection other(path);
    QCOMPARE(other.count("Grande"), rows + 299);
    // Even 100300 rows leave no index in the file.
    QCOMPARE(other.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index'").toInt(), 0);
    QCOMPARE(driver->boxes().size(), 0);
}

BREVANT_STORE_TEST_MAIN(TestDbAccess)
#include "tst_dbaccess.moc"
