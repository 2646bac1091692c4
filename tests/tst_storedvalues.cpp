/*
 * Tests StoredValues, which reads stored text as dates, truth values, whole numbers, reals and
 * money and writes it back. Every data slot adds its rows through inEveryLocale, so each case runs
 * once per entry of localeCases, with that entry's index in the locale column. Each test slot
 * calls enterRowLocale before any conversion; it sets the Qt default locale, the C library locale
 * and, for one entry, a foreign codec. init saves the previous locales and cleanup restores them,
 * so one row's settings do not reach the next, and the expected results are the same in every
 * locale.
 */
#include "datastore/storedvalues.h"
#include "support/foreignlocalecodec.h"
#include "support/storetestmain.h"

#include <QLocale>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>

// Lets FieldType be a QTest data column and be read by QFETCH.
Q_DECLARE_METATYPE(FieldType)

namespace {

// Every case runs in these: the C locale, one with a decimal comma and a point between
// thousands, and one with digits and separators of its own and a Latin-1 codec.
struct LocaleCase
{
    const char *name;
    QLocale::Language language;
    QLocale::Country country;
    const char *processLocale; // the C library's, when the machine has it
    // Whether enterRowLocale installs a ForeignLocaleCodec for the row; cleanup drops it again.
    bool foreignCodec;
};

// The locale column holds an index into this array, so each entry added here adds one row to every
// case of every data slot.
const LocaleCase localeCases[] = {
    {"C", QLocale::C, QLocale::AnyCountry, "C", false},
    {"it", QLocale::Italian, QLocale::Italy, "it_IT.UTF-8", false},
    {"ar", QLocale::Arabic, QLocale::Egypt, "ar_EG.UTF-8", true},
};

// Used as case data and as the value_or fallback in writtenNumbers.
const double infinity = std::numeric_limits<double>::infinity();

} // namespace

class TestStoredValues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dates_data();
    void dates();
    void truthValues_data();
    void truthValues();
    void writtenTruthReadsBack();
    void wholeNumbers_data();
    void wholeNumbers();
    void realNumbers_data();
    void realNumbers();
    void writtenNumbers_data();
    void writtenNumbers();
    void otherTypesAreStoredAsGiven_data();
    void otherTypesAreStoredAsGiven();

private:
    // Adds the test data's columns "locale" first: each row is added once per locale.
    template <typename AddRow>
    static void inEveryLocale(const char *name, AddRow addRow);
    void enterRowLocale();

    QLocale previousLocale;
    QByteArray previousProcessLocale;
    // Set only while a row whose entry has foreignCodec runs; reset in cleanup.
    std::unique_ptr<ForeignLocaleCodec> codec;
};

void TestStoredValues::init()
{
    previousLocale = QLocale();
    // Passing nullptr only queries the C library's locale. The result is copied at once because
    // later setlocale calls may overwrite the string it points to.
    previousProcessLocale = std::setlocale(LC_ALL, nullptr);
}

void TestStoredValues::cleanup()
{
    codec.reset();
    std::setlocale(LC_ALL, previousProcessLocale.constData());
    QLocale::setDefault(previousLocale);
}

template <typename AddRow>
void TestStoredValues::inEveryLocale(const char *name, AddRow addRow)
{
    // The array's size over one entry's size gives 3 entries. For a case named a date, the row
    // names are "a date, C", "a date, it" and "a date, ar". The locale index goes in before addRow
    // appends the other columns, which is why locale must be the first column.
    for (int i = 0; i < int(sizeof localeCases / sizeof *localeCases); ++i)
        addRow(QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(name), localeCases[i].name)))
               << i);
}

void TestStoredValues::enterRowLocale()
{
    // Needs a current data row with a locale column, so it is called from test slots only.
    QFETCH(int, locale);
    const LocaleCase &entered = localeCases[locale];
    QLocale::setDefault(QLocale(entered.language, entered.country));
    std::setlocale(LC_ALL, entered.processLocale); // left as it was when missing
    if (entered.foreignCodec)
        codec = std::make_unique<ForeignLocaleCodec>();
}

