/*
 * Exercises the main window's record editor against small throwaway databases. Each test builds a
 * Schema, opens a window on it with windowOn or startWindow, and then works three drivers:
 * WindowDriver for the record list and view, EditorDriver for the editor page, and ModalDriver for
 * message boxes. It then checks what is shown and what readColumn, last or PrivateConnection read
 * back from dbPath. ModalDriver answers are always given with press before the action that opens
 * the box, so the modal box finds its answer waiting. Data-driven tests pair a _data slot, which
 * fills rows, with the slot of the same name that fetches them.
 */
#include "datastore/schemanames.h"
#include "records/imagebox.h"
#include "records/inputdataform.h"

#include "support/editordriver.h"
#include "support/fakefilechooser.h"
#include "support/filesizelimit.h"
#include "support/filterdriver.h"
#include "support/modaldriver.h"
#include "support/privateconnection.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cerrno>

namespace {

// Builds the stored column name of a field from its type, visible name and required flag through
// ColumnName::field. readColumn and last need this encoded name, not the label the editor shows.
QString column(FieldType type, const QString &visibleName, bool required = false)
{
    return ColumnName::field(type, visibleName, required).toString();
}

// Encoded column names of the shop() fields, built once for comparisons. Titles are declared as
// required strings, so Nome and Codice pass true, as Vuota's Titolo does further down.
const QString clientName = column(FieldType::String, "Nome", true);
const QString clientCity = column(FieldType::String, "Citta");
const QString orderCode = column(FieldType::String, "Codice", true);
const QString orderPieces = column(FieldType::Integer, "Pezzi");
const QString orderWeight = column(FieldType::Real, "Peso");
const QString orderMail = column(FieldType::Mail, "Posta");
const QString orderLink = column(FieldType::Link, "Fatture");
const QString orderPdf = column(FieldType::Pdf, "Fattura");
const QString orderImage = column(FieldType::Image, "Foto");

// Clienti first, so that it is current at start; the list starts sorted: Bianchi, Rossi.
Schema shop()
{
    // Clienti rows carry explicit Ids 3 and 5, so a new client gets 6. The single Ordini row has
    // no explicit Id and reads back as Id 1. Its values follow column order. Pezzi holds
    // 3000000000, which is wider than a 32-bit int. The Clienti relation holds 3 (Rossi), the
    // Vuota relation holds a null, and the link field holds "Altro".
    return Schema()
        .table("Clienti").title("Nome").text("Citta").userPath()
            .row(3, {"Rossi", "Roma", "TABLES_DOC/Clienti_Rossi"})
            .row(5, {"Bianchi", "Milano", "TABLES_DOC/Clienti_Bianchi"})
        .table("Vuota").title("Titolo").userPath()
        .table("Ordini").title("Codice").field(FieldType::Date, "Data").field(FieldType::Integer, "Pezzi")
            .field(FieldType::Real, "Peso").field(FieldType::Money, "Importo").field(FieldType::Bool, "Pagato")
            .field(FieldType::Mail, "Posta").field(FieldType::Url, "Sito").relation("Clienti", "Nome")
            .relation("Vuota", "Titolo").field(FieldType::Link, "Fatture").field(FieldType::SubTable, "Righe")
            .userPath().field(FieldType::Image, "Foto").field(FieldType::Pdf, "Fattura")
            .row({"A-1", "10/05/2020", "3000000000", "2.500000", "3.500000", "TRUE", "a@b.it", "www.b.it", 3,
                  QVariant(), "Altro", "", "TABLES_DOC/Ordini_A-1", "", ""});
}

// Name of the table that keeps the rows of one Ordini sub-table field for one owner record; the
// owner is given by the record's title.
QString subTable(const QString &field, const QString &owner)
{
    return SubTableName::of("Ordini", field, owner).toString();
}

// Order A-1 has opened both of its sub-tables: two rows in Righe, one in Note.
Schema ordersWithSubTables()
{
    // Only A-1 has sub-table tables; B-2 has none. This lets a rename of A-1 be checked against
    // tables that really exist.
    return Schema()
        .table("Ordini").title("Codice").field(FieldType::SubTable, "Righe").field(FieldType::SubTable, "Note")
            .userPath()
            .row({"A-1", "", "", "TABLES_DOC/Ordini_A-1"})
            .row({"B-2", "", "", "TABLES_DOC/Ordini_B-2"})
        .table(subTable("Righe", "A-1")).title("Articolo")
            .row({"Vite"})
            .row({"Dado"})
        .table(subTable("Note", "A-1")).title("Testo")
            .row({"Urgente"});
}

// Reads the column from the file on disk and returns its last value as text. An empty table gives
// "(no row)", which differs from the empty string a stored empty value gives.
QString last(const QString &path, const QString &table, const QString &column)
{
    const QVariantList values = readColumn(path, table, column);
    return values.isEmpty() ? QStringLiteral("(no row)") : values.last().toString();
}

// Turns database values into strings so they compare with QStringList values such as list rows and
// typed titles.
QStringList texts(const QVariantList &values)
{
    QStringList list;
    for (const QVariant &value : values)
        list << value.toString();
    return list;
}

} // namespace

// Each private slot is one Qt Test case, run in declaration order on a fresh window; a slot ending
// in _data supplies rows to the slot of the same name.
class TestRecordEditor : public WindowTestCase
{
    Q_OBJECT

private slots:
    void addingToAnEmptyTable();
    void cancelWritesNothing();
    void nothingOnDisplay_data();
    void nothingOnDisplay();
    void relationChoices();
    void linkNameIsSaved();
    void systemRowsOnlyInAdvancedMode_data();
    void systemRowsOnlyInAdvancedMode();
    void newRecordGetsItsDocumentRowsAfterTheFirstSave();
    void aRefusedDocumentSaysWhy_data();
    void aRefusedDocumentSaysWhy();
    void emptyRequiredField_data();
    void emptyRequiredField();
    void rowsWithoutInputAreWrittenEmpty();
    void deleteQuestion_data();
    void deleteQuestion();
    void deletingTheOnlyRecord();
    void refusedAddKeepsWhatWasTyped_data();
    void refusedAddKeepsWhatWasTyped();
    void refusedUpdateStaysInEditMode();
    void saveWritesTheRecordTheEditorWasBuiltFor();
    void changedIdShowsTheRecordUnderIt_data();
    void changedIdShowsTheRecordUnderIt();
    void renamedRecordKeepsItsSubTables_data();
    void renamedRecordKeepsItsSubTables();
    void renamedSubTableKeepsItsIconAndFilters();
    void wideNumberSurvivesASave();
    void stepsFromTextThatIsNoNumberStartAtZero_data();
    void stepsFromTextThatIsNoNumberStartAtZero();
    void invalidNumberRefusesTheSave_data();
    void invalidNumberRefusesTheSave();
    void longValuesGoThroughWhole_data();
    void longValuesGoThroughWhole();
    void valuesLeftAloneAreKept_data();
    void valuesLeftAloneAreKept();
    void titleOfAnotherRecordRefusesTheEdit_data();
    void titleOfAnotherRecordRefusesTheEdit();
    void addWithNoCurrentTable();
    void recordWithEveryTypeReadsBack();
    void rowsEndWithTheirEditorAndWindow();
    void rowsEndWithAChangeOfTable();
    void inputsLineUp();
    void everyControlShowsAtTheDefaultSize_data();
    void everyControlShowsAtTheDefaultSize();
    void longValuesShowTheirBeginning_data();
    void longValuesShowTheirBeginning();
};

// Vuota has no rows, so the add starts from a blank record whose Id is 1.
void TestRecordEditor::addingToAnEmptyTable()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Vuota");
    editor.add();

    QVERIFY(editor.isOpen());
    QCOMPARE(editor.heading(), QString("Aggiungi"));
    // Add mode is told by editingRecord being false. The refused-save tests rely on this flag to
    // tell an add from an edit.
    QVERIFY(!w->editingRecord);
    QCOMPARE(w->editorRecordId, 1);
    // Vuota's Id, Titolo and UserPath make three fields and three editor rows, yet only Titolo is
    // on the page outside advanced mode.
    QCOMPARE(w->fieldCount, 3);
    QCOMPARE(w->recordEditorRows.size(), 3);
    QCOMPARE(editor.pageLabels(), QStringList({"Titolo"}));
    QCOMPARE(editor.row("Titolo")->valueText(), QString());

    editor.type("Titolo", "Verdi");
    // After a successful add the editor closes, and the new record becomes the current and shown
    // one.
    editor.save();
    QVERIFY(!editor.isOpen());
    QCOMPARE(drive.rows(), QStringList({"Verdi"}));
    QCOMPARE(w->currentRecordId, 1);
    QCOMPARE(drive.shownText("Titolo"), QString("Verdi"));
}

