/*
 * Tests FilterTest, which decides whether an Ordini record meets a list of FilterCondition values,
 * against a small shop schema. Most cases ask in two ways and expect the same answer: passes(id)
 * for one record by Id, and passedInOnePass, which calls readLinkedIds and then walks the whole
 * table, calling passes on each fetched row. The cases cover joins read left to right with no
 * precedence, a first join that is ignored, conditions that are never applied, only the first
 * active condition on a column counting, relation columns compared through linked Ids including a
 * dangling link, and Ids with no record.
 */
#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "records/filtertest.h"

#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"

#include <QSqlQuery>

namespace {

// Turns a field's type, visible name and required flag into the column name stored in the table,
// as the string a condition refers to.
QString column(FieldType type, const QString &visibleName, bool required = false)
{
    return ColumnName::field(type, visibleName, required).toString();
}

// Column names of the Ordini fields that the conditions below test.
const QString code = column(FieldType::String, "Codice", true);
const QString pieces = column(FieldType::Integer, "Pezzi");
const QString weight = column(FieldType::Real, "Peso");
// The relation column of Ordini that points into Clienti through its Nome field; clientIs tests
// it.
const QString client = ColumnName::relation("Clienti", column(FieldType::String, "Nome", true)).toString();

// Order 3 points at a client that is gone; order 2 has no title.
const QStringList shop = Schema()
    .table("Clienti").title("Nome")
        .row({"Rossi"})
        .row({"Bianchi"})
    .table("Ordini").title("Codice").field(FieldType::Integer, "Pezzi").field(FieldType::Real, "Peso")
        .relation("Clienti", "Nome").userPath().field(FieldType::Image, "Foto")
        .row({"A-1", "3", "1.500000", 1, "TABLES_DOC/Ordini_A-1", "x.png"})
        .row({"", "0", "2.500000", 2, "", ""})
        .row({"A-3", "7", "0.500000", 9, "", ""});

// Builds an active Equal condition on one column; the join says how its result combines with the
// result so far. The variants below reuse it with empty text and set the typed value instead.
FilterCondition textIs(const QString &columnName, const QString &text, Join join = Join::And)
{
    FilterCondition condition;
    condition.column = columnName;
    condition.active = true;
    condition.comparison = Comparison::Equal;
    condition.join = join;
    condition.text = text;
    return condition;
}

FilterCondition wholeIs(const QString &columnName, qlonglong whole, Join join = Join::And)
{
    FilterCondition condition = textIs(columnName, QString(), join);
    condition.whole = whole;
    return condition;
}

FilterCondition numberIs(const QString &columnName, double number, Join join = Join::And)
{
    FilterCondition condition = textIs(columnName, QString(), join);
    condition.number = number;
    return condition;
}

// Condition on the client relation: chosenId is the Clienti Id to compare with, and the comparison
// can be changed, as the relation tests do.
FilterCondition clientIs(qlonglong id, Comparison comparison = Comparison::Equal)
{
    FilterCondition condition = textIs(client, QString());
    condition.chosenId = id;
    condition.comparison = comparison;
    return condition;
}

} // namespace

// Registered so that QTest data columns and QFETCH can carry these types.
Q_DECLARE_METATYPE(Join)
Q_DECLARE_METATYPE(Comparison)
Q_DECLARE_METATYPE(QVector<FilterCondition>)

// The record test needs no window: it reads the database and plain conditions.
class TestFilterTest : public StoreTestCase
{
    Q_OBJECT

private slots:
    // Each row fixes whether the three conditions hold and how they are joined, and passes follows
    // strict left-to-right evaluation: true Or false gives true, then And false gives false, where
    // And before Or would give true.
    void joinsGoLeftToRight_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<Join>("secondJoin");
        QTest::addColumn<bool>("second");
        QTest::addColumn<Join>("thirdJoin");
        QTest::addColumn<bool>("third");
        QTest::addColumn<bool>("passes");

