/*
 * Kills an import child process at many points and checks that every kill leaves whole records in
 * the file's order. initTestCase builds a start database from a schema whose Ordini table has many
 * kinds of column. It also writes an exchange file of 100,000 Ordini records whose Ids rise with
 * gaps of 1 to 3. The test first lets KillRounds run one import to its end, as the reference. It
 * then kills one import in each of 20 rounds and reads Ordini back with ordersOf. Each time, the
 * Ids read must be the first Ids of the file, and each kept row must equal the reference row with
 * the same Id.
 */
#include "support/databasefixture.h"
#include "support/killrounds.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/storetestmain.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <random>

namespace {

// The sizes of the fixture and of the test: records in the file, Ids drawn for the relation
// column, and kill rounds.
constexpr int recordCount = 100000;
constexpr int clientCount = 50;
constexpr int rounds = 20;

// Two views of the same rows: ids keeps table order for the prefix check, and byId lets each kept
// row be compared with the reference row of its Id.
struct Rows
{
    QList<qlonglong> ids; // in table order
    QHash<qlonglong, QString> byId;
};

Rows ordersOf(const QString &path)
{
    Rows rows;
    // Each read opens its own connection on the given path, so the file left by a killed child is
    // read as it lies on disk.
    PrivateConnection connection(path);
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    // If the query fails, the Rows come back empty and are read as zero records kept.
    if (!query.exec(QStringLiteral("SELECT * FROM \"Ordini\" ORDER BY rowid")))
        return rows;
    while (query.next()) {
        // The first column of SELECT * is taken as the record's Id, both for the order and as the
        // key.
        rows.ids << query.value(0).toLongLong();
        rows.byId.insert(query.value(0).toLongLong(), rowText(query));
    }
    return rows;
}

} // namespace

// An import killed at any moment leaves a sound database that holds the file's first
// records, whole: never a record with its Id but not its values.
class TestImportKill : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fixtures;
    QString startDb;
    QString exchangeFile;
    QList<qlonglong> fileIds; // in file order

private slots:
    // The bench's kinds of columns; 100,000 records with distinct titles and every column
    // filled, their Ids rising with gaps.
    void initTestCase()
    {
        QVERIFY(fixtures.isValid());
        startDb = fixtures.filePath(QStringLiteral("start.db"));
        Schema schema = withClients(clientCount);
        schema.table("Ordini")
            .title("Codice")
            .field(FieldType::Date, "Data")
            .field(FieldType::Integer, "Quantita")
            .field(FieldType::Real, "Peso")
            .field(FieldType::Money, "Importo")
            .field(FieldType::Bool, "Pagato")
            .field(FieldType::Mail, "Posta")
            .field(FieldType::Url, "Sito")
            .relation("Clienti", "Nome")
            .userPath();
        const QStringList columns = schema.columnNames();
        QVERIFY(buildDatabase(startDb, schema));

        exchangeFile = fixtures.filePath(QStringLiteral("Ordini.fwk"));
        QFile file(exchangeFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << "Ordini\n";
        // A fixed seed makes the file identical on every run, so a failing round can be
        // reproduced.
        std::mt19937 random(20261214);
        qlonglong id = 0;
        for (int i = 0; i < recordCount; ++i) {
            // The Id grows by 1 to 3 each time, so the Ids have gaps: draws of 0 then 2 give Ids 1
            // and 4.
            id += 1 + random() % 3;
            fileIds << id;
            const QStringList values = {
                QString::number(id),
                QStringLiteral("ORD-%1 %2").arg(i, 6, 10, QLatin1Char('0')).arg(random() % 1000),
                QDate(2015, 1, 1).addDays(int(random() % 3650)).toString(QStringLiteral("dd/MM/yyyy")),
                QString::number(int(random() % 500) - 50),
                QString::asprintf("%f", (random() % 100000) / 100.0),
                QString::asprintf("%f", (random() % 1000000) / 100.0),
                random() % 2 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                QStringLiteral("ordine%1@example.it").arg(i),
                QStringLiteral("https://www.example.it/ordini/%1").arg(i),
                QString::number(1 + random() % clientCount),
                QStringLiteral("TABLES_DOC/Ordini_%1").arg(i),
            };
            // Each line holds name###value### for every column. The values list must follow
            // schema.columnNames() in the same order, because they are paired by position.
            for (int c = 0; c < columns.size(); ++c)
                out << columns.at(c) << "###" << values.at(c) << "###";
            out << '\n';
        }
        out.flush();
        // A write error would leave a short file that the reference import could not match, so it
        // stops the test here.
        QVERIFY(file.error() == QFileDevice::NoError);
    }

    void killedImportLeavesWholeRecords()
    {
        // The reference run and each round start from the same start database and read the same
        // exchange file.
        KillRounds killer(startDb, QStringLiteral(IMPORTKILL_CHILD), {exchangeFile}, "importing", 19);
        // The reference: one import to its end, and how long it takes.
        QTemporaryDir whole;
        const QString referenceDb = killer.prepare(whole);
        killer.runWhole(whole, "the whole import shows no message");
        // Without a full reference there is nothing to compare the rounds with, so a failure ends
        // the test.
        if (QTest::currentTestFailed())
            return;
        const Rows reference = ordersOf(referenceDb);
        // The finished import must hold every record of the file, in file order.
        QCOMPARE(reference.ids, fileIds);

        for (int round = 0; round < rounds; ++round) {
            killer.killOne();
            if (QTest::currentTestFailed())
                return;
            const Rows rows = ordersOf(killer.db());
            const int k = rows.ids.size();
            // Prefix check: with k rows kept, they must be exactly the file's first k Ids, with no
            // gap and no reordering.
            QVERIFY2(rows.ids == fileIds.mid(0, k), qPrintable(killer.where() + ": not the file's first records"));
            // Each kept record must match its reference row in every column, so a record saved
            // with its Id but not its values fails.
            for (const qlonglong id : rows.ids)
                QVERIFY2(rows.byId.value(id) == reference.byId.value(id),
                         qPrintable(killer.where() + QStringLiteral(": record %1 differs").arg(id)));
            // Marks whether this round cut the import part way, with neither zero nor all records
            // kept, for the check after the loop.
            killer.noteRound(k > 0 && k < recordCount, QStringLiteral("%1 records").arg(k));
        }
        killer.verifyMostCutInside(QStringLiteral("the import"));
    }
};

BREVANT_STORE_TEST_MAIN(TestImportKill)

#include "tst_importkill.moc"
