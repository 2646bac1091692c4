/*
 * Checks ColumnTotals, the sums behind the calculator page. numericColumns picks out of a list of
 * encoded column names those that can be summed, each set to Add and given a money flag. sum reads
 * one table of a database and gives one total per requested column, a grand total that adds,
 * subtracts or leaves out each column by its operation, and whether any record was read. totalText
 * and grandTotalText turn these numbers into the shown texts. Each sum row first builds its
 * database with storeOn from the statements of a Schema.
 */
#include "records/columntotals.h"

#include "datastore/namecodec.h"
#include "datastore/schemanames.h"
#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"

// Declaring Column a metatype lets a QVector of it serve as a test data column.
Q_DECLARE_METATYPE(ColumnTotals::Column)

namespace {

using Columns = QVector<ColumnTotals::Column>;
using Texts = QStringList;
using Values = QList<QVariantList>; // the stored Pezzi, Peso and Prezzo of each record

const QString pezzi = ColumnName::field(FieldType::Integer, "Pezzi").toString();
const QString peso = ColumnName::field(FieldType::Real, "Peso").toString();
const QString prezzo = ColumnName::field(FieldType::Money, "Prezzo").toString();

// The money flag comes from the name's total type as NameCodec reads it, so a relation to a money
// column counts as money too, as the last sum row shows.
ColumnTotals::Column column(const QString &name, int operation = ColumnTotals::Add)
{
    ColumnTotals::Column made;
    made.name = name;
    made.money = NameCodec().totalTypeOf(name) == FieldType::Money;
    made.operation = operation;
    return made;
}

// The three columns of "Conti", each with its operation.
Columns conti(int pezziOperation, int pesoOperation, int prezzoOperation)
{
    // The order follows the fields of "Conti", so totals 0, 1 and 2 are Pezzi, Peso and Prezzo.
    return {column(pezzi, pezziOperation), column(peso, pesoOperation), column(prezzo, prezzoOperation)};
}

Columns allAdded()
{
    return conti(ColumnTotals::Add, ColumnTotals::Add, ColumnTotals::Add);
}

// "Conti", its three numbers for each entry of `records`, then "Magazzino" of the first
// of them alone, without records.
Schema numbers(const Values &records)
{
    Schema schema;
    schema.table("Conti")
        .field(FieldType::Integer, "Pezzi")
        .field(FieldType::Real, "Peso")
        .field(FieldType::Money, "Prezzo");
    for (const QVariantList &values : records)
        schema.row(values);
    // "Magazzino" has only Pezzi, for rows that sum columns a table lacks.
    schema.table("Magazzino").field(FieldType::Integer, "Pezzi");
    return schema;
}

} // namespace