        QTest::newRow("true Or false And false: no precedence") << true << Join::Or << false << Join::And << false << false;
        QTest::newRow("false Or true And true") << false << Join::Or << true << Join::And << true << true;
        QTest::newRow("false And true Or true") << false << Join::And << true << Join::Or << true << true;
        QTest::newRow("true And false Or false") << true << Join::And << false << Join::Or << false << false;
        QTest::newRow("true And true And true") << true << Join::And << true << Join::And << true << true;
    }

    // Record 1 holds A-1, 3 pieces, 1.5 kg; each condition is made to hold or fail on it.
    void joinsGoLeftToRight()
    {
        QFETCH(bool, first);
        QFETCH(Join, secondJoin);
        QFETCH(bool, second);
        QFETCH(Join, thirdJoin);
        QFETCH(bool, third);
        QFETCH(bool, passes);

        storeOn(shop);
        // Each condition holds on record 1 only when its flag is set: zz is not its code, 4 is not
        // its 3 pieces and 9 is not its 1.5 kg.
        const QVector<FilterCondition> conditions{textIs(code, first ? "A-1" : "zz"),
                                                  wholeIs(pieces, second ? 3 : 4, secondJoin),
                                                  numberIs(weight, third ? 1.5 : 9, thirdJoin)};
        // The per-Id test and the one-pass walk must agree.
        QCOMPARE(FilterTest(*database, "Ordini", conditions).passes(1), passes);
        QCOMPARE(passedInOnePass(conditions).contains(1), passes);
    }

    void firstJoinIsNotUsed()
    {
        storeOn(shop);
        // Were the "Or" of the first row used, a true start would skip its own test.
        const FilterTest test(*database, "Ordini", {textIs(code, "zz", Join::Or)});
        // Neither record 1 nor record 3 has code zz, so the lone condition fails on both.
        QVERIFY(!test.passes(1));
        QVERIFY(!test.passes(3));
    }

    void conditionsThatNeverCount_data()
    {
        QTest::addColumn<QVector<FilterCondition>>("conditions");

        // Each row holds a condition that would fail every record were it tested, so passing
        // everywhere shows it is skipped.
        FilterCondition onId = wholeIs(SchemaNames::idColumn, 77);
        QTest::newRow("on the Id") << QVector<FilterCondition>{onId};
        QTest::newRow("on the documents folder") << QVector<FilterCondition>{textIs(SchemaNames::userPathColumn, "zz")};
        QTest::newRow("on an image") << QVector<FilterCondition>{textIs(column(FieldType::Image, "Foto"), "zz")};
        QTest::newRow("on a column the table lacks") << QVector<FilterCondition>{textIs(column(FieldType::String, "Nota"), "zz")};
        FilterCondition inactive = textIs(code, "zz");
        inactive.active = false;
        QTest::newRow("inactive") << QVector<FilterCondition>{inactive};
        FilterCondition noComparison = textIs(code, "zz");
        noComparison.comparison = Comparison::None;
        QTest::newRow("active without comparison") << QVector<FilterCondition>{noComparison};
    }

    void conditionsThatNeverCount()
    {
        storeOn(shop);
        QFETCH(QVector<FilterCondition>, conditions);
        const FilterTest test(*database, "Ordini", conditions);
        // Id 99 has no record, yet a skipped condition lets it pass too; the walk can only list
        // the three rows that exist.
        for (int id : {1, 2, 3, 99})
            QVERIFY(test.passes(id));
        QCOMPARE(passedInOnePass(conditions), QList<int>({1, 2, 3}));
    }

    void firstActiveRowOfAColumnCounts()
    {
        storeOn(shop);
        FilterCondition inactive = textIs(code, "zz");
        inactive.active = false;
        // Only the first active condition on code is tested: A-3 lets record 3 through and the
        // later A-1 is not applied, so record 1 fails.
        const QVector<FilterCondition> conditions{inactive, textIs(code, "A-3"), textIs(code, "A-1")};
        QCOMPARE(passedInOnePass(conditions), QList<int>({3}));
        QVERIFY(FilterTest(*database, "Ordini", conditions).passes(3));
    }

    void relationsTestTheLinkedRecord_data()
    {
        QTest::addColumn<qlonglong>("chosen");
        QTest::addColumn<Comparison>("comparison");
        QTest::addColumn<QList<int>>("passing");

        // Records 1 to 3 store client Ids 1, 2 and 9, and the lists follow from comparing Ids: for
        // < 2, record 1 (1) and record 3 (missing, read as 0) pass while record 2 does not; = 9
        // passes none because the dangling link does not read as 9.
        QTest::newRow("= Rossi") << qlonglong(1) << Comparison::Equal << QList<int>{1};
        QTest::newRow("!= Rossi: a missing client is no Rossi") << qlonglong(1) << Comparison::Disequal << QList<int>{2, 3};
        QTest::newRow("= the missing client's Id") << qlonglong(9) << Comparison::Equal << QList<int>{};
        QTest::newRow("< Bianchi: a missing client reads 0") << qlonglong(2) << Comparison::Minor << QList<int>{1, 3};
    }

    void relationsTestTheLinkedRecord()
    {
        storeOn(shop);
        QFETCH(qlonglong, chosen);
        QFETCH(Comparison, comparison);
        QFETCH(QList<int>, passing);

        const QVector<FilterCondition> conditions{clientIs(chosen, comparison)};
        QCOMPARE(passedInOnePass(conditions), passing);
        const FilterTest test(*database, "Ordini", conditions);
        for (int id : {1, 2, 3})
            QCOMPARE(test.passes(id), passing.contains(id));
    }

    // An "X" name without a related column relates to nothing: its value is compared as text.
    void relationToNothingIsText()
    {
        // Built from raw SQL so that Xfoo exists with no Clienti table and no related column.
        storeOn({QStringLiteral("CREATE TABLE \"Ordini\" (\"%1\" integer primary key, \"Xfoo\" text)")
                     .arg(SchemaNames::idColumn),
                 "INSERT INTO \"Ordini\" VALUES (1, 'abc'), (2, '7')"});
        const QVector<FilterCondition> conditions{textIs("Xfoo", "abc")};
        QCOMPARE(passedInOnePass(conditions), QList<int>({1}));
        const FilterTest test(*database, "Ordini", conditions);
        QVERIFY(test.passes(1));
        QVERIFY(!test.passes(2));
    }

    void missingRecordIsTestedEmpty()
    {
        storeOn(shop);
        // Id 99 has no row: its code reads empty, which equals the empty text, while its missing
        // client cannot equal Id 1.
        QVERIFY(FilterTest(*database, "Ordini", {textIs(code, "")}).passes(99));
        QVERIFY(!FilterTest(*database, "Ordini", {clientIs(1)}).passes(99));
    }

private:
    // The Ids that pass in a walk over the table as the record list makes it.
    QList<int> passedInOnePass(const QVector<FilterCondition> &conditions)
    {
        // The walk selects the Id first and then test.columns(), so passes(row, 1) reads the
        // condition columns from position 1 on while row.value(0) gives the Id; readLinkedIds runs
        // once before the walk.
        FilterTest test(*database, "Ordini", conditions);
        test.readLinkedIds();
        QList<int> passed;
        database->forEachRow("Ordini", QStringList{SchemaNames::idColumn} + test.columns(), [&](const QSqlQuery &row) {
            if (test.passes(row, 1))
                passed << row.value(0).toInt();
            return true;
        });
        return passed;
    }
};

BREVANT_STORE_TEST_MAIN(TestFilterTest)
#include "tst_filtertest.moc"
