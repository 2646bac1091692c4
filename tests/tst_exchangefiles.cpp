#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "exchange/exchangeimport.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/progressbarform.h"
#include "support/endlessfiles.h"
#include "support/fakefilechooser.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/hangguard.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"
#include "ui_choosenameform.h"
#include "ui_progressbarform.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextCodec>

namespace {

// "Clienti": a title, a city and the documents folder; its rows give the three.
Schema clients()
{
    // "Clienti" exports as four fields, the Id plus these three, which is the fieldCount the tests
    // expect.
    Schema schema;
    schema.table("Clienti").title("Nome").text("Citta").userPath();
    return schema;
}

// "Ordini" after what `schema` holds: a relation to "Clienti", a note and the documents folder.
Schema &withOrders(Schema &schema)
{
    // Adds to the schema passed in and returns that same schema, so the caller can keep chaining,
    // as in `withOrders(shop).table(...)`.
    return schema.table("Ordini").relation("Clienti", "Nome").text("Nota").userPath();
}

// The warning expected when a line cannot be read back into the table.
const QString incompatible = QStringLiteral("ERRORE: Tabella Incompatibile!");
// The message expected when an export cannot write its file.
const QString cannotWrite = QStringLiteral("ERRORE: Impossibile scrivere sul file!");

// A record line of "Clienti" as the export writes it.
QString clientLine(const QString &id, const QString &name, const QString &city, const QString &path)
{
    // For example, `clientLine("3", "Rossi", "Milano", "x")` gives
    // `RINTEGERFORMAT_Id###3###RSTRINGFORMAT_Nome###Rossi###NSTRINGFORMAT_Citta###Milano###NLONGSTRINGFORMAT_UserPath###x###`,
    // with no line break.
    return QStringLiteral("RINTEGERFORMAT_Id###%1###RSTRINGFORMAT_Nome###%2###NSTRINGFORMAT_Citta###%3###"
                          "NLONGSTRINGFORMAT_UserPath###%4###")
        .arg(id, name, city, path);
}

// "Altro": its Id is not column 0, so that its records go in through the window's own route.
const QString otherLayout = QStringLiteral("CREATE TABLE \"Altro\" (\"RSTRINGFORMAT_Nome\" text, "
                                           "\"RINTEGERFORMAT_Id\" integer primary key, \"NSTRINGFORMAT_Nota\" text)");

// A record line of "Altro", with a note that fills a good part of a page.
QString otherLine(const QString &name, const QString &id)
{
    // The note is 300 'n' characters, so a few hundred such records span many database pages.
    return QStringLiteral("RSTRINGFORMAT_Nome###%1###RINTEGERFORMAT_Id###%2###NSTRINGFORMAT_Nota###%3###")
        .arg(name, id, QString(300, QLatin1Char('n')));
}

QString sample(const QString &name)
{
    // Resolves a file under data/exchange beside the test; QFINDTESTDATA warns and gives an empty
    // string when the file is not found.
    return QFINDTESTDATA(QStringLiteral("data/exchange/") + name);
}

// A null value becomes an empty string, so stored NULLs and empty texts look the same in these
// lists.
QStringList texts(const QVariantList &values)
{
    QStringList list;
    for (const QVariant &value : values)
        list << value.toString();
    return list;
}

} // namespace

class TestExchangeFiles : public WindowTestCase
{
    Q_OBJECT

private:
    // The values are read through readColumn on dbPath, not through the window's connection, so
    // they show what has reached the database file.
    QStringList clientNames() const { return texts(readColumn(dbPath, "Clienti", "RSTRINGFORMAT_Nome")); }
    QVariantList clientIds() const { return readColumn(dbPath, "Clienti", "RINTEGERFORMAT_Id"); }
    // The work folder ends with "/", so folder names can be appended directly.
    QString folder() const { return work->path() + QStringLiteral("/"); }

private slots:
    void initTestCase()
    {
        // The files keep their own encoding rules whatever the locale's codec is.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    }

    // A null codec puts the locale's default codec back for the test cases that follow.
    void cleanupTestCase() { QTextCodec::setCodecForLocale(nullptr); }

    // Each row gives the database statements, taken from a Schema, and the exact bytes the export
    // must write. A table with no records gives only its name line, and a NULL city is written as
    // an empty value.
    void exportAndImportGiveTheRecordsBack_data()
    {
        QTest::addColumn<QStringList>("database");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two records")
            << QStringList(clients()
                               .row(3, {"Rossi", "Milano", "TABLES_DOC/Clienti_Rossi"})
                               .row(7, {"Bianchi", "Torino", "TABLES_DOC/Clienti_Bianchi"}))
            << bytesOf(sample("clienti.fwk"));
        QTest::newRow("no record") << QStringList(clients()) << QByteArray("Clienti\n");
        QTest::newRow("accents and apostrophes")
            << QStringList(clients().row(2, {"D'Amico", QString::fromUtf8("Città"), "TABLES_DOC/Clienti_DAmico"}))
            << ("Clienti\n" + clientLine("2", "D'Amico", QString::fromUtf8("Città"), "TABLES_DOC/Clienti_DAmico") + "\n")
                   .toUtf8();
        QTest::newRow("a null value is empty text")
            << QStringList(clients().row(4, {"Neri", QVariant(), "TABLES_DOC/Clienti_Neri"}))
            << ("Clienti\n" + clientLine("4", "Neri", "", "TABLES_DOC/Clienti_Neri") + "\n").toUtf8();
    }

    void exportAndImportGiveTheRecordsBack()
    {
        QFETCH(QStringList, database);
        QFETCH(QByteArray, bytes);
        auto window = windowOn(database);
        const QString file = work->filePath("clienti.fwk");
        // The records are read before the export so they can be compared after the table is
        // emptied and imported again.
        const QStringList ids = texts(clientIds());
        const QStringList names = clientNames();
        const QStringList cities = texts(readColumn(dbPath, "Clienti", "NSTRINGFORMAT_Citta"));
        const QStringList paths = texts(readColumn(dbPath, "Clienti", "NLONGSTRINGFORMAT_UserPath"));

        ModalDriver driver; // no box is expected: an unexpected one fails the test
        window->writeExchangeFile(file, "Clienti");
        // Byte for byte, including the line break after the last record.
        QCOMPARE(bytesOf(file), bytes);
        // Four fields: the Id and the three columns of "Clienti".
        QCOMPARE(window->fieldCount, 4);
        QVERIFY(window->progressDialog->isHidden());

        // With the table emptied, each file Id is free again, so the import must give back the
        // very same Ids.
        window->database->clearTable("Clienti");
        window->importExchangeFile(file);
        QCOMPARE(texts(clientIds()), ids);
        QCOMPARE(clientNames(), names);
        QCOMPARE(texts(readColumn(dbPath, "Clienti", "NSTRINGFORMAT_Citta")), cities);
        QCOMPARE(texts(readColumn(dbPath, "Clienti", "NLONGSTRINGFORMAT_UserPath")), paths);
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(window->progressDialog->isHidden());
    }

    // What a file holds comes back as it is, numbers that are no numbers included: a table
    // exported, emptied and imported again through the menus exports to the same bytes.
    void valuesComeBackAsTheFileHoldsThem_data()
    {
        QTest::addColumn<QVariantList>("values"); // after the title: whole, real, money, truth, date, relation

        // Texts in the number, truth and date columns, and a relation to Id 9, which no table
        // holds; each must come back exactly as written.
        QTest::newRow("numbers in words") << QVariantList{"venti", "dieci", "dodici", "vero", "oggi", 9};
        QTest::newRow("decimal commas") << QVariantList{"12,50", "0,4", "7,90", "TRUE", "10/05/2020", 9};
        QTest::newRow("as the program writes them") << QVariantList{"12", "2.500000", "3.500000", "FALSE", "", 9};
        // Every column after the title left NULL.
        QTest::newRow("nothing stored") << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                                       QVariant()};
    }