void TestStoredValues::dates_data()
{
    QTest::addColumn<int>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("written");

    // Dates are read only as dd/MM/yyyy, with a two-digit day and month, a four-digit year and
    // nothing around them. Any other text reads as an invalid date, which is written as the empty
    // text. The date read from 01/01/1753 is noDate(), and noDate() is also written empty.
    const struct
    {
        const char *name;
        const char *text;
        QDate date;
        const char *written;
    } cases[] = {
        {"a date", "01/02/2024", QDate(2024, 2, 1), "01/02/2024"},
        {"the last day of a year", "31/12/1999", QDate(1999, 12, 31), "31/12/1999"},
        {"before the date input's own bound", "01/01/0100", QDate(100, 1, 1), "01/01/0100"},
        {"the no date itself is stored empty", "01/01/1753", StoredValues::noDate(), ""},
        {"the empty text is no date", "", QDate(), ""},
        {"without leading zeros", "1/2/2024", QDate(), ""},
        {"a day past its month", "31/02/2024", QDate(), ""},
        {"year first", "2024-02-01", QDate(), ""},
        {"two-digit year", "01/02/24", QDate(), ""},
        {"blank before", " 01/02/2024", QDate(), ""},
        {"a number", "05", QDate(), ""},
        {"inf", "inf", QDate(), ""},
    };
    for (const auto &c : cases) {
        inEveryLocale(c.name, [&](QTestData &row) {
            row << QString::fromUtf8(c.text) << c.date << QString::fromUtf8(c.written);
        });
    }
}

void TestStoredValues::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, written);

    enterRowLocale();
    QCOMPARE(StoredValues::readDate(text), date);
    QCOMPARE(StoredValues::dateText(date), written);
    // The written text must read back as the same date; this is skipped where the written text is
    // empty.
    if (!written.isEmpty())
        QCOMPARE(StoredValues::readDate(written), date);
}

void TestStoredValues::truthValues_data()
{
    QTest::addColumn<int>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("editorChecks");
    QTest::addColumn<bool>("filterReadsTrue");
    QTest::addColumn<bool>("viewShowsTrue");

    // Only the exact text TRUE checks the editor. The filters and the view take every text as true
    // except the empty text, 0 and false in any case, so 00, -0 and texts starting with a blank
    // are true: they are compared as text, not as numbers.
    const struct
    {
        const char *name;
        const char *text;
        bool editorChecks;
        bool filterReadsTrue;
        bool viewShowsTrue;
    } cases[] = {
        {"TRUE", "TRUE", true, true, true},
        {"FALSE", "FALSE", false, false, false},
        {"the empty text", "", false, false, false},
        {"true in lower case", "true", false, true, true},
        {"false in mixed case", "False", false, false, false},
        {"zero", "0", false, false, false},
        {"one", "1", false, true, true},
        {"05", "05", false, true, true},
        {"-0", "-0", false, true, true},
        {"two zeros", "00", false, true, true},
        {"zero after a blank", " 0", false, true, true},
        {"FALSE after a blank", " FALSE", false, true, true},
        {"inf", "inf", false, true, true},
        {"nan", "nan", false, true, true},
        {"Italian no", "no", false, true, true},
        // The one text the filters and the view read differently: "ſ" folds to "s" but
        // has no lower case of its own.
        {"false with a long s", "fal\u017fe", false, false, true},
    };
    for (const auto &c : cases) {
        inEveryLocale(c.name, [&](QTestData &row) {
            row << QString::fromUtf8(c.text) << c.editorChecks << c.filterReadsTrue << c.viewShowsTrue;
        });
    }
}

void TestStoredValues::truthValues()
{
    QFETCH(QString, text);
    QFETCH(bool, editorChecks);
    QFETCH(bool, filterReadsTrue);
    QFETCH(bool, viewShowsTrue);

    enterRowLocale();
    QCOMPARE(StoredValues::isTrueText(text), editorChecks);
    QCOMPARE(StoredValues::readsAsTrue(text), filterReadsTrue);
    QCOMPARE(StoredValues::shownAsTrue(QVariant(text)), viewShowsTrue);
}

