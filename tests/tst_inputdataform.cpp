/*
 * Tests inputDataForm, the widget row that shows one field of a record, both in an editor and on a
 * filter page. The helpers find the row's child widgets by object name and drive them as a user
 * would. ModalDriver answers and records message boxes, and FakeFileChooser returns a chosen path
 * and records its calls. The editor tests cover which input each field type shows, what a save
 * stores (valueText), which changes count as edits, and how numbers are read and warned about.
 * They also cover relation choices and copying a picked file into the record's documents folder
 * under the database folder. The filter tests cover the comparison buttons, matching against
 * record values, and saving and restoring a row's state.
 */
#include "records/imagebox.h"
#include "records/inputdataform.h"

#include "support/endlessfiles.h"
#include "support/fakefilechooser.h"
#include "support/hangguard.h"
#include "support/modaldriver.h"
#include "support/tempworkdir.h"
#include "support/testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

#include <cerrno>

// Lets FieldType values travel in the data-driven columns below.
Q_DECLARE_METATYPE(FieldType)

namespace {

// These lookups rely on the form's own object names; a renamed child makes them return null.
QLineEdit *textField(const inputDataForm &row)
{
    return row.findChild<QLineEdit *>("leData");
}

QComboBox *choiceList(const inputDataForm &row)
{
    return row.findChild<QComboBox *>("cboxData");
}

QDateEdit *dateField(const inputDataForm &row)
{
    return row.findChild<QDateEdit *>("deData");
}

void press(const inputDataForm &row, const char *button)
{
    // click() emits the button's signals as a user's press does, so the row's own slots run.
    row.findChild<QPushButton *>(button)->click();
}

// Which of the row's widgets would show, were the row on screen.
QStringList shownWidgets(const inputDataForm &row)
{
    QStringList names;
    for (const char *name : {"lbTitle", "leData", "lbType", "cbData", "sbNum", "deData", "cboxData", "pbViewImage",
                             "pbViewPdf", "buttonFrame", "compareFrame", "buttonFrame2", "line"}) {
        const QWidget *widget = row.findChild<QWidget *>(name);
        // isHidden rather than isVisible: the row is never put on screen, so isVisible would be
        // false for every child. isHidden reports only what the row itself hid.
        if (widget && !widget->isHidden())
            names << QString::fromLatin1(name);
    }
    return names;
}

void writeFile(const QString &path, const QByteArray &content)
{
    // Makes the parent folders first, so nested paths under the work folder can be written in one
    // call.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed QVERIFY here returns from this helper only, and the test goes on to fail on the
    // missing content.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A missing file reads as an empty array, so the caller's comparison fails instead of the
    // helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestInputDataForm : public QObject
{
    Q_OBJECT

private slots:
    void newRow();
    void setupShowsTheStoredValue_data();
    void setupShowsTheStoredValue();
    void pickedSentinelDateIsNoDate();
    void dateIsStoredInItsFormatInAnyLocale();
    void steppingStopsAtTheEnds();
    void wideNumberIsKeptWhileTheBoxStays();
    void onlyTheUserEdits_data();
    void onlyTheUserEdits();
    void typedText_data();
    void typedText();
    void numberFromText_data();
    void numberFromText();
    void invalidNumberWarnsOnlyAnActiveRow();
    void invalidNumbersTheSaveRefuses_data();
    void invalidNumbersTheSaveRefuses();
    void selectChoice_data();
    void selectChoice();
    void relationSetup_data();
    void relationSetup();
    void choicesGoOnTop();
    void choicesAreNoItemObjects();
    void activeness();
    void linkRowIsHidden();
    void filePathsIgnoreTyping_data();
    void filePathsIgnoreTyping();
    void labels_data();
    void labels();
    void pdfPick_data();
    void pdfPick();
    void imageFromTheDialog_data();
    void imageFromTheDialog();
    void copyThatWouldLeaveIsRefused_data();
    void copyThatWouldLeaveIsRefused();

    void newFilterRow();
    void matches_data();
    void matches();
    void comparisonBeforeTheValueGivesWayToEqual();
    void blankThenDifferent();
    void wordsFromCode_data();
    void wordsFromCode();
    void filterRowReadsNumbersSilently();
    void stateComesBackWhole_data();
    void stateComesBackWhole();
};

void TestInputDataForm::newRow()
{
    inputDataForm row;
    // A row that was never set up shows only its title and the line under it.
    QCOMPARE(shownWidgets(row), QStringList({"lbTitle", "line"}));
    QVERIFY(!row.isActive());
    QVERIFY(!row.isSetUp());
    QVERIFY(!row.isTextInputVisible() && !row.isCheckInputVisible() && !row.isChoiceVisible()
            && !row.isDateInputVisible() && !row.isNumberInputVisible());
    QVERIFY(row.findChild<QPushButton *>("pbNoFilter")->isChecked());
    QVERIFY(row.findChild<QPushButton *>("pbAnd")->isChecked());
    QCOMPARE(row.dateText(), QString());
    // The date input starts at 1 January 1753, the day the row reads as no date.
    QCOMPARE(dateField(row)->date(), QDate(1753, 1, 1));
    QCOMPARE(row.findChild<QPushButton *>("pbViewImage")->text(), QString("Visualizza"));
    QCOMPARE(row.findChild<QPushButton *>("pbViewImage")->toolTip(), QString("Visualizza Immagine"));
    QCOMPARE(row.findChild<QPushButton *>("pbViewPdf")->text(), QString("Aggiungi/Sostituisci"));
    QCOMPARE(row.findChild<QPushButton *>("pbViewPdf")->toolTip(), QString("Aggiungi/Sostituisci PDF"));
    QCOMPARE(row.valueText(), QString()); // never set up: the empty text field
    // Plain text, so a column name holding markup is shown literally (see labels).
    QCOMPARE(row.findChild<QLabel *>("lbTitle")->textFormat(), Qt::PlainText);
}

void TestInputDataForm::setupShowsTheStoredValue_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("input");     // the widget that shows the value
    QTest::addColumn<QString>("shown");     // what it shows
    QTest::addColumn<QString>("valueText"); // what a save stores
    QTest::addColumn<bool>("active");

    // An empty or unreadable date falls back to the sentinel day: nothing is stored and the row
    // stays inactive.
    QTest::newRow("empty date shows the sentinel") << FieldType::Date << "" << "deData" << "01/01/1753" << "" << false;
    QTest::newRow("sentinel date is no date") << FieldType::Date << "01/01/1753" << "deData" << "01/01/1753" << ""
                                              << false;
    QTest::newRow("day after the sentinel") << FieldType::Date << "02/01/1753" << "deData" << "02/01/1753"
                                            << "02/01/1753" << true;
    QTest::newRow("unreadable date") << FieldType::Date << "2020-05-10" << "deData" << "01/01/1753" << "" << false;
    QTest::newRow("date before the widget's own range") << FieldType::Date << "01/01/1700" << "deData" << "01/01/1700"
                                                        << "01/01/1700" << true;
    QTest::newRow("TRUE") << FieldType::Bool << "TRUE" << "cbData" << "checked" << "TRUE" << true;
    // Only the upper-case word "TRUE" ticks the box. Anything else shows unticked and saves as
    // "FALSE".
    QTest::newRow("lower-case true") << FieldType::Bool << "true" << "cbData" << "unchecked" << "FALSE" << false;
    QTest::newRow("empty yes/no") << FieldType::Bool << "" << "cbData" << "unchecked" << "FALSE" << false;
    QTest::newRow("whole number") << FieldType::Integer << "-5" << "sbNum" << "-5" << "-5" << true;
    // A decimal in a whole-number field cannot be read, so the box shows 0 and the row is
    // inactive.
    QTest::newRow("decimal as whole number") << FieldType::Integer << "12.5" << "sbNum" << "0" << "0" << false;
    QTest::newRow("empty whole number") << FieldType::Integer << "" << "sbNum" << "0" << "0" << false;
    // Beyond the box's range of ±999999999 the box shows its end value, but while untouched the
    // save keeps the stored text.
    QTest::newRow("untouched wide number") << FieldType::Integer << "3000000000" << "sbNum" << "999999999"
                                           << "3000000000" << true;
    QTest::newRow("untouched wide negative") << FieldType::Integer << "-3000000000" << "sbNum" << "-999999999"
                                             << "-3000000000" << true;
    // A number that does not fit 64 bits is unreadable and treated like an empty one.
    QTest::newRow("beyond 64 bits") << FieldType::Integer << "99999999999999999999" << "sbNum" << "0" << "0" << false;
    // Money shows two decimals and is saved with six, so "3" shows "3.00" and is stored as
    // "3.000000".
    QTest::newRow("money") << FieldType::Money << "3" << "leData" << "3.00" << "3.000000" << true;
    QTest::newRow("stored money") << FieldType::Money << "3.500000" << "leData" << "3.50" << "3.500000" << true;
    QTest::newRow("empty money") << FieldType::Money << "" << "leData" << "" << "0.000000" << false;
    // A stored text that is no amount shows as it is, for the user to see what is there.
    QTest::newRow("money with a comma") << FieldType::Money << "3,5" << "leData" << "3,5" << "3.500000" << true;
    QTest::newRow("real") << FieldType::Real << "12.5" << "leData" << "12.5" << "12.500000" << true;
    // The text field shows the stored text untouched, but a save simplifies its blanks.
    QTest::newRow("text") << FieldType::String << "  Via   Roma " << "leData" << "  Via   Roma " << "Via Roma" << true;
    QTest::newRow("apostrophe") << FieldType::String << "l'uomo" << "leData" << "l'uomo" << "l'uomo" << true;
    QTest::newRow("mail") << FieldType::Mail << "a@b.it" << "leData" << "a@b.it" << "a@b.it" << true;
    QTest::newRow("web address") << FieldType::Url << "www.b.it" << "leData" << "www.b.it" << "www.b.it" << true;
    QTest::newRow("documents folder") << FieldType::LongString << "TABLES_DOC/A" << "leData" << "TABLES_DOC/A"
                                      << "TABLES_DOC/A" << true;
    // A type the row does not know gets the text field and the same blank simplification.
    QTest::newRow("type outside the grammar") << FieldType::Unknown << " x  y" << "leData" << " x  y" << "x y" << true;
    QTest::newRow("image") << FieldType::Image << "TABLES_DOC/A/foto.png" << "leData" << "TABLES_DOC/A/foto.png"
                           << "TABLES_DOC/A/foto.png" << true;
    QTest::newRow("pdf") << FieldType::Pdf << "TABLES_DOC/A/f.pdf" << "leData" << "TABLES_DOC/A/f.pdf"
                         << "TABLES_DOC/A/f.pdf" << true;
}

void TestInputDataForm::setupShowsTheStoredValue()
{
    QFETCH(FieldType, type);
    QFETCH(QString, stored);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QString, valueText);
    QFETCH(bool, active);

