/*
 * Checks ChoiceList and ChoiceListModel through Qt Test slots, each _data slot feeding rows to the
 * slot of the same name. A choice text is built from an Id and a title, and its key is the text up
 * to the first blank. The slots check how appendRecord builds those texts, how lastWithKey and
 * keyAt find keys, that joined concatenates two lists without touching either, and that the
 * model's prepend puts new rows on top and tells views through rowsInserted.
 */
#include "records/choicelist.h"
#include "records/choicelistmodel.h"
#include "support/storetestmain.h"

#include <QSignalSpy>

class TestChoiceList : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void keys_data();
    void keys();
    void joined();
    void modelInsertsAbove();
};

// A record's choice is its Id, a blank and its title; an empty Id leaves the title alone.
void TestChoiceList::texts_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("Id and title") << QStringList{"3", "12"} << QStringList{"Rossi", "Bianchi"}
                                  << QStringList{"---", "3 Rossi", "12 Bianchi"};
    // The blank between Id and title is written even when the title is empty, so Id "4" gives "4
    // ".
    QTest::newRow("empty title keeps the blank") << QStringList{"4"} << QStringList{""} << QStringList{"---", "4 "};
    QTest::newRow("empty Id: the title alone") << QStringList{""} << QStringList{"Rossi"} << QStringList{"---", "Rossi"};
    // The title is appended as it is, so Id "7" is followed by the separating blank and then the
    // title's own leading blank.
    QTest::newRow("blanks inside stay") << QStringList{"7"} << QStringList{" De  Luca "}
                                        << QStringList{"---", "7  De  Luca "};
    // With no records only the leading "---" entry remains, one text long.
    QTest::newRow("no records") << QStringList() << QStringList() << QStringList{"---"};
}

void TestChoiceList::texts()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);

    ChoiceList list;
    // The "---" entry goes in first, so every expected list starts with it at index 0.
    list.append(QStringLiteral("---"));
    for (int i = 0; i < ids.size(); ++i)
        list.appendRecord(ids.at(i), titles.at(i));
    list.squeeze();
    QCOMPARE(list.size(), texts.size());
    QCOMPARE(list.toStringList(), texts);
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(list.at(i), texts.at(i));
        // QStringList::indexOf returns the first match, so the list's indexOf must also return the
        // earliest index of each text.
        QCOMPARE(list.indexOf(texts.at(i)), texts.indexOf(texts.at(i)));
    }
    QCOMPARE(ChoiceList(texts).toStringList(), texts);
}

void TestChoiceList::keys_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("last");

    const QStringList people{"---", "1 Rossi", "2 Bianchi"};
    QTest::newRow("key found") << people << "2" << 2;
    QTest::newRow("no choice") << people << "---" << 0;
    QTest::newRow("unknown key") << people << "9" << -1;
    // A key matches only the whole text before the first blank, so "1" is not found in "12 Rossi".
    QTest::newRow("part of a key") << QStringList{"---", "12 Rossi"} << "1" << -1;
    QTest::newRow("the whole text is no key") << people << "1 Rossi" << -1;
    // Two texts share key "1", at indices 1 and 2; the later one, 2, is returned.
    QTest::newRow("shared key: the last") << QStringList{"---", "1 A", "1 B", "2 C"} << "1" << 2;
    QTest::newRow("a text without blank is its key") << QStringList{"Rossi"} << "Rossi" << 0;
    // A text that starts with a blank has an empty first section, so the empty key finds index 1,
    // while "---" keeps "---" as its key.
    QTest::newRow("empty key: a text that starts with a blank") << QStringList{"---", " Rossi"} << "" << 1;
    QTest::newRow("empty list") << QStringList() << "1" << -1;
}

void TestChoiceList::keys()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, key);
    QFETCH(int, last);

    const ChoiceList list(texts);
    QCOMPARE(list.lastWithKey(key), last);
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(list.keyAt(i).toString(), texts.at(i).section(QLatin1Char(' '), 0, 0));
}

void TestChoiceList::joined()
{
    const ChoiceList front(QStringList{"---", "1 A"});
    const ChoiceList back(QStringList{"3 C", "4 D"});
    const ChoiceList both = ChoiceList::joined(front, back);
    QCOMPARE(both.toStringList(), QStringList({"---", "1 A", "3 C", "4 D"}));
    // Entries of the back list move up by the front list's size, here 2, so "3 C" sits at 2 and
    // key "4" at 3.
    QCOMPARE(both.indexOf(QStringLiteral("3 C")), 2);
    QCOMPARE(both.lastWithKey(QStringLiteral("4")), 3);
    QCOMPARE(ChoiceList::joined(ChoiceList(), back).toStringList(), back.toStringList());
    QCOMPARE(ChoiceList::joined(front, ChoiceList()).toStringList(), front.toStringList());
    // The parts are left as they were.
    QCOMPARE(front.toStringList(), QStringList({"---", "1 A"}));
    QCOMPARE(back.toStringList(), QStringList({"3 C", "4 D"}));
}

// Choices added later go above the earlier ones, as rows a view is told of.
void TestChoiceList::modelInsertsAbove()
{
    ChoiceListModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.prepend(ChoiceList(QStringList{"3 C"}));
    model.prepend(ChoiceList(QStringList{"---", "1 A"}));
    // An empty list adds no rows, so only two rowsInserted signals are expected.
    model.prepend(ChoiceList());
    QCOMPARE(inserted.size(), 2);
    // The second signal covers rows 0 to 1: the two-entry list took the top rows and pushed "3 C"
    // down to row 2.
    QCOMPARE(inserted.at(1).at(1).toInt(), 0);
    QCOMPARE(inserted.at(1).at(2).toInt(), 1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowCount(model.index(0)), 0);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.data(model.index(row), Qt::DisplayRole).toString();
    QCOMPARE(shown, QStringList({"---", "1 A", "3 C"}));
    QCOMPARE(model.data(model.index(1), Qt::EditRole).toString(), QString("1 A"));
    // Roles other than display and edit give an invalid QVariant, and so does row 3, one past the
    // last row.
    QVERIFY(!model.data(model.index(1), Qt::DecorationRole).isValid());
    QVERIFY(!model.data(model.index(3), Qt::DisplayRole).isValid());
}

BREVANT_STORE_TEST_MAIN(TestChoiceList)
#include "tst_choicelist.moc"