// Edits the record current at start and cancels. The file still holds both cities in row order,
// Rossi's Roma and then Bianchi's Milano.
void TestRecordEditor::cancelWritesNothing()
{
    auto w = windowOn(shop());
    EditorDriver editor(w.get());
    editor.edit();
    editor.type("Citta", "Napoli");
    editor.cancel();
    QVERIFY(!editor.isOpen());
    QCOMPARE(readColumn(dbPath, "Clienti", clientCity), QVariantList({"Roma", "Milano"}));
}

// Two ways the record view can end up with no title to show: switching to a table whose rows have
// no title value, or clearing the view.
void TestRecordEditor::nothingOnDisplay_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("shown"); // the record is on view after all: Edit and Delete act on it
    QTest::newRow("a table of ---- rows shows its first record") << "untitled" << true;
    QTest::newRow("view cleared") << "cleared" << false;
}

void TestRecordEditor::nothingOnDisplay()
{
    QFETCH(QString, how);
    QFETCH(bool, shown);

    // Cleared, record 5 of "Anonimi" is not on view, yet it is what currentRecordId names there.
    auto w = windowOn(shop().table("Anonimi").text("Nota").userPath().row(5, {""}).row(6, {""}));
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    QCOMPARE(w->currentRecordId, 5);
    if (how == "untitled")
        drive.makeCurrent("Anonimi");
    else
        w->clearRecordView();
    QCOMPARE(w->currentRecordId, 5);

    ModalDriver boxes;
    // A record on view can be edited with no box, and deleting it asks first; No keeps both rows,
    // as the final count checks.
    if (shown) {
        editor.edit();
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(editor.isOpen());
        QCOMPARE(editor.heading(), QString("Modifica"));
        editor.cancel();
        boxes.press(QMessageBox::No);
        editor.remove();
        QCOMPARE(boxes.texts(), QStringList({"Eliminare questo elemento?"}));
    } else {
        // A cleared view refuses the edit with a warning and leaves the editor closed, although
        // editingRecord is already set.
        boxes.press(QMessageBox::Ok);
        editor.edit();
        QCOMPARE(boxes.texts(), QStringList({"ERRORE: Record non trovato!"}));
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
        QVERIFY(!editor.isOpen());
        QVERIFY(w->editingRecord);

        editor.remove(); // no question: there is nothing to delete
        // Still one box, the earlier warning: the delete asked nothing.
        QCOMPARE(boxes.boxes().size(), 1);
    }
    // In both cases the current table still holds its two rows.
    QCOMPARE(readColumn(dbPath, w->currentTable, SchemaNames::idColumn).size(), 2);
}

void TestRecordEditor::relationChoices()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    editor.edit();
    QVERIFY(editor.isOpen());
    QCOMPARE(editor.heading(), QString("Modifica"));
    // The relation offers "---" for no choice, then each Clienti record as its Id and title. The
    // stored 3 selects "3 Rossi".
    QCOMPARE(editor.choices("Nome"), QStringList({"---", "3 Rossi", "5 Bianchi"}));
    QCOMPARE(editor.chosen("Nome"), QString("3 Rossi"));
    // Vuota has no rows, so its relation offers the no-choice item alone and shows it.
    QCOMPARE(editor.choices("Titolo"), QStringList({"---"}));
    QCOMPARE(editor.chosen("Titolo"), QString("---"));

    editor.choose("Nome", "5 Bianchi");
    editor.save();
    const QString relation = ColumnName::relation("Clienti", clientName).toString();
    // A relation stores only the Id of the chosen record: "5 Bianchi" is written as 5.
    QCOMPARE(last(dbPath, "Ordini", relation), QString("5"));
    // A relation the user left alone keeps what is stored, here nothing; one set to none
    // stores the text of the no-choice item (see recordWithEveryTypeReadsBack).
    QCOMPARE(last(dbPath, "Ordini", ColumnName::relation("Vuota", column(FieldType::String, "Titolo", true)).toString()),
             QString());
}

void TestRecordEditor::linkNameIsSaved()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    editor.edit();
    // A link row is built but hidden, and is kept off the page.
    QVERIFY(editor.row("Fatture")->isHidden());
    QVERIFY(!editor.pageLabels().contains("Fatture"));
    // The row shows the field's own name, not the stored "Altro". The save writes that name,
    // replacing "Altro" with "Fatture".
    QCOMPARE(editor.row("Fatture")->valueText(), QString("Fatture"));
    editor.save();
    QCOMPARE(last(dbPath, "Ordini", orderLink), QString("Fatture"));
}

// Runs the same edit with the window's advancedMode off and on.
void TestRecordEditor::systemRowsOnlyInAdvancedMode_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::newRow("plain mode") << false;
    QTest::newRow("advanced mode") << true;
}

void TestRecordEditor::systemRowsOnlyInAdvancedMode()
{
    QFETCH(bool, advanced);

    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    w->advancedMode = advanced;
    editor.edit();

    // Twelve of Ordini's sixteen columns appear in plain mode. The link Fatture and the sub-table
    // Righe never appear; Id and UserPath appear in advanced mode only.
    QStringList page{"Codice", "Data", "Pezzi", "Peso", "Importo", "Pagato", "Posta", "Sito", "Nome", "Titolo",
                     "Foto", "Fattura"};
    if (advanced) {
        // In advanced mode Id heads the page and UserPath comes just before Foto, following column
        // order.
        page.prepend("Id");
        page.insert(page.indexOf("Foto"), "UserPath");
    }
    QCOMPARE(editor.pageLabels(), page);
    // All sixteen rows exist whatever the mode (Id plus fifteen fields); the mode only decides
    // which ones are placed on the page.
    QCOMPARE(w->recordEditorRows.size(), 16);
    QCOMPARE(editor.row("Id")->valueText(), QString("1"));
    QCOMPARE(editor.row("UserPath")->valueText(), QString("TABLES_DOC/Ordini_A-1"));

    // Renaming the title does not move the record's folder path or its Id: UserPath stays
    // TABLES_DOC/Ordini_A-1 and Id stays 1.
    editor.type("Codice", "A-2");
    editor.save();
    QVERIFY(!editor.isOpen());
    QCOMPARE(last(dbPath, "Ordini", orderCode), QString("A-2"));
    QCOMPARE(last(dbPath, "Ordini", SchemaNames::userPathColumn), QString("TABLES_DOC/Ordini_A-1"));
    QCOMPARE(last(dbPath, "Ordini", SchemaNames::idColumn), QString("1"));
}

void TestRecordEditor::newRecordGetsItsDocumentRowsAfterTheFirstSave()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    editor.add();
    // A record still being added has no documents folder, so its image and PDF rows are neither
    // set up nor on the page.
    for (const QString label : {"Foto", "Fattura"}) {
        QVERIFY(!editor.row(label)->isSetUp());
        QVERIFY(!editor.onPage(editor.row(label)));
    }
    // The blank in the title becomes an underscore in the folder path, so "B 2" gives
    // TABLES_DOC/Ordini_B_2. The record gets Id 2, one above the existing 1.
    editor.type("Codice", "B 2");
    editor.save();
    QCOMPARE(w->currentRecordId, 2);
    QCOMPARE(last(dbPath, "Ordini", orderImage), QString());
    QCOMPARE(last(dbPath, "Ordini", orderPdf), QString());
    QCOMPARE(last(dbPath, "Ordini", SchemaNames::userPathColumn), QString("TABLES_DOC/Ordini_B_2"));

    // Editing the saved record now offers the document rows, because the record now has a folder.
    editor.edit();
    QVERIFY(editor.pageLabels().contains("Foto"));
    QVERIFY(editor.pageLabels().contains("Pezzi"));

    // The PDF goes into the new record's own documents folder.
    const QString picked = work->filePath("Scaricati/fattura.pdf");
    // Writes a small file outside the database folder for the chooser to hand back.
    QDir().mkpath(work->filePath("Scaricati"));
    QFile file(picked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();
    FakeFileChooser chooser;
    chooser.willReturn(picked);
    // Clicking the PDF button on a row with no PDF asks for a file, which the chooser answers with
    // picked. The file is copied into the record's folder, and the save stores its relative path.
    editor.row("Fattura")->findChild<QPushButton *>("pbViewPdf")->click();
    QVERIFY(QFileInfo(work->filePath("TABLES_DOC/Ordini_B_2/fattura.pdf")).isFile());
    editor.save();
    QCOMPARE(last(dbPath, "Ordini", orderPdf), QString("TABLES_DOC/Ordini_B_2/fattura.pdf"));
}