    inputDataForm row;
    row.setup(type, stored);
    QVERIFY(row.isSetUp());
    QCOMPARE(row.type(), type);

    // Every row shows its title, its input and the line. The number box adds its plus/minus frame,
    // money adds the currency label, and image and PDF rows add their button.
    QStringList expected{"lbTitle", input, "line"};
    if (input == "sbNum")
        expected << "buttonFrame";
    if (type == FieldType::Money)
        expected << "lbType";
    if (type == FieldType::Image)
        expected << "pbViewImage";
    if (type == FieldType::Pdf)
        expected << "pbViewPdf";
    // Sorted on both sides, because shownWidgets lists names in its own fixed order.
    QStringList widgets = shownWidgets(row);
    widgets.sort();
    expected.sort();
    QCOMPARE(widgets, expected);
    QCOMPARE(row.isTextInputVisible(), input == "leData");
    QCOMPARE(row.isCheckInputVisible(), input == "cbData");
    QCOMPARE(row.isNumberInputVisible(), input == "sbNum");
    QCOMPARE(row.isDateInputVisible(), input == "deData");

    if (input == "leData")
        QCOMPARE(textField(row)->text(), shown);
    else if (input == "cbData")
        QCOMPARE(row.isChecked() ? QString("checked") : QString("unchecked"), shown);
    else if (input == "sbNum")
        QCOMPARE(QString::number(row.numberValue()), shown);
    else
        QCOMPARE(dateField(row)->text(), shown);
    if (type == FieldType::Money)
        QCOMPARE(row.findChild<QLabel *>("lbType")->text(), QString("€"));
    if (type == FieldType::Bool)
        QCOMPARE(row.checkText(), QString());

    QCOMPARE(row.valueText(), valueText);
    QCOMPARE(row.isActive(), active);
}

// Choosing the sentinel day by hand also clears the value; the very next day is a real date.
void TestInputDataForm::pickedSentinelDateIsNoDate()
{
    inputDataForm row;
    row.setup(FieldType::Date, "10/05/2020");
    dateField(row)->setDate(QDate(1753, 1, 1));
    QCOMPARE(row.valueText(), QString());
    dateField(row)->setDate(QDate(1753, 1, 2));
    QCOMPARE(row.valueText(), QString("02/01/1753"));
}

void TestInputDataForm::dateIsStoredInItsFormatInAnyLocale()
{
    // Puts the previous default locale back on leaving, even when a failed check returns early, so
    // that later tests do not run under Arabic.
    struct RestoredLocale
    {
        QLocale previous;
        ~RestoredLocale() { QLocale::setDefault(previous); }
    } restored;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); // digits of its own

    inputDataForm row;
    row.setup(FieldType::Date, "10/05/2020");
    QCOMPARE(dateField(row)->date(), QDate(2020, 5, 10));
    // The stored form stays dd/MM/yyyy in ASCII digits whatever the locale shows.
    QCOMPARE(row.valueText(), QString("10/05/2020"));
    dateField(row)->setDate(QDate(2021, 12, 31));
    QCOMPARE(row.valueText(), QString("31/12/2021"));
    row.setActive(true);
    // Once active, the row's filter condition carries the same date as a QDate.
    QCOMPARE(row.filterCondition().date, QDate(2021, 12, 31));
    dateField(row)->setDate(QDate(1753, 1, 1));
    QCOMPARE(row.valueText(), QString());
}

void TestInputDataForm::steppingStopsAtTheEnds()
{
    inputDataForm row;
    // The box ends at ±999999999: stepping from 999999998 reaches 999999999, and a second press
    // leaves it there.
    row.setup(FieldType::Integer, "999999998");
    press(row, "pbPlus");
    QCOMPARE(row.valueText(), QString("999999999"));
    press(row, "pbPlus");
    QCOMPARE(row.valueText(), QString("999999999"));
    row.setup(FieldType::Integer, "-999999999");
    press(row, "pbMinus");
    QCOMPARE(row.valueText(), QString("-999999999"));
    press(row, "pbPlus");
    QCOMPARE(row.valueText(), QString("-999999998"));
}

void TestInputDataForm::wideNumberIsKeptWhileTheBoxStays()
{
    inputDataForm row;
    // The box shows its clamped 999999999. Plus does not move it, so the stored 3000000000 stays.
    // Minus moves the box to 999999998, and from then on the save follows the box.
    row.setup(FieldType::Integer, "3000000000");
    press(row, "pbPlus"); // at the end already: the box does not move
    QCOMPARE(row.valueText(), QString("3000000000"));
    press(row, "pbMinus");
    QCOMPARE(row.valueText(), QString("999999998"));
    press(row, "pbPlus");
    QCOMPARE(row.valueText(), QString("999999999")); // what the user now sees
}

// A save keeps the stored value of a row the user left alone. Filling the row (set-up,
// choices, a restored filter) is no edit, nor is what the number box does to its own text
// when it is shown, hidden or left; whatever the user does to an input is.
void TestInputDataForm::onlyTheUserEdits_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("edited");

    QTest::newRow("text left alone") << FieldType::String << "a" << "" << false;
    QTest::newRow("text typed") << FieldType::String << "a" << "type" << true;
    QTest::newRow("text pasted") << FieldType::String << "a" << "paste" << true;
    QTest::newRow("text set again by the row") << FieldType::String << "a" << "showTextInput" << false;
    QTest::newRow("whole number in words left alone") << FieldType::Integer << "venti" << "" << false;
    QTest::newRow("whole number stepped") << FieldType::Integer << "venti" << "pbPlus" << true;
    QTest::newRow("whole number typed") << FieldType::Integer << "5" << "typeNumber" << true;
    QTest::newRow("truth value clicked") << FieldType::Bool << "TRUE" << "click" << true;
    QTest::newRow("date changed") << FieldType::Date << "10/05/2020" << "date" << true;
    QTest::newRow("relation given its choices") << FieldType::Relation << "3" << "" << false;
    QTest::newRow("relation chosen") << FieldType::Relation << "3" << "choose" << true;
}