// The calculator's sums, read straight from a database: the calculator page shows
// these texts (see tst_calculator for the page itself).
class TestColumnTotals : public StoreTestCase
{
    Q_OBJECT

private slots:
    void numericColumns_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<bool>>("money");
        QTest::newRow("whole, real and money in column order")
            << QStringList{"RINTEGERFORMAT_Id", "NSTRINGFORMAT_Nome", "NINTEGERFORMAT_Pezzi", "NREALFORMAT_Peso",
                           "NMONEYFORMAT_Prezzo"}
            << QStringList{"NINTEGERFORMAT_Pezzi", "NREALFORMAT_Peso", "NMONEYFORMAT_Prezzo"}
            << QList<bool>{false, false, true};
        // Of the five names only the money relation and the real column remain, in their given
        // order.
        QTest::newRow("relation to a money column, Id columns left out")
            << QStringList{"RINTEGERFORMAT_Id", "XListino_XDTX_NMONEYFORMAT_Costo", "NINTEGERFORMAT_Idoneita",
                           "XClienti_XDTX_RSTRINGFORMAT_Nome", "NREALFORMAT_Peso"}
            << QStringList{"XListino_XDTX_NMONEYFORMAT_Costo", "NREALFORMAT_Peso"} << QList<bool>{true, false};
    }

    void numericColumns()
    {
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        QFETCH(QList<bool>, money);
        QStringList names;
        QList<bool> moneyFlags;
        for (const ColumnTotals::Column &column : ColumnTotals::numericColumns(columns)) {
            names << column.name;
            moneyFlags << column.money;
            // Every column that numericColumns finds starts with the Add operation.
            QCOMPARE(column.operation, int(ColumnTotals::Add));
        }
        QCOMPARE(names, rows);
        QCOMPARE(moneyFlags, money);
    }

    void sum_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("table");
        QTest::addColumn<Columns>("columns");
        QTest::addColumn<Texts>("totals"); // as the calculator shows them
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<bool>("anyRecord");

        const Values three = {{"4", "1.5", "0.25"}, {"6", "2.5", "0.75"}, {"1", "0", "1"}};
        // Column totals ignore the operation: Pezzi 4+6+1 = 11, Peso 1.5+2.5+0 = 4, Prezzo
        // 0.25+0.75+1 = 2.00; the grand total adds 11, subtracts 4 and leaves Prezzo out, giving
        // 7.
        QTest::newRow("each column its own operation")
            << QStringList(numbers(three)) << "Conti"
            << conti(ColumnTotals::Add, ColumnTotals::Subtract, ColumnTotals::Leave)
            << Texts{"11.000000", "4.000000", "2.00"} << "7.000000" << true;
        // All three subtracted gives -(11 + 4 + 2) = -17, while each column still shows its
        // positive sum.
        QTest::newRow("every column subtracted")
            << QStringList(numbers(three)) << "Conti"
            << conti(ColumnTotals::Subtract, ColumnTotals::Subtract, ColumnTotals::Subtract)
            << Texts{"11.000000", "4.000000", "2.00"} << "-17.000000" << true;
        QTest::newRow("every column left out")
            << QStringList(numbers(three)) << "Conti"
            << conti(ColumnTotals::Leave, ColumnTotals::Leave, ColumnTotals::Leave)
            << Texts{"11.000000", "4.000000", "2.00"} << "0.000000" << true;
        // With no records every total is zero and anyRecord is false.
        QTest::newRow("a table without records")
            << QStringList(numbers({})) << "Conti" << allAdded() << Texts{"0.000000", "0.000000", "0.00"}
            << "0.000000" << false;
        // With records but no columns anyRecord is still false, since no record is read.
        QTest::newRow("no columns: nothing is read")
            << QStringList(numbers(three)) << "Conti" << Columns{} << Texts{} << "0.000000" << false;
        // Only the single "2" in Prezzo is a finite number; letters, two commas, empty and null
        // values, nan, the infinities and 1e999, which overflows, all count 0.
        QTest::newRow("stored texts that are no finite number count 0")
            << QStringList(numbers({{"abc", "2,5,0", ""}, {"nan", "inf", "-inf"}, {QVariant(), "NaN", "1e999"},
                                          {"", "", "2"}}))
            << "Conti" << allAdded() << Texts{"0.000000", "0.000000", "2.00"} << "2.000000" << true;
        // Pezzi " 3 " and "+2" make 5; Peso 1e2 + .25 = 100.25 is subtracted; Prezzo -0.5 + 7 =
        // 6.5; the grand total is 5 - 100.25 + 6.5 = -88.75.
        QTest::newRow("blanks, signs, exponents and a leading point")
            << QStringList(numbers({{" 3 ", "1e2", "-0.5"}, {"+2", ".25", "7"}})) << "Conti"
            << conti(ColumnTotals::Add, ColumnTotals::Subtract, ColumnTotals::Add)
            << Texts{"5.000000", "100.250000", "6.50"} << "-88.750000" << true;
        // As the editor reads a number typed in; a whole-number column is summed with its
        // decimals, as ever.
        QTest::newRow("decimal commas and blanks between digits")
            << QStringList(numbers({{"3,5", "1 000,5", "7,90"}, {"1 000", "\u22120,25", "12,50"}})) << "Conti"
            << conti(ColumnTotals::Add, ColumnTotals::Subtract, ColumnTotals::Add)
            << Texts{"1003.500000", "1000.250000", "20.40"} << "23.650000" << true;
        // The money column's running sum is kept in cents, so each 0.004 rounds away to 0.00,
        // while the grand total adds the raw values up to 0.012.
        QTest::newRow("money rounds to cents after every record, the grand total does not")
            << QStringList(numbers({{"0", "0", "0.004"}, {"0", "0", "0.004"}, {"0", "0", "0.004"}})) << "Conti"
            << allAdded() << Texts{"0.000000", "0.000000", "0.00"} << "0.012000" << true;
        // Each 0.0000004 is kept to six decimals, which is 0, so the column shows 0.000000; the
        // grand total adds the raw 0.0000008 and shows it as 0.000001.
        QTest::newRow("real numbers keep six decimals")
            << QStringList(numbers({{"0", "0.0000004", "0"}, {"0", "0.0000004", "0"}})) << "Conti" << allAdded()
            << Texts{"0.000000", "0.000000", "0.00"} << "0.000001" << true;

        // The calculator's columns stay while the current table changes under its page.
        QTest::newRow("columns the table lacks read 0, its records count")
            << (QStringList(numbers(three)) << "INSERT INTO \"Magazzino\" VALUES (1, 5), (2, 6)") << "Magazzino"
            << allAdded() << Texts{"11.000000", "0.000000", "0.00"} << "11.000000" << true;
        // The table has a record but none of the listed columns: every total is zero, yet
        // anyRecord is true.
        QTest::newRow("no column of the list in the table")
            << (QStringList(numbers(three))
                << "CREATE TABLE \"Altri\" (\"RINTEGERFORMAT_Id\" integer primary key, \"NSTRINGFORMAT_Nota\")"
                << "INSERT INTO \"Altri\" VALUES (1, '5')")
            << "Altri" << allAdded() << Texts{"0.000000", "0.000000", "0.00"} << "0.000000" << true;
        QTest::newRow("no column of the list in a table without records")
            << (QStringList(numbers(three))
                << "CREATE TABLE \"Altri\" (\"RINTEGERFORMAT_Id\" integer primary key, \"NSTRINGFORMAT_Nota\")")
            << "Altri" << allAdded() << Texts{"0.000000", "0.000000", "0.00"} << "0.000000" << false;
        // A table missing from the database gives zero totals and no record.
        QTest::newRow("a table that is gone") << QStringList(numbers(three)) << "Sparita" << allAdded()
                                              << Texts{"0.000000", "0.000000", "0.00"} << "0.000000" << false;
        // This Pezzi column has its name in lower case and text type, and it still sums 5 + 6 =
        // 11.
        QTest::newRow("names match without regard to case")
            << (QStringList(numbers({}))
                << QString("CREATE TABLE \"Altri\" (\"%1\" integer primary key, \"%2\" text)")
                       .arg(SchemaNames::idColumn, pezzi.toLower())
                << "INSERT INTO \"Altri\" VALUES (1, '5'), (2, '6')")
            << "Altri" << allAdded() << Texts{"11.000000", "0.000000", "0.00"} << "11.000000" << true;

        // Not the linked prices: those would make 11.49.
        const ColumnName price = ColumnName::field(FieldType::Money, "Prezzo");
        const ColumnName relation = ColumnName::relation("Articoli", price.toString());
        Schema lines;
        lines.table("Articoli").column(price).row({"9.990000"}).row({"0.500000"}).table("Righe").column(relation);
        // "Righe" stores the Ids 1, 2, 2 and a null; the sum reads these Ids, 1 + 2 + 2 = 5, with
        // the null counting 0.
        for (const QVariant &id : {QVariant(1), QVariant(2), QVariant(2), QVariant()})
            lines.row({id});
        // The relation column counts as money, so its total shows two decimals, 5.00.
        QTest::newRow("a relation to a money column sums the stored Ids")
            << QStringList(lines) << "Righe" << Columns{column(relation.toString())} << Texts{"5.00"} << "5.000000"
            << true;
    }

    void sum()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, table);
        QFETCH(Columns, columns);
        QFETCH(Texts, totals);
        QFETCH(QString, grandTotal);
        QFETCH(bool, anyRecord);
        // storeOn runs the row's statements on the test database, which sum then reads through
        // database.
        storeOn(statements);

        const ColumnTotals::Result result = ColumnTotals::sum(*database, table, columns);
        // One total comes back per requested column, even when the table lacks the column or does
        // not exist.
        QCOMPARE(result.totals.size(), columns.size());
        Texts shown;
        for (int i = 0; i < columns.size(); ++i)
            shown << ColumnTotals::totalText(result.totals.at(i), columns.at(i).money);
        QCOMPARE(shown, totals);
        QCOMPARE(ColumnTotals::grandTotalText(result.grandTotal), grandTotal);
        QCOMPARE(result.anyRecord, anyRecord);
    }

    // Reading changes nothing in the table it reads.
    void nothingIsWritten()
    {
        // The second record holds a text, an empty string and a null, none of them a number.
        storeOn(numbers({{"1", "2.5", "3.333"}, {"x", "", QVariant()}}));
        const QVariantList before = readColumn(dbPath, "Conti", prezzo);
        ColumnTotals::sum(*database, "Conti", allAdded());
        QCOMPARE(readColumn(dbPath, "Conti", prezzo), before);
        // Stored values keep their form, the text "x" included, so summing rewrites nothing it
        // cannot parse.
        QCOMPARE(readColumn(dbPath, "Conti", pezzi), QVariantList({"1", "x"}));
    }
};

BREVANT_STORE_TEST_MAIN(TestColumnTotals)
#include "tst_columntotals.moc"