// The documents folder is named after the title: a title too long for a folder's name leaves
// the record without one, and the refusal says so.
void TestRecordEditor::aRefusedDocumentSaysWhy_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picked");
    QTest::newRow("a PDF file") << "Scheda" << "scheda.pdf";
    QTest::newRow("an image") << "Foto" << "foto.png";
}

void TestRecordEditor::aRefusedDocumentSaysWhy()
{
    QFETCH(QString, label);
    QFETCH(QString, picked);
    // The title is 250 characters long, so the folder name Schede_ plus the title comes to 257
    // characters. That is too long for a name, so copying any file into the folder fails with
    // ENAMETOOLONG.
    const QString title(250, QLatin1Char('t'));
    buildDatabase(dbPath, Schema().table("Schede").title("Titolo").userPath().field(FieldType::Image, "Foto")
                              .field(FieldType::Pdf, "Scheda")
                              .row({title, "TABLES_DOC/Schede_" + title, "", ""}));
    auto w = startWindow(dbPath);
    WindowDriver(w.get()).makeCurrent("Schede");
    const QString source = work->filePath("Scaricati/" + picked);
    QDir().mkpath(work->filePath("Scaricati"));
    // Both rows are given the same PNG file; only the file name told to the user differs between
    // the two.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(source, "PNG"));
    EditorDriver editor(w.get());
    editor.edit();
    const QString before = editor.row(label)->valueText();

    FakeFileChooser chooser;
    chooser.willReturn(source);
    ModalDriver driver;
    // One OK is given for the error box the failed copy shows.
    driver.press(QMessageBox::Ok);
    if (label == "Scheda") {
        editor.row(label)->findChild<QPushButton *>("pbViewPdf")->click();
    } else {
        editor.row(label)->findChild<QPushButton *>("pbViewImage")->click();
        // Looks for the image dialog among the visible top-level windows; if more than one were
        // visible, the last one found would be used.
        ImageBox *box = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<ImageBox *>(window); found && found->isVisible())
                box = found;
        QVERIFY(box);
        // In the dialog, picking a file and then accepting it is what triggers the copy for an
        // image.
        box->findChild<QPushButton *>("pbAddReplace")->click();
        box->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }
    // Waits until the given answer has been used, so that the box's text can be read.
    QVERIFY(driver.waitUntilDone());
    QCOMPARE(driver.texts(),
             QStringList({"ERRORE: Impossibile copiare il file " + picked + "!\n" + qt_error_string(ENAMETOOLONG)}));
    // A refused copy leaves the row's value as it was before the click.
    QCOMPARE(editor.row(label)->valueText(), before);
}

void TestRecordEditor::emptyRequiredField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("named");

    // The message names the field by the first word of its label: "Codice Fiscale" is named
    // "Codice".
    QTest::newRow("two empty: the later is named, by its first word") << "" << "" << "Codice";
    QTest::newRow("the first empty") << "" << "X1" << "Nome";
    // A field holding a single blank counts as empty.
    QTest::newRow("the second empty") << "Verdi" << " " << "Codice";
}

void TestRecordEditor::emptyRequiredField()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, named);

    // Persone adds a second required field, Codice_Fiscale, whose underscore shows as a blank in
    // its label.
    auto w = windowOn(shop().table("Persone").title("Nome").field(FieldType::String, "Codice_Fiscale", true).userPath());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Persone");
    editor.add();
    QCOMPARE(editor.pageLabels(), QStringList({"Nome", "Codice Fiscale"}));
    editor.type("Nome", name);
    editor.type("Codice Fiscale", code);

    ModalDriver boxes;
    boxes.press(QMessageBox::Ok);
    editor.save();
    // With both fields empty, only the later one is named, which shows that each empty field
    // overwrites the name to report.
    QCOMPARE(boxes.texts(), QStringList({QString("Compila il campo %1 prima di salvare il nuovo Record!").arg(named)}));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
    QVERIFY(editor.isOpen());
    // The refusal keeps the editor in add mode, and nothing reaches the file.
    QVERIFY(!w->editingRecord);
    QCOMPARE(readColumn(dbPath, "Persone", SchemaNames::idColumn).size(), 0);
}

void TestRecordEditor::rowsWithoutInputAreWrittenEmpty()
{
    auto w = windowOn(shop().table("Schede").title("Nome").field(FieldType::SubTable, "Righe", true).userPath()
                          .field(FieldType::Image, "Foto", true).field(FieldType::Pdf, "Documento", true));
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Schede");
    editor.add();
    editor.type("Nome", "X");
    // On an add, the required sub-table, image and PDF rows have no input yet, so they are not
    // checked and are written as empty strings.
    editor.save(); // no box: a required row without an input does not stop the save
    QVERIFY(!editor.isOpen());
    QCOMPARE(drive.rows(), QStringList({"X"}));
    for (FieldType type : {FieldType::SubTable, FieldType::Image, FieldType::Pdf}) {
        const QString name = type == FieldType::SubTable ? "Righe" : type == FieldType::Image ? "Foto" : "Documento";
        // Picks the label that goes with each type so the encoded column name can be rebuilt.
        QCOMPARE(last(dbPath, "Schede", column(type, name, true)), QString());
    }

    // Once the record has its folder, its image and PDF rows have inputs, and count.
    editor.edit();
    ModalDriver boxes;
    boxes.press(QMessageBox::Ok);
    editor.save();
    QCOMPARE(boxes.texts(), QStringList({"Compila il campo Documento prima di salvare il nuovo Record!"}));
}

void TestRecordEditor::deleteQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No keeps the record") << int(QMessageBox::No);
    QTest::newRow("Yes deletes it") << int(QMessageBox::Yes);
}

void TestRecordEditor::deleteQuestion()
{
    QFETCH(int, answer);

    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    // Bianchi is listed first and is current when the window opens, so the delete acts on it.
    QCOMPARE(drive.currentRowText(), QString("Bianchi"));
    ModalDriver boxes;
    boxes.press(QMessageBox::StandardButton(answer));
    editor.remove();
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, QString("Eliminare questo elemento?"));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
    // The order of the buttons depends on the style, so they are sorted before they are compared.
    QList<QMessageBox::StandardButton> buttons = boxes.boxes().first().buttons; // laid out by the style
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(buttons, QList<QMessageBox::StandardButton>({QMessageBox::Yes, QMessageBox::No}));

    if (answer == int(QMessageBox::No)) {
        QCOMPARE(readColumn(dbPath, "Clienti", clientName), QVariantList({"Rossi", "Bianchi"}));
        QCOMPARE(drive.rows(), QStringList({"Bianchi", "Rossi"}));
    } else {
        QCOMPARE(readColumn(dbPath, "Clienti", clientName), QVariantList({"Rossi"}));
        QCOMPARE(drive.rows(), QStringList({"Rossi"}));
        QCOMPARE(w->currentRecordId, 3);
        QCOMPARE(drive.shownText("Nome"), QString("Rossi"));
        // The record's documents folder is no business of a delete.
    }
}

void TestRecordEditor::deletingTheOnlyRecord()
{
    auto w = windowOn(shop().table("Solo").title("Nome").userPath().row({"Unico"}));
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Solo");
    QCOMPARE(drive.shownText("Nome"), QString("Unico"));
    ModalDriver boxes;
    boxes.press(QMessageBox::Yes);
    editor.remove();
    QCOMPARE(drive.rows(), QStringList());
    // With no record left, the view has no rows and viewedRecordId holds no value.
    QVERIFY(w->recordViewRows.isEmpty());
    QVERIFY(!w->viewedRecordId);
    QCOMPARE(readColumn(dbPath, "Solo", SchemaNames::idColumn).size(), 0);
}

// A refused add keeps the editor open with what was typed, to be mended and saved again.
void TestRecordEditor::refusedAddKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("title");
    // FileSizeLimit holds the database file at its present size.
    QTest::addColumn<bool>("diskFull"); // the commit cannot grow the file
    QTest::addColumn<QString>("message"); // its beginning
    // The duplicate check ignores letter case and surrounding blanks, and its message names the
    // simplified title.
    QTest::newRow("title already present")
        << "  rossi " << false << "ERRORE: L'identificativo 'rossi' esiste già nella tabella Clienti.\n";
    QTest::newRow("a commit that fails")
        << "Verdi" << true << "ERRORE: Impossibile aggiungere un elemento alla tabella Clienti!\n";
}