void TestInputDataForm::onlyTheUserEdits()
{
    QFETCH(FieldType, type);
    QFETCH(QString, stored);
    QFETCH(QString, gesture);
    QFETCH(bool, edited);

    QWidget page;
    // The row is a child of a page, so that showing and hiding the page reaches the row and focus
    // can move between its widgets.
    auto *row = new inputDataForm(&page);
    // The stored value is given before setup, so that it can be checked unchanged at the end.
    row->setStoredValue(stored);
    row->setup(type, stored);
    if (type == FieldType::Relation) {
        // Giving choices and selecting the stored Id is filling, not editing.
        row->setChoices(true, QStringList{"---", "3 Rossi", "5 Bianchi"});
        row->selectChoice(stored);
    }
    // Shown, left and hidden again, as the editor page is.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *box = row->findChild<QSpinBox *>("sbNum");
    if (type == FieldType::Integer) {
        // Focus goes into the number box and then out of it, the moment a spin box normally
        // rewrites unreadable text such as "venti".
        box->setFocus();
        row->findChild<QPushButton *>("pbPlus")->setFocus();
    }
    page.hide();
    page.show();
    // Showing, focus moves and hiding must not count as an edit.
    QVERIFY(!row->isEdited());
    if (type == FieldType::Integer)
        QCOMPARE(box->text(), stored); // the stored text stays in view

    if (gesture == "type")
        QTest::keyClicks(textField(*row), "b");
    else if (gesture == "paste") {
        QApplication::clipboard()->setText("b");
        textField(*row)->paste();
    } else if (gesture == "showTextInput")
        row->showTextInput("c");
    else if (gesture == "pbPlus")
        press(*row, "pbPlus");
    else if (gesture == "typeNumber")
        QTest::keyClicks(box, "6");
    else if (gesture == "click")
        row->findChild<QCheckBox *>("cbData")->click();
    else if (gesture == "date")
        QTest::keyClick(dateField(*row), Qt::Key_Up);
    else if (gesture == "choose")
        QTest::keyClick(choiceList(*row), Qt::Key_Down);
    // Only the gestures the user makes count, and the stored value itself is never changed by the
    // row.
    QCOMPARE(row->isEdited(), edited);
    QCOMPARE(row->storedValue(), stored);
}

void TestInputDataForm::typedText_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("valueText");

    QTest::newRow("blanks simplified") << FieldType::String << "  Via  Roma  " << "Via Roma";
    QTest::newRow("tabs and line ends") << FieldType::Mail << "\ta\n b " << "a b";
    QTest::newRow("apostrophe") << FieldType::String << "l'uomo" << "l'uomo";
    // Blanks inside a number are dropped and a comma is a decimal point: "1 2,5" reads 12.5 and is
    // stored as "12.500000".
    QTest::newRow("blank inside a number") << FieldType::Real << "1 2,5" << "12.500000";
    QTest::newRow("money with a comma") << FieldType::Money << "3,5" << "3.500000";
    QTest::newRow("exponent") << FieldType::Real << "1.5e3" << "1500.000000";
}

void TestInputDataForm::typedText()
{
    QFETCH(FieldType, type);
    QFETCH(QString, typed);
    QFETCH(QString, valueText);

    inputDataForm row;
    row.setup(type, QString());
    textField(row)->setText(typed);
    // Any text set in the field makes the row active.
    QVERIFY(row.isActive());
    QCOMPARE(row.valueText(), valueText);
}

void TestInputDataForm::numberFromText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("warns");

    QTest::newRow("grouped by blanks, decimal comma") << "1 2,5" << 12.5 << false;
    QTest::newRow("signs and a bare point") << "-.5" << -0.5 << false;
    QTest::newRow("plus sign") << "+7" << 7.0 << false;
    QTest::newRow("trailing point") << "7." << 7.0 << false;
    QTest::newRow("exponent") << "2E-2" << 0.02 << false;
    QTest::newRow("tabs around") << "\t4\t" << 4.0 << false;
    QTest::newRow("letters") << "abc" << 0.0 << true;
    QTest::newRow("infinity") << "inf" << 0.0 << true;
    QTest::newRow("not a number") << "nan" << 0.0 << true;
    // Only decimal forms are read: hexadecimal, infinity, NaN, a second separator and an
    // overflowing exponent all warn and give 0.
    QTest::newRow("hexadecimal") << "0x10" << 0.0 << true;
    QTest::newRow("two points") << "1,2,3" << 0.0 << true;
    QTest::newRow("too large") << "1e999" << 0.0 << true;
    QTest::newRow("emptied") << "" << 0.0 << true;
}

void TestInputDataForm::numberFromText()
{
    QFETCH(QString, typed);
    QFETCH(double, number);
    QFETCH(bool, warns);

    inputDataForm row;
    row.setup(FieldType::Real, "1");
    textField(row)->setText(typed);
    ModalDriver driver;
    // The answer is queued before the reading, because the warning is a modal box that would
    // otherwise wait.
    if (warns)
        driver.press(QMessageBox::Ok);
    QCOMPARE(row.numberFromText(), number);
    // One reading gives at most one warning box.
    QCOMPARE(driver.boxes().size(), warns ? 1 : 0);
    if (warns) {
        QCOMPARE(driver.boxes().first().text, QString("ERRORE: Valore numerico non valido"));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        QCOMPARE(driver.boxes().first().buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }
}

void TestInputDataForm::invalidNumberWarnsOnlyAnActiveRow()
{
    ModalDriver driver;
    inputDataForm row;
    row.setup(FieldType::Real, QString());
    QVERIFY(!row.isActive());
    // An empty field nobody touched reads as 0 without a box.
    QCOMPARE(row.valueText(), QString("0.000000")); // an empty, untouched field is silent
    QCOMPARE(driver.boxes().size(), 0);

    textField(row)->setText("abc");
    // Two answers are queued because each later reading of the unreadable text warns once.
    driver.press(QMessageBox::Ok).press(QMessageBox::Ok);
    QCOMPARE(row.valueText(), QString("0.000000"));
    QCOMPARE(driver.boxes().size(), 1);
    QCOMPARE(row.valueText(), QString("0.000000"));
    QCOMPARE(driver.boxes().size(), 2); // every reading warns again
}

// Which rows hold a number the save refuses. An editor's whole-number box keeps a text it
// cannot read as typed, through the focus leaving it, Enter and its hiding, where a plain
// spin box would put its last number back; an emptied box and a filter's box do that still.
void TestInputDataForm::invalidNumbersTheSaveRefuses_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after the box has lost the focus, Enter and a hiding
    QTest::addColumn<bool>("invalid");

    QTest::newRow("whole number: letters") << FieldType::Integer << false << "abc" << "abc" << true;
    QTest::newRow("whole number: thousands the Italian way")
        << FieldType::Integer << false << "1.234,50" << "1.234,50" << true;
    QTest::newRow("whole number: a sign alone") << FieldType::Integer << false << "-" << "-" << true;
    // One past the box's upper end of 999999999 is kept as typed and refused by the save.
    QTest::newRow("whole number: past the box's range") << FieldType::Integer << false << "1000000000"
                                                        << "1000000000" << true;
    QTest::newRow("whole number") << FieldType::Integer << false << "-42" << "-42" << false;
    QTest::newRow("whole number: emptied") << FieldType::Integer << false << "" << "7" << false;
    // A filter row's box behaves as a plain spin box: letters are dropped and the last number, 7,
    // comes back.
    QTest::newRow("filter's whole number: letters refused") << FieldType::Integer << true << "abc" << "7" << false;
    QTest::newRow("real: letters") << FieldType::Real << false << "abc" << "abc" << true;
    // An emptied real field stays empty and counts as invalid, while an emptied whole-number box
    // returns to 7.
    QTest::newRow("real: emptied") << FieldType::Real << false << "" << "" << true;
    QTest::newRow("real: decimal comma") << FieldType::Real << false << "2,5" << "2,5" << false;
    QTest::newRow("money: thousands the Italian way") << FieldType::Money << false << "1.234,50" << "1.234,50" << true;
    QTest::newRow("text") << FieldType::String << false << "abc" << "abc" << false;
}