    void valuesComeBackAsTheFileHoldsThem()
    {
        QFETCH(QVariantList, values);
        // "Vecchia" is gone: its relation names a record no table holds.
        auto window = windowOn(Schema()
            .table("Valori").title("Nome").field(FieldType::Integer, "Pezzi").field(FieldType::Real, "Peso")
                .field(FieldType::Money, "Importo").field(FieldType::Bool, "Pagato").field(FieldType::Date, "Data")
                .relation("Vecchia", "Titolo").userPath()
                .row(3, QVariantList{"A"} + values + QVariantList{"TABLES_DOC/Valori_A"})
                .row(7, {"B", "4", "0.500000", "1.50", "FALSE", "01/02/2003", 1, "TABLES_DOC/Valori_B"}));
        // Valori is the current table, and the export, clear and import actions below act on it.
        QCOMPARE(window->currentTable, QString("Valori"));
        const QString first = work->filePath("first.fwk");
        const QString second = work->filePath("second.fwk");

        // The chooser's answers are used in order: the first export saves to `first`, the second
        // to `second`, and the import opens the list holding `first`.
        FakeFileChooser chooser;
        chooser.willReturn(first).willReturn(second);
        chooser.willReturnList({first});
        ModalDriver driver;
        // The one Yes answers the confirmation that the clear action asks for.
        driver.press(QMessageBox::Yes); // to empty the table
        // Export, empty the table, import the file back, and export again.
        window->ui->actionExport->trigger();
        window->ui->actionClear_Selected_List->trigger();
        QCOMPARE(readColumn(dbPath, "Valori", "RINTEGERFORMAT_Id").size(), 0);
        window->ui->actionImport_From_File_Fernwick_File->trigger();
        window->ui->actionExport->trigger();
        // The clear's confirmation is the only box, so neither the exports nor the import report
        // anything.
        QCOMPARE(driver.boxes().size(), 1);

        // The expected start of record 3's line. Each value is added under its column name:
        // `names.at(i + 2)` skips the Id and "Nome", and a NULL value turns into an empty text.
        QByteArray held = "RINTEGERFORMAT_Id###3###RSTRINGFORMAT_Nome###A###";
        const QStringList names = window->database->columnNames("Valori");
        for (int i = 0; i < values.size(); ++i)
            held += (names.at(i + 2) + "###" + values.at(i).toString() + "###").toUtf8();
        // On failure the message shows the whole file.
        QVERIFY2(bytesOf(first).contains(held), bytesOf(first).constData());
        // The second export matches the first byte for byte, record 7 included.
        QCOMPARE(bytesOf(second), bytesOf(first));
    }

    void exportShowsItsProgress()
    {
        auto window = windowOn(clients().row(3, {"Rossi", "Milano", "x"}).row(7, {"Bianchi", "Torino", "y"}));
        window->progressDialog->setValue(0); // where the opening's list fill left it does not count
        QSignalSpy values(window->progressDialog->ui->progressBar, &QProgressBar::valueChanged);
        window->writeExchangeFile(work->filePath("clienti.fwk"), "Clienti");
        // The window title keeps a trailing space; the label adds the table's name.
        QCOMPARE(window->progressDialog->windowTitle(), QString("Esportazione "));
        QCOMPARE(window->progressDialog->ui->lbProgressTitle->text(), QString("Esportazione Clienti"));
        // Two records of four fields make eight steps, reported as k·100/8 rounded down for k from
        // 1 to 7: 12, 25, 37, 50, 62, 75, 87. The report for the first field is 0, and the bar
        // already holds 0, so it emits no valueChanged.
        QList<int> shown;
        for (const QList<QVariant> &value : values)
            shown << value.first().toInt();
        // Eight fields, each reported before it is written.
        QCOMPARE(shown, QList<int>({12, 25, 37, 50, 62, 75, 87}));
    }

    // Importing the same file twice leaves the two records once each, shows no box, and leaves
    // reportDuplicateIds set afterwards.
    void secondImportAddsAndShowsNothing()
    {
        auto window = windowOn(clients());
        ModalDriver driver;
        window->importExchangeFile(sample("clienti.fwk"));
        window->importExchangeFile(sample("clienti.fwk"));
        QCOMPARE(clientNames(), QStringList({"Rossi", "Bianchi"}));
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(window->reportDuplicateIds);
    }

