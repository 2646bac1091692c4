#include "support/databasefixture.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/storetestmain.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <random>

namespace {

constexpr int recordCount = 100000;
constexpr int clientCount = 50;
constexpr int rounds = 20;

// Every value of a row, each with its type, Id first.
QString rowText(const QSqlQuery &query)
{
    QStringList values;
    for (int i = 0; i < query.record().count(); ++i) {
        const QVariant value = query.value(i);
        values << (value.isNull() ? QStringLiteral("null")
                                  : QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString());
    }
    return values.join(QLatin1Char('|'));
}

struct Rows
{
    QList<qlonglong> ids; // in table order
    QHash<qlonglong, QString> byId;
};

Rows ordersOf(const QString &path)
{
    Rows rows;
    PrivateConnection connection(path);
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM \"Ordini\" ORDER BY rowid")))
        return rows;
    while (query.next()) {
        rows.ids << query.value(0).toLongLong();
        rows.byId.insert(query.value(0).toLongLong(), rowText(query));
    }
    return rows;
}

QStringList integrityOf(const QString &path)
{
    PrivateConnection connection(path);
    QSqlQuery query(connection.database());
    QStringList result;
    if (query.exec(QStringLiteral("PRAGMA integrity_check"))) {
        while (query.next())
            result << query.value(0).toString();
    }
    return result;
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

    // A working folder of its own with a fresh copy of the start database named in lastDb.dat.
    QString prepareRound(const QTemporaryDir &folder)
    {
        const QString db = folder.filePath(QStringLiteral("negozio.db"));
        QFile::copy(startDb, db);
        QFile lastDb(folder.filePath(QStringLiteral("lastDb.dat")));
        if (lastDb.open(QIODevice::WriteOnly))
            lastDb.write(db.toUtf8());
        return db;
    }

    void startChild(QProcess &child, const QTemporaryDir &folder)
    {
        child.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(IMPORTKILL_CHILD), {exchangeFile});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        QDeadlineTimer deadline(60000);
        while (!child.canReadLine() && !deadline.hasExpired() && child.state() == QProcess::Running)
            child.waitForReadyRead(100);
        QCOMPARE(child.readLine().trimmed(), QByteArray("importing"));
    }

private slots:
    // The bench's kinds of columns; 100,000 records with distinct titles and every column
    // filled, their Ids rising with gaps.
    void initTestCase()
    {
        QVERIFY(fixtures.isValid());
        startDb = fixtures.filePath(QStringLiteral("start.db"));
        Schema schema;
        schema.table("Clienti").title("Nome").text("Citta").userPath();
        for (int c = 1; c <= clientCount; ++c)
            schema.row({QStringLiteral("Cliente %1").arg(c), QStringLiteral("Citta %1").arg(c % 7), ""});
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
        std::mt19937 random(20261214);
        qlonglong id = 0;
        for (int i = 0; i < recordCount; ++i) {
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
            for (int c = 0; c < columns.size(); ++c)
                out << columns.at(c) << "###" << values.at(c) << "###";
            out << '\n';
        }
        out.flush();
        QVERIFY(file.error() == QFileDevice::NoError);
    }

    void killedImportLeavesWholeRecords()
    {
        // The reference: one import to its end, and how long it takes.
        QTemporaryDir whole;
        const QString referenceDb = prepareRound(whole);
        QProcess child;
        startChild(child, whole);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(child.waitForFinished(150000));
        qint64 importMs = clock.elapsed();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(!child.readAllStandardError().contains("message:"), "the whole import shows no message");
        const Rows reference = ordersOf(referenceDb);
        QCOMPARE(reference.ids, fileIds);

        std::mt19937 random(19);
        int cutInside = 0;
        for (int round = 0; round < rounds; ++round) {
            QTemporaryDir folder;
            const QString db = prepareRound(folder);
            QProcess killed;
            startChild(killed, folder);
            clock.restart();
            const qint64 delay = std::uniform_int_distribution<qint64>(0, importMs)(random);
            if (killed.waitForFinished(int(delay))) {
                // The machine got faster than at the reference run: later rounds draw from
                // the time the import takes now.
                importMs = qMin(importMs, clock.elapsed());
            } else {
                killed.kill(); // SIGKILL
                QVERIFY(killed.waitForFinished(30000));
            }

            const QString where = QStringLiteral("round %1, killed after %2 of %3 ms").arg(round).arg(delay).arg(importMs);
            QCOMPARE(integrityOf(db), QStringList({"ok"}));
            const Rows rows = ordersOf(db);
            const int k = rows.ids.size();
            QVERIFY2(rows.ids == fileIds.mid(0, k), qPrintable(where + ": not the file's first records"));
            for (const qlonglong id : rows.ids)
                QVERIFY2(rows.byId.value(id) == reference.byId.value(id),
                         qPrintable(where + QStringLiteral(": record %1 differs").arg(id)));
            if (k > 0 && k < recordCount)
                ++cutInside;
            qInfo("%s: %d records", qPrintable(where), k);
        }
        QVERIFY2(cutInside * 2 >= rounds, qPrintable(QStringLiteral("only %1 of %2 rounds stopped inside the import")
                                                        .arg(cutInside)
                                                        .arg(rounds)));
    }
};

BREVANT_STORE_TEST_MAIN(TestImportKill)

#include "tst_importkill.moc"