void TestInputDataForm::invalidNumbersTheSaveRefuses()
{
    QFETCH(FieldType, type);
    QFETCH(bool, filter);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, invalid);

    inputDataForm row;
    // The typed characters are meant in the C locale, so "." and "," do not take the test
    // machine's meaning.
    row.setLocale(QLocale::c()); // the digits and signs typed here are the C locale's
    row.setFilterMode(filter);
    row.setup(type, "7");
    auto *box = row.findChild<QSpinBox *>("sbNum");
    if (type == FieldType::Integer) {
        // Clears the box, types, then sends focus-out, Return and a hide event: the three moments
        // a spin box normally fixes its text.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(box, &out);
        QTest::keyClick(box, Qt::Key_Return);
        QHideEvent hidden;
        QApplication::sendEvent(box, &hidden);
        QCOMPARE(box->text(), shown);
    } else {
        textField(row)->setText(typed);
        QCOMPARE(textField(row)->text(), shown);
    }
    // The driver is created only now, to prove that holdsInvalidNumber asks and warns nothing.
    ModalDriver driver; // the test asks and warns nothing
    QCOMPARE(row.holdsInvalidNumber(), invalid);
    if (!invalid && type == FieldType::Integer)
        QCOMPARE(row.valueText(), shown);
    QVERIFY(driver.boxes().isEmpty());
}

void TestInputDataForm::selectChoice_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("valueText");

    const QStringList people{"---", "1 Rossi", "2 Bianchi"};
    // A key matches the Id before the first blank of an item: "2" picks "2 Bianchi", but "1" does
    // not pick "12 Rossi".
    QTest::newRow("key found") << people << "2" << "2 Bianchi" << "2";
    QTest::newRow("unknown key") << people << "9" << "---" << "---";
    QTest::newRow("no choice") << people << "---" << "---" << "---";
    QTest::newRow("part of a key") << QStringList{"---", "12 Rossi"} << "1" << "---" << "---";
    // When two items share the key, the last one becomes current.
    QTest::newRow("shared key: the last") << QStringList{"---", "1 A", "1 B"} << "1" << "1 B" << "1";
    QTest::newRow("empty list") << QStringList() << "1" << "" << "";
}

void TestInputDataForm::selectChoice()
{
    QFETCH(QStringList, items);
    QFETCH(QString, key);
    QFETCH(QString, current);
    QFETCH(QString, valueText);

    inputDataForm row;
    row.setup(FieldType::Relation, QString());
    if (!items.isEmpty())
        row.setChoices(true, items);
    row.selectChoice(key);
    QCOMPARE(choiceList(row)->currentText(), current);
    QCOMPARE(row.valueText(), valueText);
    // The row is active only when a real item is current: not "---" and not an empty list.
    QCOMPARE(row.isActive(), current != "---" && !current.isEmpty());
}

void TestInputDataForm::relationSetup_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("current");

    QTest::newRow("stored Id") << QStringList{"---", "5 A", "7 B"} << "7" << "7 B";
    QTest::newRow("Id of no item") << QStringList{"---", "5 A", "7 B"} << "2" << "---";
    QTest::newRow("empty list") << QStringList() << "7" << "";
}

void TestInputDataForm::relationSetup()
{
    QFETCH(QStringList, items);
    QFETCH(QString, stored);
    QFETCH(QString, current);

    inputDataForm row;
    // Choices given before setup are used by it, so the stored Id selects its item.
    if (!items.isEmpty())
        row.setChoices(true, items);
    row.setup(FieldType::Relation, stored);
    QCOMPARE(choiceList(row)->currentText(), current);
    // The choice box shows only when there are items to choose from.
    QCOMPARE(row.isChoiceVisible(), !items.isEmpty());
    QVERIFY(!row.isTextInputVisible() && !row.isCheckInputVisible() && !row.isNumberInputVisible()
            && !row.isDateInputVisible());
}

// A relation may offer every record of a large table: the box reads the row's texts, it
// does not hold an item object for each of them.
void TestInputDataForm::choicesAreNoItemObjects()
{
    inputDataForm row;
    row.setup(FieldType::Relation, QString());
    // appendRecord joins the Id and the text with a blank, as item 1000's text "1000 Cliente 1000"
    // shows.
    ChoiceList choices;
    choices.append(QStringLiteral("---"));
    for (int id = 1; id <= 1000; ++id)
        choices.appendRecord(QString::number(id), QStringLiteral("Cliente %1").arg(id));
    row.setChoices(true, choices);
    QComboBox *box = choiceList(row);
    // The box's model is not a QStandardItemModel, so no item object exists for each of the 1001
    // entries.
    QVERIFY(!qobject_cast<QStandardItemModel *>(box->model()));
    QCOMPARE(box->count(), 1001);
    QCOMPARE(row.choiceCount(), 1001);
    QCOMPARE(box->itemText(1000), QString("1000 Cliente 1000"));
    row.selectChoice("700");
    QCOMPARE(box->currentText(), QString("700 Cliente 700"));
    QCOMPARE(row.valueText(), QString("700"));
    // "---" sits at index 0, so record 12 is at index 12.
    QCOMPARE(box->findText("12 Cliente 12"), 12);
}

void TestInputDataForm::choicesGoOnTop()
{
    inputDataForm row;
    row.setChoices(true, {"3 C"});
    // A later list goes before the items already there: "---" and "1 A" come before "3 C".
    row.setChoices(true, {"---", "1 A"});
    QCOMPARE(row.choices(), QStringList({"---", "1 A", "3 C"}));
    QCOMPARE(choiceList(row)->currentText(), QString("3 C")); // the old current item stays current
    row.setChoiceText("1 A");
    QCOMPARE(choiceList(row)->currentText(), QString("1 A"));
    // A text that no item has leaves the current item unchanged.
    row.setChoiceText("9 Z");
    QCOMPARE(choiceList(row)->currentText(), QString("1 A"));
    QCOMPARE(row.valueText(), QString()); // never set up as a relation: the text field
    // Passing false hides the box without removing or adding items.
    row.setChoices(false, {"x"});
    QVERIFY(!row.isChoiceVisible());
    QCOMPARE(row.choices().size(), 3);
}

void TestInputDataForm::activeness()
{
    inputDataForm row;
    row.setup(FieldType::Relation, QString());
    row.setChoices(true, {"---", "1 A"});
    // The first item, "---", became current on its own, and it is no choice, so the row stays
    // inactive.
    QVERIFY(!row.isActive()); // the first item became current: "---" is no choice
    choiceList(row)->setCurrentIndex(1);
    QVERIFY(row.isActive());
    // Choosing a record switches the comparison to equal, and going back to "---" returns it to no
    // filter.
    QVERIFY(row.findChild<QPushButton *>("pbEqual")->isChecked());
    choiceList(row)->setCurrentIndex(0);
    QVERIFY(!row.isActive());
    QVERIFY(row.findChild<QPushButton *>("pbNoFilter")->isChecked());

    inputDataForm text;
    text.setup(FieldType::String, QString());
    QVERIFY(!text.isActive());
    textField(text)->setText("a");
    textField(text)->clear();
    // Once the text was edited, an emptied field still counts as a value the user entered.
    QVERIFY(text.isActive()); // an emptied value stays entered
}

void TestInputDataForm::linkRowIsHidden()
{
    inputDataForm row;
    row.setup(FieldType::Link, "Ordini");
    // A link row is never shown, but a save still returns its stored text.
    QVERIFY(row.isHidden());
    QCOMPARE(row.valueText(), QString("Ordini"));
    QVERIFY(!row.isTextInputVisible() && !row.isCheckInputVisible() && !row.isNumberInputVisible()
            && !row.isDateInputVisible());
}

void TestInputDataForm::filePathsIgnoreTyping_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::newRow("image") << FieldType::Image;
    QTest::newRow("pdf") << FieldType::Pdf;
}

void TestInputDataForm::filePathsIgnoreTyping()
{
    QFETCH(FieldType, type);
    inputDataForm row;
    row.setup(type, "TABLES_DOC/A/x");
    // A path typed into an image or PDF row's field is ignored; the value changes only through
    // picking a file.
    textField(row)->setText("/etc/passwd");
    QCOMPARE(row.valueText(), QString("TABLES_DOC/A/x"));
}

void TestInputDataForm::labels_data()
{
    QTest::addColumn<QString>("visibleName");
    QTest::addColumn<QString>("label");

    // Underscores in a column name show as blanks.
    QTest::newRow("blanks") << "Data_di_nascita" << "Data di nascita";
    QTest::newRow("one word") << "Nome" << "Nome";
    // A name's second column gets its repeat number appended.
    ColumnName second = ColumnName::field(FieldType::String, "Nome");
    second.repeat = 2;
    QTest::newRow("second column of a name") << second.storedVisibleName() << "Nome2";
    // Markup is shown as written, not rendered.
    QTest::newRow("markup stays text") << "<b>Nome</b>" << "<b>Nome</b>";
}

