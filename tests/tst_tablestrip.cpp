/*
 * Qt Test cases that drive the main window through its menu actions and its strip of table
 * buttons, each on a database freshly built from a fluent Schema. A typical test builds the
 * database, starts the window, triggers an action or pushes a button, and checks button labels,
 * mode flags, the dialogs recorded by ModalDriver and the rows read back with readColumn.
 * FakeFileChooser and ModalDriver are set up before the action that opens their dialog, so the
 * action meets the prepared answer. The icon tests pin a rule: a picture is loaded or copied only
 * as a regular file inside the database folder, links followed.
 */
#include "datastore/dbaccess.h"
#include "mainwindow/listbuttonform.h"
#include "support/endlessfiles.h"
#include "support/fakefilechooser.h"
#include "support/filebytes.h"
#include "support/hangguard.h"
#include "support/modaldriver.h"
#include "support/imagecompare.h"
#include "support/tabledefinitiondriver.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <sys/stat.h>

namespace {

// Shared schema: Clienti with one row, a hidden Archivio, Ordini with a SubTable field Righe and
// one row, and the hidden subtable of Ordini's Righe for Rossi. The strip shows only Clienti and
// Ordini unless hidden tables or advanced mode are on.
const QStringList tables = Schema()
    .table("Clienti").title("Nome")
        .row({"Rossi"})
    .table(NameCodec().hiddenTableName("Archivio")).title("Nome")
    .table("Ordini").title("Codice").field(FieldType::SubTable, "Righe")
        .row({"A-1", ""})
    .table(SubTableName::of("Ordini", "Righe", "Rossi").toString());

// Reads each button's "lbListName" label in strip order, so the comparisons below also check the
// order.
QStringList buttonLabels(const QList<ListButtonForm *> &buttons)
{
    QStringList labels;
    for (ListButtonForm *button : buttons)
        labels << button->findChild<QLabel *>("lbListName")->text();
    return labels;
}

// Renders at a fixed 48x48 so two icons can be compared pixel for pixel.
QImage imageOf(const QIcon &icon)
{
    return icon.pixmap(48, 48).toImage();
}

// Writes a 16x16 image of one colour and returns the path, so the result can go straight to
// FakeFileChooser::willReturn.
QString writeImage(const QString &path, QColor color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    image.save(path);
    return path;
}

} // namespace

class TestTableStrip : public WindowTestCase
{
    Q_OBJECT

private:
    // Each call builds the shared schema at dbPath and starts a new window on it.
    std::unique_ptr<Brevant> window()
    {
        buildDatabase(dbPath, tables);
        return startWindow(dbPath);
    }

private slots:
    void stripListsOrdinaryTablesInDatabaseOrder()
    {
        auto w = window();
        QCOMPARE(buttonLabels(w->tableButtons), QStringList({"Clienti", "Ordini"}));
        QCOMPARE(w->currentTable, QString("Clienti"));

        // The spy exists before pushed(), so the emission is recorded; first().first() is the
        // first argument of the first emission, the table name.
        QSignalSpy spy(w->tableButtons.at(1), &ListButtonForm::changeList);
        w->tableButtons.at(1)->pushed();
        QCOMPARE(spy.first().first().toString(), QString("Ordini"));
        QCOMPARE(w->currentTable, QString("Ordini"));
        QCOMPARE(w->ui->lbListName->text(), QString("Ordini"));
    }

    void advancedModeAsksFirst()
    {
        auto w = window();
        ModalDriver driver;
        // The answer is queued before the trigger; No must leave the action unchecked and the
        // strip unchanged.
        driver.press(QMessageBox::No);
        w->ui->actionTech_Mod->trigger();
        QCOMPARE(driver.texts(),
                 QStringList({"Nel Modo Avanzato è possibile danneggiare il Database. Abilitare il Modo Avanzato?"}));
        QCOMPARE(driver.boxes().first().buttons.size(), 2);
        QVERIFY(driver.boxes().first().buttons.contains(QMessageBox::No));
        QVERIFY(driver.boxes().first().buttons.contains(QMessageBox::Yes));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        QVERIFY(!w->ui->actionTech_Mod->isChecked());
        QVERIFY(!w->advancedMode);
        QCOMPARE(w->tableButtons.size(), 2);

        driver.press(QMessageBox::Yes);
        w->ui->actionTech_Mod->trigger();
        QVERIFY(w->advancedMode);
        // Meta tables follow the user tables, in this order.
        QCOMPARE(buttonLabels(w->tableButtons), QStringList({"Clienti", "Ordini", "settings", "filters", "subtablesconfigs"}));
        BREVANT_COMPARE_IMAGES(imageOf(w->tableIcon("filters")), imageOf(QIcon(":/generalIcon")));

        // Switching off asks nothing.
        w->ui->actionTech_Mod->trigger();
        // Still two boxes: turning the mode off opened no third.
        QCOMPARE(driver.boxes().size(), 2);
        QVERIFY(!w->advancedMode);
        QCOMPARE(buttonLabels(w->tableButtons), QStringList({"Clienti", "Ordini"}));
    }