void TestRecordEditor::refusedAddKeepsWhatWasTyped()
{
    QFETCH(QString, title);
    QFETCH(bool, diskFull);
    QFETCH(QString, message);
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    // Row 1 is Rossi, Id 3; a refused add must leave it current.
    drive.selectRow(1);
    QCOMPARE(w->currentRecordId, 3);
    editor.add();
    editor.type("Nome", title);
    // A 6000-character city makes the commit need more room in the file.
    const QString city = QString(6000, QLatin1Char('c')); // more than a page holds: the file must grow
    editor.type("Citta", city);
    ModalDriver boxes;
    boxes.press(QMessageBox::Ok);
    {
        // The limit lives only in this block, so the retry below runs without it.
        std::unique_ptr<FileSizeLimit> limit;
        if (diskFull)
            limit = std::make_unique<FileSizeLimit>(QFileInfo(dbPath).size());
        editor.save();
    }
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY2(boxes.texts().first().startsWith(message), qPrintable(boxes.texts().first()));
    QVERIFY(editor.isOpen());
    QCOMPARE(editor.heading(), QString("Aggiungi"));
    // The editor keeps the title as simplified by the failed save, and the long city as typed.
    QCOMPARE(editor.row("Nome")->valueText(), title.simplified());
    QCOMPARE(editor.row("Citta")->valueText(), city);
    QCOMPARE(drive.rows(), QStringList({"Bianchi", "Rossi"}));
    QCOMPARE(w->currentRecordId, 3);
    // Neither refusal leaves a row behind: the Ids are still 3 and 5.
    QCOMPARE(readColumn(dbPath, "Clienti", SchemaNames::idColumn), QVariantList({3, 5}));

    // Mended, the same values are saved: a title lost with the failed commit is free again.
    editor.type("Nome", "Verdi");
    editor.save();
    // The box count is still 1, so the retry raised no new box.
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY(!editor.isOpen());
    QCOMPARE(drive.rows(), QStringList({"Bianchi", "Rossi", "Verdi"}));
    // The new record takes Id 6, one above the highest existing Id of 5.
    QCOMPARE(w->currentRecordId, 6);
    QCOMPARE(last(dbPath, "Clienti", clientCity), city);
}

void TestRecordEditor::refusedUpdateStaysInEditMode()
{
    // A trigger aborts every update of Citta in Clienti, so any save that writes the city is
    // refused by the database.
    QStringList statements = shop();
    statements << QString("CREATE TRIGGER blocca BEFORE UPDATE OF %1 ON \"Clienti\" BEGIN "
                          "SELECT RAISE(ABORT, 'bloccato'); END")
                      .arg(PrivateConnection::quoted(clientCity));
    auto w = windowOn(statements);
    EditorDriver editor(w.get());
    editor.edit();
    editor.type("Citta", "Napoli");

    ModalDriver boxes;
    // Two answers are given, one for each refused save.
    boxes.press(QMessageBox::Ok).press(QMessageBox::Ok);
    editor.save();
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY(boxes.texts().first().startsWith("ERRORE: Impossibile aggiornare il Record!\n"));
    QVERIFY(editor.isOpen());
    QVERIFY(w->editingRecord);
    QCOMPARE(editor.heading(), QString("Modifica"));

    // Saving again after a refusal tries the same record and is refused again.
    editor.save(); // the same record again
    QCOMPARE(boxes.boxes().size(), 2);
    QVERIFY(editor.isOpen());
    // Neither attempt changed the file.
    QCOMPARE(readColumn(dbPath, "Clienti", clientCity), QVariantList({"Roma", "Milano"}));
}

void TestRecordEditor::saveWritesTheRecordTheEditorWasBuiltFor()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    // Opens the editor on Rossi (Id 3), then selects Bianchi (Id 5) in the list.
    drive.selectRow(1);
    editor.edit();
    QCOMPARE(editor.row("Nome")->valueText(), QString("Rossi"));
    drive.selectRow(0); // the list stays usable beside the editor
    QCOMPARE(w->currentRecordId, 5);
    QVERIFY(editor.isOpen());

    editor.type("Citta", "Napoli");
    // The save writes Rossi, the record the editor was built for, not the record selected at the
    // moment of saving. Rossi is then made current again.
    editor.save();
    QCOMPARE(readColumn(dbPath, "Clienti", clientCity), QVariantList({"Napoli", "Milano"}));
    QCOMPARE(w->currentRecordId, 3);
    QCOMPARE(drive.shownText("Citta"), QString("Napoli"));
}

void TestRecordEditor::changedIdShowsTheRecordUnderIt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shown");
    // Yes moves the record from Id 3 to Id 8; No keeps Id 3, and the other changes are saved all
    // the same.
    QTest::newRow("Yes moves it") << int(QMessageBox::Yes) << 8;
    QTest::newRow("No keeps it") << int(QMessageBox::No) << 3;
}

void TestRecordEditor::changedIdShowsTheRecordUnderIt()
{
    QFETCH(int, answer);
    QFETCH(int, shown);

    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    // The Id row is editable only in advanced mode.
    w->advancedMode = true;
    drive.selectRow(1);
    editor.edit();
    editor.setNumber("Id", 8);
    editor.type("Citta", "Napoli");
    ModalDriver boxes;
    boxes.press(QMessageBox::StandardButton(answer));
    editor.save();
    QCOMPARE(boxes.boxes().size(), 1);
    // The question names the old Id and the new one.
    QVERIFY(boxes.texts().first().startsWith("Vuoi veramente aggiornare l'Id 3 con il nuovo Id 8?"));
    QVERIFY(!editor.isOpen());
    QVERIFY(readColumn(dbPath, "Clienti", SchemaNames::idColumn).contains(shown));
    QCOMPARE(w->currentRecordId, shown);
    // Whichever Id the record ends with is the one current and on view, and the new city is shown
    // in both cases.
    QCOMPARE(*w->viewedRecordId, shown);
    QCOMPARE(drive.shownText("Citta"), QString("Napoli"));
}

// A record's sub-tables are found by its title: a save that changes the title takes them
// along, in one transaction with the update, or refuses when a table holds a new name.
void TestRecordEditor::renamedRecordKeepsItsSubTables_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken"); // a table made beforehand, or empty
    QTest::addColumn<QString>("owner"); // of the sub-tables after the save; empty: refused

    // Blanks in a new title are simplified for the title ("C 3") and become underscores in table
    // names ("C_3").
    QTest::newRow("new title") << "C-3" << "" << "C-3";
    QTest::newRow("blanks around and within") << "  C   3 " << "" << "C_3";
    // A change of letter case alone still renames the sub-tables.
    QTest::newRow("letter case only") << "a-1" << "" << "a-1";
    // The taken rows create a table at a name that one of the renamed sub-tables would need. The
    // second row shows that a name differing only in letter case counts as taken.
    QTest::newRow("a new name taken") << "C-3" << subTable("Note", "C-3") << "";
    QTest::newRow("taken in another letter case") << "C-3" << subTable("Righe", "c-3") << "";
}