void TestInputDataForm::labels()
{
    QFETCH(QString, visibleName);
    QFETCH(QString, label);

    inputDataForm row;
    row.setLabel(true, visibleName);
    QCOMPARE(row.findChild<QLabel *>("lbTitle")->text(), label);
    QVERIFY(!row.findChild<QLabel *>("lbTitle")->isHidden());
    row.setLabel(false, visibleName);
    QVERIFY(row.findChild<QLabel *>("lbTitle")->isHidden());
}

void TestInputDataForm::pdfPick_data()
{
    // Paths under the test's working folder; "@DB@" is its folder "db/".
    QTest::addColumn<QString>("dbFolder");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("picked"); // "" = cancelled
    QTest::addColumn<bool>("alreadyThere");
    QTest::addColumn<QString>("stored");  // the PDF path afterwards
    QTest::addColumn<QString>("copy");    // where the copy is, "" for none

    // The picked file is copied under the database folder, into the record's documents folder. The
    // field stores the path relative to the database folder.
    QTest::newRow("into the documents folder")
        << "@DB@" << "TABLES_DOC/Clienti_Rossi" << "home/anna/fattura.pdf" << false
        << "TABLES_DOC/Clienti_Rossi/fattura.pdf" << "db/TABLES_DOC/Clienti_Rossi/fattura.pdf";
    // A file already there under that name is kept, not overwritten: its old content must remain.
    QTest::newRow("a file of that name is kept")
        << "@DB@" << "TABLES_DOC/Clienti_Rossi" << "home/anna/fattura.pdf" << true
        << "TABLES_DOC/Clienti_Rossi/fattura.pdf" << "db/TABLES_DOC/Clienti_Rossi/fattura.pdf";
    QTest::newRow("cancelled") << "@DB@" << "TABLES_DOC/Clienti_Rossi" << "" << false << "vecchio.pdf" << "";
    // A documents folder that climbs out with "..", or is absolute, is refused, and the field
    // keeps "vecchio.pdf".
    QTest::newRow("folder climbing out") << "@DB@" << "../../x" << "home/anna/fattura.pdf" << false << "vecchio.pdf"
                                         << "";
    QTest::newRow("absolute folder") << "@DB@" << "/tmp/x" << "home/anna/fattura.pdf" << false << "vecchio.pdf"
                                     << "";
    QTest::newRow("root-like folder") << "" << "/x" << "home/anna/fattura.pdf" << false << "vecchio.pdf" << "";
    // With both folders empty, the copy lands as "fattura.pdf" in the working folder and the field
    // stores "/fattura.pdf".
    QTest::newRow("both folders empty") << "" << "" << "home/anna/fattura.pdf" << false << "/fattura.pdf"
                                        << "fattura.pdf";
    QTest::newRow("source gone") << "@DB@" << "TABLES_DOC/Clienti_Rossi" << "home/anna/sparito.pdf" << false
                                 << "vecchio.pdf" << "";
    // The documents root must exist already: the row does not create "MANCA".
    QTest::newRow("documents root missing") << "@DB@" << "MANCA/Clienti_Rossi" << "home/anna/fattura.pdf" << false
                                            << "vecchio.pdf" << "";
}

void TestInputDataForm::pdfPick()
{
    QFETCH(QString, dbFolder);
    QFETCH(QString, documents);
    QFETCH(QString, picked);
    QFETCH(bool, alreadyThere);
    QFETCH(QString, stored);
    QFETCH(QString, copy);

    TempWorkDir work;
    writeFile(work.filePath("home/anna/fattura.pdf"), "nuovo");
    // Only db/TABLES_DOC exists, so the row itself has to make the record's folder.
    QDir().mkpath(work.filePath("db/TABLES_DOC"));
    // For the kept-file row, an old copy is written at the target first.
    if (alreadyThere)
        writeFile(work.filePath(copy), "vecchio");
    if (dbFolder == "@DB@")
        dbFolder = work.filePath("db") + "/";

    FakeFileChooser chooser;
    // An empty pick gives a null path, as a cancelled dialog does.
    chooser.willReturn(picked.isEmpty() ? QString() : work.filePath(picked));
    inputDataForm row;
    row.setup(FieldType::Pdf, "vecchio.pdf");
    row.setUserPath(documents);
    row.setDbFolder(dbFolder);
    ModalDriver driver;
    // An answer is queued for the warning a refused copy shows.
    driver.press(QMessageBox::Ok);
    press(row, "pbViewPdf");

    QCOMPARE(chooser.calls().size(), 1);
    QCOMPARE(chooser.calls().first().caption, QString("Open File"));
    // The dialog opens in "/home", filtered to PDF files.
    QCOMPARE(chooser.calls().first().dir, QString("/home"));
    QCOMPARE(chooser.calls().first().filter, QString("Pdf (*.pdf)"));
    QCOMPARE(row.valueText(), stored);
    QCOMPARE(textField(row)->text(), stored);
    if (!copy.isEmpty())
        QCOMPARE(contentOf(work.filePath(copy)), alreadyThere ? QByteArray("vecchio") : QByteArray("nuovo"));
    // A refused copy says so; a cancelled pick and a copy made or kept say nothing.
    const bool refused = stored == "vecchio.pdf" && !picked.isEmpty();
    // The reason follows on a line of its own.
    QCOMPARE(driver.firstLines(), refused ? QStringList({"ERRORE: Impossibile copiare il file " + QFileInfo(picked).fileName()
                                                        + "!"})
                                          : QStringList());
    // For every box shown, the text after the first line must not be empty.
    for (const QString &text : driver.texts())
        QVERIFY2(!text.section('\n', 1).isEmpty(), qPrintable(text));
    // Nothing lands anywhere else: not beside the database, not outside it, not at the root.
    QVERIFY(!QFileInfo::exists(work.filePath("x")));
    QVERIFY(!QFileInfo::exists("/x/fattura.pdf"));
    if (copy.isEmpty()) {
        // When no copy is expected, the record's folder must not have been created either.
        QVERIFY(!QFileInfo::exists(work.filePath("db/TABLES_DOC/Clienti_Rossi")));
        QVERIFY(!QFileInfo::exists(work.filePath("fattura.pdf")));
    }
}

void TestInputDataForm::imageFromTheDialog_data()
{
    QTest::addColumn<bool>("documentsRoot"); // whether the record's folder can be made
    QTest::addColumn<QString>("stored");

    QTest::newRow("copied") << true << "TABLES_DOC/Clienti_Rossi/cat.png";
    QTest::newRow("copy refused") << false << "TABLES_DOC/Clienti_Rossi/vecchia.png";
}

void TestInputDataForm::imageFromTheDialog()
{
    QFETCH(bool, documentsRoot);
    QFETCH(QString, stored);

    TempWorkDir work;
    // Without db/TABLES_DOC the record's folder cannot be made, so the copy fails.
    QDir().mkpath(work.filePath(documentsRoot ? "db/TABLES_DOC" : "db"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(work.filePath("Scaricati"));
    QVERIFY(picture.save(work.filePath("Scaricati/cat.png")));

    FakeFileChooser chooser;
    chooser.willReturn(work.filePath("Scaricati/cat.png"));
    inputDataForm row;
    row.setup(FieldType::Image, "TABLES_DOC/Clienti_Rossi/vecchia.png");
    row.setUserPath("TABLES_DOC/Clienti_Rossi");
    row.setDbFolder(work.filePath("db") + "/");
    press(row, "pbViewImage");

    ImageBox *box = nullptr;
    // Clicking the image button returns while the dialog stays open and modal, so the test looks
    // for it among the top-level windows and works it directly.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<ImageBox *>(window); found && found->isVisible())
            box = found;
    QVERIFY(box);
    QVERIFY(box->isModal());
    // The dialog shows the row's current image path before anything is picked.
    QCOMPARE(box->findChild<QLineEdit *>("leImage")->text(), QString("TABLES_DOC/Clienti_Rossi/vecchia.png"));
    box->findChild<QPushButton *>("pbAddReplace")->click();
    ModalDriver driver;
    // The copy and any warning come only when the dialog is accepted, so the answer is queued just
    // before Ok is clicked.
    driver.press(QMessageBox::Ok);
    box->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();

    QVERIFY(!box->isVisible());
    QCOMPARE(row.valueText(), stored);
    QCOMPARE(textField(row)->text(), stored);
    // The second line of the warning is the system's text for a missing file or folder, because
    // the documents root is absent.
    QCOMPARE(driver.texts(), documentsRoot ? QStringList()
                                           : QStringList({"ERRORE: Impossibile copiare il file cat.png!\n"
                                                          + qt_error_string(ENOENT)}));
}

namespace {

// Every entry under a folder with its bytes, so that a comparison shows what was added.
QStringList treeOf(const QString &folder)
{
    QStringList entries;
    // Hidden and system entries are included so that nothing written goes unnoticed. Contents are
    // hex-encoded so binary files compare, and the list is sorted because the iterator's order is
    // not fixed.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries << QDir(folder).relativeFilePath(path) + "=" + QString::fromLatin1(contentOf(path).toHex());
    }
    entries.sort();
    return entries;
}

// Picks a file on the row's PDF button or, for an image row, in its image dialog, and
// accepts it.
void pickOnRow(inputDataForm &row, FieldType type)
{
    if (type == FieldType::Pdf) {
        press(row, "pbViewPdf");
        return;
    }
    press(row, "pbViewImage");
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<ImageBox *>(window); box && box->isVisible()) {
            box->findChild<QPushButton *>("pbAddReplace")->click();
            box->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            return;
        }
    }
    // QFAIL here leaves the helper only; the caller's checks then fail on the unchanged field.
    QFAIL("no image dialog");
}

} // namespace

