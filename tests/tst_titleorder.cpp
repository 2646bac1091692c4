/*
 * These tests compare TitleOrder's two sorts with a stable std::stable_sort over the same texts.
 * byCodeUnits must match QString's operator<, and byCollation must match localeAwareCompare under
 * an Italian default locale. Both return the permutation of indices, so equal texts must keep
 * their input order. The texts come from a seeded generator, so each row is the same on every run.
 */
#include "records/titleorder.h"
#include "support/storetestmain.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Texts drawn from `alphabet`, of lengths up to `longest`, most of them sharing a prefix so
// that the sorts must look past their first characters, some repeated.
QVector<QString> texts(const QString &alphabet, int count, int longest, quint32 seed)
{
    // A fixed seed per row makes failures reproducible.
    std::mt19937 random(seed);
    const auto pick = [&](int below) { return int(random() % quint32(below)); };
    QVector<QString> result;
    for (int i = 0; i < count; ++i) {
        // About one text in ten repeats an earlier one, which gives the sorts ties to keep stable.
        if (!result.isEmpty() && pick(10) == 0) {
            result << result.at(pick(result.size()));
            continue;
        }
        QString text;
        // Two times in three a text starts with the first 0 to 14 characters of "Cliente Rossi ".
        if (pick(3) > 0)
            text = QStringLiteral("Cliente Rossi ").left(pick(15));
        // The length ranges from 0 to longest, so empty texts occur.
        const int length = pick(longest + 1);
        for (int c = 0; c < length; ++c)
            text += alphabet.at(pick(alphabet.size()));
        result << text;
    }
    return result;
}

template <typename Less>
QVector<int> stableOrder(const QVector<QString> &values, Less less)
{
    // The result holds indices 0 to n-1, and stable_sort leaves equal texts in input order, which
    // is the exact order the sorts under test must give.
    QVector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(values.at(a), values.at(b)); });
    return order;
}

const QString asciiLetters = QStringLiteral("aAbBeEzZ09 -_'.,");
const QString latinLetters = QStringLiteral("aAeEéÉèoòOÒñÑøØßzZ ");
// A surrogate pair, units above surrogates, the NUL unit, and plain letters.
const QString codeUnits = QStringLiteral("aAzZé\U0001F600\ue000\uffff\u4e2d ") + QChar(0);

} // namespace

class TestTitleOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A collation with case and accents, whatever the machine's own locale.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }

    void codeUnitsFollowOperatorLess_data()
    {
        QTest::addColumn<QVector<QString>>("values");
        QTest::newRow("letters, repeats, shared prefixes") << texts(asciiLetters, 3000, 12, 1);
        QTest::newRow("surrogates, NUL and units above them") << texts(codeUnits, 3000, 9, 2);
        QTest::newRow("texts longer than many windows") << texts(QStringLiteral("ab"), 500, 60, 3);
        QTest::newRow("empty texts and prefixes of each other")
            << QVector<QString>{"", "a", "", "ab", "a", QString(QChar(0)), "a" + QString(QChar(0)), "b", "ab"};
        // An empty input must give an empty order.
        QTest::newRow("nothing") << QVector<QString>();
    }

    void codeUnitsFollowOperatorLess()
    {
        QFETCH(QVector<QString>, values);
        const QVector<int> expected = stableOrder(values, std::less<QString>());
        QCOMPARE(TitleOrder::byCodeUnits(values), expected);

        // Which texts equal the one before them comes with the order.
        QVector<bool> sameAsBefore;
        // sameAsBefore is indexed by position in the order, so its first entry is always false.
        QCOMPARE(TitleOrder::byCodeUnits(values, &sameAsBefore), expected);
        QCOMPARE(sameAsBefore.size(), values.size());
        for (int k = 0; k < expected.size(); ++k) {
            const bool same = k > 0 && values.at(expected.at(k)) == values.at(expected.at(k - 1));
            QVERIFY2(sameAsBefore.at(k) == same, qPrintable(QString::number(k)));
        }
    }

    void collationFollowsLocaleAwareCompare_data()
    {
        QTest::addColumn<QVector<QString>>("values");
        QTest::newRow("printable ASCII only") << texts(asciiLetters, 3000, 10, 4);
        QTest::newRow("every printable ASCII character")
            << texts(QString::fromLatin1(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCXYZ[\\]^_`abcxyz{|}~"), 3000, 6, 5);
        QTest::newRow("accents among plain texts") << texts(latinLetters, 3000, 8, 6);
        QTest::newRow("texts longer than many windows") << texts(QStringLiteral("aA"), 500, 60, 7);
        // Enough texts that the order is checked in stretches side by side.
        QTest::newRow("a hundred thousand texts") << texts(latinLetters, 120000, 6, 8);
        QTest::newRow("case pairs and empty texts")
            << QVector<QString>{"b", "B", "", "a", "A", "ab", "aB", "Ab", "AB", "a", "", "école", "Ecole", "ecole"};
    }

    void collationFollowsLocaleAwareCompare()
    {
        QFETCH(QVector<QString>, values);
        // A result below zero is the only case that counts as less, so texts that collate equal
        // keep their input order.
        QCOMPARE(TitleOrder::byCollation(values),
                 stableOrder(values, [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; }));
    }
};

BREVANT_STORE_TEST_MAIN(TestTitleOrder)
#include "tst_titleorder.moc"
