/*
 * Tests the calculator, both the calcForm row widget on its own and the page that the window fills
 * with rows for its current table's numeric columns. The row tests check the layout, the single
 * checked operation button, the currency label and the text of the running total. The page tests
 * build a database from a Schema and open the calculator through CalculatorDriver. They then set
 * each row's operation, recalculate, and compare each row's total and the grand total in leResult.
 * Rows show six decimals, or two for money, while the grand total keeps six and the texts do not
 * follow the locale.
 */
#include "records/calcform.h"
#include "records/columntotals.h"

#include "datastore/schemanames.h"
#include "datastore/storedvalues.h"
#include "support/calculatordriver.h"
#include "support/filterdriver.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

#include <clocale>

namespace {

using Texts = QStringList;
using Values = QList<QVariantList>; // the stored Pezzi, Peso and Prezzo of each record

// "Conti" with one record per entry of `records`.
Schema conti(const Values &records)
{
    // Columns in order: title Nome, then Pezzi, Peso, Prezzo and the user path. Each record is
    // "Conto", its three values, then an empty path.
    Schema schema;
    schema.table("Conti")
        .title("Nome")
        .field(FieldType::Integer, "Pezzi")
        .field(FieldType::Real, "Peso")
        .field(FieldType::Money, "Prezzo")
        .userPath();
    for (const QVariantList &values : records)
        schema.row(QVariantList{"Conto"} + values + QVariantList{""});
    return schema;
}

// Finds a named child widget of a row. A missing one ends the whole test run through qFatal, so
// callers never get a null pointer.
template <typename T>
T *part(const QWidget *row, const char *name)
{
    T *widget = row->findChild<T *>(name);
    if (!widget)
        qFatal("no widget %s on the row", name);
    return widget;
}

QPushButton *buttonFor(const calcForm *row, int operation)
{
    // The names are indexed by operation value, in the order Add, Subtract, Leave. totals_data
    // also passes these operations as 0, 1 and 2.
    static const char *const names[] = {"pbPlus", "pbMinus", "pbExclude"};
    return part<QPushButton>(row, names[operation]);
}

// What a bare row shows after one addValue per value, starting from its reset text.
QString replayed(bool money, const QStringList &values)
{
    // Builds the expected row text by running the row's own arithmetic on a bare row, so that the
    // page can be compared with it whatever rounding addValue does. numberOrZero turns text that
    // is no number into 0. For example, money with "1.5" and "2.25" gives "3.75".
    calcForm row;
    if (money)
        row.setType(typeNameOf(FieldType::Money));
    row.resetValue();
    for (const QString &value : values)
        row.addValue(StoredValues::numberOrZero(value));
    return CalculatorDriver::totalOf(&row);
}

// Italian for both Qt's default locale and the C library's, put back at the end.
class ItalianLocale
{
public:
    // Saves both settings before changing them. setlocale with a null name only queries the
    // current locale.
    ItalianLocale() : previousDefault(QLocale()), previousProcess(std::setlocale(LC_ALL, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // Systems spell the Italian locale name differently, so the first name accepted is kept.
        // If none is accepted, only Qt's default locale becomes Italian.
        for (const char *name : {"it_IT.UTF-8", "it_IT.utf8", "it_IT"}) {
            if (std::setlocale(LC_ALL, name)) {
                processItalian = true;
                break;
            }
        }
    }
    ~ItalianLocale()
    {
        // The process locale is restored from a copy, since the string setlocale returns may be
        // overwritten by a later setlocale call.
        std::setlocale(LC_ALL, previousProcess.constData());
        QLocale::setDefault(previousDefault);
    }
    bool processLocaleSet() const { return processItalian; }

private:
    QLocale previousDefault;
    QByteArray previousProcess;
    bool processItalian = false;
};

} // namespace

class TestCalculator : public WindowTestCase
{
    Q_OBJECT

private:
    // A window on `statements`, showing the calculator of its first table.
    std::unique_ptr<Brevant> calculatorOn(const QStringList &statements)
    {
        // The window starts with its database's first table as current, as
        // relationToMoneySumsTheLinkedIds checks, so the calculator covers that table.
        auto w = windowOn(statements);
        CalculatorDriver(w.get()).open();
        return w;
    }

private slots:
    // ---- the row widget ----