// A picked file goes only into the record's documents folder inside the database folder,
// links followed, and only when it is a regular file. Anything else is refused with a
// message before any folder is made, and the field keeps its value.
void TestInputDataForm::copyThatWouldLeaveIsRefused_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("documents"); // the record's documents folder
    QTest::addColumn<QString>("picked");    // a file name in the working folder's "scelte"

    for (const FieldType type : {FieldType::Pdf, FieldType::Image}) {
        const QString file = type == FieldType::Pdf ? "fattura.pdf" : "foto.png";
        const auto row = [&](const char *name) {
            // Rows are named per type, since both types run through the same set-ups.
            return ((type == FieldType::Pdf ? "PDF row: " : "image row: ") + QString::fromLatin1(name)).toUtf8();
        };
        QTest::newRow(row("TABLES_DOC leads out").constData())
            << type << "documents root" << "TABLES_DOC/Clienti_Rossi" << file;
        QTest::newRow(row("a folder on the stored path leads out").constData())
            << type << "folder on the path" << "TABLES_DOC/x/Clienti_Rossi" << file;
        QTest::newRow(row("the record's folder leads out").constData())
            << type << "record folder" << "TABLES_DOC/Clienti_Rossi" << file;
        QTest::newRow(row("a file of that name leads out").constData())
            << type << "file name" << "TABLES_DOC/Clienti_Rossi" << file;
        // The picked file takes the name "infinito" with the type's extension, for example
        // "infinito.pdf".
        for (const char *endless : {"fifo", "/dev/zero", "/dev/urandom"}) {
            QTest::newRow(row(endless).constData())
                << type << QString::fromLatin1(endless) << "TABLES_DOC/Clienti_Rossi" << "infinito" + file.mid(file.indexOf('.'));
        }
    }
}

void TestInputDataForm::copyThatWouldLeaveIsRefused()
{
    QFETCH(FieldType, type);
    QFETCH(QString, setUp);
    QFETCH(QString, documents);
    QFETCH(QString, picked);

    // The database folder is "db"; "fuori" lies outside it, with a file of the picked name.
    TempWorkDir work;
    // "db" is the database folder, "fuori" lies outside it, and "scelte" holds the files to pick.
    for (const char *folder : {"db/TABLES_DOC", "fuori", "scelte"})
        QVERIFY(QDir().mkpath(work.filePath(folder)));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(work.filePath("scelte/foto.png")));
    writeFile(work.filePath("scelte/fattura.pdf"), "%PDF nuovo");
    // A file of the picked name in "fuori" must survive untouched, whatever the link leads the
    // copy towards.
    writeFile(work.filePath("fuori/" + picked), "di altri");
    // Each set-up puts a symbolic link at a different step of the target path: the documents root,
    // a folder in the stored path, the record's folder, or the target file itself.
    if (setUp == "documents root") {
        // The existing TABLES_DOC folder is removed so that a link can take its place.
        QVERIFY(QDir(work.filePath("db")).removeRecursively());
        QVERIFY(QDir().mkpath(work.filePath("db")));
        QVERIFY(QFile::link(work.filePath("fuori"), work.filePath("db/TABLES_DOC")));
    } else if (setUp == "folder on the path") {
        QVERIFY(QFile::link(work.filePath("fuori"), work.filePath("db/TABLES_DOC/x")));
    } else if (setUp == "record folder") {
        QVERIFY(QFile::link(work.filePath("fuori"), work.filePath(("db/" + documents))));
    } else if (setUp == "file name") {
        QVERIFY(QDir().mkpath(work.filePath("db/" + documents)));
        QVERIFY(QFile::link(work.filePath("fuori/" + picked), work.filePath("db/" + documents + "/" + picked)));
    } else {
        // The remaining set-ups give EndlessFiles::make the row's name and the picked path in
        // "scelte".
        EndlessFiles::make(setUp, work.filePath("scelte/" + picked));
    }
    // A snapshot of "fuori" taken before the pick, compared entry by entry afterwards.
    const QStringList outside = treeOf(work.filePath("fuori"));
    // The field's old value sits in the same folder with the picked extension, for example
    // "TABLES_DOC/Clienti_Rossi/vecchio.pdf".
    const QString before = documents + "/vecchio" + picked.mid(picked.indexOf('.'));

    FakeFileChooser chooser;
    chooser.willReturn(work.filePath("scelte/" + picked));
    inputDataForm row;
    row.setup(type, before);
    row.setUserPath(documents);
    row.setDbFolder(work.filePath("db") + "/");
    ModalDriver driver;
    driver.press(QMessageBox::Ok);
    {
        // The pick runs inside the guard's scope, which is labelled with the file and the set-up.
        const HangGuard guard("picking " + picked.toStdString() + " " + setUp.toStdString());
        pickOnRow(row, type);
    }

    QCOMPARE(treeOf(work.filePath("fuori")), outside);
    // Exactly one box, naming the picked file, and it carries a reason on a second line.
    QCOMPARE(driver.firstLines(), QStringList({"ERRORE: Impossibile copiare il file " + picked + "!"}));
    QVERIFY2(!driver.texts().first().section('\n', 1).isEmpty(), qPrintable(driver.texts().first()));
    QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(row.valueText(), before);
    QCOMPARE(textField(row)->text(), before);
    // For these set-ups the record's folder lies on a real path, so its absence shows that the
    // refusal came before any folder was made.
    if (setUp == "folder on the path" || setUp.startsWith("fifo") || setUp.startsWith("/dev"))
        QVERIFY(!QFileInfo::exists(work.filePath("db/TABLES_DOC/Clienti_Rossi")));
}

// ---- filter mode ----

namespace {

// The row of a filter page for `type`, set up as the page builds it.
void buildFilterRow(inputDataForm &row, FieldType type)
{
    // Filter mode is set before setup, in the order the filter page builds its rows.
    row.setFilterMode(true);
    row.setup(type, QString());
    if (type == FieldType::Relation) {
        row.setChoices(true, {"---", "1 Rossi", "2 Bianchi"});
        // An empty key leaves "---" current, so the new relation row has no condition.
        row.selectChoice(QString());
    }
}

// What a user does to enter `entered` into the row's input.
void enter(inputDataForm &row, FieldType type, const QString &entered)
{
    switch (type) {
    case FieldType::Bool:
        // Only "ticked" ticks the box; anything else unticks it.
        row.findChild<QCheckBox *>("cbData")->setChecked(entered == "ticked");
        break;
    case FieldType::Date:
        // An empty text parses to an invalid QDate.
        dateField(row)->setDate(QDate::fromString(entered, "dd/MM/yyyy"));
        break;
    case FieldType::Integer:
        // A text that is not a number enters 0.
        row.findChild<QSpinBox *>("sbNum")->setValue(entered.toInt());
        break;
    case FieldType::Relation:
        // A text no item has gives index -1, which leaves no current item.
        choiceList(row)->setCurrentIndex(choiceList(row)->findText(entered));
        break;
    default:
        textField(row)->setText(entered);
        break;
    }
}

const char *buttonOf(const QString &comparison)
{
    if (comparison == "=")
        return "pbEqual";
    if (comparison == "!=")
        return "pbDiff";
    if (comparison == ">")
        return "pbMajor";
    if (comparison == "<")
        return "pbMinor";
    // Any other word, including "blank", maps to the no-filter button.
    return "pbNoFilter";
}

} // namespace

