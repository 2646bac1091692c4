/*
 * Drives the window's structure export and import end to end. Each case builds a database from a
 * Schema through windowOn and calls a slot or importTableStructureFile. ModalDriver catches any
 * message box, and the case then checks the files written, the tables and "settings" rows made,
 * and the table buttons. Export writes one .tsc file per table: the icon path on the first line,
 * then one "name###type" line per column. Import reads such a file, creates the Id plus its
 * columns under a chosen name, and records the icon in "settings". The other cases cover the name
 * dialog and the actions it switches off, read-only mode, hidden names, refused creates that must
 * leave nothing behind, SQLite's column limit, and files that cannot be opened.
 */
#include "datastore/dbaccess.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/progressbarform.h"
#include "support/endlessfiles.h"
#include "support/fakefilechooser.h"
#include "support/filterdriver.h"
#include "support/filebytes.h"
#include "support/hangguard.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/privateconnection.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"
#include "ui_choosenameform.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCodec>

namespace {

// "Clienti": a title and the documents folder.
Schema clients()
{
    Schema schema;
    // The title and user-path columns are stored as RSTRINGFORMAT_Nome and
    // NLONGSTRINGFORMAT_UserPath, as the expected export with no settings row shows.
    schema.table("Clienti").title("Nome").userPath();
    return schema;
}

// The same, with its icon named in "settings".
Schema clientsWithIcon()
{
    Schema schema = clients();
    // Each "settings" row pairs a table name with its icon path; iconRows reads them back by table
    // name.
    schema.table("settings").title("tableName").title("iconPath").row({"Clienti", "DB_DATA/clienti.png"});
    return schema;
}

// The one message expected when the import's target name matches an existing table.
const QString exists = QStringLiteral("ERRORE: La Tabella è già presente nel Db!");

QString sample(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("data/structure/") + name);
}

// Each table button's listName in button order; cases compare it before and after to prove that a
// refused import adds no button.
QStringList buttonNames(const Brevant &window)
{
    QStringList names;
    for (const ListButtonForm *button : window.tableButtons)
        names << button->listName;
    return names;
}

QStringList texts(const QVariantList &values)
{
    QStringList list;
    for (const QVariant &value : values)
        list << value.toString();
    return list;
}

} // namespace

class TestStructureFiles : public WindowTestCase
{
    Q_OBJECT

private:
    // The export folder under the work directory. The trailing slash lets file names be appended,
    // and it is also the folder the file chooser is expected to open.
    QString folder() const { return work->path() + QStringLiteral("/FernwickFiles/"); }
    QStringList iconRows(const QString &table) const
    {
        // The two "settings" columns are read separately and paired by index, so both reads must
        // return rows in the same order.
        const QStringList names = texts(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName"));
        const QStringList icons = texts(readColumn(dbPath, "settings", "RSTRINGFORMAT_iconPath"));
        // An empty result means no "settings" row for the table. A list holding "" means a row
        // with an empty icon path.
        QStringList rows;
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i) == table)
                rows << icons.at(i);
        return rows;
    }