    void hiddenTablesShowWithTheirDisplayNames()
    {
        auto w = window();
        // Ordini is made current first, so the reset to the first button on rebuild can be seen.
        WindowDriver(w.get()).makeCurrent("Ordini");
        w->ui->actionShow_Hidden_Tables->trigger();
        QVERIFY(w->showHiddenTables);
        QCOMPARE(buttonLabels(w->tableButtons),
                 QStringList({"Clienti", "#Archivio", "Ordini", "#Ordini->Rossi->Righe"}));
        // Display name and listName differ: "#Ordini->Rossi->Righe" is shown, while the button
        // keeps the encoded subtable name.
        QCOMPARE(w->tableButtons.at(3)->listName, QString("HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi"));
        QCOMPARE(w->currentTable, QString("Clienti")); // the rebuild pushes the first button
        w->ui->actionShow_Hidden_Tables->trigger();
        QCOMPARE(buttonLabels(w->tableButtons), QStringList({"Clienti", "Ordini"}));
    }

    void iconComesFromTheSettingsRow()
    {
        QDir().mkpath(work->filePath("DB_DATA"));
        writeImage(work->filePath("DB_DATA/rosso.png"), Qt::red);
        buildDatabase(dbPath, tables);
        // A second call on the same path adds the settings table after the shared tables; its rows
        // give Clienti a picture and Ordini an empty path.
        buildDatabase(dbPath, Schema()
                                  .table(SchemaNames::settingsTable).title("tableName").title("iconPath")
                                  .row({"Clienti", "DB_DATA/rosso.png"})
                                  .row({"Ordini", ""}));
        auto w = startWindow(dbPath);
        const QImage clienti = w->tableIcon("Clienti").pixmap(16, 16).toImage();
        QCOMPARE(clienti.pixelColor(8, 8), QColor(Qt::red)); // a solid colour: no rounding
        // An empty iconPath gives no picture, while a table with no settings row (Nessuna) falls
        // back to the general icon.
        QVERIFY(w->tableIcon("Ordini").pixmap(16, 16).isNull());
        BREVANT_COMPARE_IMAGES(imageOf(w->tableIcon("Nessuna")), imageOf(QIcon(":generalIcon")));
    }

    // A table's icon is loaded only from a regular file inside the database folder, links
    // followed: anything else gives a button without picture (and a FIFO no hang).
    void iconOutsideTheFolderIsNotLoaded_data()
    {
        QTest::addColumn<QString>("iconPath");
        QTest::addColumn<bool>("loaded");
        // The only row whose file is a regular file inside "db".
        QTest::newRow("inside") << "DB_DATA/rosso.png" << true;
        QTest::newRow("the parent folder") << "../fuori.png" << false;
        QTest::newRow("a linked folder leading out") << "DB_DATA/fuori/fuori.png" << false;
        QTest::newRow("a linked file leading out") << "DB_DATA/collegato.png" << false;
        QTest::newRow("a FIFO") << "DB_DATA/coda.png" << false;
    }

