/*
 * Checks two parts of RelationChoices against a store built per test. One is the static rowTypeOf,
 * which turns a parsed column name into the type of row the editor shows. The other is the choice
 * list that of() builds from a related table's rows. Each check reads its cases from its _data
 * table: column names for rowTypeOf, fixture statements loaded by storeOn for choices.
 */
#include "records/relationchoices.h"

#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"

// Registers FieldType so that a QTest column and QFETCH can carry it inside a QVariant.
Q_DECLARE_METATYPE(FieldType)

class TestRelationChoices : public StoreTestCase
{
    Q_OBJECT

private slots:
    void rowTypeOf_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<FieldType>("type");

        const QString name = ColumnName::field(FieldType::String, "Nome", true).toString();
        QTest::newRow("relation") << ColumnName::relation("Clienti", name).toString() << FieldType::Relation;
        ColumnName repeated = ColumnName::relation("Clienti", name);
        // A repeat count on a relation column still yields a relation row.
        repeated.repeat = 2;
        QTest::newRow("repeated relation") << repeated.toString() << FieldType::Relation;
        QTest::newRow("relation flag alone") << "X" << FieldType::Unknown;
        QTest::newRow("relation flag and a table") << "Xfoo" << FieldType::Unknown;
        // A relation built with an empty related column name must not become a relation row.
        QTest::newRow("related column left out") << ColumnName::relation("Clienti", QString()).toString()
                                                 << FieldType::Unknown;
        QTest::newRow("text") << name << FieldType::String;
        QTest::newRow("date") << ColumnName::field(FieldType::Date, "Nato").toString() << FieldType::Date;
        QTest::newRow("image") << ColumnName::field(FieldType::Image, "Foto").toString() << FieldType::Image;
        QTest::newRow("outside the grammar") << "Nome" << FieldType::Unknown;
        QTest::newRow("empty name") << "" << FieldType::Unknown;
    }

    // The one rule by which the editor model, the filter page and the filter test give a
    // column a relation row, or a text row in its place.
    void rowTypeOf()
    {
        QFETCH(QString, column);
        QFETCH(FieldType, type);
        // The string is parsed first, so names outside the grammar, such as "Nome" or "", also
        // pass through ColumnName::parse before rowTypeOf gives Unknown.
        QCOMPARE(RelationChoices::rowTypeOf(ColumnName::parse(column)), type);
    }

    void choices_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("choices");

        // Rows go in with Ids 7, 2, 9 and are expected ordered by Id. Each choice is the Id, a
        // space and the title, so the NULL title of Id 9 gives "9 ". Every case expects "---"
        // first.
        QTest::newRow("in table order") << QStringList(Schema().table("Clienti").title("Nome").row(7, {"Rossi"})
                                                           .row(2, {"Bianchi"}).row(9, {QVariant()}))
                                        << QStringList{"---", "2 Bianchi", "7 Rossi", "9 "};
        QTest::newRow("empty table") << QStringList(Schema().table("Clienti").title("Nome")) << QStringList{"---"};
        QTest::newRow("Id column only") << QStringList(Schema().table("Clienti").row(4, {}))
                                        << QStringList{"---", "4 "};
        // Only a table named Altro exists, so of("Clienti") finds nothing and still yields the
        // lone "---" entry.
        QTest::newRow("no such table") << QStringList(Schema().table("Altro").title("Nome")) << QStringList{"---"};
    }

    void choices()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, choices);
        storeOn(statements);
        QCOMPARE(RelationChoices(*database).of("Clienti").toStringList(), choices);
    }
};

BREVANT_STORE_TEST_MAIN(TestRelationChoices)
#include "tst_relationchoices.moc"