void TestInputDataForm::newFilterRow()
{
    inputDataForm row;
    QVERIFY(row.findChild<QFrame *>("compareFrame")->isHidden()); // an editor row shows neither set
    QVERIFY(row.findChild<QFrame *>("buttonFrame2")->isHidden());
    buildFilterRow(row, FieldType::String);
    QVERIFY(!row.findChild<QFrame *>("compareFrame")->isHidden());
    QVERIFY(!row.findChild<QFrame *>("buttonFrame2")->isHidden());
    QVERIFY(!row.isActive());
    // A new filter row has no condition and joins with And, so it passes any value.
    QCOMPARE(row.condition(), QString("NoCondition"));
    QCOMPARE(row.andOr(), QString("And"));
    QVERIFY(row.matches(FieldType::String, "x"));
    // Leaving filter mode hides the comparison buttons again.
    row.setFilterMode(false);
    QVERIFY(row.findChild<QFrame *>("compareFrame")->isHidden());
}

void TestInputDataForm::matches_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("entered");    // typed, ticked, picked or chosen
    QTest::addColumn<QString>("comparison"); // the button pressed after entering; "" for none
    QTest::addColumn<QVariant>("value");     // the record's value
    QTest::addColumn<bool>("passes");

    const FieldType text = FieldType::String;
    // With no button pressed, entering a value compares for equality, exactly and with case.
    QTest::newRow("text = same") << text << "ab" << "" << QVariant("ab") << true;
    QTest::newRow("text = longer") << text << "ab" << "" << QVariant("abc") << false;
    QTest::newRow("text = other case") << text << "ab" << "" << QVariant("AB") << false;
    // ">" means the record's value contains the entered text anywhere, including the whole of it.
    QTest::newRow("text > holds it at the end") << text << "ab" << ">" << QVariant("xab") << true;
    QTest::newRow("text > holds it at the start") << text << "ab" << ">" << QVariant("abc") << true;
    QTest::newRow("text > same") << text << "ab" << ">" << QVariant("ab") << true;
    QTest::newRow("text > part of it") << text << "ab" << ">" << QVariant("a") << false;
    // "<" means the entered text contains the record's value, so an empty or null value always
    // passes.
    QTest::newRow("text < part of it") << text << "ab" << "<" << QVariant("b") << true;
    QTest::newRow("text < same") << text << "ab" << "<" << QVariant("ab") << true;
    QTest::newRow("text < empty") << text << "ab" << "<" << QVariant("") << true;
    QTest::newRow("text < null") << text << "ab" << "<" << QVariant() << true;
    QTest::newRow("text < longer") << text << "ab" << "<" << QVariant("abc") << false;
    QTest::newRow("text != other") << text << "ab" << "!=" << QVariant("abc") << true;
    QTest::newRow("entered text simplified") << FieldType::Mail << "  a   b " << "" << QVariant("a b") << true;

    const FieldType yesNo = FieldType::Bool;
    // A ticked box matches "TRUE", "1" and "yes", and no false spelling.
    for (const char *truth : {"TRUE", "1", "yes"})
        QTest::newRow(qPrintable(QString("ticked = %1").arg(truth))) << yesNo << "ticked" << "" << QVariant(truth) << true;
    for (const char *falsehood : {"FALSE", "false", "0", ""})
        QTest::newRow(qPrintable(QString("ticked = '%1'").arg(falsehood)))
            << yesNo << "ticked" << "" << QVariant(falsehood) << false;
    // For a yes/no row, ">" and "<" act as equality.
    QTest::newRow("ticked > is =") << yesNo << "ticked" << ">" << QVariant("TRUE") << true;
    QTest::newRow("ticked < is =") << yesNo << "ticked" << "<" << QVariant("FALSE") << false;
    QTest::newRow("ticked != false") << yesNo << "ticked" << "!=" << QVariant("FALSE") << true;
    QTest::newRow("ticked != true") << yesNo << "ticked" << "!=" << QVariant("TRUE") << false;

    const FieldType date = FieldType::Date;
    QTest::newRow("date > day after") << date << "10/05/2020" << ">" << QVariant("11/05/2020") << true;
    QTest::newRow("date > same day") << date << "10/05/2020" << ">" << QVariant("10/05/2020") << false;
    // A missing date is never later than the entered one but always counts as earlier, as an
    // unreadable date does.
    QTest::newRow("date > no date") << date << "10/05/2020" << ">" << QVariant("") << false;
    QTest::newRow("date < no date") << date << "10/05/2020" << "<" << QVariant("") << true;
    QTest::newRow("date < unreadable date") << date << "10/05/2020" << "<" << QVariant("2020-05-01") << true;
    QTest::newRow("date = same day") << date << "10/05/2020" << "" << QVariant("10/05/2020") << true;
    QTest::newRow("date != other day") << date << "10/05/2020" << "!=" << QVariant("09/05/2020") << true;

    const FieldType whole = FieldType::Integer;
    QTest::newRow("5 < 4") << whole << "5" << "<" << QVariant("4") << true;
    // An unreadable record value is read as 0.
    QTest::newRow("5 < abc, read as 0") << whole << "5" << "<" << QVariant("abc") << true;
    QTest::newRow("5 < 5") << whole << "5" << "<" << QVariant("5") << false;
    // A value wider than 32 bits is still compared by size.
    QTest::newRow("5 > 3000000000") << whole << "5" << ">" << QVariant("3000000000") << true;
    QTest::newRow("5 = 5") << whole << "5" << "" << QVariant("5") << true;

    // "2,5" reads 2.5 and equals both "2.500000" and "2.5".
    QTest::newRow("real 2,5 = 2.500000") << FieldType::Real << "2,5" << "" << QVariant("2.500000") << true;
    QTest::newRow("real 2,5 = 2.5") << FieldType::Real << "2,5" << "" << QVariant("2.5") << true;
    QTest::newRow("real 2,5 > 2.4") << FieldType::Real << "2,5" << ">" << QVariant("2.4") << false;
    QTest::newRow("money 3 < 2.99") << FieldType::Money << "3" << "<" << QVariant("2.990000") << true;
    QTest::newRow("real abc reads 0") << FieldType::Real << "abc" << "" << QVariant("0") << true;
    // The record's value is read as the entered one is.
    QTest::newRow("money 4 > stored 7,90") << FieldType::Money << "4" << ">" << QVariant("7,90") << true;
    QTest::newRow("money 7,90 = stored 7,90") << FieldType::Money << "7,90" << "" << QVariant("7,90") << true;
    QTest::newRow("real 1 < stored 1 234,5") << FieldType::Real << "1" << "<" << QVariant("1 234,5") << false;

    const FieldType relation = FieldType::Relation;
    // A relation row compares the chosen item's Id with the record's value.
    QTest::newRow("chosen record") << relation << "2 Bianchi" << "" << QVariant(2) << true;
    QTest::newRow("another record") << relation << "2 Bianchi" << "" << QVariant(1) << false;
    // A missing linked record fails equality but passes "!=".
    QTest::newRow("missing linked record") << relation << "2 Bianchi" << "" << QVariant() << false;
    QTest::newRow("missing linked record, !=") << relation << "2 Bianchi" << "!=" << QVariant() << true;
    QTest::newRow("--- chosen again: no condition") << relation << "---" << "" << QVariant(1) << true;

    // Image, PDF, sub-table and link rows never filter, entered or not.
    for (FieldType any : {FieldType::Image, FieldType::Pdf, FieldType::SubTable, FieldType::Link}) {
        QTest::newRow(qPrintable(QString("%1 passes").arg(shortTypeOf(any)))) << any << "x" << "=" << QVariant("y") << true;
        QTest::newRow(qPrintable(QString("%1 untouched").arg(shortTypeOf(any)))) << any << "" << "" << QVariant("y") << true;
    }

    // An emptied text field compares against the empty text, so ">" passes anything, since every
    // text contains the empty one.
    QTest::newRow("emptied text = empty") << text << "" << "=" << QVariant("") << true;
    QTest::newRow("emptied text = something") << text << "" << "=" << QVariant("x") << false;
    QTest::newRow("emptied text > anything") << text << "" << ">" << QVariant("x") << true;
    // "blank" presses the no-filter button after entering, which removes the condition.
    QTest::newRow("blank: no condition") << text << "ab" << "blank" << QVariant("zz") << true;
}