void TestStoredValues::writtenTruthReadsBack()
{
    // truthText writes TRUE or FALSE, the two texts on which all three readers agree.
    for (bool value : {true, false}) {
        const QString text = StoredValues::truthText(value);
        QCOMPARE(text, QString(value ? "TRUE" : "FALSE"));
        QCOMPARE(StoredValues::isTrueText(text), value);
        QCOMPARE(StoredValues::readsAsTrue(text), value);
        QCOMPARE(StoredValues::shownAsTrue(QVariant(text)), value);
    }
}

void TestStoredValues::wholeNumbers_data()
{
    QTest::addColumn<int>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("number");
    QTest::addColumn<QString>("stored");

    // wholeNumber gives 0 for any text it does not read as a whole number, and storedForm keeps
    // such a text unchanged. A text it does read is rewritten in plain decimal form, so 05 is
    // stored as 5 and +7 as 7.
    const struct
    {
        const char *name;
        const char *text;
        qlonglong number;
        const char *stored;
    } cases[] = {
        {"as written", "12", 12, "12"},
        {"negative", "-7", -7, "-7"},
        {"leading zero", "05", 5, "5"},
        // A text that is no whole number is kept as it is: another program or a file put it there.
        {"the empty text", "", 0, ""},
        {"minus zero", "-0", 0, "0"},
        {"blanks around", " 42 ", 42, "42"},
        {"plus sign", "+7", 7, "7"},
        {"decimals", "3.5", 0, "3.5"},
        {"a point between thousands", "1.000", 0, "1.000"},
        {"a blank between thousands", "1 000", 0, "1 000"},
        {"an exponent", "1e3", 0, "1e3"},
        {"inf", "inf", 0, "inf"},
        {"nan", "nan", 0, "nan"},
        {"1e400", "1e400", 0, "1e400"},
        {"letters after", "12abc", 0, "12abc"},
        {"a word", "venti", 0, "venti"},
        {"other digits", "\u0661\u0662", 0, "\u0661\u0662"},
        {"the largest", "9223372036854775807", std::numeric_limits<qlonglong>::max(), "9223372036854775807"},
        {"past the largest", "9223372036854775808", 0, "9223372036854775808"},
        {"the smallest", "-9223372036854775808", std::numeric_limits<qlonglong>::min(), "-9223372036854775808"},
    };
    for (const auto &c : cases) {
        inEveryLocale(c.name, [&](QTestData &row) {
            row << QString::fromUtf8(c.text) << c.number << QString::fromUtf8(c.stored);
        });
    }
}

void TestStoredValues::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(qlonglong, number);
    QFETCH(QString, stored);

    enterRowLocale();
    // One past the qlonglong maximum, 9223372036854775808, reads as 0, so idForm writes "0" for
    // it, as it does for venti.
    QCOMPARE(StoredValues::wholeNumber(text), number);
    QCOMPARE(StoredValues::storedForm(FieldType::Integer, text), stored);
    // Storing the stored form again changes nothing, so saving a value twice gives the same text.
    QCOMPARE(StoredValues::storedForm(FieldType::Integer, stored), stored);
    // The Id names a row: it is a whole number whatever it is given.
    QCOMPARE(StoredValues::idForm(text), QString::number(number));
}