private slots:
    // Every case runs with an ISO-8859-1 locale codec instead of the default; cleanupTestCase
    // restores the default by passing nullptr.
    void initTestCase() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1")); }
    void cleanupTestCase() { QTextCodec::setCodecForLocale(nullptr); }

    void exportWritesIconAndColumns_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QByteArray>("bytes");
        // The expected bytes are the sample file itself, so what export writes and what import
        // reads stay the same format.
        QTest::newRow("the example") << QStringList(clientsWithIcon())
                                     << bytesOf(sample("clienti.tsc"));
        // Without a "settings" row the icon line is written empty, giving a file that starts with
        // a newline.
        QTest::newRow("no settings row: an empty first line") << QStringList(clients())
                                                              << QByteArray("\nRSTRINGFORMAT_Nome###text\n"
                                                                            "NLONGSTRINGFORMAT_UserPath###text\n");
        // Relation and repeated columns also export as "text", and their names keep their stored
        // markers, such as the "_XMLTYX_2" of the second "Nota".
        QTest::newRow("relation and repeated columns are text too")
            << QStringList(Schema().table("Clienti").relation("Altro", "Nome").text("Nota").text("Nota").repeated(2))
            << QByteArray("\nXAltro_XDTX_RSTRINGFORMAT_Nome###text\nNSTRINGFORMAT_Nota###text\n"
                          "NSTRINGFORMAT_Nota_XMLTYX_2###text\n");
    }

    void exportWritesIconAndColumns()
    {
        QFETCH(QStringList, statements);
        QFETCH(QByteArray, bytes);
        auto window = windowOn(statements);
        // The driver must exist before the slot runs so that any box shown would be recorded; none
        // is expected.
        ModalDriver driver;
        callSlot(window.get(), "exportSelectedStructure");
        QCOMPARE(bytesOf(folder() + "Clienti.tsc"), bytes);
        QVERIFY(window->progressDialog->isHidden());
        QVERIFY(driver.boxes().isEmpty());
    }

    void allStructuresLeaveOutTheMetaTables()
    {
        // reset() drops the first window, and startWindow reopens the database from dbPath, so the
        // table list is built from the file and includes "settings".
        windowOn(clients().table("a/b").table("a_b")).reset();
        auto window = startWindow(dbPath);
        QVERIFY(window->tableNames.contains("settings"));
        ModalDriver driver;
        callSlot(window.get(), "autoExportAllStructures");
        QVERIFY(driver.boxes().isEmpty());
        // A slash cannot stand in a file name, so the two tables "a/b" and "a_b" end up as a_b.tsc
        // and a_b_2.tsc. "settings" gets no file.
        QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name), QStringList({"Clienti.tsc", "a_b.tsc", "a_b_2.tsc"}));
    }

    void importBuildsTheTableUnderAnotherName()
    {
        auto window = windowOn(clientsWithIcon());
        const QStringList buttons = buttonNames(*window);
        ModalDriver driver;
        // The import runs directly under the given name, with no dialog, and the button list was
        // saved before it to compare afterwards.
        window->importTableStructureFile(sample("clienti.tsc"), "Clienti copia");
        QVERIFY(driver.boxes().isEmpty());
        QCOMPARE(columnsOf(dbPath, "Clienti copia"),
                 QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome", "NLONGSTRINGFORMAT_UserPath"}));
        // Declared types are compared in upper case, so the case SQLite keeps for each declaration
        // does not matter.
        QCOMPARE(declaredTypesOf(dbPath, "Clienti copia").join(",").toUpper(), QString("INTEGER,TEXT,TEXT"));
        // The new table has no rows; only its structure is copied.
        QVERIFY(readColumn(dbPath, "Clienti copia", "RINTEGERFORMAT_Id").isEmpty());
        QCOMPARE(iconRows("Clienti copia"), QStringList({"DB_DATA/clienti.png"}));
        QCOMPARE(buttonNames(*window), buttons + QStringList({"Clienti copia"}));
        QCOMPARE(window->tableNames.last(), QString("Clienti copia"));
        // The new table is appended to tableNames and gets a button, but the current table stays
        // the one shown before.
        QCOMPARE(window->currentTable, QString("Clienti")); // the new table is not made current
        QVERIFY(window->progressDialog->isHidden());
    }

    void columnTypesOfAFile()
    {
        auto window = windowOn(clients());
        window->importTableStructureFile(sample("types.tsc"), "Tipi");
        QCOMPARE(columnsOf(dbPath, "Tipi"), QStringList({"RINTEGERFORMAT_Id", "NSTRINGFORMAT_A", "NSTRINGFORMAT_B",
                                                          "NSTRINGFORMAT_C", "NSTRINGFORMAT_D"}));
        // In types.tsc, "Integer" is declared INTEGER, an empty type gives no declared type at
        // all, and "text" gives TEXT.
        QCOMPARE(declaredTypesOf(dbPath, "Tipi").join(",").toUpper(), QString("INTEGER,INTEGER,,,TEXT"));
        // A "settings" row is written even when the file's icon line is empty.
        QCOMPARE(iconRows("Tipi"), QStringList({""}));
    }

    void aFileOfAnotherEncodingAndLineEnds()
    {
        auto window = windowOn(clients());
        window->importTableStructureFile(sample("fornitori.tsc"), "Fornitori");
        QCOMPARE(columnsOf(dbPath, "Fornitori"), QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Ragione_sociale",
                                                               QString::fromUtf8("NSTRINGFORMAT_Città")}));
        // The sample is in Windows-1252 with CRLF line ends; the accented name and the icon path
        // still come out whole.
        QCOMPARE(iconRows("Fornitori"), QStringList({"DB_DATA/fornitori.png"}));
    }

    void anEmptyFileGivesTheIdAlone()
    {
        auto window = windowOn(clients());
        window->importTableStructureFile(sample("empty.tsc"), "Vuota");
        // An empty file still makes a table holding just the Id, plus a "settings" row with an
        // empty icon.
        QCOMPARE(columnsOf(dbPath, "Vuota"), QStringList({"RINTEGERFORMAT_Id"}));
        QCOMPARE(iconRows("Vuota"), QStringList({""}));
    }

    void oneFileAsksForTheName()
    {
        auto window = windowOn(clients());
        FakeFileChooser chooser;
        chooser.willReturnList({sample("clienti.tsc")});
        callSlot(window.get(), "importTableStructure");
        const FakeFileChooser::Call call = chooser.calls().last();
        // The chooser is asked for several files, with the export folder as its starting folder
        // and a filter of *.tsc only.
        QVERIFY(call.multiple);
        QCOMPARE(call.caption, QString("Select File"));
        QCOMPARE(call.dir, folder());
        QCOMPARE(call.filter, QString("tsc (*.tsc)"));
        QVERIFY(!QDir(folder()).exists()); // the open dialog creates nothing

        QVERIFY(window->nameDialog->isVisible());
        // With one file chosen, the dialog proposes the file's base name as written ("clienti"),
        // and the window keeps the chosen path until the name is given.
        QCOMPARE(window->nameDialog->name(), QString("clienti"));
        QCOMPARE(window->structureFilePath, sample("clienti.tsc"));
        window->nameDialog->setName("Nuovi clienti");
        window->nameDialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!window->nameDialog->isVisible());
        // Three columns: the Id plus the two column lines of clienti.tsc.
        QCOMPARE(columnsOf(dbPath, "Nuovi clienti").size(), 3);
        QCOMPARE(buttonNames(*window).last(), QString("Nuovi clienti"));

        // A cancelled name creates nothing; a later acceptance runs the later use only.
        chooser.willReturnList({sample("types.tsc")});
        callSlot(window.get(), "importTableStructure");
        QCOMPARE(window->nameDialog->name(), QString("types"));
        window->nameDialog->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!tablesOf(dbPath).contains("types"));
        window->askTableStructureName(sample("empty.tsc"));
        window->nameDialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(tablesOf(dbPath).contains("empty"));
        QVERIFY(!tablesOf(dbPath).contains("types"));
    }

    // Two uses of the name dialog, the second started after the first is named or while it
    // waits (its action is disabled then, but Qt 5 still runs a triggered disabled action):
    // both are made, each under its own name from its own file.
    void secondUseOfTheNameDialogLosesNothing_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("whileWaiting");

        QTest::newRow("a second structure import after the first is named") << "structure" << "structure" << false;
        QTest::newRow("a second structure import while the first waits") << "structure" << "structure" << true;
        QTest::newRow("a structure import while a filter's name waits") << "filter" << "structure" << true;
        QTest::newRow("a filter saved while a structure's name waits") << "structure" << "filter" << true;
    }

    void secondUseOfTheNameDialogLosesNothing()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, whileWaiting);
        // The one "Rossi" row gives the filter branch a value to match.
        auto window = windowOn(clients().row(1, {"Rossi", ""}));
        Ui_Brevant *ui = window->ui;
        // Every action here must be off while the dialog waits, and on again once it is answered
        // or cancelled.
        const QList<QAction *> transfers{ui->actionExport, ui->actionExport_Selected_Record_To_File,
                                         ui->actionExport_To_File, ui->actionExport_Selected_Record_To_File_txt,
                                         ui->actionAutoExportAll, ui->actionExport_All_Tables_Structures,
                                         ui->actionExport_Selected_Tables_Structure, ui->actionImport_Table_Structure,
                                         ui->actionImport_From_File_Fernwick_File, ui->actionOpen_Db};
        // Names each enabled action from the list, plus pbNewFilter, so an empty result means all
        // transfers are off.
        auto enabled = [&] {
            QStringList names;
            for (QAction *action : transfers)
                if (action->isEnabled())
                    names << action->objectName();
            if (ui->pbNewFilter->isEnabled())
                names << "pbNewFilter";
            return names;
        };
        FakeFileChooser chooser;
        // Each structure start takes the next file: the first gets clienti.tsc, the second
        // fornitori.tsc.
        QStringList files{sample("clienti.tsc"), sample("fornitori.tsc")};
        auto start = [&](const QString &use) {
            if (use == "structure") {
                chooser.willReturnList({files.takeFirst()});
                ui->actionImport_Table_Structure->trigger();
            } else {
                FilterDriver filter(window.get());
                filter.open();
                filter.type("Nome", "Rossi");
                // While the dialog waits the button is disabled, so the slot is called directly,
                // as a triggered disabled action would.
                if (ui->pbNewFilter->isEnabled())
                    ui->pbNewFilter->click();
                else
                    callSlot(window.get(), "createNewFilter");
            }
        };
        // Answers the use the dialog shows: a structure under a name of its own, a filter.
        auto answer = [&] {
            QVERIFY(window->nameDialog->isVisible());
            const QString proposed = window->nameDialog->name();
            // A structure proposes its file's base name and is saved as "Copia clienti" or "Copia
            // fornitori". A filter proposes nothing and is saved as "Solo Rossi".
            window->nameDialog->setName(proposed.isEmpty() ? QString("Solo Rossi") : "Copia " + proposed);
            window->nameDialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        };

        start(first);
        QCOMPARE(enabled(), QStringList());
        if (whileWaiting) {
            start(second);
            // The dialog still shows the first use's proposal; the second waits behind it.
            QCOMPARE(window->nameDialog->name(), first == "structure" ? QString("clienti") : QString());
            answer();
            // After the first answer the second use is still waiting, so all the transfers stay
            // off.
            QCOMPARE(enabled(), QStringList());
            answer();
        } else {
            answer();
            // Once nothing waits, every listed action plus pbNewFilter is back on.
            QCOMPARE(enabled().size(), transfers.size() + 1);
            start(second);
            answer();
        }
        QVERIFY(window->nameDialog->isHidden());
        QVERIFY(!window->nameDialog->isAsking());

        const QStringList tables = tablesOf(dbPath);
        QCOMPARE(columnsOf(dbPath, "Copia clienti").size(), 3);
        // Two structure uses give two tables. A mixed pair gives one table and the filter button.
        const bool twoStructures = first == second;
        QCOMPARE(tables.contains("Copia fornitori"), twoStructures);
        QCOMPARE(FilterDriver(window.get()).filterButtons().contains("Solo Rossi"), !twoStructures);
        QCOMPARE(enabled().size(), transfers.size() + 1);
    }

    // What read-only mode switched off stays off when the name is given.
    void readOnlyTransfersStayOffAfterAName()
    {
        auto window = windowOn(clients());
        window->setReadOnly(true);
        // The dialog asks even in read-only mode; the check is on what Cancel switches back on.
        window->askTableStructureName(sample("clienti.tsc"));
        QVERIFY(window->nameDialog->isAsking());
        window->nameDialog->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!window->nameDialog->isAsking());
        QVERIFY(!window->ui->actionImport_Table_Structure->isEnabled());
        QVERIFY(!window->ui->actionExport->isEnabled());
        QVERIFY(!window->ui->pbNewFilter->isEnabled());
        // Opening another database stays possible in read-only mode, and the dialog leaves it on.
        QVERIFY(window->ui->actionOpen_Db->isEnabled());
    }

    void severalFilesGoInUnderTheirNames()
    {
        auto window = windowOn(clients());
        FakeFileChooser chooser;
        // With two files chosen no name is asked. Each table is named after its file's base name
        // and appended in the chosen order.
        chooser.willReturnList({sample("types.tsc"), sample("fornitori.tsc")});
        ModalDriver driver;
        callSlot(window.get(), "importTableStructure");
        QVERIFY(!window->nameDialog->isVisible());
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(tablesOf(dbPath).contains("types"));
        QVERIFY(tablesOf(dbPath).contains("fornitori"));
        QCOMPARE(window->tableNames.mid(window->tableNames.size() - 2), QStringList({"types", "fornitori"}));

        // An empty choice, as from a cancelled chooser, starts nothing and opens no dialog.
        chooser.willReturnList({});
        callSlot(window.get(), "importTableStructure"); // nothing chosen: nothing happens
        QVERIFY(!window->nameDialog->isVisible());
    }

    void hiddenNamesGetNoButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("button");
        QTest::newRow("blanks are kept") << "Nuovi clienti" << true;
        // The marker counts anywhere in the name but only in upper case. A marked table is created
        // and listed in tableNames but gets no button.
        QTest::newRow("hidden in front") << "HIDDENTABLE_Archivio" << false;
        QTest::newRow("hidden inside") << "ArchivioHIDDENTABLE_X" << false;
        QTest::newRow("other case is no marker") << "hiddentable_Archivio" << true;
    }

    void hiddenNamesGetNoButton()
    {
        QFETCH(QString, name);
        QFETCH(bool, button);
        auto window = windowOn(clients());
        // Hidden tables are switched to shown before the import, and a marked name still gets no
        // button.
        window->ui->actionShow_Hidden_Tables->setChecked(true);
        callSlot(window.get(), "showHiddenTable");
        window->importTableStructureFile(sample("clienti.tsc"), name);
        QVERIFY(tablesOf(dbPath).contains(name));
        QCOMPARE(buttonNames(*window).contains(name), button);
        QVERIFY(window->tableNames.contains(name));
    }

    void refusedCreateWritesNothingElse_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // The message starts with the fixed text and continues with SQLite's own error, so only
        // its start is compared.
        QTest::newRow("two columns of one name") << "duplicate-columns.tsc"
                                                << "ERRORE: Impossibile creare la tabella Doppia!\n";
        // An icon line, then an empty line where a column should be named.
        QTest::newRow("a column line without a name") << "unnamed-column.tsc"
                                                      << "ERRORE: Ogni campo deve avere un nome!";
    }

    void refusedCreateWritesNothingElse()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        auto window = windowOn(clients());
        const QStringList buttons = buttonNames(*window);
        const QStringList names = window->tableNames;
        ModalDriver driver;
        // One Ok press is queued, and exactly one box must appear.
        driver.press(QMessageBox::Ok);
        window->importTableStructureFile(sample(file), "Doppia");
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith(message), qPrintable(driver.texts().first()));
        // A refused create leaves no table, no "settings" row, no new button and no new entry in
        // tableNames.
        QVERIFY(!tablesOf(dbPath).contains("Doppia"));
        QVERIFY(iconRows("Doppia").isEmpty());
        QCOMPARE(buttonNames(*window), buttons);
        QCOMPARE(window->tableNames, names);
        QVERIFY(window->progressDialog->isHidden());
    }

    // A file of more columns than SQLite takes gets the refusal SQLite gives such a table,
    // before its lines are read: no progress is shown, nothing is written.
    void moreColumnsThanSqliteTakesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("generated"); // column lines written into a file of the test
        QTest::newRow("one column past the limit, kept from the fuzz target") << sample("too-many-columns.tsc") << 0;
        // The 200,000-line file is written at run time rather than kept as sample data.
        QTest::newRow("200,000 columns") << QString() << 200000;
    }

    void moreColumnsThanSqliteTakesAreRefusedAtOnce()
    {
        QFETCH(QString, file);
        QFETCH(int, generated);
        if (generated > 0) {
            QByteArray bytes("DB_DATA/larga.png\n");
            for (int i = 1; i <= generated; ++i)
                bytes += "NSTRINGFORMAT_Campo_" + QByteArray::number(i) + "###text\n";
            file = work->filePath("larga.tsc");
            writeBytes(file, bytes);
        }
        // The icon's line ends in a newline too, so counting newlines gives the columns plus the
        // Id. For 200,000 column lines that is 200,001.
        const int columns = int(bytesOf(file).count('\n')); // the icon's line stands for the Id
        auto window = windowOn(clientsWithIcon());
        // The refusal can only be checked where the linked SQLite's limit is below this count.
        if (columns <= window->database->columnLimit())
            QSKIP("the linked SQLite takes a table of this many columns");

        QStringList definitions;
        for (int i = 0; i < columns; ++i)
            definitions << QString("\"c%1\"").arg(i);
        // A separate connection prepares the same width of table to get SQLite's exact refusal
        // text, which the window's message must end with.
        PrivateConnection other(dbPath);
        QSqlQuery query(other.database());
        QVERIFY(!query.prepare("CREATE TABLE \"Nuova\" (" + definitions.join(", ") + ")"));
        const QString sqliteSays = query.lastError().text();

        const QStringList buttons = buttonNames(*window);
        const QStringList names = window->tableNames;
        // The whole database file is kept, so any write at all, not only a new table, would show.
        const QByteArray before = bytesOf(dbPath);
        ModalDriver driver;
        bool hiddenAtMessage = false;
        // The handler records whether the progress dialog is already hidden while the box is up,
        // then closes the box.
        driver.handle([&](QWidget *box) {
            hiddenAtMessage = window->progressDialog->isHidden();
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        window->importTableStructureFile(file, "Nuova");
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Impossibile creare la tabella Nuova!\n" + sqliteSays}));
        QVERIFY(hiddenAtMessage);
        QVERIFY(window->progressDialog->isHidden());
        QCOMPARE(bytesOf(dbPath), before);
        QCOMPARE(buttonNames(*window), buttons);
        QCOMPARE(window->tableNames, names);
    }

    // The most columns SQLite takes, every one of the same name, make a table (a kept input
    // of the fuzz target, whose own read-back once failed on it).
    void theMostColumnsSqliteTakesMakeATable()
    {
        const QString file = sample("most-columns.tsc");
        // For most-columns.tsc that is 2000: 1999 lines named "a", plus the Id.
        const int columns = int(bytesOf(file).count('\n'));
        auto window = windowOn(clients());
        if (columns > window->database->columnLimit())
            QSKIP("the linked SQLite takes fewer columns");
        ModalDriver driver;
        window->importTableStructureFile(file, "Nuova");
        QVERIFY(driver.boxes().isEmpty());
        const QStringList made = columnsOf(dbPath, "Nuova");
        QCOMPARE(made.size(), columns);
        QCOMPARE(made.at(1), QString("a"));
        // Repeated names are kept apart by number: the first stays "a", and the 1999th becomes
        // "a_XMLTYX_1999", which is columns - 1.
        QCOMPARE(made.last(), QString("a_XMLTYX_%1").arg(columns - 1));
        QCOMPARE(iconRows("Nuova"), QStringList({""}));
        QCOMPARE(buttonNames(*window).last(), QString("Nuova"));
    }

    // The table and its "settings" row are one whole: when the row cannot be written, the
    // table is not made either.
    void aRefusedSettingsRowLeavesNoTable()
    {
        auto window = windowOn(clientsWithIcon());
        PrivateConnection other(dbPath);
        // The trigger, on a second connection, aborts every insert into "settings". The create
        // runs, but the row fails, and the table must be rolled back with it.
        QVERIFY(other.exec("CREATE TRIGGER rifiuto BEFORE INSERT ON \"settings\" BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
        const QStringList buttons = buttonNames(*window);
        const QStringList names = window->tableNames;
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        window->importTableStructureFile(sample("clienti.tsc"), "Nuova");
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith(
                     "ERRORE: Impossibile aggiungere un elemento alla tabella settings!\nrifiutato"),
                 qPrintable(driver.texts().first()));
        QVERIFY(!tablesOf(dbPath).contains("Nuova"));
        // The existing "settings" row of "Clienti" is left as it was.
        QCOMPARE(iconRows("Clienti"), QStringList({"DB_DATA/clienti.png"}));
        QCOMPARE(buttonNames(*window), buttons);
        QCOMPARE(window->tableNames, names);
        QVERIFY(window->progressDialog->isHidden());
    }

    void existingNamesAsSqliteMatchesThem_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the same name") << "Clienti" << "Clienti" << true;
        // SQLite compares table names without case only for ASCII letters, so "clienti" clashes
        // with "Clienti", but "CITTÀ" does not clash with "Città".
        QTest::newRow("ASCII letters fold") << "Clienti" << "clienti" << true;
        QTest::newRow("other letters do not") << QString::fromUtf8("Città") << QString::fromUtf8("CITTÀ") << false;
    }

    void existingNamesAsSqliteMatchesThem()
    {
        QFETCH(QString, existing);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        auto window = windowOn(Schema().table(existing).title("Nome"));
        ModalDriver driver;
        if (refused)
            driver.press(QMessageBox::Ok);
        window->importTableStructureFile(sample("clienti.tsc"), name);
        if (refused) {
            QCOMPARE(driver.texts(), QStringList({exists}));
            // The existing table keeps its two columns, the Id and "Nome"; nothing is added to it.
            QCOMPARE(columnsOf(dbPath, existing).size(), 2);
            QVERIFY(iconRows(name).isEmpty());
            QVERIFY(window->progressDialog->isHidden());
        } else {
            QVERIFY(driver.boxes().isEmpty());
            QCOMPARE(columnsOf(dbPath, name).size(), 3);
        }
    }

    void missingFileCannotBeOpened()
    {
        auto window = windowOn(clients());
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // Nothing is written at this path, so the file is missing.
        window->importTableStructureFile(work->filePath("none.tsc"), "Nuova");
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Impossibile aprire il file!"}));
        QVERIFY(!tablesOf(dbPath).contains("Nuova"));
    }

    // Picked files that would never end are refused at once, as a missing one is.
    void endlessFilesCannotBeOpened_data() { EndlessFiles::addRows("Nuova.tsc"); }

    void endlessFilesCannotBeOpened()
    {
        QFETCH(QString, endless);
        auto window = windowOn(clients());
        // The same endless file is picked twice, and each pick must get its own refusal; two Ok
        // presses are queued for them.
        EndlessFiles::make(endless, work->filePath("Nuova.tsc"));
        FakeFileChooser chooser;
        chooser.willReturnList({work->filePath("Nuova.tsc"), work->filePath("Nuova.tsc")});
        ModalDriver driver;
        driver.press(QMessageBox::Ok).press(QMessageBox::Ok);
        {
            // The guard's scope covers only the trigger, so only the import runs under it.
            const HangGuard guard("importing the structure of " + endless.toStdString());
            window->ui->actionImport_Table_Structure->trigger();
        }
        QCOMPARE(driver.texts(),
                 QStringList({"ERRORE: Impossibile aprire il file!", "ERRORE: Impossibile aprire il file!"}));
        QVERIFY(window->progressDialog->isHidden());
        // Only the four tables made with the window remain.
        QCOMPARE(tablesOf(dbPath), QStringList({"Clienti", "settings", "filters", "subtablesconfigs"}));
    }
};

BREVANT_TEST_MAIN(TestStructureFiles)
#include "tst_structurefiles.moc"
