/*
 * Checks the main window of Brevant through its widgets. It covers its starting state, toolbar
 * order, Italian texts, menu titles, progress bar arithmetic, the About dialog and Exit. It also
 * checks that every line edit the program fills with an over-long value is scrolled to show the
 * value's start. Each test gets its own window from startWindow, built on a database made by
 * buildDatabase under the fixture's work directory. Helper drivers and a fake file chooser stand
 * in for the user's clicks and file picks.
 */
#include "mainwindow/aboutform.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/progressbarform.h"
#include "records/calcform.h"
#include "records/inputdataform.h"
#include "support/calculatordriver.h"
#include "support/fakefilechooser.h"
#include "support/filterdriver.h"
#include "support/modaldriver.h"
#include "support/imagecompare.h"
#include "support/tabledefinitiondriver.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_aboutform.h"
#include "ui_brevant.h"
#include "ui_choosenameform.h"
#include "ui_progressbarform.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>

// Each slot named with _data feeds its same-named test one row at a time through QFETCH, so the
// column names and types in both must match.
class TestMainWindow : public WindowTestCase
{
    Q_OBJECT

private:
    // Makes the program fill `input` with a long value as the user's gesture asks; gives
    // the line edit that shows it.
    QLineEdit *fillLong(Brevant *w, const QString &input, const QString &tail)
    {
        // leDbName starts hidden (see startUpState); clicking pbDbName is what shows it with the
        // database path, which holds a 120-character directory.
        if (input == "database path") {
            w->ui->pbDbName->click();
            return w->ui->leDbName;
        }
        // TableDefinitionDriver::addFields opens the field editor of the current table, whose
        // name, set in the test, is long but kept short enough not to widen the window.
        if (input == "table name, adding fields") {
            TableDefinitionDriver(w).addFields();
            return w->ui->leTableName;
        }
        if (input == "icon of a new table") {
            // The picked file's name carries the 120-character tail, so the icon path the program
            // writes into leIconData is long; the expected text shows it is stored under DB_DATA.
            const QString picked = work->filePath("scelte/icona_" + tail + ".png");
            QDir().mkpath(work->filePath("scelte"));
            QImage image(4, 4, QImage::Format_ARGB32);
            image.fill(Qt::red);
            image.save(picked, "PNG");
            // The fake chooser must stay alive until chooseIcon has asked it for a file, which is
            // why it is declared before the page driver and lives to the end of this branch.
            FakeFileChooser chooser;
            chooser.willReturn(picked);
            TableDefinitionDriver page(w);
            page.newTable();
            page.chooseIcon();
            return w->ui->leIconData;
        }
        if (input == "name proposed for a structure") {
            // The two-line structure file is written before the import is triggered; the name
            // dialog then proposes the file's base name, clienti_ followed by the tail.
            QFile file(work->filePath("clienti_" + tail + ".tsc"));
            file.open(QIODevice::WriteOnly | QIODevice::Text);
            file.write("DB_DATA/clienti.png\nRSTRINGFORMAT_Nome###text\n");
            file.close();
            FakeFileChooser chooser;
            chooser.willReturnList({work->filePath("clienti_" + tail + ".tsc")});
            w->ui->actionImport_Table_Structure->trigger();
            return w->nameDialog->ui->leName;
        }
        // Saving a filter and using it again makes the program refill the filter rows from the
        // stored value rather than from what was typed, so the reopened row's leData is the line
        // under test.
        if (input == "filter row of a saved filter") {
            FilterDriver filter(w);
            filter.open();
            filter.type("Citta", "Inizio " + tail);
            filter.compare("Citta", "=");
            filter.saveAs("Lungo");
            filter.use("Lungo");
            filter.open();
            return filter.row("Citta")->findChild<QLineEdit *>("leData");
        }
        // Both calculator cases share this setup; only the total case looks up the Peso row by its
        // label's index, and any other input falls through to the grand total leResult.
        CalculatorDriver calculator(w);
        calculator.open();
        calculator.recalculate();
        if (input == "calculator total")
            return calculator.row(int(calculator.labels().indexOf("Peso")))->findChild<QLineEdit *>("leResult");
        return w->ui->leResult;
    }

private slots:
    // A value longer than its line shows its beginning, in every line the program fills.
    void filledInputsShowTheirBeginning_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown"); // how the text ends; the beginning is what it shows
        // The tail must be the same 120 characters as in the test, since several expected endings
        // embed it.
        const QString tail = QString(120, 'x');
        QTest::newRow("database path") << "database path" << "/" + tail + "/test.db";
        QTest::newRow("table name, adding fields")
            << "table name, adding fields" << "Anagrafica_dei_clienti_e_dei_fornitori_principali_della_ditta";
        QTest::newRow("icon of a new table") << "icon of a new table" << "DB_DATA/icona_" + tail + ".png";
        QTest::newRow("name proposed for a structure") << "name proposed for a structure" << "clienti_" + tail;
        QTest::newRow("filter row of a saved filter") << "filter row of a saved filter" << "Inizio " + tail;
        // The single row's Peso, 1.2345678901234568e29, printed with six decimals, is far wider
        // than the result line.
        QTest::newRow("calculator total") << "calculator total" << "123456789012345677877719597056.000000";
        QTest::newRow("calculator grand total") << "calculator grand total" << "123456789012345677877719597056.000000";
    }

    void filledInputsShowTheirBeginning()
    {
        QFETCH(QString, input);
        QFETCH(QString, shown);
        const QString tail = QString(120, 'x');
        // dbPath is the fixture's field, set here before buildDatabase so the window opens the
        // long path; the directory must exist first, hence the mkpath check.
        dbPath = work->filePath(tail + "/test.db");
        // Long, but not so long that the window's header grows wider than the window.
        const QString table = "Anagrafica_dei_clienti_e_dei_fornitori_principali_della_ditta";
        QVERIFY(QDir().mkpath(work->filePath(tail)));
        buildDatabase(dbPath, Schema()
                                  .table(table).title("Nome").text("Citta")
                                      .field(FieldType::Real, "Peso").userPath()
                                      .row({"Rossi", "Roma", "1.2345678901234568e29", ""})
                                  .table("Vuota").title("Nome"));
        auto w = startWindow(dbPath);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A fixed size proves the long header text did not stretch the window, which would let the
        // line show the whole value and defeat the check.
        QCOMPARE(w->size(), QSize(907, 668));

        QLineEdit *line = fillLong(w.get(), input, tail);
        QVERIFY(line);
        QTRY_VERIFY(line->isVisible()); // a row put on a page shows once events have run
        // endsWith checks the full text is there, and cursor position 0 checks the line is
        // scrolled to its beginning; on failure the whole text is printed.
        QVERIFY2(line->text().endsWith(shown), qPrintable(line->text()));
        QCOMPARE(line->cursorPosition(), 0);
        // Only the structure import opens the name dialog; hiding it in every case leaves no
        // dialog open when the window is destroyed.
        w->nameDialog->hide();
    }

    void startUpState()
    {
        auto w = startWindow();
        QCOMPARE(w->windowTitle(), QString("Brevant"));
        QVERIFY(w->ui->pbReturn->isHidden());
        QVERIFY(w->ui->leDbName->isHidden());
        QCOMPARE(w->ui->sWControls->currentWidget(), w->ui->tablesPage);
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->userPage);
        // The filter button's icon is compared as 20x20 images with the resource's off led,
        // meaning no filter is active at start.
        BREVANT_COMPARE_IMAGES(w->ui->pbFilter->icon().pixmap(20, 20).toImage(),
                               QIcon(":/ledOffIcon").pixmap(20, 20).toImage());
        QVERIFY(!w->administratorMode);
        QVERIFY(!w->advancedMode);
        QVERIFY(!w->showHiddenTables);
        QVERIFY(w->reportDuplicateIds);
        QVERIFY(!w->readOnly);
        QVERIFY(w->ui->bbNewTable->button(QDialogButtonBox::Ok)->isDefault());
        QVERIFY(w->nameDialog->isHidden());
        QVERIFY(w->progressDialog->isHidden());
        QCOMPARE(w->progressDialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(w->aboutForm.isModal());
    }

    void toolBarOrder()
    {
        auto w = startWindow();
        QStringList names;
        // Separators become "|" so the joined string checks both the order of actions and where
        // groups break.
        for (QAction *action : w->ui->mainToolBar->actions())
            names << (action->isSeparator() ? "|" : action->objectName());
        QCOMPARE(names.join(' '),
                 QString("actionNew_Db actionOpen_Db | actionTable actionAdd_Field actionRemove_Table "
                         "actionChange_Table_Icon actionDeleteFilter | actionClear_Selected_List actionClear_All_Tables | "
                         "actionExport_To_File actionExport_Selected_Record_To_File_txt | "
                         "actionExport_All_Tables_Structures actionExport_Selected_Tables_Structure "
                         "actionImport_Table_Structure | actionExport actionExport_Selected_Record_To_File "
                         "actionImport_From_File_Fernwick_File actionAutoExportAll | actionExit | actionTool"));
    }

    void italianTexts_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("action") << "actionShow_Hidden_Tables" << "Mostra Tabelle Nascoste" << "Mostra le tabella nascoste";
        QTest::newRow("apostrophe") << "actionChange_Table_Icon" << "Cambia Icona Tabella" << "Cambia l'icona della tabella";
        QTest::newRow("button") << "pbHideList" << "Mostra Lista" << "Mostra la Lista";
        QTest::newRow("tool tip only") << "pbUserNext" << "" << "Vai al prossimo";
        QTest::newRow("sort keeps its text") << "pbSort" << "A-Z" << "Ordina per nome o inserimento";
        QTest::newRow("label keeps its tool tip") << "lbSearch" << "Cerca" << "";
        QTest::newRow("check box") << "cbHiddenTable" << "Tabella Nascosta" << "";
        QTest::newRow("two Annulla") << "pbCancelFilters" << "Annulla" << "Annulla";
    }

    void italianTexts()
    {
        QFETCH(QString, object);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        auto w = startWindow();
        // Reading the properties by name works for actions and widgets alike; an empty expected
        // string means the object has no text or no tool tip.
        QObject *found = w->findChild<QObject *>(object);
        QVERIFY(found);
        QCOMPARE(found->property("text").toString(), text);
        QCOMPARE(found->property("toolTip").toString(), toolTip);
    }

    void menuTitles()
    {
        auto w = startWindow();
        QCOMPARE(w->ui->menuNew->title(), QString("File"));
        QCOMPARE(w->ui->menuOptions->title(), QString("Opzioni"));
        QCOMPARE(w->ui->menu->title(), QString("About"));
    }

    void progressTruncates_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("shown");
        // The shown value is truncated, not rounded: 29 of 100 in floating point comes out just
        // under 29 and gives 28, and 2 of 3 gives 66.
        QTest::newRow("29 of 100") << 29 << 100 << 28;
        QTest::newRow("57 of 100") << 57 << 100 << 56;
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("2 of 3") << 2 << 3 << 66;
        QTest::newRow("all") << 5 << 5 << 100;
        // A zero total, or done above total, must leave the bar untouched, so the value 40 set
        // beforehand is what remains.
        QTest::newRow("no steps") << 0 << 0 << 40;
        QTest::newRow("no total") << 3 << 0 << 40;
        QTest::newRow("more than counted") << 6 << 5 << 40;
    }

    void progressTruncates()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(int, shown);
        auto w = startWindow();
        w->progressDialog->setValue(40);
        bool eventRan = false;
        // The zero-delay timer only fires if updateProgress processes pending events, which is
        // what eventRan checks afterwards.
        QTimer::singleShot(0, [&] { eventRan = true; });
        w->updateProgress(done, total);
        QCOMPARE(w->progressDialog->findChild<QProgressBar *>("progressBar")->value(), shown);
        QVERIFY(eventRan);
    }

    void aboutShowsTheProgramAndCloses()
    {
        auto w = startWindow();
        ModalDriver driver;
        QString title, version;
        // The About form is modal, so its contents are read and closed from the driver's handler
        // while trigger is still blocked.
        driver.handle([&](QWidget *dialog) {
            auto *about = qobject_cast<AboutForm *>(dialog);
            QVERIFY(about);
            title = about->ui->lbTitol->text();
            version = about->ui->lbVersion->text();
            about->ui->pbClose->click();
        });
        w->ui->actionTool->trigger();
        QCOMPARE(title, QString("Brevant"));
        QCOMPARE(version, QString("4.4.5"));
    }

    void exitClosesTheWindow()
    {
        auto w = startWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->ui->actionExit->trigger();
        QVERIFY(!w->isVisible());
    }
};

BREVANT_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