void TestStoredValues::realNumbers_data()
{
    QTest::addColumn<int>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");     // whether it is in the plain form
    QTest::addColumn<bool>("read");      // whether the editor, sums and filters take it for a number
    QTest::addColumn<double>("number");  // the number it reads; 0 for sums and filters when none
    QTest::addColumn<QString>("shown");  // the amount in the record view
    QTest::addColumn<QString>("stored"); // in a real column

    // plainNumber takes only the plain form, such as -.5, 7. or 2E-2, with ASCII blanks around.
    // readNumber also takes a decimal comma, blanks or no-break spaces between thousands and a
    // Unicode minus, but not a point between thousands or other digits. Rows with plain false and
    // read true show the split: 1,5 reads as 1.5 yet is shown as 0.00 and stored unchanged.
    const struct
    {
        const char *name;
        const char *text;
        bool plain;
        bool read;
        double number;
        const char *shown;
        const char *stored;
    } cases[] = {
        {"as written", "12.500000", true, true, 12.5, "12.50", "12.500000"},
        {"negative", "-0.25", true, true, -0.25, "-0.25", "-0.250000"},
        {"leading zero", "05", true, true, 5, "5.00", "5.000000"},
        {"minus zero", "-0", true, true, 0, "0.00", "0.000000"},
        {"minus zero as written", "-0.000000", true, true, 0, "0.00", "0.000000"},
        {"a bare point first", "-.5", true, true, -0.5, "-0.50", "-0.500000"},
        {"a point last", "7.", true, true, 7, "7.00", "7.000000"},
        {"an exponent", "2E-2", true, true, 0.02, "0.02", "0.020000"},
        {"past a billion", "1234567890.123456", true, true, 1234567890.123456, "1234567890.12", "1234567890.123456"},
        {"ASCII blanks around", "\t1.5 ", true, true, 1.5, "1.50", "1.500000"},
        // Read as the user types them; a real column keeps them as they are all the same.
        {"a decimal comma", "1,5", false, true, 1.5, "0.00", "1,5"},
        {"an amount as an import keeps it", "7,90", false, true, 7.9, "0.00", "7,90"},
        {"blanks between thousands", "1 234,50", false, true, 1234.5, "0.00", "1 234,50"},
        {"a no-break space between thousands", "1\u00a0234,5", false, true, 1234.5, "0.00", "1\u00a0234,5"},
        {"a Unicode minus sign and a comma", "\u22120,25", false, true, -0.25, "0.00", "\u22120,25"},
        // A real column keeps a text that is no number as it is.
        {"the empty text", "", false, false, 0, "0.00", ""},
        {"Italian thousands", "1.234,5", false, false, 0, "0.00", "1.234,5"},
        {"letters", "abc", false, false, 0, "0.00", "abc"},
        {"hexadecimal", "0x10", false, false, 0, "0.00", "0x10"},
        {"other digits", "\u0661\u066b\u0665", false, false, 0, "0.00", "\u0661\u066b\u0665"},
        {"too small for a double", "1e-400", false, false, 0, "0.00", "1e-400"},
        // Read by the data store too, which writes them in the plain form.
        {"a no-break space before", "\u00a01.5", false, true, 1.5, "1.50", "1.500000"},
        {"a Unicode minus sign", "\u22124", false, true, -4, "-4.00", "-4.000000"},
        // No finite number, yet the view shows what Qt reads, and a real column keeps
        // infinities and "nan" that are written as such.
        {"inf", "inf", false, false, 0, "inf", "inf"},
        {"minus inf", "-inf", false, false, 0, "-inf", "-inf"},
        {"nan", "nan", false, false, 0, "nan", "nan"},
        {"too large for a double", "1e400", false, false, 0, "inf", "1e400"},
    };
    for (const auto &c : cases) {
        inEveryLocale(c.name, [&](QTestData &row) {
            row << QString::fromUtf8(c.text) << c.plain << c.read << c.number << QString::fromUtf8(c.shown)
                << QString::fromUtf8(c.stored);
        });
    }
}