void TestRecordEditor::renamedRecordKeepsItsSubTables()
{
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QString, owner);
    QStringList statements = ordersWithSubTables();
    if (!taken.isEmpty())
        statements << QString("CREATE TABLE %1 (\"RINTEGERFORMAT_Id\" integer primary key)").arg(PrivateConnection::quoted(taken));
    auto w = windowOn(statements);
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    // After this sort, A-1 is the current row, which the next line checks.
    drive.sortByTitle(false);
    QCOMPARE(drive.currentRowText(), QString("A-1"));
    // The list of tables before the save, so a refused save can be shown to have created, dropped
    // and renamed nothing.
    const QStringList tablesBefore = tablesOf(dbPath);
    editor.edit();
    editor.type("Codice", typed);

    ModalDriver boxes;
    if (owner.isEmpty()) {
        boxes.press(QMessageBox::Ok);
        editor.save();
        // The first sub-table, in column order, whose new name is taken.
        const QString field = SubTableName::parse(taken).field;
        const NameCodec codec;
        QCOMPARE(boxes.texts(), QStringList({QString("ERRORE: Il Record non è stato salvato: la sotto tabella '%1' "
                                                     "dovrebbe chiamarsi '%2', un nome già usato da un'altra tabella.")
                                                 .arg(codec.displayName(subTable(field, "A-1")),
                                                      codec.displayName(subTable(field, "C-3")))}));
        QVERIFY(editor.isOpen());
        // The editor keeps the title exactly as typed, blanks and all.
        QCOMPARE(editor.row("Codice")->valueText(), typed);
        QCOMPARE(readColumn(dbPath, "Ordini", column(FieldType::String, "Codice", true)), QVariantList({"A-1", "B-2"}));
        QCOMPARE(tablesOf(dbPath), tablesBefore);
        return;
    }

    editor.save();
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(!editor.isOpen());
    // The record view shows the simplified title.
    QCOMPARE(drive.shownText("Codice"), typed.simplified());
    QVERIFY(tablesOf(dbPath).contains(subTable("Righe", owner)));
    QVERIFY(tablesOf(dbPath).contains(subTable("Note", owner)));
    // Once renamed, no sub-table is left under the old owner.
    if (owner != "A-1") {
        QVERIFY(!tablesOf(dbPath).contains(subTable("Righe", "A-1")));
        QVERIFY(!tablesOf(dbPath).contains(subTable("Note", "A-1")));
    }

    // Opening each sub-table from the renamed record finds its rows under the new owner name.
    drive.openSubTable("Righe");
    QCOMPARE(w->currentTable, subTable("Righe", owner));
    QCOMPARE(drive.rows(), QStringList({"Vite", "Dado"}));
    drive.goBack();
    drive.openSubTable("Note");
    QCOMPARE(drive.rows(), QStringList({"Urgente"}));
    QVERIFY(boxes.boxes().isEmpty());
}

// What else names a renamed sub-table follows it: its icon row, a filter saved on it, its
// buttons in both strips.
void TestRecordEditor::renamedSubTableKeepsItsIconAndFilters()
{
    using namespace SchemaNames;
    // The settings table ties an icon to righe, and the filters table holds a filter named "Viti"
    // on righe. Both refer to the sub-table by its full name.
    const QString righe = subTable("Righe", "A-1");
    const NameCodec codec;
    const QStringList statements = ordersWithSubTables()
        .table(settingsTable).title("tableName").title("iconPath")
            .row({righe, "DB_DATA/righe.png"})
        .table(filtersTable).title("filterName").text("filterTableName").text("filterFieldName")
            .text("filterFieldValue").text("filterFieldType").text("filterFieldCondition")
            .text("filterFieldConditionAndOr")
            .row({"Viti", righe, column(FieldType::String, "Articolo", true), "Vite", "STRING", "Equal", "And"});
    auto w = windowOn(statements);
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    // With hidden tables shown, the sub-table has a button under its display name.
    w->ui->actionShow_Hidden_Tables->trigger();
    QVERIFY(drive.tableButtons().contains(codec.displayName(righe)));

    drive.sortByTitle(false);
    drive.makeCurrent("Ordini");
    editor.edit();
    editor.type("Codice", "C-3");
    editor.save();
    QVERIFY(!editor.isOpen());

    const QString renamed = subTable("Righe", "C-3");
    // The save rewrites both references to the new name, so each table still holds exactly one
    // row.
    QCOMPARE(readColumn(dbPath, settingsTable, settingsTableNameColumn), QVariantList({renamed}));
    QCOMPARE(readColumn(dbPath, filtersTable, filterTableNameColumn), QVariantList({renamed}));
    QVERIFY(w->tableNames.contains(renamed));
    QVERIFY(!w->tableNames.contains(righe));
    QVERIFY(drive.tableButtons().contains(codec.displayName(renamed)));
    QVERIFY(!drive.tableButtons().contains(codec.displayName(righe)));

    // Applying the saved filter opens the renamed table and keeps only the row matching "Vite".
    FilterDriver(w.get()).use("Viti");
    QCOMPARE(w->currentTable, renamed);
    QCOMPARE(drive.rows(), QStringList({"Vite"}));
}

void TestRecordEditor::wideNumberSurvivesASave()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    editor.edit();
    // Changing Posta forces a save of the whole record.
    editor.type("Posta", "c@d.it");
    editor.save();
    QCOMPARE(last(dbPath, "Ordini", orderMail), QString("c@d.it"));
    // Pezzi comes back as the same 3000000000, above 2147483647, the largest 32-bit int.
    QCOMPARE(last(dbPath, "Ordini", orderPieces), QString("3000000000"));
}

// "+" and "-" count a whole-number field that holds no number as 0, as the calculator and
// the filters do.
void TestRecordEditor::stepsFromTextThatIsNoNumberStartAtZero_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // empty: the field is only stepped
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("after"); // shown, then stored by the save

    // A word counts as 0, so a single "+" gives 1, a single "-" gives -1, and "+" then "-" gives
    // 0.
    QTest::newRow("+ on a word") << "venti" << "" << "+" << "1";
    QTest::newRow("- on a word") << "venti" << "" << "-" << "-1";
    QTest::newRow("+ then - on a word") << "venti" << "" << "+-" << "0";
    // Text typed over a stored number also counts as 0 when it is no number.
    QTest::newRow("+ on a word typed over a number") << "5" << "abc" << "+" << "1";
    QTest::newRow("- on a sign typed alone") << "5" << "-" << "-" << "-1";
}

void TestRecordEditor::stepsFromTextThatIsNoNumberStartAtZero()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, steps);
    QFETCH(QString, after);

    auto w = windowOn(Schema().table("Misure").title("Nome").field(FieldType::Integer, "Pezzi").userPath()
                          .row({"A", stored, "TABLES_DOC/Misure_A"}));
    // The window is shown at the size it opens with, which the next check pins.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->size(), QSize(907, 668));
    EditorDriver editor(w.get());
    editor.edit();
    // The number input shows the stored text even when that text is no number.
    QCOMPARE(editor.numberText("Pezzi"), stored);
    if (!typed.isEmpty())
        editor.typeNumber("Pezzi", typed);
    // Each character of steps presses the matching button, in order.
    for (const QChar step : steps)
        pressButton(editor.row("Pezzi")->findChild<QPushButton *>(step == '+' ? "pbPlus" : "pbMinus"));
    QCOMPARE(editor.numberText("Pezzi"), after);
    editor.save();
    QVERIFY(!editor.isOpen());
    // The save stores the stepped value as shown.
    QCOMPARE(last(dbPath, "Misure", orderPieces), after);
}

// A number that is not one refuses the save, naming the field: the editor stays open with
// what was typed and nothing is written. A number is told before an empty required field.
void TestRecordEditor::invalidNumberRefusesTheSave_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");

    QTest::newRow("real: letters") << false << "Peso" << "abc";
    // A thousands dot combined with a decimal comma is refused in every numeric field.
    QTest::newRow("real: thousands the Italian way") << false << "Peso" << "1.234,50";
    // An emptied real field is refused as an invalid number, not saved as empty.
    QTest::newRow("real: emptied") << false << "Peso" << "";
    QTest::newRow("money: letters") << false << "Importo" << "abc";
    QTest::newRow("money: thousands the Italian way") << false << "Importo" << "1.234,50";
    QTest::newRow("whole number: letters") << false << "Pezzi" << "abc";
    QTest::newRow("whole number: thousands the Italian way") << false << "Pezzi" << "1.234,50";
    // On an add with the title still empty, the number is checked first, so the message names the
    // number field rather than the title.
    QTest::newRow("added, its title still empty") << true << "Pezzi" << "abc";
}

void TestRecordEditor::invalidNumberRefusesTheSave()
{
    QFETCH(bool, adding);
    QFETCH(QString, label);
    QFETCH(QString, typed);
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    // Takes a snapshot of every column of Ordini through a separate connection, to compare after
    // the refused save.
    PrivateConnection before(dbPath);
    QVariantList stored;
    for (const QString &name : before.columns("Ordini"))
        stored << before.column("Ordini", name);

    if (adding)
        editor.add();
    else
        editor.edit();
    // A whole number is typed into its spin box; reals and money go through a line edit.
    const bool whole = label == "Pezzi";
    if (whole)
        editor.typeNumber(label, typed);
    else
        editor.type(label, typed);
    ModalDriver boxes;
    boxes.press(QMessageBox::Ok);
    editor.save();
    QCOMPARE(boxes.texts(), QStringList({QString("ERRORE: Valore numerico non valido nel campo '%1'!").arg(label)}));
    QVERIFY(editor.isOpen());
    QCOMPARE(editor.heading(), QString(adding ? "Aggiungi" : "Modifica"));
    // The editor keeps the typed text in the input that received it.
    QCOMPARE(whole ? editor.numberText(label) : editor.row(label)->findChild<QLineEdit *>("leData")->text(), typed);

    PrivateConnection after(dbPath);
    QVariantList now;
    for (const QString &name : after.columns("Ordini"))
        now << after.column("Ordini", name);
    // Every column reads exactly as before, so the refusal wrote nothing.
    QCOMPARE(now, stored);
}