    void newRowAddsAndShowsNoCurrency()
    {
        calcForm row;
        QVERIFY(row.name().isEmpty());
        QVERIFY(!row.moneyFormat());
        QVERIFY(part<QLabel>(&row, "lbType")->isHidden());
        QVERIFY(part<QLineEdit>(&row, "leResult")->isReadOnly());
        QCOMPARE(row.operation(), int(ColumnTotals::Add));
        // Checkable, auto-exclusive buttons in one parent let only one stay checked; this is what
        // oneButtonAtATime relies on.
        for (const char *name : {"pbPlus", "pbMinus", "pbExclude"}) {
            const QPushButton *button = part<QPushButton>(&row, name);
            QVERIFY(button->isCheckable());
            QVERIFY(button->autoExclusive());
            QCOMPARE(button->minimumWidth(), 45);
            QCOMPARE(button->maximumWidth(), 45);
        }
        QCOMPARE(part<QLabel>(&row, "lbType")->font().pointSize(), 11);
    }

    // The total, the currency sign and the three buttons read left to right on one line.
    void theRowReadsLeftToRight()
    {
        calcForm row;
        // The money type makes the currency label visible, so it takes its place in the order.
        row.setType("MONEYFORMAT");
        row.show();
        // Positions are read only after the row is exposed, once its layout has set the geometry.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const char *const order[] = {"leResult", "lbType", "pbPlus", "pbMinus", "pbExclude"};
        const QWidget *before = nullptr;
        for (const char *name : order) {
            const QWidget *part = ::part<QWidget>(&row, name);
            QVERIFY2(part->isVisible(), name);
            // Each part's rectangle, in row coordinates, must lie inside the row, begin right of
            // the previous part, and overlap it vertically so that both sit on one line.
            const QRect shown(part->mapTo(&row, QPoint()), part->size());
            QVERIFY2(row.rect().contains(shown), name);
            if (before) {
                const QRect previous(before->mapTo(&row, QPoint()), before->size());
                QVERIFY2(previous.right() < shown.left(), name);
                QVERIFY2(previous.top() <= shown.bottom() && shown.top() <= previous.bottom(), name);
            }
            before = part;
        }
        QCOMPARE(part<QPushButton>(&row, "pbExclude")->text(), QString());
    }

    void oneButtonAtATime()
    {
        calcForm row;
        row.show();
        // Each press checks a new button. The row reports that button's operation, and the
        // previously checked one is unchecked.
        CalculatorDriver::press(&row, ColumnTotals::Subtract);
        QCOMPARE(row.operation(), int(ColumnTotals::Subtract));
        QVERIFY(!buttonFor(&row, ColumnTotals::Add)->isChecked());
        CalculatorDriver::press(&row, ColumnTotals::Leave);
        QCOMPARE(row.operation(), int(ColumnTotals::Leave));
        QVERIFY(!buttonFor(&row, ColumnTotals::Subtract)->isChecked());
        CalculatorDriver::press(&row, ColumnTotals::Add);
        QCOMPARE(row.operation(), int(ColumnTotals::Add));
    }

    void setType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("money");
        // Only the exact type name turns money on. A lower-case spelling and a whole column name
        // both leave it off.
        QTest::newRow("money type") << "MONEYFORMAT" << true;
        QTest::newRow("lower case is no money type") << "moneyformat" << false;
        QTest::newRow("a whole column name is no type") << "NMONEYFORMAT_Prezzo" << false;
        QTest::newRow("real type") << "REALFORMAT" << false;
    }

    void setType()
    {
        QFETCH(QString, type);
        QFETCH(bool, money);
        calcForm row;
        row.setType(type);
        QCOMPARE(row.moneyFormat(), money);
        QCOMPARE(part<QLabel>(&row, "lbType")->isHidden(), !money);
        // The label's text is checked only for money, the only case in which it is shown.
        if (money)
            QCOMPARE(part<QLabel>(&row, "lbType")->text(), QString::fromUtf8("\xe2\x82\xac"));
    }

