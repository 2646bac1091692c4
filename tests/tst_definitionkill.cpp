#include "datastore/dbaccess.h"
#include "datastore/metatables.h"
#include "datastore/recordwriter.h"
#include "datastore/schemanames.h"
#include "datastore/tableiconstore.h"
#include "support/databasefixture.h"
#include "support/killrounds.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/storetestmain.h"

#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int tableCount = 40;
constexpr int rounds = 20;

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

private slots:
    // A table with records and its icon row, and the meta tables, as an opened database has them.
    void initTestCase()
    {
        QVERIFY(fixtures.isValid());
        startDb = fixtures.filePath(QStringLiteral("start.db"));
        QVERIFY(buildDatabase(startDb, withClients(20)));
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
        KillRounds killer(startDb, QStringLiteral(DEFINITIONKILL_CHILD), {QString::number(tableCount)}, "defining", 24);
        // The reference: every table defined, and how long it takes.
        QTemporaryDir whole;
        const QString referenceDb = killer.prepare(whole);
        const Contents start = contentsOf(referenceDb);
        killer.runWhole(whole, "the whole run shows no message");
        if (QTest::currentTestFailed())
            return;
        const Contents reference = contentsOf(referenceDb);
        QCOMPARE(reference.columns.size(), start.columns.size() + tableCount);
        for (const QString &table : qAsConst(defined))
            QCOMPARE(reference.columns.value(table),
                     QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome", "NINTEGERFORMAT_Quantita",
                                  "NSUBTABLEFORMAT_Righe", "NLONGSTRINGFORMAT_UserPath", "NPDFFORMAT_Scheda"}));
        // Each table's rows follow those of the one before: one icon row, three definition rows.
        QCOMPARE(reference.settings.size(), start.settings.size() + tableCount);
        QCOMPARE(reference.configs.size(), start.configs.size() + 3 * tableCount);

        for (int round = 0; round < rounds; ++round) {
            killer.killOne();
            if (QTest::currentTestFailed())
                return;
            const Contents now = contentsOf(killer.db());
            // The tables defined so far, each whole; of the next one, nothing.
            int k = 0;
            while (k < tableCount && now.columns.contains(defined.at(k)))
                ++k;
            QVERIFY2(now.columns.size() == start.columns.size() + k,
                     qPrintable(killer.where() + ": a table other than the first ones defined"));
            for (int i = 0; i < k; ++i)
                QVERIFY2(now.columns.value(defined.at(i)) == reference.columns.value(defined.at(i)),
                         qPrintable(killer.where() + QStringLiteral(": the columns of %1").arg(defined.at(i))));
            QVERIFY2(now.settings == reference.settings.mid(0, start.settings.size() + k),
                     qPrintable(killer.where() + QStringLiteral(": the settings rows of %1 tables").arg(k)));
            QVERIFY2(now.configs == reference.configs.mid(0, start.configs.size() + 3 * k),
                     qPrintable(killer.where() + QStringLiteral(": the sub-table definitions of %1 tables").arg(k)));
            killer.noteRound(k < tableCount, QStringLiteral("%1 tables").arg(k));
        }
        killer.verifyMostCutInside(QStringLiteral("the definitions"));
    }
};

BREVANT_STORE_TEST_MAIN(TestDefinitionKill)

#include "tst_definitionkill.moc"