// A text longer than a line edit keeps by default (32,767 characters) goes through whole:
// stored, typed or pasted, in the title (which names the record) and in another text field.
void TestRecordEditor::longValuesGoThroughWhole_data()
{
    QTest::addColumn<QString>("label"); // the field given a new value
    QTest::addColumn<bool>("paste");

    QTest::newRow("another field edited") << "Altro" << false;
    QTest::newRow("title typed") << "Titolo" << false;
    QTest::newRow("text typed") << "Testo" << false;
    QTest::newRow("title pasted") << "Titolo" << true;
    QTest::newRow("text pasted") << "Testo" << true;
}

void TestRecordEditor::longValuesGoThroughWhole()
{
    QFETCH(QString, label);
    QFETCH(bool, paste);

    // Each value is 100001 characters long, well past a line edit's default limit.
    const QString title = "T" + QString(100000, 'a');
    const QString text = "X" + QString(100000, 'b');
    auto w = windowOn(Schema().table("Note").title("Titolo").text("Testo").text("Altro").userPath()
                          .row({title, text, "x", "TABLES_DOC/Note_T"}));
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    editor.edit();

    // The typed value starts with the field's initial letter, then 100000 c's. Altro is given a
    // short value.
    const QString typed = label == "Altro" ? QString("y") : label.left(1) + QString(100000, 'c');
    if (paste) {
        // Pasting replaces the whole selected text through the clipboard.
        QGuiApplication::clipboard()->setText(typed);
        auto *input = editor.row(label)->findChild<QLineEdit *>("leData");
        input->selectAll();
        input->paste();
    } else {
        editor.type(label, typed);
    }
    editor.save();
    QVERIFY(!editor.isOpen());

    const QMap<QString, QString> expected{{"Titolo", title}, {"Testo", text}, {"Altro", "x"}};
    // Compares the lengths first, so a failure reports the sizes and not the whole
    // 100001-character strings. Each field not edited must keep its stored value.
    for (const QString &field : expected.keys()) {
        const QString name = column(FieldType::String, field, field == "Titolo");
        const QString stored = last(dbPath, "Note", name);
        QCOMPARE(stored.size(), (field == label ? typed : expected.value(field)).size());
        QCOMPARE(stored, field == label ? typed : expected.value(field));
    }
    // The list row shows the whole title.
    QCOMPARE(drive.rows(), QStringList({label == "Titolo" ? typed : title}));
}

// What a field holds that its input cannot show (a number field's text, a relation to a table
// that is gone, a date or truth value written otherwise) is saved back as it is when the user
// leaves the field alone, and shown as stored; a field the user changes is checked as ever.
void TestRecordEditor::valuesLeftAloneAreKept_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inEditor"); // what the field's input shows
    QTest::addColumn<QString>("inView");   // what the record view shows; empty: no line to read
    QTest::addColumn<QString>("typed");    // empty: the field is left alone
    QTest::addColumn<QString>("after");    // stored after the save; empty: the save is refused

    QTest::newRow("whole number in words") << "Pezzi" << "venti" << "venti" << "venti" << "" << "venti";
    QTest::newRow("whole number with a decimal comma") << "Pezzi" << "12,50" << "12,50" << "12,50" << "" << "12,50";
    QTest::newRow("real number with a decimal comma") << "Peso" << "12,50" << "12,50" << "12,50" << "" << "12,50";
    QTest::newRow("real number in words") << "Peso" << "venti" << "venti" << "venti" << "" << "venti";
    QTest::newRow("money with a decimal comma") << "Importo" << "12,50" << "12,50" << "12,50" << "" << "12,50";
    QTest::newRow("money in words") << "Importo" << "venti" << "venti" << "venti" << "" << "venti";
    // A lower-case truth value shows as unchecked and gives no view line, yet a save leaves it as
    // "true".
    QTest::newRow("truth value in lower case") << "Pagato" << "true" << "unchecked" << "" << "" << "true";
    // The date input shows a default date instead of the stored text; the view shows the text as
    // stored.
    QTest::newRow("date written otherwise") << "Data" << "2020-05-10" << "01/01/1753" << "2020-05-10" << ""
                                            << "2020-05-10";
    // A relation to a table that is gone shows only "---", yet the stored 4 survives the save.
    QTest::newRow("relation to a table that is gone") << "Titolo" << "4" << "---" << "" << "" << "4";
    QTest::newRow("real number written shorter") << "Peso" << "2.5" << "2.5" << "2.5" << "" << "2.5";
    // The spin box shows 007 as 7, but the stored text is kept.
    QTest::newRow("whole number with a leading zero") << "Pezzi" << "007" << "7" << "007" << "" << "007";
    // Once edited, the value is checked: "ventuno" is refused, and "12,5" is stored as 12.500000.
    QTest::newRow("whole number in words, edited") << "Pezzi" << "venti" << "venti" << "venti" << "ventuno" << "";
    QTest::newRow("money with a decimal comma, edited") << "Importo" << "12,50" << "12,50" << "12,50" << "12,5"
                                                        << "12.500000";
}

void TestRecordEditor::valuesLeftAloneAreKept()
{
    QFETCH(QString, label);
    QFETCH(QString, stored);
    QFETCH(QString, inEditor);
    QFETCH(QString, inView);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    // "Vecchia" was removed: its relation offers "---" alone.
    const Schema schema = Schema()
        .table("Misure").title("Nome").field(FieldType::Integer, "Pezzi").field(FieldType::Real, "Peso")
            .field(FieldType::Money, "Importo").field(FieldType::Bool, "Pagato").field(FieldType::Date, "Data")
            .relation("Vecchia", "Titolo").text("Nota").userPath();
    // columns and labels both include Id, but values leave it out, because the Id is assigned.
    const QStringList columns = schema.columnNames();
    const QStringList labels{"Id", "Nome", "Pezzi", "Peso", "Importo", "Pagato", "Data", "Titolo", "Nota", "UserPath"};
    QVariantList values{"A", "3", "1.500000", "2.50", "TRUE", "10/05/2020", 1, "", "TABLES_DOC/Misure_A"};
    // The stored value of the field under test replaces its default. For Peso, index 3 in labels
    // gives index 2 in values, the "1.500000".
    values[labels.indexOf(label) - 1] = stored;
    // The schema is copied, so that the schema object keeps giving the column names.
    auto w = windowOn(Schema(schema).row(values));
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    // Read only where the view shows a line for the field.
    if (!inView.isEmpty())
        QCOMPARE(drive.shownText(label), inView);
    editor.edit();

    const inputDataForm *row = editor.row(label);
    QString shown;
    // Reads whichever input the row shows for this field's type.
    if (row->isNumberInputVisible())
        shown = editor.numberText(label);
    else if (row->isChoiceVisible())
        shown = editor.chosen(label);
    else if (row->isCheckInputVisible())
        shown = row->isChecked() ? "checked" : "unchecked";
    else if (row->isDateInputVisible())
        shown = row->findChild<QDateEdit *>("deData")->text();
    else
        shown = row->findChild<QLineEdit *>("leData")->text();
    QCOMPARE(shown, inEditor);

    if (row->isNumberInputVisible() && !typed.isEmpty())
        editor.typeNumber(label, typed);
    else if (!typed.isEmpty())
        editor.type(label, typed);
    // Every row changes Nota, so each save writes the record and the field left alone must be
    // written back.
    editor.type("Nota", "nuova");
    ModalDriver boxes;
    // A box is expected only when the save is refused.
    if (after.isEmpty())
        boxes.press(QMessageBox::Ok);
    editor.save();
    // Looks up the encoded column in the same order as labels.
    const QString name = columns.at(labels.indexOf(label));
    if (after.isEmpty()) {
        QCOMPARE(boxes.texts(), QStringList({QString("ERRORE: Valore numerico non valido nel campo '%1'!").arg(label)}));
        QVERIFY(editor.isOpen());
        // A refused save leaves the stored value untouched.
        QCOMPARE(last(dbPath, "Misure", name), stored);
        return;
    }
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(!editor.isOpen());
    QCOMPARE(last(dbPath, "Misure", name), after);
    QCOMPARE(last(dbPath, "Misure", column(FieldType::String, "Nota")), QString("nuova"));
    // A field left alone still shows as stored after the save.
    if (!inView.isEmpty() && typed.isEmpty())
        QCOMPARE(drive.shownText(label), inView);
}

