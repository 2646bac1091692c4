#include "datastore/dbaccess.h"
#include "datastore/metatables.h"
#include "datastore/recordwriter.h"
#include "datastore/schemanames.h"
#include "datastore/tableiconstore.h"
#include "support/databasefixture.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/storetestmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

constexpr int tableCount = 40;
constexpr int rounds = 20;

// Every value of a row, each with its type.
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

// What a database holds of the tables defined: the columns of each user table, and the
// rows of the two meta tables that belong to tables.
struct Contents
{
    QHash<QString, QStringList> columns; // of every table but the meta tables
    QStringList settings;                // in table order
    QStringList configs;                 // in table order
};

Contents contentsOf(const QString &path)
{
    Contents contents;
    PrivateConnection connection(path);
    for (const QString &table : connection.tables()) {
        if (table != QLatin1String(SchemaNames::settingsTable) && table != QLatin1String(SchemaNames::filtersTable)
            && table != QLatin1String(SchemaNames::configsTable))
            contents.columns.insert(table, connection.columns(table));
    }
    const QList<QPair<QString, QStringList *>> metaRows = {{SchemaNames::settingsTable, &contents.settings},
                                                           {SchemaNames::configsTable, &contents.configs}};
    for (const auto &meta : metaRows) {
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(PrivateConnection::quoted(meta.first)))) {
            while (query.next())
                *meta.second << rowText(query);
        }
    }
    return contents;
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

// Tables defined on the page while the program is killed at any moment: each is there
// whole (its columns, its "settings" row, the rows of its sub-table definition) or absent.
class TestDefinitionKill : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fixtures;
    QString startDb;
    QStringList defined; // the tables the child defines, in order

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
        child.start(QStringLiteral(DEFINITIONKILL_CHILD), {QString::number(tableCount)});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        QDeadlineTimer deadline(60000);
        while (!child.canReadLine() && !deadline.hasExpired() && child.state() == QProcess::Running)
            child.waitForReadyRead(100);
        QCOMPARE(child.readLine().trimmed(), QByteArray("defining"));
    }

private slots:
    // A table with records and its icon row, and the meta tables, as an opened database has them.
    void initTestCase()
    {
        QVERIFY(fixtures.isValid());
        startDb = fixtures.filePath(QStringLiteral("start.db"));
        Schema schema;
        schema.table("Clienti").title("Nome").text("Citta").userPath();
        for (int c = 1; c <= 20; ++c)
            schema.row({QStringLiteral("Cliente %1").arg(c), QStringLiteral("Citta %1").arg(c % 7), ""});
        QVERIFY(buildDatabase(startDb, schema));
        {
            DbAccess database;
            QVERIFY(database.open(startDb));
            const Reporter fail = [](const QString &message) { QFAIL(qPrintable(message)); };
            const RecordWriter rows(database, fail);
            MetaTables(database, fail, rows).ensureAll();
            QVERIFY(TableIconStore(database, rows).set("Clienti", "DB_DATA/clienti.png"));
        }
        for (int i = 1; i <= tableCount; ++i)
            defined << QStringLiteral("Tabella_%1").arg(i, 3, 10, QLatin1Char('0'));
    }

    void killedDefinitionsLeaveWholeTables()
    {
        // The reference: every table defined, and how long it takes.
        QTemporaryDir whole;
        const QString referenceDb = prepareRound(whole);
        const Contents start = contentsOf(referenceDb);
        QProcess child;
        startChild(child, whole);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(child.waitForFinished(150000));
        qint64 runMs = clock.elapsed();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(!child.readAllStandardError().contains("message:"), "the whole run shows no message");
        const Contents reference = contentsOf(referenceDb);
        QCOMPARE(reference.columns.size(), start.columns.size() + tableCount);
        for (const QString &table : qAsConst(defined))
            QCOMPARE(reference.columns.value(table),
                     QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome", "NINTEGERFORMAT_Quantita",
                                  "NSUBTABLEFORMAT_Righe", "NLONGSTRINGFORMAT_UserPath", "NPDFFORMAT_Scheda"}));
        // Each table's rows follow those of the one before: one icon row, three definition rows.
        QCOMPARE(reference.settings.size(), start.settings.size() + tableCount);
        QCOMPARE(reference.configs.size(), start.configs.size() + 3 * tableCount);

        std::mt19937 random(24);
        int cutInside = 0;
        for (int round = 0; round < rounds; ++round) {
            QTemporaryDir folder;
            const QString db = prepareRound(folder);
            QProcess killed;
            startChild(killed, folder);
            clock.restart();
            const qint64 delay = std::uniform_int_distribution<qint64>(0, runMs)(random);
            if (killed.waitForFinished(int(delay))) {
                // The machine got faster than at the reference run: later rounds draw from
                // the time the run takes now.
                runMs = qMin(runMs, clock.elapsed());
            } else {
                killed.kill(); // SIGKILL
                QVERIFY(killed.waitForFinished(30000));
            }

            const QString where = QStringLiteral("round %1, killed after %2 of %3 ms").arg(round).arg(delay).arg(runMs);
            QCOMPARE(integrityOf(db), QStringList({"ok"}));
            const Contents now = contentsOf(db);
            // The tables defined so far, each whole; of the next one, nothing.
            int k = 0;
            while (k < tableCount && now.columns.contains(defined.at(k)))
                ++k;
            QVERIFY2(now.columns.size() == start.columns.size() + k,
                     qPrintable(where + ": a table other than the first ones defined"));
            for (int i = 0; i < k; ++i)
                QVERIFY2(now.columns.value(defined.at(i)) == reference.columns.value(defined.at(i)),
                         qPrintable(where + QStringLiteral(": the columns of %1").arg(defined.at(i))));
            QVERIFY2(now.settings == reference.settings.mid(0, start.settings.size() + k),
                     qPrintable(where + QStringLiteral(": the settings rows of %1 tables").arg(k)));
            QVERIFY2(now.configs == reference.configs.mid(0, start.configs.size() + 3 * k),
                     qPrintable(where + QStringLiteral(": the sub-table definitions of %1 tables").arg(k)));
            if (k < tableCount)
                ++cutInside;
            qInfo("%s: %d tables", qPrintable(where), k);
        }
        QVERIFY2(cutInside * 2 >= rounds,
                 qPrintable(QStringLiteral("only %1 of %2 rounds stopped inside the definitions").arg(cutInside).arg(rounds)));
    }
};

BREVANT_STORE_TEST_MAIN(TestDefinitionKill)

#include "tst_definitionkill.moc"