    // Relative paths such as "db/DB_DATA" and the mkfifo path rely on the current folder being the
    // working folder that work->filePath points to.
    void iconOutsideTheFolderIsNotLoaded()
    {
        QFETCH(QString, iconPath);
        QFETCH(bool, loaded);
        // The database folder is "db" in the working folder; a red picture waits outside it.
        QDir().mkpath("db/DB_DATA");
        writeImage(work->filePath("fuori.png"), Qt::red);
        writeImage(work->filePath("db/DB_DATA/rosso.png"), Qt::red);
        // DB_DATA/fuori links to the working folder, so "DB_DATA/fuori/fuori.png" resolves to
        // work/fuori.png, outside "db".
        QVERIFY(QFile::link(work->path(), work->filePath("db/DB_DATA/fuori")));
        QVERIFY(QFile::link(work->filePath("fuori.png"), work->filePath("db/DB_DATA/collegato.png")));
        // mkfifo returns 0 on success; with 0600 the FIFO is readable by this process, so a
        // blocking read would hang.
        QCOMPARE(::mkfifo("db/DB_DATA/coda.png", 0600), 0);
        const QString path = work->filePath("db/negozio.db");
        buildDatabase(path, Schema()
                                .table("Clienti").title("Nome")
                                .table(SchemaNames::settingsTable).title("tableName").title("iconPath")
                                    .row({"Clienti", iconPath}));
        auto w = startWindow(path);
        QCOMPARE(w->tableButtons.size(), 1);
        const QIcon shown = w->tableButtons.first()->findChild<QPushButton *>("pbList")->icon();
        // The rule is checked in three places: the button's pbList icon, tableIcon() and the
        // current table's lbListIcon.
        QCOMPARE(!shown.pixmap(16, 16).isNull(), loaded);
        QCOMPARE(!w->tableIcon("Clienti").pixmap(16, 16).isNull(), loaded);
        QCOMPARE(!w->ui->lbListIcon->pixmap(Qt::ReturnByValue).isNull(), loaded);
    }

    void changingTheIconCopiesTheFileOnce()
    {
        auto w = window();
        WindowDriver drive(w.get());
        const QString source = writeImage(work->filePath("blu.png"), Qt::blue);
        drive.makeCurrent("Ordini");
        FakeFileChooser chooser;
        chooser.willReturn(source);
        w->ui->actionChange_Table_Icon->trigger();
        // The chooser records caption, start folder and filter, so the dialog's arguments can be
        // checked.
        QCOMPARE(chooser.calls().first().caption, QString("Open File"));
        QCOMPARE(chooser.calls().first().dir, QString("/home"));
        QCOMPARE(chooser.calls().first().filter, QString("Images (*.png *.jpg *.jpeg *.bmp *.tif)"));
        // The copy lands in DB_DATA next to the database, and the settings row stores the path
        // relative to that folder.
        QVERIFY(QFile::exists(work->filePath("DB_DATA/blu.png")));
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName"), QVariantList({"Ordini"}));
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_iconPath"), QVariantList({"DB_DATA/blu.png"}));
        QCOMPARE(w->currentTable, QString("Clienti")); // the first button was pushed again

        // A second choice of the same name keeps the file already there.
        writeImage(source, Qt::green);
        drive.makeCurrent("Ordini");
        chooser.willReturn(source);
        w->ui->actionChange_Table_Icon->trigger();
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_iconPath"), QVariantList({"DB_DATA/blu.png"}));
        const QImage copied(work->filePath("DB_DATA/blu.png"));
        QCOMPARE(copied.pixelColor(1, 1), QColor(Qt::blue)); // a solid colour: no rounding

        // Cancelled: nothing changes.
        w->ui->actionChange_Table_Icon->trigger();
        // Still one settings row: cancelling added none.
        QCOMPARE(readColumn(dbPath, "settings", "RINTEGERFORMAT_Id").size(), 1);
    }

    // A row left by a table dropped outside the program, under the name as the title test
    // compares it, becomes the current table's own, as it does for a table being created.
    void changingTheIconTakesOverALeftoverRow()
    {
        // Explicit Ids 4 and 7 let the test see that no row is added: " CLIENTI", with a leading
        // space and in capitals, matches Clienti, so row 7 is renamed and gets the new path.
        buildDatabase(dbPath, Schema()
                                  .table("Clienti").title("Nome").row({"Rossi"})
                                  .table(SchemaNames::settingsTable).title("tableName").title("iconPath")
                                      .row(4, {"Ordini", ""})
                                      .row(7, {" CLIENTI", "DB_DATA/vecchia.png"}));
        ModalDriver driver;
        auto w = startWindow(dbPath);
        QCOMPARE(w->currentTable, QString("Clienti"));
        FakeFileChooser chooser;
        chooser.willReturn(writeImage(work->filePath("blu.png"), Qt::blue));
        w->ui->actionChange_Table_Icon->trigger();
        // Joining the texts into the failure message shows any unexpected box.
        QVERIFY2(driver.boxes().isEmpty(), qPrintable(driver.texts().join('|')));
        QCOMPARE(readColumn(dbPath, "settings", "RINTEGERFORMAT_Id"), QVariantList({4, 7}));
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName"), QVariantList({"Ordini", "Clienti"}));
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_iconPath"), QVariantList({"", "DB_DATA/blu.png"}));
        const QImage shown = w->tableIcon("Clienti").pixmap(16, 16).toImage();
        // The expected image takes the shown image's size and format, so only the colour is
        // compared.
        QImage blue(shown.size(), shown.format());
        blue.fill(Qt::blue);
        BREVANT_COMPARE_IMAGES(shown, blue);
    }