// An edit may not take a title another record of the table holds (compared as the add
// compares, the record itself excepted; a relation title by the related Id): it is refused
// with the add's message, the editor keeping what was typed.
void TestRecordEditor::titleOfAnotherRecordRefusesTheEdit_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("record"); // the list row of the record edited
    QTest::addColumn<QString>("title");  // typed, or for a relation the choice made
    QTest::addColumn<QString>("taken");  // the title the message names; empty: saved

    QTest::newRow("another record's title") << "Clienti" << "Rossi" << "Bianchi" << "Bianchi";
    // The other record's title is matched regardless of letter case and outer blanks, and is named
    // in its simplified form.
    QTest::newRow("in another case, blanks around") << "Clienti" << "Rossi" << "  bIANCHI " << "bIANCHI";
    // The record's own title in another letter case does not count as taken.
    QTest::newRow("its own title in another case") << "Clienti" << "Rossi" << "ROSSI" << "";
    QTest::newRow("a title no record holds") << "Clienti" << "Rossi" << "Verdi" << "";
    // In Consegne the title is a relation, so the message names the Id of the related record, 3,
    // and not "Rossi".
    QTest::newRow("a relation title another record holds") << "Consegne" << "Bianchi" << "3 Rossi" << "3";
}

void TestRecordEditor::titleOfAnotherRecordRefusesTheEdit()
{
    QFETCH(QString, table);
    QFETCH(QString, record);
    QFETCH(QString, title);
    QFETCH(QString, taken);

    // Consegne's title is its relation to Clienti. Its two rows point to Rossi (3) and to Bianchi
    // (5).
    auto w = windowOn(shop().table("Consegne").relation("Clienti", "Nome").text("Nota").userPath()
                          .row({3, "prima", "TABLES_DOC/Consegne_Rossi"})
                          .row({5, "seconda", "TABLES_DOC/Consegne_Bianchi"}));
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent(table);
    drive.selectRow(drive.rows().indexOf(record));
    // Column 0 is the Id, so column 1 is the title.
    const QString titleColumn = PrivateConnection(dbPath).columns(table).at(1);
    const QStringList titlesBefore = texts(readColumn(dbPath, table, titleColumn));
    const QStringList rowsBefore = drive.rows();

    editor.edit();
    if (table == "Consegne")
        editor.choose("Nome", title);
    else
        editor.type("Nome", title);
    // A second field is also changed, to show that the refusal writes nothing at all.
    const QString other = table == "Consegne" ? "Nota" : "Citta";
    editor.type(other, "Bari");
    ModalDriver boxes;
    if (!taken.isEmpty())
        boxes.press(QMessageBox::Ok);
    editor.save();

    if (taken.isEmpty()) {
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(!editor.isOpen());
        // The list shows the saved title in simplified form.
        QVERIFY(drive.rows().contains(title.simplified()));
        QCOMPARE(drive.shownText(other), QString("Bari"));
        return;
    }
    QCOMPARE(boxes.texts(),
             QStringList({QString("ERRORE: L'identificativo '%1' esiste già nella tabella %2.\n").arg(taken, table)}));
    QVERIFY(editor.isOpen());
    QCOMPARE(editor.heading(), QString("Modifica"));
    // For a relation, the row's value is the chosen Id.
    QCOMPARE(editor.row("Nome")->valueText(), taken);
    QCOMPARE(editor.row(other)->valueText(), QString("Bari"));
    // Titles, the second field and the list rows are all unchanged.
    QCOMPARE(texts(readColumn(dbPath, table, titleColumn)), titlesBefore);
    QVERIFY(!texts(readColumn(dbPath, table, column(FieldType::String, other))).contains("Bari"));
    QCOMPARE(drive.rows(), rowsBefore);
}

void TestRecordEditor::addWithNoCurrentTable()
{
    // A window on an empty database has no current table, so the add button is disabled.
    auto w = windowOn({});
    EditorDriver editor(w.get());
    QCOMPARE(w->currentTable, QString());
    QVERIFY(!w->ui->pbNewUser->isEnabled());
    // Called all the same, the slot says why it opens nothing.
    ModalDriver boxes;
    boxes.press(QMessageBox::Ok);
    // Calls the add slot directly, past the disabled button.
    callSlot(w.get(), "changeToNewUserPage");
    QCOMPARE(boxes.texts(), QStringList({"Nessuna Tabella Caricata!"}));
    QVERIFY(!editor.isOpen());
    // No editor rows were built.
    QVERIFY(w->recordEditorRows.isEmpty());
}

void TestRecordEditor::recordWithEveryTypeReadsBack()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    editor.add();
    // The title is simplified to "C-9 x", and its folder becomes TABLES_DOC/Ordini_C-9_x.
    editor.type("Codice", "  C-9   x ");
    editor.setDate("Data", QDate(2020, 5, 10));
    editor.setNumber("Pezzi", -42);
    // The blank inside the number is dropped and the comma read as a decimal point, so "1 2,5" is
    // stored as 12.500000.
    editor.type("Peso", "1 2,5");
    editor.type("Importo", "3,5");
    editor.check("Pagato", true);
    // Mail and web addresses lose their outer blanks.
    editor.type("Posta", " c@d.it");
    editor.type("Sito", "www.d.it ");
    editor.choose("Nome", "5 Bianchi");
    editor.save();
    QVERIFY(!editor.isOpen());
    QCOMPARE(w->currentRecordId, 2);

    // Reads the last stored row through a separate connection, column by column in column order.
    PrivateConnection other(dbPath);
    const QStringList columns = other.columns("Ordini");
    QStringList stored;
    for (const QString &name : columns)
        stored << other.column("Ordini", name).last().toString();
    // The Id is 2. The date is stored as dd/MM/yyyy. Clienti is the chosen Id 5, and the untouched
    // Vuota relation stores "---". The link stores its name, and the sub-table and document fields
    // are empty.
    QCOMPARE(stored, QStringList({"2", "C-9 x", "10/05/2020", "-42", "12.500000", "3.500000", "TRUE", "c@d.it",
                                  "www.d.it", "5", "---", "Fatture", "", "TABLES_DOC/Ordini_C-9_x", "", ""}));
}

void TestRecordEditor::rowsEndWithTheirEditorAndWindow()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    editor.edit();
    // QPointer becomes null once the row is destroyed.
    QPointer<inputDataForm> earlier = editor.row("Codice");
    editor.cancel();
    // Opening the editor again rebuilds its rows and destroys those of the previous opening.
    editor.add();
    QVERIFY(earlier.isNull());

    // The sub-table row exists without being on the page; it is destroyed together with the
    // window.
    QPointer<inputDataForm> offPage = editor.row("Righe");
    QVERIFY(!editor.onPage(offPage));
    w.reset();
    QVERIFY(offPage.isNull());
}

// Rows left behind by a change of table would never be shown again: the editor builds its
// rows whenever it opens.
void TestRecordEditor::rowsEndWithAChangeOfTable()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    editor.edit();
    QPointer<inputDataForm> relation = editor.row("Nome");
    QVERIFY(relation);
    editor.cancel();
    // Cancelling only leaves the page; the rows stay alive until something rebuilds or removes
    // them.
    QVERIFY(relation); // leaving the page keeps them
    drive.makeCurrent("Vuota");
    // A change of table destroys the rows and empties recordEditorRows.
    QVERIFY(relation.isNull());
    QVERIFY(w->recordEditorRows.isEmpty());
    editor.add();
    QVERIFY(editor.isOpen());
    // Opening on Vuota builds its three rows.
    QCOMPARE(w->recordEditorRows.size(), 3);
}

