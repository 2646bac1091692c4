/*
 * Builds one database with the Schema builder and another from hand-written SQL. It then compares
 * table names, column names, declared types and every column's values between them. This holds the
 * builder to the exact encoded names, types and values that the written statements spell out.
 */
#include "support/databasefixture.h"
#include "support/schemafixture.h"
#include "support/tempworkdir.h"
#include "support/storetestmain.h"

// The fixture builder must give the very tables that hand-written statements give.
class TestSchemaFixture : public QObject
{
    Q_OBJECT

private slots:
    void buildsWhatHandWrittenStatementsBuild()
    {
        TempWorkDir work;
        const QString built = work.filePath("built.db");
        const QString written = work.filePath("written.db");
        // Rows without an Id count from 1, while row(7, …) keeps 7. Short rows leave NULL in the
        // missing columns, and userPath adds a last column, set here to the empty string.
        QVERIFY(buildDatabase(built, Schema()
                                         .table("Clienti").title("Nome").text("Citta").userPath()
                                         .row({"D'Amico", "Roma", ""})
                                         .row(7, {"Rossi"})
                                         .table("Ordini").relation("Clienti", "Nome").field(FieldType::Money, "Importo")
                                         .row({1, 3.5})));
        // The quote of D'Amico is doubled in SQL. The relation column is declared Integer and
        // holds Clienti's Id 1; the money value 3.5 goes into a column declared text.
        QVERIFY(buildDatabase(written, {
            "CREATE TABLE \"Clienti\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text, "
            "\"NSTRINGFORMAT_Citta\" text, \"NLONGSTRINGFORMAT_UserPath\")",
            "INSERT INTO \"Clienti\" VALUES (1, 'D''Amico', 'Roma', '')",
            "INSERT INTO \"Clienti\" VALUES (7, 'Rossi', NULL, NULL)",
            "CREATE TABLE \"Ordini\" (\"RINTEGERFORMAT_Id\" integer primary key, "
            "\"XClienti_XDTX_RSTRINGFORMAT_Nome\" Integer, \"NMONEYFORMAT_Importo\" text)",
            "INSERT INTO \"Ordini\" VALUES (1, 1, 3.5)",
        }));

        // Table lists must match before columns are compared table by table.
        QCOMPARE(tablesOf(built), tablesOf(written));
        for (const QString &table : tablesOf(written)) {
            QCOMPARE(columnsOf(built, table), columnsOf(written, table));
            QCOMPARE(declaredTypesOf(built, table), declaredTypesOf(written, table));
            for (const QString &column : columnsOf(written, table))
                QCOMPARE(readColumn(built, table, column), readColumn(written, table, column));
        }
    }
};

BREVANT_STORE_TEST_MAIN(TestSchemaFixture)
#include "tst_schemafixture.moc"