void TestInputDataForm::matches()
{
    QFETCH(FieldType, type);
    QFETCH(QString, entered);
    QFETCH(QString, comparison);
    QFETCH(QVariant, value);
    QFETCH(bool, passes);

    inputDataForm row;
    buildFilterRow(row, type);
    // An emptied text row is first typed into and then cleared, so the field counts as edited.
    if (type == FieldType::String && entered.isEmpty())
        textField(row)->setText("typed, then deleted");
    // Other rows with nothing entered are left untouched, as a user who skipped them would.
    if (!entered.isEmpty() || type == FieldType::String)
        enter(row, type, entered);
    if (!comparison.isEmpty())
        press(row, buttonOf(comparison));
    QCOMPARE(row.matches(type, value), passes);
    // The record test reads the same row once for a whole pass.
    QCOMPARE(row.filterCondition().matches(type, value), passes);
}

void TestInputDataForm::comparisonBeforeTheValueGivesWayToEqual()
{
    inputDataForm row;
    buildFilterRow(row, FieldType::Integer);
    // A comparison pressed before any value makes the row active.
    press(row, "pbMajor");
    QVERIFY(row.isActive());
    enter(row, FieldType::Integer, "5");
    // Entering a value afterwards switches the comparison to equality.
    QCOMPARE(row.condition(), QString("Equal"));
    QVERIFY(row.matches(FieldType::Integer, "5"));
    QVERIFY(!row.matches(FieldType::Integer, "6"));

    inputDataForm relation;
    buildFilterRow(relation, FieldType::Relation);
    QVERIFY(!relation.isActive());
    enter(relation, FieldType::Relation, "2 Bianchi");
    QVERIFY(relation.isActive());
    QCOMPARE(relation.condition(), QString("Equal"));
    // Choosing "---" again drops the condition and makes the row inactive.
    enter(relation, FieldType::Relation, "---");
    QVERIFY(!relation.isActive());
    QCOMPARE(relation.condition(), QString("NoCondition"));
}

void TestInputDataForm::blankThenDifferent()
{
    inputDataForm row;
    buildFilterRow(row, FieldType::String);
    enter(row, FieldType::String, "ab");
    // No filter makes the row inactive even though text is entered.
    press(row, "pbNoFilter");
    QVERIFY(!row.isActive());
    QVERIFY(row.matches(FieldType::String, "zz"));
    press(row, "pbDiff");
    QVERIFY(row.isActive());
    QCOMPARE(row.condition(), QString("Disequal"));
    QVERIFY(row.matches(FieldType::String, "zz"));
    QVERIFY(!row.matches(FieldType::String, "ab"));
    // Each comparison button makes an inactive row active again.
    for (const char *button : {"pbMinor", "pbMajor", "pbEqual"}) {
        press(row, "pbNoFilter");
        press(row, button);
        QVERIFY2(row.isActive(), button);
    }
}

void TestInputDataForm::wordsFromCode_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("checked");

    QTest::newRow("Equal") << "Equal" << "Equal" << "pbEqual";
    QTest::newRow("Disequal") << "Disequal" << "Disequal" << "pbDiff";
    QTest::newRow("Major") << "Major" << "Major" << "pbMajor";
    QTest::newRow("Minor") << "Minor" << "Minor" << "pbMinor";
    QTest::newRow("NoCondition") << "NoCondition" << "NoCondition" << "pbNoFilter";
    // "NO FILTER" is read as no condition, and a word in the wrong case falls back to no
    // condition.
    QTest::newRow("NO FILTER") << "NO FILTER" << "NoCondition" << "pbNoFilter";
    QTest::newRow("other case") << "equal" << "NoCondition" << "pbNoFilter";
}

void TestInputDataForm::wordsFromCode()
{
    QFETCH(QString, word);
    QFETCH(QString, condition);
    QFETCH(QString, checked);

    for (const bool active : {false, true}) {
        inputDataForm row;
        buildFilterRow(row, FieldType::String);
        if (active)
            enter(row, FieldType::String, "x");
        press(row, "pbMinor");
        row.setCondition(word);
        QCOMPARE(row.condition(), condition);
        QVERIFY(row.findChild<QPushButton *>(checked)->isChecked());
        QCOMPARE(row.isActive(), true); // pressing "<" made it active; words from code change nothing
    }

    inputDataForm row;
    buildFilterRow(row, FieldType::String);
    row.setAndOr("Or");
    QCOMPARE(row.andOr(), QString("Or"));
    row.setAndOr(word); // no join word among them: the join stays
    QCOMPARE(row.andOr(), QString("Or"));
    row.setAndOr("And");
    QCOMPARE(row.andOr(), QString("And"));
    // Setting the join word alone does not make the row active.
    QVERIFY(!row.isActive());
}

void TestInputDataForm::filterRowReadsNumbersSilently()
{
    ModalDriver driver;
    inputDataForm row;
    buildFilterRow(row, FieldType::Money);
    // An inactive row reports no invalid number.
    QVERIFY(!row.hasInvalidNumber()); // inactive
    textField(row)->setText("abc");
    // A filter row reads the unreadable text as 0 without any box, and warns only when
    // warnInvalidNumber is called.
    QVERIFY(row.hasInvalidNumber());
    QCOMPARE(row.valueText(), QString("0.000000"));
    QVERIFY(row.matches(FieldType::Money, "0"));
    QCOMPARE(row.filterState().value, QString("0.000000"));
    QCOMPARE(driver.boxes().size(), 0);

    driver.press(QMessageBox::Ok);
    row.warnInvalidNumber();
    QCOMPARE(driver.texts(), QStringList({"ERRORE: Valore numerico non valido"}));

    textField(row)->setText("1,5");
    QVERIFY(!row.hasInvalidNumber());
    inputDataForm text;
    buildFilterRow(text, FieldType::String);
    textField(text)->setText("abc");
    // Only number rows can hold an invalid number.
    QVERIFY(!text.hasInvalidNumber());
}

void TestInputDataForm::stateComesBackWhole_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("applied"); // the value entered when the state is taken; "" none
    QTest::addColumn<QString>("later");   // what the user enters afterwards
    QTest::addColumn<QString>("value");   // the value text the state keeps

    QTest::newRow("no date") << FieldType::Date << "" << "10/05/2020" << "";
    QTest::newRow("a date") << FieldType::Date << "10/05/2020" << "11/05/2020" << "10/05/2020";
    QTest::newRow("text") << FieldType::String << "ab" << "cd" << "ab";
    QTest::newRow("empty text") << FieldType::String << "" << "cd" << "";
    // Entering 0 counts as a value, so the state keeps "0".
    QTest::newRow("whole number") << FieldType::Integer << "0" << "7" << "0";
    // The later step leaves the box unticked, and the restore must tick it again.
    QTest::newRow("yes/no") << FieldType::Bool << "ticked" << "" << "TRUE";
    QTest::newRow("relation") << FieldType::Relation << "1 Rossi" << "2 Bianchi" << "1";
    // "---" is kept as the value when no record is chosen.
    QTest::newRow("no relation") << FieldType::Relation << "---" << "2 Bianchi" << "---";
    QTest::newRow("money") << FieldType::Money << "3,5" << "4" << "3.500000";
}

void TestInputDataForm::stateComesBackWhole()
{
    QFETCH(FieldType, type);
    QFETCH(QString, applied);
    QFETCH(QString, later);
    QFETCH(QString, value);

    inputDataForm row;
    buildFilterRow(row, type);
    if (!applied.isEmpty())
        enter(row, type, applied);
    press(row, "pbMajor");
    press(row, "pbOr");
    // The state holds the value text, the comparison, the join and whether the row is active.
    const FilterRowState state = row.filterState();
    QCOMPARE(state.value, value);
    QCOMPARE(state.comparison, Comparison::Major);
    QCOMPARE(state.join, Join::Or);
    QVERIFY(state.active);

    // Every part of the row is changed before the state is applied again.
    enter(row, type, later);
    press(row, "pbNoFilter");
    press(row, "pbAnd");
    QVERIFY(!row.isActive());
    row.applyFilterState(state);
    QCOMPARE(row.valueText(), value);
    QCOMPARE(row.condition(), QString("Major"));
    QCOMPARE(row.andOr(), QString("Or"));
    QVERIFY(row.isActive());
    // A state without a date puts the input back on the sentinel day.
    if (type == FieldType::Date && value.isEmpty())
        QCOMPARE(dateField(row)->date(), QDate(1753, 1, 1));

    FilterRowState inactive = state;
    inactive.active = false;
    // Applying a state marked inactive makes the row inactive.
    row.applyFilterState(inactive);
    QVERIFY(!row.isActive());
}

BREVANT_TEST_MAIN(TestInputDataForm)
#include "tst_inputdataform.moc"