    // The sample's records use Ids 3 and 7, which are already taken here. Rossi gets 7+1 = 8, and
    // Bianchi, whose Id 7 is also taken, then gets 8+1 = 9.
    void takenIdsGiveTheLargestPlusOne()
    {
        auto window = windowOn(clients().row(3, {"Verdi", "Roma", "x"}).row(7, {"Gialli", "Bari", "y"}));
        window->importExchangeFile(sample("clienti.fwk"));
        QCOMPARE(texts(clientIds()), QStringList({"3", "7", "8", "9"}));
        QCOMPARE(clientNames(), QStringList({"Verdi", "Gialli", "Rossi", "Bianchi"}));
    }

    // A single-record file has no line break after its record. An Id that no record has gives only
    // the table's name line, and the import of that file then adds nothing.
    void oneRecordFile_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("imported");
        QTest::newRow("a record")
            << 7 << ("Clienti\n" + clientLine("7", "Bianchi", "Torino", "TABLES_DOC/Clienti_Bianchi")).toUtf8()
            << QStringList({"Bianchi"});
        QTest::newRow("no record has the Id") << 99 << QByteArray("Clienti\n") << QStringList();
    }

    void oneRecordFile()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, imported);
        auto window = windowOn(clients()
                                   .row(3, {"Rossi", "Milano", "TABLES_DOC/Clienti_Rossi"})
                                   .row(7, {"Bianchi", "Torino", "TABLES_DOC/Clienti_Bianchi"}));
        const QString file = work->filePath("one.fwk");
        ModalDriver driver;
        // The slot is called by name through the meta-object, with the file, the table and the Id.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "exportingSingleToFile", Q_ARG(QString, file),
                                          Q_ARG(QString, "Clienti"), Q_ARG(int, id)));
        QCOMPARE(bytesOf(file), bytes);
        QCOMPARE(window->fieldCount, 4);

        window->database->clearTable("Clienti");
        window->importExchangeFile(file);
        QCOMPARE(clientNames(), imported);
        if (!imported.isEmpty())
            QCOMPARE(texts(clientIds()), QStringList({QString::number(id)}));
        QVERIFY(driver.boxes().isEmpty());
    }

    // Each sample file holds a bad line after a first good record, Rossi, which the test expects
    // to be imported before the stop.
    void incompatibleLineStopsTheImport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("a value holding ###") << "bad-value-with-separator.fwk";
        QTest::newRow("a value holding a line break") << "bad-line-break-in-value.fwk";
        QTest::newRow("a trailing empty line") << "bad-trailing-empty-line.fwk";
        QTest::newRow("columns in another order") << "bad-reordered-columns.fwk";
        QTest::newRow("a line ####") << "bad-four-hashes.fwk";
        QTest::newRow("a line ###x###") << "bad-empty-name-pair.fwk";
        QTest::newRow("a last value C# written C####") << "bad-value-ending-in-hash.fwk";
        QTest::newRow("Id 0") << "bad-id-zero.fwk";
        QTest::newRow("an Id past the largest whole number") << "bad-id-past-largest-int.fwk";
        QTest::newRow("an Id that is no number") << "bad-id-not-a-number.fwk";
    }

    void incompatibleLineStopsTheImport()
    {
        QFETCH(QString, file);
        auto window = windowOn(clients());
        QStringList seenFromOutside;
        ModalDriver driver;
        // The handler runs while the box is still open, so it sees the database at the moment of
        // the message.
        driver.handle([&](QWidget *box) {
            // Another connection sees what was imported before the stop line.
            seenFromOutside = clientNames();
            static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        window->importExchangeFile(sample(file));
        QCOMPARE(driver.texts(), QStringList({incompatible}));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        // Rossi is already visible to another connection at the message, so what came before the
        // bad line is stored before the user is told.
        QCOMPARE(seenFromOutside, QStringList({"Rossi"}));
        QCOMPARE(clientNames(), QStringList({"Rossi"}));
        // The window's list shows the record that was kept.
        QCOMPARE(rowTexts(window->ui->userListWidget), QStringList({"Rossi"}));
        QVERIFY(window->progressDialog->isHidden());
        // The duplicate-Id reporting is on again after the stopped import.
        QVERIFY(window->reportDuplicateIds);
    }

    // A last pair without its closing ### is still read; its city comes in whole.
    void lineWithoutFinalSeparatorIsRead()
    {
        auto window = windowOn(clients());
        ModalDriver driver;
        window->importExchangeFile(sample("clienti-no-final-separator.fwk"));
        QCOMPARE(clientNames(), QStringList({"Rossi"}));
        QCOMPARE(texts(readColumn(dbPath, "Clienti", "NSTRINGFORMAT_Citta")), QStringList({"Milano"}));
    }

    // The same records written with a UTF-8 mark and CRLF line ends, with lone CRs, in
    // Windows-1252, and in plain UTF-8; each must give the same names and cities.
    void filesOfOtherEncodingsAndLineEnds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("cities");
        QTest::newRow("UTF-8 with mark and CRLF") << "clienti-bom-crlf.fwk" << QStringList({"Rossi", "Bianchi"})
                                                  << QStringList({"Milano", "Torino"});
        QTest::newRow("lone CRs") << "clienti-lone-cr.fwk" << QStringList({"Rossi"}) << QStringList({"Milano"});
        QTest::newRow("Windows-1252") << "clienti-windows-1252.fwk" << QStringList({"Verdi"})
                                      << QStringList({QString::fromUtf8("Città")});
        QTest::newRow("UTF-8") << "clienti-utf8.fwk" << QStringList({"Verdi"}) << QStringList({QString::fromUtf8("Città")});
    }

    void filesOfOtherEncodingsAndLineEnds()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, names);
        QFETCH(QStringList, cities);
        auto window = windowOn(clients());
        ModalDriver driver;
        window->importExchangeFile(sample(file));
        QCOMPARE(clientNames(), names);
        QCOMPARE(texts(readColumn(dbPath, "Clienti", "NSTRINGFORMAT_Citta")), cities);
        QVERIFY(driver.boxes().isEmpty());
    }

    // Importing into "Ordini" while "Clienti" is current leaves the window on "Clienti", with its
    // list and its label shown again.
    void importShowsTheCurrentTableAgain()
    {
        Schema shop = clients().row(5, {"Verdi", "Roma", "x"});
        auto window = windowOn(withOrders(shop));
        QCOMPARE(window->currentTable, QString("Clienti"));
        const QString file = work->filePath("ordini.fwk");
        // The relation column holds 5, the Id of Verdi, and the user path is left empty (`######`
        // is an empty value between two separators).
        writeBytes(file, "Ordini\nRINTEGERFORMAT_Id###1###XClienti_XDTX_RSTRINGFORMAT_Nome###5###NSTRINGFORMAT_Nota###"
                         "urgente###NLONGSTRINGFORMAT_UserPath######\n");
        window->importExchangeFile(file);
        QCOMPARE(window->currentTable, QString("Clienti"));
        QCOMPARE(rowTexts(window->ui->userListWidget), QStringList({"Verdi"}));
        QCOMPARE(window->ui->lbListName->text(), QString("Clienti"));
        // A relation title names the documents folder by the linked record.
        QCOMPARE(texts(readColumn(dbPath, "Ordini", "NLONGSTRINGFORMAT_UserPath")),
                 QStringList({"TABLES_DOC/Ordini_Verdi"}));
        // The stored Id is the title: the same file again adds nothing.
        window->importExchangeFile(file);
        // Still one record after the second import.
        QCOMPARE(texts(readColumn(dbPath, "Ordini", "RINTEGERFORMAT_Id")), QStringList({"1"}));
    }

    // Each row fails before any record is read: a file that does not exist, a first line naming an
    // unknown table, and an empty file, whose missing first line counts as an unknown table.
    void failuresBeforeTheRecords_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("a file that cannot be opened") << "missing.fwk" << "ERRORE: Impossibile aprire il file!";
        QTest::newRow("a table that does not exist") << sample("no-table.fwk") << "ERRORE: La Tabella non esiste!";
        QTest::newRow("an empty file") << sample("empty.fwk") << "ERRORE: La Tabella non esiste!";
    }

    void failuresBeforeTheRecords()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        auto window = windowOn(clients());
        ModalDriver driver;
        // One Ok for the one expected box.
        driver.press(QMessageBox::Ok);
        window->importExchangeFile(file);
        QCOMPARE(driver.texts(), QStringList({message}));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        // After the failure, duplicate-Id reporting is on again, the progress dialog is hidden,
        // and no record was added.
        QVERIFY(window->reportDuplicateIds);
        QVERIFY(window->progressDialog->isHidden());
        QVERIFY(clientNames().isEmpty());
    }

    // Picked files that would never end are refused at once, as a missing one is.
    void endlessFilesCannotBeOpened_data() { EndlessFiles::addRows("Clienti.fwk"); }

    // `endless` names one kind of never-ending file; EndlessFiles::make puts it at the path the
    // chooser returns, and the import is reached through its menu action.
    void endlessFilesCannotBeOpened()
    {
        QFETCH(QString, endless);
        auto window = windowOn(clients());
        EndlessFiles::make(endless, work->filePath("Clienti.fwk"));
        FakeFileChooser chooser;
        chooser.willReturnList({work->filePath("Clienti.fwk")});
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        {
            const HangGuard guard("importing " + endless.toStdString());
            window->ui->actionImport_From_File_Fernwick_File->trigger();
        }
        // The same message as for a file that cannot be opened.
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Impossibile aprire il file!"}));
        QVERIFY(window->reportDuplicateIds);
        QVERIFY(window->progressDialog->isHidden());
        QVERIFY(clientNames().isEmpty());
    }

    // The chooser returns `target` to the table export and "one.fwk" to the single-record export.
    // `currentRecordId` 3 picks the record for the latter.
    void dialogsOfTheExchangeFiles()
    {
        auto window = windowOn(clients().row(3, {"Rossi", "Milano", "x"}));
        const QString target = folder() + "FernwickFiles/Clienti.fwk";
        FakeFileChooser chooser;
        chooser.willReturn(target).willReturn(work->filePath("one.fwk"));
        window->currentRecordId = 3;
        callSlot(window.get(), "exportToFile");
        callSlot(window.get(), "exportSingleToFile");
        // Both exports used a save dialog with the same caption, filter and proposed path; the
        // file name is the table's, inside the exchange folder.
        QCOMPARE(chooser.calls().size(), 2);
        for (const FakeFileChooser::Call &call : chooser.calls()) {
            QVERIFY(call.save);
            QCOMPARE(call.caption, QString("Save File"));
            QCOMPARE(call.dir, target);
            QCOMPARE(call.filter, QString("Fernwick File (*.fwk)"));
        }
        QVERIFY(bytesOf(target).startsWith("Clienti\nRINTEGERFORMAT_Id###3###"));
        QVERIFY(bytesOf(work->filePath("one.fwk")).startsWith("Clienti\nRINTEGERFORMAT_Id###3###"));

        // With the table emptied, the import takes two files in turn, the export written above
        // (Rossi) and "second.fwk" (Bianchi).
        window->database->clearTable("Clienti");
        writeBytes(work->filePath("second.fwk"), "Clienti\n" + clientLine("9", "Bianchi", "Torino", "x").toUtf8());
        chooser.willReturnList({target, work->filePath("second.fwk")});
        callSlot(window.get(), "importFromFile");
        const FakeFileChooser::Call open = chooser.calls().last();
        // The open dialog allows several files and starts in the exchange folder.
        QVERIFY(open.multiple);
        QCOMPARE(open.caption, QString("Select File"));
        QCOMPARE(open.dir, folder() + "FernwickFiles/");
        QCOMPARE(open.filter, QString("fwk (*.fwk)"));
        QCOMPARE(clientNames(), QStringList({"Rossi", "Bianchi"}));

        // The chooser's answers are used up, so it answers with an empty list, as a cancelled
        // dialog would.
        ModalDriver driver; // a cancelled open dialog does nothing
        callSlot(window.get(), "importFromFile");
        QVERIFY(driver.boxes().isEmpty());
    }

    // Every dialog of the exports and imports, cancelled through the window's own action.
    void cancelledDialogDoesNothing_data()
    {
        // Each row names an action found on the window by its object name. `pickFile` lets the
        // structure import pass its open dialog so that the name dialog can be cancelled instead.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("pickFile"); // the open dialog gives a file, the name dialog is cancelled
        QTest::newRow("exchange file of a table") << "actionExport" << false;
        QTest::newRow("exchange file of a record") << "actionExport_Selected_Record_To_File" << false;
        QTest::newRow("readable export of a table") << "actionExport_To_File" << false;
        QTest::newRow("readable export of a record") << "actionExport_Selected_Record_To_File_txt" << false;
        QTest::newRow("structure import, its open dialog") << "actionImport_Table_Structure" << false;
        QTest::newRow("structure import, its name dialog") << "actionImport_Table_Structure" << true;
        QTest::newRow("exchange import") << "actionImport_From_File_Fernwick_File" << false;
    }

    void cancelledDialogDoesNothing()
    {
        QFETCH(QString, action);
        QFETCH(bool, pickFile);
        auto window = windowOn(clients().row(3, {"Rossi", "Milano", "x"}));
        window->currentRecordId = 3;
        // A small structure file for the row that gets past the open dialog.
        const QString structure = work->filePath("Copia.tsc");
        writeBytes(structure, "\nRSTRINGFORMAT_Nome###text\n");
        const QStringList tables = window->database->tableNames();

        FakeFileChooser chooser; // answers "" and no files: cancelled
        if (pickFile)
            chooser.willReturnList({structure});
        ModalDriver driver; // any message fails the test
        window->findChild<QAction *>(action)->trigger();
        if (pickFile) {
            // The name dialog is open once a structure file is picked; Cancel closes it.
            QVERIFY(window->nameDialog->isVisible());
            window->nameDialog->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
        }
        // One chooser call: nothing asks again after the cancel.
        QCOMPARE(chooser.calls().size(), 1);
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(window->progressDialog->isHidden());
        // No file written in either output folder.
        for (const char *folderName : {"FernwickFiles", "Exports"})
            QVERIFY(QDir(folder() + folderName).entryList(QDir::Files).isEmpty());
        // No table created and no record lost.
        QCOMPARE(window->database->tableNames(), tables);
        QCOMPARE(clientNames(), QStringList({"Rossi"}));
    }

    void autoExportAllWritesEveryListedTable()
    {
        // The first window makes the meta tables and is closed; `startWindow` then opens a second
        // window on the same file.
        windowOn(clients().row(3, {"Rossi", "Milano", "x"})).reset();
        auto window = startWindow(dbPath); // the meta tables made at the first start are listed now
        QCOMPARE(window->tableNames, QStringList({"Clienti", "settings", "filters", "subtablesconfigs"}));
        QDir().mkpath(folder() + "FernwickFiles");
        // An older file with the same name must be replaced, not appended to.
        writeBytes(folder() + "FernwickFiles/Clienti.fwk", "an older file");

        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        callSlot(window.get(), "autoExportAll");
        QCOMPARE(driver.texts(), QStringList({"Esportazione Completata!"}));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Information);
        // One file per listed table, meta tables included, shown in name order.
        QCOMPARE(QDir(folder() + "FernwickFiles").entryList(QDir::Files, QDir::Name),
                 QStringList({"Clienti.fwk", "filters.fwk", "settings.fwk", "subtablesconfigs.fwk"}));
        QVERIFY(bytesOf(folder() + "FernwickFiles/Clienti.fwk").startsWith("Clienti\nRINTEGERFORMAT_Id###3###"));
        // An empty table writes only its name line.
        QCOMPARE(bytesOf(folder() + "FernwickFiles/filters.fwk"), QByteArray("filters\n"));
    }

    // "Esporta Tutto" through its action: no database, or tables whose file cannot be written
    // (a folder stands in its place), named together in one message at the end.
    void autoExportAllEndsWithWhatItDid_data()
    {
        // Each row gives whether a database is open, which tables are blocked by a folder that
        // stands where their file would go, and the messages expected at the end.
        QTest::addColumn<bool>("database");
        QTest::addColumn<QStringList>("blocked");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("no database open") << false << QStringList() << QStringList();
        QTest::newRow("every table written") << true << QStringList() << QStringList({"Esportazione Completata!"});
        QTest::newRow("one table not written")
            << true << QStringList({"Ordini"})
            << QStringList({"ERRORE: Esportazione non completata: Ordini"});
        QTest::newRow("two tables not written, a hidden one by its shown name")
            << true << QStringList({"Clienti", "HIDDENTABLE_Note"})
            << QStringList({"ERRORE: Esportazione non completata: Clienti, #Note"});
    }

    void autoExportAllEndsWithWhatItDid()
    {
        QFETCH(bool, database);
        QFETCH(QStringList, blocked);
        QFETCH(QStringList, messages);
        Schema shop = clients().row(3, {"Rossi", "Milano", "x"});
        auto window = windowOn(withOrders(shop).table("HIDDENTABLE_Note"));
        ModalDriver driver;
        // Opening a database file that is not there, through the open action, leaves no database
        // open; its error box is answered with Ok.
        if (!database) {
            FakeFileChooser chooser;
            chooser.willReturn(work->filePath("manca/x.db"));
            driver.press(QMessageBox::Ok);
            window->ui->actionOpen_Db->trigger();
            QVERIFY(!window->database->isOpen());
        }
        // The messages shown so far; only those that come after them are compared below.
        const QStringList before = driver.texts();
        // A folder with the file's name blocks that table's file.
        for (const QString &table : blocked)
            QVERIFY(QDir().mkpath(folder() + "FernwickFiles/" + table + ".fwk"));

        // One Ok for each message the row expects.
        for (int i = 0; i < messages.size(); ++i)
            driver.press(QMessageBox::Ok);
        window->ui->actionAutoExportAll->trigger();
        QCOMPARE(driver.texts().mid(before.size()), messages);
        if (!messages.isEmpty())
            QCOMPARE(driver.boxes().last().icon, blocked.isEmpty() ? QMessageBox::Information : QMessageBox::Warning);
        QVERIFY(window->progressDialog->isHidden());
        if (!database) {
            // With no database the export shows nothing and does not even create the exchange
            // folder.
            QVERIFY(!QDir(folder() + "FernwickFiles").exists());
            return;
        }
        // Each blocked table still has only its folder; every other table has its file.
        for (const QString &table : QStringList({"Clienti", "Ordini", "HIDDENTABLE_Note"}))
            QCOMPARE(QFileInfo(folder() + "FernwickFiles/" + table + ".fwk").isFile(), !blocked.contains(table));
    }

    // Every table name becomes a file name inside the exchange folder. '/' and '\' become '_', and
    // a clash adds a number: "a/b" gives "a_b.fwk", then "a_b" gives "a_b_2.fwk", and "..\x" gives
    // ".._x.fwk".
    void tableNamesNeverLeadFilesOutOfTheFolder()
    {
        const QString subTable = SubTableName::of("Clienti", "Righe", "../../../x").toString();
        const QStringList names{"a/b", "a_b", "..\\x", subTable};
        Schema tables;
        for (const QString &name : names)
            tables.table(name).title("Nome").row({"uno"});
        auto window = windowOn(tables);
        // The list is set directly, so the export goes through exactly these names in this order.
        window->tableNames = names;
        // The work folder before the export, to show afterwards that nothing was written outside
        // the exchange folder.
        const QStringList before = QDir(work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        callSlot(window.get(), "autoExportAll");
        QCOMPARE(driver.texts(), QStringList({"Esportazione Completata!"}));

        QString subTableStem = subTable;
        subTableStem.replace('/', '_');
        const QStringList files{"a_b.fwk", "a_b_2.fwk", ".._x.fwk", subTableStem + ".fwk"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(bytesOf(folder() + "FernwickFiles/" + files.at(i)),
                     (names.at(i) + "\nRINTEGERFORMAT_Id###1###RSTRINGFORMAT_Nome###uno###\n").toUtf8());
        // Hidden files are counted too, since ".._x.fwk" starts with a dot.
        QCOMPARE(QDir(folder() + "FernwickFiles").entryList(QDir::Files | QDir::Hidden).size(), files.size());
        QStringList after = QDir(work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The exchange folder is the only new entry the export may leave.
        after.removeOne("FernwickFiles");
        QCOMPARE(after, before);
    }

    // City values that could not be read back: holding the separator, a line break or a CR, or
    // ending in '#', which would run into the separator after it.
    void valuesThatCannotComeBackAreReported_data()
    {
        QTest::addColumn<QString>("city");
        QTest::newRow("holding ###") << "Pa###rma";
        QTest::newRow("holding a line break") << "Par\nma";
        QTest::newRow("holding a CR") << "Par\rma";
        QTest::newRow("ending in #") << "Parma#";
    }

    void valuesThatCannotComeBackAreReported()
    {
        QFETCH(QString, city);
        auto window = windowOn(clients().row(3, {"Rossi", "Milano", "x"}).row(4, {"Neri", "Bari", "y"}));
        // The value goes straight into record 4 through the default connection, bypassing the
        // window.
        QSqlQuery update(QSqlDatabase::database());
        QVERIFY(update.prepare("UPDATE \"Clienti\" SET \"NSTRINGFORMAT_Citta\" = ? WHERE \"RINTEGERFORMAT_Id\" = 4"));
        update.addBindValue(city);
        QVERIFY(update.exec());
        // The warning names the field by its name without its type prefix, the record's Id, and
        // the table.
        const QString warning =
            QStringLiteral("ERRORE: Il valore del campo 'Citta' del Record 4 della tabella Clienti non potrà essere reimportato!");

        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        const QString file = work->filePath("clienti.fwk");
        window->writeExchangeFile(file, "Clienti");
        QCOMPARE(driver.texts(), QStringList({warning}));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        // The file is written all the same, as it stands.
        QCOMPARE(bytesOf(file), ("Clienti\n" + clientLine("3", "Rossi", "Milano", "x") + "\n"
                                 + clientLine("4", "Neri", city, "y") + "\n").toUtf8());

        driver.press(QMessageBox::Ok);
        // The export of every table shows the same warning.
        callSlot(window.get(), "autoExportAll"); // the warning instead of "Esportazione Completata!"
        QCOMPARE(driver.texts(), QStringList({warning, warning}));
    }

    // Each of the five writers is run once with no earlier file and once with an older file at the
    // target path.
    void failedWritesLeaveNoHalfFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("olderFile");
        for (const bool older : {false, true}) {
            const char *suffix = older ? ", an older file stays" : ", no file";
            QTest::addRow("exchange file%s", suffix) << "fwk" << cannotWrite << older;
            QTest::addRow("one record%s", suffix) << "one" << cannotWrite << older;
            QTest::addRow("readable table%s", suffix) << "txt" << cannotWrite << older;
            QTest::addRow("readable record%s", suffix) << "onetxt" << cannotWrite << older;
            QTest::addRow("structure file%s", suffix)
                << "tsc" << "ERRORE: Impossibile esportare la Struttura Tabella!" << older;
        }
    }

    void failedWritesLeaveNoHalfFile()
    {
        QFETCH(QString, writer);
        QFETCH(QString, message);
        QFETCH(bool, olderFile);
        // A 2000-character title and 40 long column names make every writer's output exceed the
        // 1024-byte limit set below, so each write fails partway through.
        const QString longName(2000, QLatin1Char('n'));
        Schema wide;
        wide.table("Clienti").title("Nome");
        for (int i = 0; i < 40; ++i)
            wide.text(QString("Campo_numero_%1_con_un_nome_lungo").arg(i));
        auto window = windowOn(wide.row(1, {longName}));
        QDir().mkpath(folder() + "FernwickFiles");
        // The structure export writes to the fixed path FernwickFiles/Clienti.tsc; the other
        // writers take the path they are given.
        const QString file = writer == "tsc" ? folder() + "FernwickFiles/Clienti.tsc" : work->filePath("out.file");
        if (olderFile)
            writeBytes(file, "older");

        bool hiddenAtMessage = false;
        ModalDriver driver;
        driver.handle([&](QWidget *box) {
            // Records whether the progress dialog had already been hidden by the time the message
            // appeared.
            hiddenAtMessage = window->progressDialog->isHidden();
            static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        {
            // The size limit applies only inside this block.
            FileSizeLimit limit(1024);
            if (writer == "fwk")
                window->writeExchangeFile(file, "Clienti");
            else if (writer == "one")
                QMetaObject::invokeMethod(window.get(), "exportingSingleToFile", Q_ARG(QString, file),
                                          Q_ARG(QString, "Clienti"), Q_ARG(int, 1));
            else if (writer == "txt")
                window->writeReadableTableFile(file);
            else if (writer == "onetxt")
                QMetaObject::invokeMethod(window.get(), "exportingSingleToFileHumanReading", Q_ARG(QString, file),
                                          Q_ARG(QString, "Clienti"), Q_ARG(int, 1));
            else
                window->writeTableStructureFile("Clienti", window->database->columnNames("Clienti"));
        }
        QCOMPARE(driver.texts(), QStringList({message}));
        QVERIFY(hiddenAtMessage);
        // A failed write leaves the older file exactly as it was, or no file at all.
        if (olderFile)
            QCOMPARE(bytesOf(file), QByteArray("older"));
        else
            QVERIFY(!QFile::exists(file));
        // Nor is a temporary file left beside it.
        const QFileInfo target(file);
        // Counts the files whose names start with the target's name: 1 when the older file is
        // there (that file itself), otherwise 0.
        QCOMPARE(QDir(target.absolutePath()).entryList({target.fileName() + "*"}, QDir::Files | QDir::Hidden).size(),
                 olderFile ? 1 : 0);
    }

    void fullDatabaseKeepsEveryRecordImportedWithoutMessage()
    {
        auto window = windowOn(clients());
        const QString file = work->filePath("many.fwk");
        QByteArray bytes = "Clienti\n";
        // 3000 records, with a city of 300 characters in nine out of ten of them.
        const int records = 3000;
        const QString filler(300, QLatin1Char('c'));
        // Every tenth record without a city.
        const auto cityOf = [&filler](int record) { return record % 10 == 0 ? QString() : filler; };
        for (int i = 1; i <= records; ++i)
            bytes += clientLine(QString::number(i), QString("Cliente %1").arg(i), cityOf(i), "x").toUtf8() + "\n";
        writeBytes(file, bytes);

        QSqlQuery pragma(QSqlDatabase::database());
        // The database's current size in pages.
        QVERIFY(pragma.exec("PRAGMA page_count") && pragma.next());
        const int pages = pragma.value(0).toInt();
        // Room for somewhat more than one commit's worth of records, not for all of them.
        QVERIFY(pragma.exec(QString("PRAGMA max_page_count = %1").arg(pages + 160)));

        int onDiskAtMessage = -1;
        ModalDriver driver;
        driver.handle([&](QWidget *box) {
            // The number of records on disk at the moment of the message.
            onDiskAtMessage = clientNames().size();
            static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        window->importExchangeFile(file);
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith("ERRORE: Impossibile aggiungere un elemento alla tabella Clienti!\n"),
                 qPrintable(driver.texts().first()));

        const QStringList names = clientNames();
        const int imported = names.size();
        // More than 1000 records fit before the database filled, but not all 3000.
        QVERIFY2(imported > 1000 && imported < records, qPrintable(QString::number(imported)));
        // Nothing more is stored after the message, so the kept records were on disk before the
        // user was told.
        QCOMPARE(onDiskAtMessage, imported);
        // The records kept are the first ones of the file, in the file's order.
        for (int i = 0; i < imported; ++i)
            QCOMPARE(names.at(i), QString("Cliente %1").arg(i + 1));
        QVERIFY(window->reportDuplicateIds);

        // With room again, importing the same file adds the rest.
        QVERIFY(pragma.exec("PRAGMA max_page_count = 1000000"));
        // With room again, the same import adds the rest, up to Id 3000 as written in the file.
        window->importExchangeFile(file);
        QCOMPARE(clientNames().size(), records);
        QCOMPARE(texts(clientIds()).last(), QString::number(records));

        // The records written again after the failure are stored as those written once.
        const QVariantList cities = readColumn(dbPath, "Clienti", "NSTRINGFORMAT_Citta");
        QCOMPARE(cities.size(), records);
        // Record 2999 has a city and record 3000 none (3000 % 10 == 0), so both come from the
        // second import and serve as the reference.
        const QVariant withCity = cities.at(records - 2);
        const QVariant withoutCity = cities.at(records - 1);
        QCOMPARE(withCity.toString(), filler);
        // Each record kept by the first import must match the reference of its kind: a missing
        // city stays NULL, not an empty text.
        for (int i = 0; i < imported; ++i) {
            const QVariant &expected = cityOf(i + 1).isNull() ? withoutCity : withCity;
            QCOMPARE(cities.at(i).isNull(), expected.isNull());
            QCOMPARE(cities.at(i).toString(), expected.toString());
        }
    }

    void tableOfTheIdAloneTakesEveryLine()
    {
        auto window = windowOn(Schema().table("Note"));
        const QString file = work->filePath("note.fwk");
        // The second Id 1 is taken, so it becomes the largest plus one, 2; Id 5 is free and stays
        // 5.
        writeBytes(file, "Note\nRINTEGERFORMAT_Id###1###\nRINTEGERFORMAT_Id###1###\nRINTEGERFORMAT_Id###5###\n");
        ModalDriver driver;
        window->importExchangeFile(file);
        QCOMPARE(texts(readColumn(dbPath, "Note", "RINTEGERFORMAT_Id")), QStringList({"1", "2", "5"}));
    }

    void tableWhoseIdIsNotFirstTakesTheWindowsRoute()
    {
        // "Altro" puts its Id in the second column, which sends its records through the window's
        // own route.
        auto window = windowOn(QStringList(clients()) << "CREATE TABLE \"Altro\" (\"RSTRINGFORMAT_Nome\" text, "
                                                          "\"RINTEGERFORMAT_Id\" integer primary key)");
        const QString file = work->filePath("altro.fwk");
        writeBytes(file, "Altro\nRSTRINGFORMAT_Nome###Uno###RINTEGERFORMAT_Id###1###\n"
                         "RSTRINGFORMAT_Nome###Due###RINTEGERFORMAT_Id###0###\n");
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        window->importExchangeFile(file);
        // The record goes in as addRecord adds it; the line of Id 0 stops the import.
        QCOMPARE(texts(readColumn(dbPath, "Altro", "RINTEGERFORMAT_Id")), QStringList({"1"}));
        QCOMPARE(driver.texts(), QStringList({incompatible}));
    }

    // A commit that does not reach the disk stops the import with one message: what it keeps
    // is the file's first records, before that commit, and the titles kept are those of the
    // file, so that the same import with room again adds the rest.
    void failedCommitStopsTheImport_data()
    {
        // Each row gives a table, how many records the file holds, the import's percentage at
        // which the disk fills, how many records must be kept, and how the message must begin.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("fullAt"); // the import's percentage at which the disk fills
        QTest::addColumn<int>("kept");   // -1: some, not all
        QTest::addColumn<QString>("message");
        const int perCommit = ExchangeImport::recordsPerCommit(0);
        const QString interrupted = QStringLiteral("ERRORE: Importazione interrotta: ");
        // Full from the start: 3000 records and nothing kept.
        QTest::newRow("the final commit") << "Clienti" << 3000 << 0 << 0 << interrupted;
        // perCommit·5/2 records, with the disk full from 50%: perCommit records are kept. For
        // example, with 100 records per commit there are 250 records and 100 are kept.
        QTest::newRow("a periodic commit") << "Clienti" << perCommit * 5 / 2 << 50 << perCommit << interrupted;
        // Through the window's route, full from the start: some records are kept, not all, and the
        // message is the one for a failed add.
        QTest::newRow("through the window, a record's commit")
            << "Altro" << 300 << 0 << -1 << "ERRORE: Impossibile aggiungere un elemento alla tabella Altro!\n";
    }

    void failedCommitStopsTheImport()
    {
        QFETCH(QString, table);
        QFETCH(int, records);
        QFETCH(int, fullAt);
        QFETCH(int, kept);
        QFETCH(QString, message);
        // "Clienti" has its Id first and goes through the import's own route; "Altro" goes through
        // the window's route.
        auto window = windowOn(QStringList(clients()) << otherLayout);
        const QString file = work->filePath("many.fwk");
        QByteArray bytes = table.toUtf8() + "\n";
        QStringList ids; // each record keeps the file's Id
        for (int i = 1; i <= records; ++i) {
            ids << QString::number(i);
            const QString name = QString("Cliente %1").arg(i);
            // The same record numbering for both tables, each in its own line layout.
            const QString line = table == "Clienti"
                                     ? clientLine(ids.last(), name, "Milano", "x")
                                     : otherLine(name, ids.last());
            bytes += line.toUtf8() + "\n";
        }
        writeBytes(file, bytes);
        // The stored Ids, read through a separate connection.
        const auto stored = [&] { return texts(readColumn(dbPath, table, "RINTEGERFORMAT_Id")); };

        std::unique_ptr<FileSizeLimit> full;
        // The limit is the database file's size at that moment, so the file cannot grow any
        // further.
        const auto fill = [&] { full = std::make_unique<FileSizeLimit>(QFileInfo(dbPath).size()); };
        if (fullAt == 0)
            fill();
        // Fills the disk as soon as the progress bar reaches `fullAt`; `!full` makes it fill only
        // once.
        const QMetaObject::Connection filling =
            connect(window->progressDialog->ui->progressBar, &QProgressBar::valueChanged, [&](int percent) {
                if (percent >= fullAt && !full)
                    fill();
            });
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        window->importExchangeFile(file);
        // The connection and the limit are removed before checking, so the second import below has
        // room.
        disconnect(filling);
        full.reset();

        // One box for the whole stopped import, however many records were left.
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith(message), qPrintable(driver.texts().first()));
        const QStringList imported = stored();
        if (kept >= 0)
            QCOMPARE(imported.size(), kept);
        else
            QVERIFY2(imported.size() < records, qPrintable(QString::number(imported.size())));
        // The kept Ids are the first Ids of the file, unchanged.
        QCOMPARE(imported, ids.mid(0, imported.size()));
        QVERIFY(window->reportDuplicateIds);

        // With room again, the same file adds the rest with no new box, and every Id of the file
        // is stored.
        window->importExchangeFile(file);
        QCOMPARE(driver.boxes().size(), 1);
        QCOMPARE(stored(), ids);
    }

    // A database that takes no writes at all stops the import at its first record, with one
    // message, however many records follow.
    void importIntoAReadOnlyDatabase_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("Id first") << "Clienti";
        QTest::newRow("through the window") << "Altro";
    }

    void importIntoAReadOnlyDatabase()
    {
        QFETCH(QString, table);
        // The same two tables and layouts as in failedCommitStopsTheImport.
        auto window = windowOn(QStringList(clients()) << otherLayout);
        const QString file = work->filePath("many.fwk");
        QByteArray bytes = table.toUtf8() + "\n";
        for (int i = 1; i <= 200; ++i) {
            const QString name = QString("Cliente %1").arg(i);
            const QString line = table == "Clienti"
                                     ? clientLine(QString::number(i), name, "Milano", "x")
                                     : otherLine(name, QString::number(i));
            bytes += line.toUtf8() + "\n";
        }
        writeBytes(file, bytes);
        // As a connection opened read-only: every write is refused, reads go on.
        QSqlQuery pragma(QSqlDatabase::database());
        // query_only refuses every write on this connection while reads still work.
        QVERIFY(pragma.exec("PRAGMA query_only = 1"));

        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // 200 records, but the first refused write ends the import.
        window->importExchangeFile(file);
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY2(driver.texts().first().startsWith(
                     QString("ERRORE: Impossibile aggiungere un elemento alla tabella %1!\n").arg(table)),
                 qPrintable(driver.texts().first()));
        // Nothing stored, and the progress dialog is hidden again.
        QVERIFY(readColumn(dbPath, table, "RINTEGERFORMAT_Id").isEmpty());
        QVERIFY(window->progressDialog->isHidden());
    }
};

BREVANT_TEST_MAIN(TestExchangeFiles)
#include "tst_exchangefiles.moc"