void TestStoredValues::realNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QFETCH(bool, read);
    QFETCH(double, number);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    enterRowLocale();
    const std::optional<double> inPlainForm = StoredValues::plainNumber(text);
    QCOMPARE(inPlainForm.has_value(), plain);
    if (plain)
        QCOMPARE(*inPlainForm, number);
    const std::optional<double> typed = StoredValues::readNumber(text);
    QCOMPARE(typed.has_value(), read);
    if (read)
        QCOMPARE(*typed, number);
    // numberOrZero follows readNumber and gives 0 where it fails, so 1,5 gives 1.5 while inf gives
    // 0.
    QCOMPARE(StoredValues::numberOrZero(text), number);
    // The money view rounds to two decimals, so 1234567890.123456 shows 1234567890.12. It shows
    // 0.00 for the comma forms that readNumber still reads.
    QCOMPARE(StoredValues::shownMoneyText(text), shown);
    // A real column rewrites a text the store reads as six decimals, such as 12.5 to 12.500000 and
    // -0 to 0.000000, and keeps any other text as given.
    QCOMPARE(StoredValues::storedForm(FieldType::Real, text), stored);
    QCOMPARE(StoredValues::storedForm(FieldType::Real, stored), stored);
}

void TestStoredValues::writtenNumbers_data()
{
    QTest::addColumn<int>("locale");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("real");
    QTest::addColumn<QString>("money");

    // realText writes six decimals and moneyText two, both with a point and no thousands
    // separators in every locale. -0.0 is written without its sign, but -0.0000004 rounds to
    // -0.000000 and keeps it, and -0.005 becomes -0.01.
    const struct
    {
        const char *name;
        double number;
        const char *real;
        const char *money;
    } cases[] = {
        {"zero", 0, "0.000000", "0.00"},
        {"minus zero", -0.0, "0.000000", "0.00"},
        {"a fraction", 12.5, "12.500000", "12.50"},
        {"thousands without separators", 1234567.891, "1234567.891000", "1234567.89"},
        {"past the decimals", 0.0000004, "0.000000", "0.00"},
        {"rounded to a negative zero", -0.0000004, "-0.000000", "-0.00"},
        {"negative", -0.005, "-0.005000", "-0.01"},
        {"large", 1e20, "100000000000000000000.000000", "100000000000000000000.00"},
        {"infinity", infinity, "inf", "inf"},
        {"minus infinity", -infinity, "-inf", "-inf"},
        {"not a number", std::nan(""), "nan", "nan"},
    };
    for (const auto &c : cases) {
        inEveryLocale(c.name, [&](QTestData &row) {
            row << c.number << QString::fromUtf8(c.real) << QString::fromUtf8(c.money);
        });
    }
}

void TestStoredValues::writtenNumbers()
{
    QFETCH(double, number);
    QFETCH(QString, real);
    QFETCH(QString, money);

    enterRowLocale();
    QCOMPARE(StoredValues::realText(number), real);
    QCOMPARE(StoredValues::moneyText(number), money);
    // What the written text is read back as, where it is a finite number.
    if (std::isfinite(number)) {
        // value_or(infinity) makes any text that plainNumber rejects fail this comparison, since
        // numberOrZero of a written finite real is finite.
        QCOMPARE(StoredValues::plainNumber(real).value_or(infinity), StoredValues::numberOrZero(real));
        // Half a millionth is the most that six decimals can lose: 0.0000004 is written as
        // 0.000000 and reads as 0, off by 0.0000004.
        QVERIFY(std::fabs(StoredValues::numberOrZero(real) - number) <= 0.0000005);
    }
}

// Unlike Integer and Real, the types below keep the value exactly, even money with blanks around
// it or a date already in the stored format.
void TestStoredValues::otherTypesAreStoredAsGiven_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("value");

    QTest::newRow("money as typed") << FieldType::Money << "3,5";
    QTest::newRow("money with blanks") << FieldType::Money << " 05 ";
    QTest::newRow("a date") << FieldType::Date << "01/02/2024";
    QTest::newRow("a truth value") << FieldType::Bool << "true";
    QTest::newRow("a relation") << FieldType::Relation << "12abc";
    QTest::newRow("text") << FieldType::String << "1e400";
    QTest::newRow("unknown type") << FieldType::Unknown << "-0";
}

void TestStoredValues::otherTypesAreStoredAsGiven()
{
    QFETCH(FieldType, type);
    QFETCH(QString, value);

    QCOMPARE(StoredValues::storedForm(type, value), value);
}

BREVANT_STORE_TEST_MAIN(TestStoredValues)
#include "tst_storedvalues.moc"