    void setName_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("label");
        // The label shows the column name after its type prefix, keeping underscores and any
        // repeat tail. For a relation column it shows the linked column's visible name. Plain text
        // format keeps markup from being rendered.
        QTest::newRow("visible name") << "NINTEGERFORMAT_Pezzi" << "Pezzi";
        QTest::newRow("blanks stay underscores") << "NREALFORMAT_Peso_lordo" << "Peso_lordo";
        QTest::newRow("repeated name keeps its tail") << "NREALFORMAT_Peso_XMLTYX_2" << "Peso_XMLTYX_2";
        QTest::newRow("relation shows the linked column") << "XListino_XDTX_NMONEYFORMAT_Costo" << "Costo";
        QTest::newRow("markup stays text") << "NREALFORMAT_<b>Peso</b>" << "<b>Peso</b>";
    }

    void setName()
    {
        QFETCH(QString, column);
        QFETCH(QString, label);
        calcForm row;
        row.setName(column);
        QCOMPARE(row.name(), column);
        QCOMPARE(part<QLabel>(&row, "lbName")->text(), label);
        QCOMPARE(part<QLabel>(&row, "lbName")->textFormat(), Qt::PlainText);
    }

    void addValue_data()
    {
        QTest::addColumn<bool>("money");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("shown");
        // start is the text already in leResult, which the additions continue from. A start that
        // is no number counts as 0, so "abc" plus 4 gives 4.000000. Money rounds to cents at each
        // addition: three additions of 0.004 each leave 0.00, where the exact sum 0.012 would
        // round to 0.01.
        QTest::newRow("six decimals") << false << "0" << QList<double>{1.5, 2.25} << "3.750000";
        QTest::newRow("money, two decimals") << true << "0" << QList<double>{1.5, 2.25} << "3.75";
        QTest::newRow("money rounds at every addition") << true << "0" << QList<double>{0.004, 0.004, 0.004} << "0.00";
        QTest::newRow("negative total") << false << "0" << QList<double>{-2.5} << "-2.500000";
        QTest::newRow("text that is no number starts at 0") << false << "abc" << QList<double>{4} << "4.000000";
    }

    void addValue()
    {
        QFETCH(bool, money);
        QFETCH(QString, start);
        QFETCH(QList<double>, values);
        QFETCH(QString, shown);
        calcForm row;
        if (money)
            row.setType("MONEYFORMAT");
        part<QLineEdit>(&row, "leResult")->setText(start);
        for (double v : values)
            row.addValue(v);
        QCOMPARE(CalculatorDriver::totalOf(&row), shown);
        // resetValue puts back the bare "0", not a formatted zero.
        row.resetValue();
        QCOMPARE(CalculatorDriver::totalOf(&row), QString("0"));
    }

    // ---- the page ----

    void pageShowsOneRowPerNumericColumn()
    {
        // Nome is text and gets no row. Idoneita is an integer column, yet the expected labels
        // show it gets no row either.
        auto w = calculatorOn(Schema()
                                  .table("Articoli")
                                  .text("Nome")
                                  .field(FieldType::Integer, "Pezzi")
                                  .field(FieldType::Real, "Peso")
                                  .field(FieldType::Integer, "Idoneita")
                                  .field(FieldType::Money, "Prezzo")
                                  .row({"Vite", "3", "0.5", "1", "0.100000"}));
        CalculatorDriver calculator(w.get());
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->calcPage);
        QCOMPARE(calculator.labels(), Texts({"Pezzi", "Peso", "Prezzo"}));
        QList<bool> currencyShown;
        for (const calcForm *row : qAsConst(w->calcRows))
            currencyShown << !part<QLabel>(row, "lbType")->isHidden();
        QCOMPARE(currencyShown, QList<bool>({false, false, true}));
        // The layout holds exactly one item per row, in calcRows order.
        QCOMPARE(w->ui->calcLayout->count(), w->calcRows.size());
        for (int i = 0; i < w->calcRows.size(); ++i)
            QCOMPARE(w->ui->calcLayout->itemAt(i)->widget(), static_cast<QWidget *>(w->calcRows.at(i)));
        // On opening, each row already holds its total: Pezzi 3 and Peso 0.5 in six decimals, and
        // Prezzo 0.1 in money's two.
        QCOMPARE(calculator.totals(), Texts({"3.000000", "0.500000", "0.10"}));
    }

    void relationToMoneySumsTheLinkedIds()
    {
        const ColumnName price = ColumnName::field(FieldType::Money, "Prezzo");
        // Righe's three records link to Articoli Ids 1, 2 and 2. The money-formatted row shows
        // 1+2+2 = 5.00, the sum of the linked Ids rather than of the prices 9.99+0.5+0.5, and the
        // grand total is 5 in six decimals.
        auto w = calculatorOn(Schema()
                                  .table("Righe")
                                  .title("Nota")
                                  .column(ColumnName::relation("Articoli", price.toString()))
                                  .row({"a", 1})
                                  .row({"b", 2})
                                  .row({"c", 2})
                                  .table("Articoli")
                                  .title("Nome")
                                  .column(price)
                                  .row({"Vite", "9.990000"})
                                  .row({"Dado", "0.500000"}));
        CalculatorDriver calculator(w.get());
        QCOMPARE(w->currentTable, QString("Righe"));
        QCOMPARE(calculator.labels(), Texts({"Prezzo"}));
        QVERIFY(w->calcRows.at(0)->moneyFormat());
        QCOMPARE(calculator.totals(), Texts({"5.00"}));
        QCOMPARE(calculator.grandTotal(), QString("5.000000"));
    }

    void totals_data()
    {
        QTest::addColumn<Values>("records");
        QTest::addColumn<QList<int>>("operations"); // for Pezzi, Peso, Prezzo
        QTest::addColumn<Texts>("rows");
        QTest::addColumn<QString>("grandTotal");
        // Pezzi sums 4+6 = 10, Peso 1.5+2.5 = 4, and Prezzo 0.25+0.75 = 1. Adding Pezzi,
        // subtracting Peso and leaving out Prezzo gives 10-4 = 6. Adding all gives 15, and leaving
        // all out gives 0.
        const Values tenFourOne = {{"4", "1.500000", "0.250000"}, {"6", "2.500000", "0.750000"}};
        QTest::newRow("plus, minus and left out: 10 - 4")
            << tenFourOne << QList<int>{0, 1, 2} << Texts{"10.000000", "4.000000", "1.00"} << "6.000000";
        QTest::newRow("all added") << tenFourOne << QList<int>{0, 0, 0} << Texts{"10.000000", "4.000000", "1.00"}
                                   << "15.000000";
        QTest::newRow("all left out") << tenFourOne << QList<int>{2, 2, 2} << Texts{"10.000000", "4.000000", "1.00"}
                                      << "0.000000";
        // With no records, the rows keep their reset text "0", while the grand total is still
        // formatted.
        QTest::newRow("empty table keeps the reset text")
            << Values{} << QList<int>{0, 1, 2} << Texts{"0", "0", "0"} << "0.000000";
        // Words, nan, inf, null, empty text, a doubled comma and the overflowing 1e999 all count
        // 0. Only Prezzo's 2 remains, so the grand total is 2.
        QTest::newRow("text that is no number counts 0")
            << Values{{"abc", "2,5,0", ""}, {"nan", "inf", "-inf"}, {QVariant(), "NaN", "1e999"}, {"", "", "2"}}
            << QList<int>{0, 0, 0} << Texts{"0.000000", "0.000000", "2.00"} << "2.000000";
        // Pezzi " 3 " and "+2" give 5, and Peso 1e2 and .25 give 100.25. Prezzo -0.5 and 7 give
        // 6.5, so the grand total is 5 - 100.25 + 6.5 = -88.75.
        QTest::newRow("numbers in other spellings")
            << Values{{" 3 ", "1e2", "-0.5"}, {"+2", ".25", "7"}} << QList<int>{0, 1, 0}
            << Texts{"5.000000", "100.250000", "6.50"} << "-88.750000";
    }

    void totals()
    {
        QFETCH(Values, records);
        QFETCH(QList<int>, operations);
        QFETCH(Texts, rows);
        QFETCH(QString, grandTotal);
        auto w = calculatorOn(conti(records));
        CalculatorDriver calculator(w.get());
        QCOMPARE(w->calcRows.size(), operations.size());
        // Operations are pressed first and only take effect at recalculate, as
        // buttonsActAtTheNextRecalculation shows.
        for (int i = 0; i < operations.size(); ++i)
            calculator.press(i, operations.at(i));
        calculator.recalculate();
        QCOMPARE(calculator.totals(), rows);
        QCOMPARE(calculator.grandTotal(), grandTotal);
    }

    // Amounts as an import keeps them ("7,90") count as the editor reads them typed in; a
    // text that is no number by that reading still counts 0.
    void storedNumbersCountAsTheEditorReadsThem_data()
    {
        QTest::addColumn<Values>("records");
        QTest::addColumn<Texts>("rows");
        QTest::addColumn<QString>("grandTotal");
        // Prezzo sums 40 + 7.90 + 12.50 + 4.50, with "venti" counting 0, to 64.90.
        QTest::newRow("amounts with a decimal comma, and a word")
            << Values{{"0", "0", "40.000000"}, {"0", "0", "7,90"}, {"0", "0", "12,50"}, {"0", "0", "4,50"},
                      {"0", "0", "venti"}}
            << Texts{"0.000000", "0.000000", "64.90"} << "64.900000";
        // A plain space and a no-break space may group digits. Peso sums 1000.25 + 0 and Prezzo
        // 1234.50 + 0.10, so the grand total is 1000.25 + 1234.60 = 2234.85.
        QTest::newRow("blanks between the digits")
            << Values{{"0", "1 000,25", "1\u00a0234,50"}, {"0", "venti", "0,10"}}
            << Texts{"0.000000", "1000.250000", "1234.60"} << "2234.850000";
        // Peso -0.5 + 2 gives 1.5, and Prezzo -2.50 + 10 gives 7.50, so the grand total is 9.
        QTest::newRow("a minus sign before a decimal comma")
            << Values{{"0", "-0,5", "\u22122,50"}, {"0", "2", "10"}}
            << Texts{"0.000000", "1.500000", "7.50"} << "9.000000";
    }

    void storedNumbersCountAsTheEditorReadsThem()
    {
        QFETCH(Values, records);
        QFETCH(Texts, rows);
        QFETCH(QString, grandTotal);
        auto w = windowOn(conti(records));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), QSize(907, 668));
        CalculatorDriver calculator(w.get());
        calculator.open();
        QCOMPARE(calculator.totals(), rows);
        QCOMPARE(calculator.grandTotal(), grandTotal);
    }

    void roundedRowsAndTheUnroundedGrandTotal_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::newRow("thousandths vanish from the row") << QStringList{"0.004", "0.004", "0.004"};
        QTest::newRow("half cents") << QStringList{"0.125", "0.125", "0.335", "1.005", "2.675"};
        QTest::newRow("many small amounts")
            << QStringList{"0.333", "0.333", "0.333", "0.333", "0.333", "0.333", "0.333", "0.333", "0.333"};
    }

    void roundedRowsAndTheUnroundedGrandTotal()
    {
        QFETCH(QStringList, prices);
        // Every record has Peso 0.1, and Peso is left out, so the grand total is the exact sum of
        // the prices, with Pezzi 0. Each row is compared with replayed, the row's own per-addition
        // rounding.
        Values records;
        double unrounded = 0;
        for (const QString &price : prices) {
            records << QVariantList{"0", "0.1", price};
            unrounded += price.toDouble();
        }
        auto w = calculatorOn(conti(records));
        CalculatorDriver calculator(w.get());
        calculator.press(1, ColumnTotals::Leave);
        calculator.recalculate();
        QCOMPARE(CalculatorDriver::totalOf(calculator.row(2)), replayed(true, prices));
        QCOMPARE(CalculatorDriver::totalOf(calculator.row(1)),
                 replayed(false, QVector<QString>(prices.size(), "0.1").toList()));
        QCOMPARE(calculator.grandTotal(), QString::asprintf("%f", unrounded));
        // For example, three prices of 0.004 show 0.00 on the row, while the grand total is
        // 0.012000.
        if (QTest::currentDataTag() == QByteArray("thousandths vanish from the row")) {
            QCOMPARE(CalculatorDriver::totalOf(calculator.row(2)), QString("0.00"));
            QCOMPARE(calculator.grandTotal(), QString("0.012000"));
        }
    }

    void buttonsActAtTheNextRecalculation()
    {
        // One record, 10, 4 and 1, all added, gives 15. Subtract on Peso changes nothing until
        // recalculate gives 10-4+1 = 7. The row totals stay as they were, because the operations
        // only steer the grand total.
        auto w = calculatorOn(conti({{"10", "4", "1"}}));
        CalculatorDriver calculator(w.get());
        QCOMPARE(calculator.grandTotal(), QString("15.000000"));
        calculator.press(1, ColumnTotals::Subtract);
        QCOMPARE(calculator.grandTotal(), QString("15.000000"));
        calculator.recalculate();
        QCOMPARE(calculator.grandTotal(), QString("7.000000"));
        QCOMPARE(calculator.totals(), Texts({"10.000000", "4.000000", "1.00"}));
    }

    void openingAgainRebuildsTheRows()
    {
        auto w = calculatorOn(conti({{"10", "4", "1"}}));
        CalculatorDriver calculator(w.get());
        // A QPointer goes null when its widget is deleted. Opening again must destroy the old
        // rows, not reuse them.
        const QPointer<calcForm> first = w->calcRows.at(0);
        calculator.press(0, ColumnTotals::Leave);
        calculator.press(2, ColumnTotals::Subtract);
        calculator.recalculate();
        // With Pezzi left out and Prezzo subtracted, the grand total is 4 - 1 = 3.
        QCOMPARE(calculator.grandTotal(), QString("3.000000"));

        calculator.leave();
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        calculator.open();
        QVERIFY(first.isNull());
        QCOMPARE(w->calcRows.size(), 3);
        QCOMPARE(w->ui->calcLayout->count(), 3);
        for (const calcForm *row : qAsConst(w->calcRows))
            QCOMPARE(row->operation(), int(ColumnTotals::Add));
        // The new rows start at Add again, giving 10+4+1 = 15.
        QCOMPARE(calculator.grandTotal(), QString("15.000000"));
    }

    void noCurrentTable()
    {
        auto w = windowOn({}); // a new database: no table at all
        QVERIFY(w->currentTable.isEmpty());
        // A non-empty grand total is set first, so that its clearing by the slot can be seen. The
        // button is disabled, so the slot is called by name.
        w->ui->leResult->setText("99.000000");
        QVERIFY(!w->ui->pbCalc->isEnabled());
        // Called all the same, the slot says why it shows nothing.
        ModalDriver driver;
        // The answer is set before the call, since the warning box appears during it.
        driver.press(QMessageBox::Ok);
        callSlot(w.get(), "changeToCalcPage");
        QVERIFY(driver.waitUntilDone());
        QCOMPARE(driver.texts(), QStringList({"Nessuna Tabella Caricata!"}));
        QCOMPARE(driver.boxes().at(0).icon, QMessageBox::Warning);
        // The page still switches to the calculator, with no rows and an empty grand total.
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->calcPage);
        QVERIFY(w->calcRows.isEmpty());
        QCOMPARE(w->ui->calcLayout->count(), 0);
        QVERIFY(w->ui->leResult->text().isEmpty());
    }

    void leavingATableClearsItsRows()
    {
        auto w = calculatorOn(conti({{"1", "2", "3"}}));
        CalculatorDriver calculator(w.get());
        QCOMPARE(w->calcRows.size(), 3);
        // Opening again without a current table takes the no-table path, which also removes the
        // rows built before.
        w->currentTable.clear();
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        calculator.open();
        QVERIFY(driver.waitUntilDone());
        QVERIFY(w->calcRows.isEmpty());
        QCOMPARE(w->ui->calcLayout->count(), 0);
    }

    // The current table can change under an open page (a table removed from the menu).
    void columnsTheTableLacksReadZero()
    {
        // Vuota holds a record but none of the numeric columns. Altri is created by hand with a
        // lower-case Pezzi column, holding the texts '5' and '6'.
        QStringList statements = conti({{"1", "2", "3"}}).table("Vuota").title("Nome").row({"a"});
        // Names are matched as SQLite matches them, without regard to case.
        const QString pezzi = ColumnName::field(FieldType::Integer, "Pezzi").toString().toLower();
        statements << QString("CREATE TABLE \"Altri\" (\"%1\" integer primary key, \"%2\" text)")
                          .arg(SchemaNames::idColumn, pezzi)
                   << "INSERT INTO \"Altri\" VALUES (1, '5')" << "INSERT INTO \"Altri\" VALUES (2, '6')";
        auto w = calculatorOn(statements);
        CalculatorDriver calculator(w.get());
        QCOMPARE(w->currentTable, QString("Conti"));
        // The rows stay those of Conti, while recalculate reads the new current table. Altri gives
        // Pezzi 5+6 = 11, and its missing Peso and Prezzo read 0.
        w->currentTable = "Altri";
        calculator.recalculate();
        QCOMPARE(calculator.totals(), Texts({"11.000000", "0.000000", "0.00"}));
        QCOMPARE(calculator.grandTotal(), QString("11.000000"));
        // Vuota has records but none of the columns, so it gives formatted zeros. A table that
        // does not exist leaves every row at its reset "0".
        w->currentTable = "Vuota";
        calculator.recalculate();
        QCOMPARE(calculator.totals(), Texts({"0.000000", "0.000000", "0.00"}));
        w->currentTable = "Sparita";
        calculator.recalculate();
        QCOMPARE(calculator.totals(), Texts({"0", "0", "0"}));
        QCOMPARE(calculator.grandTotal(), QString("0.000000"));
    }

    // A list showing fewer rows than the table holds, as a filter leaves it.
    void everyRecordCountsWhateverTheList()
    {
        auto w = windowOn(conti({{"1", "0", "0"}, {"2", "0", "0"}, {"4", "0", "0"}}));
        CalculatorDriver calculator(w.get());
        // Taking an item out of the list mimics a filtered list. The total still counts all three
        // records, 1+2+4 = 7, so it is read from the table rather than from the list.
        delete w->ui->userListWidget->takeItem(0);
        calculator.open();
        QCOMPARE(CalculatorDriver::totalOf(calculator.row(0)), QString("7.000000"));
        QCOMPARE(calculator.grandTotal(), QString("7.000000"));
    }

    void anActiveFilterLeavesTheTotals()
    {
        // A second table, so that the opening makes "Conti" current with its filter page.
        auto w = windowOn(conti({{"1", "0", "0"}, {"2", "0", "0"}, {"4", "0", "0"}}).table("Altro"));
        CalculatorDriver calculator(w.get());
        FilterDriver filter(w.get());
        filter.open();
        filter.setNumber("Pezzi", 2);
        filter.compare("Pezzi", ">");
        filter.ok();
        QVERIFY(w->filtersActive());
        QCOMPARE(w->ui->userListWidget->count(), 1);

        calculator.open();
        QCOMPARE(CalculatorDriver::totalOf(calculator.row(0)), QString("7.000000"));
        QCOMPARE(calculator.grandTotal(), QString("7.000000"));
    }

    void nothingIsWritten()
    {
        // The records hold text, empty and null values. After opening, recalculating and closing,
        // both read-back columns must match what was stored.
        const Schema schema = conti({{"1", "2.5", "3.333"}, {"x", "", QVariant()}});
        buildDatabase(dbPath, schema);
        // Index 2 picks Pezzi and index 4 picks Prezzo, since the column list starts with the Id
        // and Nome columns.
        const QString pezzi = schema.columnNames().at(2);
        const QString prezzo = schema.columnNames().at(4);
        const QVariantList before = readColumn(dbPath, "Conti", prezzo);
        auto w = startWindow(dbPath);
        CalculatorDriver calculator(w.get());
        calculator.open();
        calculator.recalculate();
        // Reading back only after the window is gone also covers anything written when it closes.
        w.reset();
        QCOMPARE(readColumn(dbPath, "Conti", prezzo), before);
        QCOMPARE(readColumn(dbPath, "Conti", pezzi), QVariantList({"1", "x"}));
    }

    void textsIgnoreTheLocale()
    {
        // Values with thousands and fractions, whose texts would change separators if formatting
        // followed the locale. Pezzi gives 1234 - 3 = 1231.
        const Values records = {{"1234", "1234.5678", "1234.567"}, {"-3", "0.0001", "1000000.005"}};
        Texts plain;
        QString plainTotal;
        {
            auto w = calculatorOn(conti(records));
            CalculatorDriver calculator(w.get());
            plain = calculator.totals();
            plainTotal = w->ui->leResult->text();
        }
        QCOMPARE(plain.at(0), QString("1231.000000"));
        // The second window gets a database file of its own in the same working folder.
        dbPath = work->filePath("italian.db");

        ItalianLocale italian;
        // The C library's decimal point is checked only when one of the Italian names was
        // accepted. Otherwise the test goes on with only Qt's default locale changed.
        if (italian.processLocaleSet())
            QCOMPARE(std::localeconv()->decimal_point, ",");
        else
            qInfo("no Italian C library locale on this machine; Qt's default locale is Italian");
        QCOMPARE(QLocale().toString(1.5), QString("1,5"));
        auto w = calculatorOn(conti(records));
        CalculatorDriver calculator(w.get());
        QCOMPARE(calculator.totals(), plain);
        QCOMPARE(calculator.grandTotal(), plainTotal);
        // A bare row also keeps the point under the Italian locale: 1.5 + 2.25 gives "3.75".
        QCOMPARE(replayed(true, {"1.5", "2.25"}), QString("3.75"));
    }
};

BREVANT_TEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
