/*
 * These tests check TitleCache's text handling and its per-table cache through the expectations
 * the assertions pin down. normalised lower-cases, trims and collapses white space, and key gives
 * one value per normalised text. Titles counts rows per title: setRead seeds it with keys, and
 * later add and remove calls adjust the counts. The cache holds Titles per table name, found in
 * any ASCII case, and checkVersion keeps them only while the same version is passed again. trusts
 * decides from a trigger count and a table's CREATE statement.
 */
#include "datastore/titlecache.h"
#include "support/storetestmain.h"

#include <QHash>

class TestTitleCache : public QObject
{
    Q_OBJECT

private slots:
    void normalised_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        // Lower-casing reaches letters beyond ASCII, and punctuation passes through unchanged.
        QTest::newRow("case and outer blanks") << "  Rossi  " << "rossi";
        QTest::newRow("inner runs of white space") << "Rossi \t\n Mario" << "rossi mario";
        QTest::newRow("letters beyond ASCII") << "ÉCOLE Ørsted" << "école ørsted";
        QTest::newRow("punctuation kept") << "D'Amico S.p.A." << "d'amico s.p.a.";
        QTest::newRow("empty") << "" << "";
    }

    void normalised()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        QCOMPARE(TitleCache::normalised(text), normalised);
    }

    // The key stands for the normalised text, whichever way it is made.
    void keyOfNormalisedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sameTitle");
        QTest::addColumn<QString>("otherTitle");
        // Each row gives a text, one that must share its key and one that must not.
        QTest::newRow("case") << "Rossi" << "rOSSI" << "Rossa";
        QTest::newRow("outer and inner white space") << " \tRossi \r\n Mario\v" << "rossi mario" << "rossimario";
        // Accents are kept, so "ecole orsted" must get a key different from "école ørsted".
        QTest::newRow("letters beyond ASCII") << "ÉCOLE  Ørsted" << "école ørsted" << "ecole orsted";
        // U+00A0 counts as white space here, while a trailing " x" still makes a different title.
        QTest::newRow("white space beyond ASCII") << "Rossi\u00a0Mario" << "rossi mario" << "rossi  mario x";
        // The literal is split so that "\x1f" ends before "b", since "\x1fb" would read as one
        // longer hex escape; U+001F is not white space, so it must not match "a b".
        QTest::newRow("control characters are no space") << "a\x1f" "b" << "A\x1f" "B" << "a b";
        // White space alone normalises to nothing, so it must share the empty text's key.
        QTest::newRow("blank") << "  " << "" << " a";
    }

    void keyOfNormalisedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, sameTitle);
        QFETCH(QString, otherTitle);
        // The key must be the same whether or not the caller normalised the text first.
        QCOMPARE(TitleCache::key(text), TitleCache::key(TitleCache::normalised(text)));
        QCOMPARE(TitleCache::key(text), TitleCache::key(sameTitle));
        QVERIFY(TitleCache::key(text) != TitleCache::key(otherTitle));
    }

    void readTitlesAndLaterWrites()
    {
        TitleCache::Titles titles;
        // "Rossi" and "rossi " give the same key, so setRead records two rows for one title, and
        // contains then takes the plain normalised text.
        titles.setRead({TitleCache::key("Rossi"), TitleCache::key("Bianchi"), TitleCache::key("rossi ")});
        QVERIFY(titles.contains("rossi"));
        QVERIFY(titles.contains("bianchi"));
        QVERIFY(!titles.contains("verdi"));
        // Only one of the two read rows goes, so the title stays.
        titles.remove({"rossi"});
        QVERIFY2(titles.contains("rossi"), "a second row read still holds the title");
        titles.remove({"rossi", "verdi"});
        QVERIFY(!titles.contains("rossi"));
        // Removing a title that was never there must not leave an entry in counts, which is keyed
        // by TitleCache::key.
        QVERIFY(!titles.counts.contains(TitleCache::key("verdi")));
        titles.add({"rossi", "verdi"});
        QVERIFY(titles.contains("rossi"));
        QVERIFY(titles.contains("verdi"));
        // clear empties both the titles read and those added later.
        titles.clear();
        QVERIFY(!titles.contains("bianchi"));
        QVERIFY(!titles.contains("verdi"));
    }

    void titlesCountRowsPerTitle()
    {
        TitleCache::Titles titles;
        // Duplicates within one add call count as separate rows.
        titles.add({"rossi", "rossi", "bianchi"});
        QVERIFY(titles.contains("rossi"));
        titles.remove({"rossi"});
        QVERIFY2(titles.contains("rossi"), "a second row still holds the title");
        titles.remove({"rossi", "verdi"}); // a title that was never there changes nothing
        QVERIFY(!titles.contains("rossi"));
        QVERIFY(titles.contains("bianchi"));
        QVERIFY(!titles.contains("verdi"));
        QVERIFY(!titles.counts.contains(TitleCache::key("verdi")));
    }

    // An import adds a title per record: the titles written join the keys as they grow
    // many, and every title still counts its rows, those removed included.
    void manyWritesJoinTheKeys()
    {
        TitleCache::Titles titles;
        // "letto 2" is read twice, so it needs two removals before it disappears.
        titles.setRead({TitleCache::key("letto 1"), TitleCache::key("letto 2"), TitleCache::key("letto 2")});
        // rows mirrors the expected count of each title, so it is checked against the cache at the
        // end.
        QHash<QString, int> rows{{"letto 1", 1}, {"letto 2", 2}};
        const auto remove = [&](const QString &title) {
            titles.remove({title});
            // Removing a title with no rows changes nothing, so the mirror never goes below zero.
            if (rows.value(title) > 0)
                --rows[title];
        };
        for (int i = 0; i < 30000; ++i) {
            // With i % 20000, titles 0 to 9999 are added twice and 10000 to 19999 once.
            const QString title = QStringLiteral("titolo %1").arg(i % 20000);
            titles.add({title});
            ++rows[title];
            // Every seventh step removes "titolo i/2", which was added at step i/2 or earlier.
            if (i % 7 == 0)
                remove(QStringLiteral("titolo %1").arg(i / 2));
        }
        remove("letto 2");
        remove("letto 1");
        remove("letto 1");
        // About 20000 distinct titles were written, so staying under 10000 entries means the
        // written titles cannot each keep their own entry in counts.
        QVERIFY2(titles.counts.size() < 10000, qPrintable(QString::number(titles.counts.size())));
        qint64 total = 0;
        for (auto count = rows.cbegin(); count != rows.cend(); ++count) {
            // "letto 2" keeps one of its two rows, while "letto 1" is gone after the second
            // removal hits zero.
            QVERIFY2(titles.contains(count.key()) == (count.value() > 0), qPrintable(count.key()));
            total += count.value();
        }
        // rowCount must equal the sum of every mirrored count, removals included.
        QCOMPARE(titles.rowCount(), total);
        // i % 20000 never reaches 20000, so this title was never written.
        QVERIFY(!titles.contains("titolo 20000"));
        // A read title that dropped to zero rows comes back on a later add.
        titles.add({"letto 1"});
        QVERIFY(titles.contains("letto 1"));
    }

    void tablesAreFoundInAnyAsciiCase()
    {
        TitleCache cache;
        // The inserts below belong to version 1.
        cache.checkVersion(1);
        TitleCache::Titles clienti;
        clienti.titleColumn = "RSTRINGFORMAT_Nome";
        clienti.add({"rossi"});
        cache.insert("Clienti", clienti);
        cache.insert("Città", TitleCache::Titles());

        QVERIFY(cache.find("CLIENTI"));
        QCOMPARE(cache.find("clienti")->titleColumn, QString("RSTRINGFORMAT_Nome"));
        // Only ASCII letters differ from "Città" here, so the lookup finds it.
        QVERIFY(cache.find("CITTà"));
        // À and à differ outside ASCII, so no table matches.
        QVERIFY2(!cache.find("CITTÀ"), "SQLite folds only ASCII letters");

        // drop matches the name in any ASCII case and leaves the other table in place.
        cache.drop("CLIENTI");
        QVERIFY(!cache.find("Clienti"));
        QVERIFY(cache.find("Città"));
    }

    void anotherCommitDropsEveryTable()
    {
        TitleCache cache;
        cache.checkVersion(7);
        cache.insert("Clienti", TitleCache::Titles());
        cache.checkVersion(7);
        QVERIFY2(cache.find("Clienti"), "the same version keeps what was read");
        // A different version discards every table inserted before it.
        cache.checkVersion(8);
        QVERIFY(!cache.find("Clienti"));

        cache.insert("Clienti", TitleCache::Titles());
        cache.clear();
        QVERIFY(!cache.find("Clienti"));
        cache.insert("Clienti", TitleCache::Titles());
        // After clear, even passing 8 again does not keep tables inserted since.
        cache.checkVersion(8);
        QVERIFY2(!cache.find("Clienti"), "after clear() no version is trusted");
    }

    void trusts_data()
    {
        QTest::addColumn<int>("triggers");
        // A null QVariant stands for a table with no CREATE statement.
        QTest::addColumn<QVariant>("statement");
        QTest::addColumn<bool>("trusted");
        const QString plain =
            "CREATE TABLE \"Clienti\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text)";
        QTest::newRow("plain table") << 0 << QVariant(plain) << true;
        // Any nonzero trigger count rules out trust, even for the plain table.
        QTest::newRow("a trigger anywhere") << 1 << QVariant(plain) << false;
        QTest::newRow("no such table") << 0 << QVariant() << false;
        QTest::newRow("conflict clause that replaces")
            << 0 << QVariant("CREATE TABLE t (id integer primary key, n text UNIQUE ON CONFLICT replace)") << false;
        QTest::newRow("generated column")
            << 0 << QVariant("CREATE TABLE t (id integer primary key, n text GENERATED ALWAYS AS (upper(b)), b text)")
            << false;
        QTest::newRow("virtual table") << 0 << QVariant("CREATE VIRTUAL TABLE t USING fts5(n)") << false;
        // "Replaced", "Casa" and "Asta" hold the words of the rejected clauses only inside quoted
        // names, and they must not trip the check.
        QTest::newRow("the words only inside names")
            << 0 << QVariant("CREATE TABLE \"Casa\" (\"NSTRINGFORMAT_Replaced\" text, \"NSTRINGFORMAT_Asta\" text)")
            << true;
    }

    void trusts()
    {
        QFETCH(int, triggers);
        QFETCH(QVariant, statement);
        QFETCH(bool, trusted);
        QCOMPARE(TitleCache::trusts(triggers, statement), trusted);
    }
};

BREVANT_STORE_TEST_MAIN(TestTitleCache)
#include "tst_titlecache.moc"