    // Both icon buttons copy the picked picture into "DB_DATA" of the database folder, links
    // followed, and only a regular file: anything else is refused with a message, nothing
    // is written anywhere and no icon path is stored.
    void iconCopyThatWouldLeaveIsRefused_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("picked"); // under the working folder
        // Two gestures times four setups give eight rows.
        for (const QString &gesture : {QStringLiteral("Cambia Icona Tabella"), QStringLiteral("the definition page's icon")}) {
            // newRow takes a const char *, so the combined name is kept as UTF-8 bytes in a local
            // array.
            const auto row = [&](const char *name) { return (gesture + ": " + name).toUtf8(); };
            QTest::newRow(row("DB_DATA leads out").constData()) << gesture << "data folder" << "scelte/blu.png";
            QTest::newRow(row("the icon's name leads out").constData()) << gesture << "icon name" << "scelte/blu.png";
            QTest::newRow(row("a FIFO picked").constData()) << gesture << "fifo" << "scelte/coda.png";
            QTest::newRow(row("/dev/zero picked").constData()) << gesture << "/dev/zero" << "scelte/zero.png";
        }
    }

    void iconCopyThatWouldLeaveIsRefused()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, setUp);
        QFETCH(QString, picked);
        // The database folder is "db" in the working folder; "fuori" lies outside it.
        for (const char *folder : {"db", "fuori", "scelte"})
            QVERIFY(QDir().mkpath(folder));
        writeImage(work->filePath("scelte/blu.png"), Qt::blue);
        writeImage(work->filePath("fuori/blu.png"), Qt::red);
        if (setUp == "data folder") {
            // DB_DATA is a link to fuori, and fuori/blu.png is removed, so a copy made through the
            // link would show up as a new entry in fuori.
            QVERIFY(QFile::link(work->filePath("fuori"), work->filePath("db/DB_DATA")));
            QVERIFY(QFile::remove(work->filePath("fuori/blu.png")));
        } else if (setUp == "icon name") {
            QDir().mkpath("db/DB_DATA");
            // DB_DATA/blu.png links to the red fuori/blu.png; copying over it would change fuori's
            // bytes.
            QVERIFY(QFile::link(work->filePath("fuori/blu.png"), work->filePath("db/DB_DATA/blu.png")));
        } else {
            // For "fifo" and "/dev/zero" the picked file itself is made into that kind of file.
            EndlessFiles::make(setUp, work->filePath(picked));
        }
        // Snapshots of fuori's listing and of its icon's bytes, compared after the gesture to show
        // nothing was written outside.
        const QStringList outside = QDir("fuori").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QByteArray outsideIcon = bytesOf(work->filePath("fuori/blu.png"));
        const QString path = work->filePath("db/negozio.db");
        buildDatabase(path, tables);
        auto w = startWindow(path);
        WindowDriver(w.get()).makeCurrent("Ordini");

        FakeFileChooser chooser;
        chooser.willReturn(work->filePath(picked));
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        {
            // The guard lives only for the gesture, and its label names the picked file.
            const HangGuard guard("copying the icon " + picked.toStdString());
            if (gesture == "Cambia Icona Tabella") {
                w->ui->actionChange_Table_Icon->trigger();
            } else {
                // Definition-page path: a new table whose icon field holds DB_DATA/prima.png
                // before the refused choice, so the field can be checked as unchanged.
                TableDefinitionDriver page(w.get());
                page.newTable();
                page.setIcon("DB_DATA/prima.png");
                page.chooseIcon();
            }
        }
        QCOMPARE(QDir("fuori").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), outside);
        QCOMPARE(bytesOf(work->filePath("fuori/blu.png")), outsideIcon);
        // Takes the part after the last '/', e.g. "scelte/coda.png" gives "coda.png", as the
        // message names it.
        const QString name = picked.mid(picked.lastIndexOf('/') + 1);
        QCOMPARE(driver.firstLines(), QStringList({"ERRORE: Impossibile copiare il file " + name + "!"}));
        // The message must carry a detail after its first line.
        QVERIFY2(!driver.texts().first().section('\n', 1).isEmpty(), qPrintable(driver.texts().first()));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        // No settings rows at all: no icon path was stored.
        QCOMPARE(readColumn(path, "settings", "RSTRINGFORMAT_iconPath"), QVariantList());
        if (gesture == "Cambia Icona Tabella")
            QCOMPARE(w->currentTable, QString("Ordini")); // nothing was rebuilt
        else
            QCOMPARE(w->ui->leIconData->text(), QString("DB_DATA/prima.png"));
    }

    // A user's own table named like a meta table in another letter case (a database made
    // elsewhere): the opening says nothing and makes no second table, and the icon change
    // writes no row into the user's table.
    void usersTableNamedLikeAMetaTable_data()
    {
        QTest::addColumn<QString>("userTable");
        QTest::newRow("Settings") << "Settings";
        QTest::newRow("SETTINGS") << "SETTINGS";
    }

    // "Settings" or "SETTINGS" differs from the meta name only in letter case.
    void usersTableNamedLikeAMetaTable()
    {
        QFETCH(QString, userTable);
        buildDatabase(dbPath, Schema()
                                  .table("Clienti").title("Nome").row({"Rossi"})
                                  .table(userTable).title("Chiave").text("Valore").row({"tema", "scuro"}));
        ModalDriver driver;
        auto w = startWindow(dbPath);
        QVERIFY2(driver.boxes().isEmpty(), qPrintable(driver.texts().join('|')));
        // Opening adds filters and subtablesconfigs but no lowercase settings, and the user table
        // appears as an ordinary button.
        QCOMPARE(tablesOf(dbPath), QStringList({"Clienti", userTable, "filters", "subtablesconfigs"}));
        QCOMPARE(buttonLabels(w->tableButtons), QStringList({"Clienti", userTable}));

        const QString source = writeImage(work->filePath("blu.png"), Qt::blue);
        FakeFileChooser chooser;
        chooser.willReturn(source);
        driver.press(QMessageBox::Ok);
        w->ui->actionChange_Table_Icon->trigger();
        QCOMPARE(driver.texts(),
                 QStringList({"ERRORE: Il nome 'settings' appartiene a un'altra tabella del Db: nessun dato è stato "
                              "scritto.\n"}));
        QCOMPARE(readColumn(dbPath, userTable, "RSTRINGFORMAT_Chiave"), QVariantList({"tema"}));
        // The column prefixes follow the field kinds: RINTEGERFORMAT_ for Id, RSTRINGFORMAT_ for
        // the title Chiave, NSTRINGFORMAT_ for the text field Valore.
        QCOMPARE(columnsOf(dbPath, userTable),
                 QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Chiave", "NSTRINGFORMAT_Valore"}));
    }

    // All eight actions are hidden until administrator mode is on and hidden again when it is off;
    // Open Db is visible while it is on.
    void administratorModeShowsItsEightActions()
    {
        auto w = window();
        const QList<QAction *> actions = {w->ui->actionNew_Db, w->ui->actionTable, w->ui->actionAdd_Field,
                                          w->ui->actionDeleteFilter, w->ui->actionRemove_Table, w->ui->actionTech_Mod,
                                          w->ui->actionDelete_All_Database, w->ui->actionShow_Hidden_Tables};
        for (QAction *action : actions)
            QVERIFY(!action->isVisible());
        w->ui->actionAdministrator_Mode->trigger();
        QVERIFY(w->administratorMode);
        for (QAction *action : actions)
            QVERIFY(action->isVisible());
        QVERIFY(w->ui->actionOpen_Db->isVisible());
        w->ui->actionAdministrator_Mode->trigger();
        for (QAction *action : actions)
            QVERIFY(!action->isVisible());
    }

    void viewSwitches()
    {
        auto w = window();
        // isVisible() is false for every child of a hidden window, so the window must be shown
        // before the visibility checks.
        w->show();
        w->ui->pbFilter->click();
        QCOMPARE(w->ui->stPages->currentWidget(), w->ui->filterPage);
        w->ui->pbHideList->click();
        QVERIFY(!w->ui->listFrame->isVisible());
        w->ui->pbHideList->click();
        QVERIFY(w->ui->listFrame->isVisible());
        w->ui->pbDbName->click();
        QVERIFY(w->ui->leDbName->isVisible());
        w->ui->pbFiltersPage->click();
        QCOMPARE(w->ui->sWControls->currentWidget(), w->ui->filtersPage);
        // A second click on pbFiltersPage switches back to tablesPage.
        w->ui->pbFiltersPage->click();
        QCOMPARE(w->ui->sWControls->currentWidget(), w->ui->tablesPage);
    }
};

// The moc output is included after the class so the Q_OBJECT declared in this .cpp gets its
// meta-object code.
BREVANT_TEST_MAIN(TestTableStrip)
#include "tst_tablestrip.moc"