void TestRecordEditor::inputsLineUp()
{
    auto w = windowOn(shop());
    WindowDriver drive(w.get());
    EditorDriver editor(w.get());
    drive.makeCurrent("Ordini");
    editor.edit();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    const struct
    {
        const char *label;
        const char *input;
    } rows[] = {{"Codice", "leData"}, {"Data", "deData"}, {"Pezzi", "sbNum"}, {"Pagato", "cbData"}, {"Nome", "cboxData"}};
    QList<int> starts;
    for (const auto &row : rows) {
        const QWidget *input = editor.row(row.label)->findChild<QWidget *>(row.input);
        // Records each input's left edge in window coordinates.
        starts << input->mapTo(w.get(), QPoint()).x();
    }
    // A negative horizontal spacing means the style decides the spacing, so the column positions
    // would not be comparable.
    if (qobject_cast<QGridLayout *>(editor.row("Codice")->layout())->horizontalSpacing() < 0)
        QSKIP("the style spaces widgets by kind: the rows cannot be lined up by columns");
    // Every input starts where the first one does.
    for (int start : qAsConst(starts))
        QCOMPARE(start, starts.first());
}

void TestRecordEditor::everyControlShowsAtTheDefaultSize_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("advanced");

    QTest::newRow("editing") << false << false;
    QTest::newRow("adding") << true << false;
    QTest::newRow("editing in advanced mode") << false << true;
}

// A row of every kind, a long name among them, in a window of the size it opens with.
void TestRecordEditor::everyControlShowsAtTheDefaultSize()
{
    QFETCH(bool, adding);
    QFETCH(bool, advanced);

    // A long column name and a long related title test the widest rows.
    auto w = windowOn(Schema()
        .table("Ordini").title("Codice").text("Indirizzo_di_consegna_della_merce_al_cliente_principale")
            .field(FieldType::Date, "Data").field(FieldType::Integer, "Pezzi").field(FieldType::Money, "Importo")
            .field(FieldType::Bool, "Pagato").field(FieldType::Url, "Sito").relation("Clienti", "Nome")
            .field(FieldType::SubTable, "Righe").userPath().field(FieldType::Image, "Foto")
            .field(FieldType::Pdf, "Fattura")
            .row({"A-1", "", "10/05/2020", "3", "2.000000", "TRUE", "", 1, "", "", "", ""})
        .table("Clienti").title("Nome")
            .row({"Societa cooperativa agricola di produzione e trasformazione del latte"}));
    w->advancedMode = advanced;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The window is checked at the size it opens with before the editor is laid out.
    QCOMPARE(w->size(), QSize(907, 668));

    EditorDriver editor(w.get());
    if (adding)
        editor.add();
    else
        editor.edit();
    QVERIFY(editor.isOpen());
    QVERIFY(editor.pageLabels().contains("Pezzi"));
    // controlsOutOfView lists controls that cannot be seen; it must be empty in every mode.
    QCOMPARE(editor.controlsOutOfView(), QStringList());
}

// A value longer than its input shows its beginning, wherever the editor puts it: a stored
// value, a file picked for a field, a path in the image dialog.
void TestRecordEditor::longValuesShowTheirBeginning_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("gesture"); // made once the editor is open; empty: none
    QTest::addColumn<QString>("shown");   // in the input read

    // A 200-character tail makes every value longer than its input.
    const QString tail = QString(200, 'x');
    const QString folder = "TABLES_DOC/Note_Prima/";
    QTest::newRow("title") << "Titolo" << "Inizio " + tail << "" << "Inizio " + tail;
    QTest::newRow("text") << "Testo" << "Inizio " + tail << "" << "Inizio " + tail;
    QTest::newRow("mail address") << "Posta" << "inizio." + tail + "@example.it" << ""
                                  << "inizio." + tail + "@example.it";
    QTest::newRow("web address") << "Sito" << "www.example.it/" + tail << "" << "www.example.it/" + tail;
    QTest::newRow("real number of many digits") << "Peso" << "1." + QString(200, '5') << ""
                                                << "1." + QString(200, '5');
    QTest::newRow("money in words") << "Importo" << "circa " + tail << "" << "circa " + tail;
    QTest::newRow("whole number in words") << "Pezzi" << "circa " + tail << "" << "circa " + tail;
    QTest::newRow("image path") << "Foto" << folder + "inizio_" + tail + ".png" << ""
                                << folder + "inizio_" + tail + ".png";
    QTest::newRow("PDF path") << "Fattura" << folder + "inizio_" + tail + ".pdf" << ""
                              << folder + "inizio_" + tail + ".pdf";
    // Rows with a gesture start from an empty stored value and put the picked file's path into the
    // input.
    QTest::newRow("PDF picked") << "Fattura" << "" << "pick a PDF" << folder + "scelta_" + tail + ".pdf";
    QTest::newRow("image path in its dialog") << "Foto" << folder + "inizio_" + tail + ".png" << "view the image"
                                              << folder + "inizio_" + tail + ".png";
    // Inside the image dialog the path read is the dialog's own, which ends with the picked file's
    // name.
    QTest::newRow("image picked, in its dialog") << "Foto" << "" << "pick an image in the dialog"
                                                 << "scelta_" + tail + ".png";
    QTest::newRow("image picked, in the editor") << "Foto" << "" << "pick an image and accept it"
                                                 << folder + "scelta_" + tail + ".png";
}

void TestRecordEditor::longValuesShowTheirBeginning()
{
    QFETCH(QString, label);
    QFETCH(QString, stored);
    QFETCH(QString, gesture);
    QFETCH(QString, shown);

    // labels and values line up index for index here, because the Id is not listed.
    const QStringList labels{"Titolo", "Testo", "Posta", "Sito", "Pezzi", "Peso", "Importo", "UserPath", "Foto",
                             "Fattura"};
    QVariantList values{"Prima", "testo", "a@b.it", "www.b.it", "3", "1.500000", "2.50", "TABLES_DOC/Note_Prima",
                        "", ""};
    values[labels.indexOf(label)] = stored;
    auto w = windowOn(Schema().table("Note").title("Titolo").text("Testo").field(FieldType::Mail, "Posta")
                          .field(FieldType::Url, "Sito").field(FieldType::Integer, "Pezzi")
                          .field(FieldType::Real, "Peso").field(FieldType::Money, "Importo").userPath()
                          .field(FieldType::Image, "Foto").field(FieldType::Pdf, "Fattura")
                          .row(values));
    // The record's documents folder must exist before a picked file can be copied into it.
    QVERIFY(QDir().mkpath(work->filePath("TABLES_DOC/Note_Prima")));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->size(), QSize(907, 668));
    EditorDriver editor(w.get());
    editor.edit();
    QVERIFY(editor.isOpen());

    inputDataForm *row = editor.row(label);
    const QString tail = QString(200, 'x');
    FakeFileChooser chooser;
    // The file handed back by the chooser, a PNG for Foto and a PDF otherwise, with the same long
    // tail.
    const QString picked = work->filePath("Scaricati/scelta_" + tail + (label == "Foto" ? ".png" : ".pdf"));
    QVERIFY(QDir().mkpath(work->filePath("Scaricati")));
    if (label == "Foto") {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picked, "PNG"));
    } else {
        QFile file(picked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
    }
    chooser.willReturn(picked);

    QLineEdit *input = row->findChild<QLineEdit *>("leData");
    // A whole-number field shows its text in the spin box's inner line edit.
    if (label == "Pezzi")
        input = row->findChild<QSpinBox *>("sbNum")->findChild<QLineEdit *>();
    QWidget *dialog = nullptr;
    if (gesture == "pick a PDF") {
        row->findChild<QPushButton *>("pbViewPdf")->click();
    } else if (!gesture.isEmpty()) {
        row->findChild<QPushButton *>("pbViewImage")->click();
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Finds the visible image dialog among the top-level windows.
        const auto box = std::find_if(windows.cbegin(), windows.cend(), [](const QWidget *window) {
            return window->isVisible() && window->inherits("ImageBox");
        });
        QVERIFY(box != windows.cend());
        dialog = *box;
        // "view the image" only opens the dialog; the other gestures also pick a file in it.
        if (gesture != "view the image")
            dialog->findChild<QPushButton *>("pbAddReplace")->click();
        // Accepting returns to the editor's input; otherwise the dialog's own path input is the
        // one read.
        if (gesture == "pick an image and accept it")
            dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        else
            input = dialog->findChild<QLineEdit *>("leImage");
    }
    QVERIFY(input->isVisible());
    // The input holds the expected text at its end.
    QVERIFY2(input->text().endsWith(shown), qPrintable(input->text()));
    // A cursor at position 0 keeps the beginning of the text in view.
    QCOMPARE(input->cursorPosition(), 0);
    // Closes the image dialog so it does not outlive the test.
    if (dialog)
        dialog->close();
}

BREVANT_TEST_MAIN(TestRecordEditor)
#include "tst_recordeditor.moc"
