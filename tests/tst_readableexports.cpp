/*
 * Tests the human-readable exports. It covers how a stored column name becomes a label, the
 * label=value file written for one record and the label;value file written for a whole table. It
 * also covers how a relation column is resolved to the linked record's title, and the save dialog
 * that picks the file. The window's export slots are reached by name, through QMetaObject or
 * callSlot. ModalDriver checks that no message box appears, and FakeFileChooser stands in for the
 * file dialog.
 */
#include "exchange/readableexportwriter.h"
#include "mainwindow/progressbarform.h"
#include "support/fakefilechooser.h"
#include "support/filebytes.h"
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/testmain.h"
#include "support/windowfixture.h"
#include "support/windowtestcase.h"
#include "ui_progressbarform.h"

#include <QDir>
#include <QFile>

namespace {

// "Clienti", companies, and "Persone" related to them; Bianchi's company is not there.
QStringList database()
{
    // Persone's relation column stores a Clienti Id. Rossi points to 2, which is ACME; Bianchi
    // points to 9, which no Clienti row has, so his stored Id is written as it is.
    return Schema()
        .table("Clienti")
        .title("Ragione_sociale")
        .userPath()
        .row(2, {"ACME", "TABLES_DOC/Clienti_ACME"})
        .row(5, {"Fratelli Neri", "TABLES_DOC/Clienti_Fratelli_Neri"})
        .table("Persone")
        .title("Nome")
        .relation("Clienti", "Ragione_sociale")
        .userPath()
        .row(7, {"Rossi", 2, "TABLES_DOC/Persone_Rossi"})
        .row(8, {"Bianchi", 9, "TABLES_DOC/Persone_Bianchi"});
}

} // namespace

class TestReadableExports : public WindowTestCase
{
    Q_OBJECT

private slots:
    void labels_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("label");
        // A label is the column name without its leading type word and underscore; a relation
        // column keeps only the linked column's name; a name with no type word gives an empty
        // label.
        QTest::newRow("the Id") << "RINTEGERFORMAT_Id" << "Id";
        QTest::newRow("the documents folder") << "NLONGSTRINGFORMAT_UserPath" << "UserPath";
        QTest::newRow("blanks stay underscores") << "RSTRINGFORMAT_Ragione_sociale" << "Ragione_sociale";
        QTest::newRow("a repeat tail stays") << "NSTRINGFORMAT_Nome_XMLTYX_2" << "Nome_XMLTYX_2";
        QTest::newRow("a relation reads as its linked column")
            << "XClienti_XDTX_RSTRINGFORMAT_Ragione_sociale" << "Ragione_sociale";
        QTest::newRow("no type word") << "Nome" << "";
    }

    void labels()
    {
        QFETCH(QString, column);
        QFETCH(QString, label);
        QCOMPARE(ReadableExportWriter::labelOf(column), label);
    }

    void oneRecord_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a relation shows the linked title")
            << 7 << QByteArray("Id=7\nNome=Rossi\nRagione_sociale=ACME\nUserPath=TABLES_DOC/Persone_Rossi\n");
        QTest::newRow("a missing linked record shows the stored Id")
            << 8 << QByteArray("Id=8\nNome=Bianchi\nRagione_sociale=9\nUserPath=TABLES_DOC/Persone_Bianchi\n");
        QTest::newRow("a missing record gives an empty file") << 99 << QByteArray();
    }

    void oneRecord()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, bytes);
        auto window = windowOn(database());
        const QString file = work->filePath("persona.txt");
        ModalDriver driver;
        // The slot is invoked by name; invokeMethod returns false if no slot with this name and
        // these argument types exists.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "exportingSingleToFileHumanReading", Q_ARG(QString, file),
                                          Q_ARG(QString, "Persone"), Q_ARG(int, id)));
        QCOMPARE(bytesOf(file), bytes);
        // Persone has four columns: Id, Nome, the relation and UserPath.
        QCOMPARE(window->fieldCount, 4);
        QVERIFY(driver.boxes().isEmpty());
        // The progress dialog carries the export titles but must end hidden.
        QCOMPARE(window->progressDialog->windowTitle(), QString("Esportazione "));
        QCOMPARE(window->progressDialog->ui->lbProgressTitle->text(), QString("Exporting Persone"));
        QVERIFY(window->progressDialog->isHidden());
    }

    void wholeTable()
    {
        auto window = windowOn(database());
        window->currentTable = "Persone";
        const QString file = work->filePath("persone.txt");
        ModalDriver driver;
        window->writeReadableTableFile(file);
        // Each record gives one line of label;value; pairs, with a semicolon before the newline.
        QCOMPARE(bytesOf(file), QByteArray("Id;7;Nome;Rossi;Ragione_sociale;ACME;UserPath;TABLES_DOC/Persone_Rossi;\n"
                                           "Id;8;Nome;Bianchi;Ragione_sociale;9;UserPath;TABLES_DOC/Persone_Bianchi;\n"));
        QVERIFY(driver.boxes().isEmpty());

        window->currentTable = "Vuota";
        window->writeReadableTableFile(file); // a table without records: an empty file
        QCOMPARE(bytesOf(file), QByteArray());
    }

    void firstRowOfAnIdWins()
    {
        // Clienti's Id is plain text with no key, so two rows share Id 3; both orders must resolve
        // to the first row, Primo.
        auto window = windowOn({"CREATE TABLE \"Clienti\" (\"RINTEGERFORMAT_Id\" text, \"RSTRINGFORMAT_Nome\" text)",
                                "INSERT INTO \"Clienti\" VALUES ('3', 'Primo')", "INSERT INTO \"Clienti\" VALUES ('3', 'Secondo')",
                                "CREATE TABLE \"Ordini\" (\"RINTEGERFORMAT_Id\" integer primary key, "
                                "\"XClienti_XDTX_RSTRINGFORMAT_Nome\" Integer)",
                                "INSERT INTO \"Ordini\" VALUES (1, 3)", "INSERT INTO \"Ordini\" VALUES (2, 3)"});
        window->currentTable = "Ordini";
        window->writeReadableTableFile(work->filePath("ordini.txt"));
        // Ordini has no UserPath column, so each line holds only Id and the resolved Nome.
        QCOMPARE(bytesOf(work->filePath("ordini.txt")), QByteArray("Id;1;Nome;Primo;\nId;2;Nome;Primo;\n"));
    }

    void saveDialog_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("a record") << "exportSingleToFileTxt";
        QTest::newRow("a table") << "exportToFileHumanReading";
    }

    void saveDialog()
    {
        QFETCH(QString, slot);
        auto window = windowOn(database());
        window->currentTable = "Persone";
        window->currentRecordId = 7;
        // The Exports folder under the work folder, expected as the dialog's start directory and
        // required to exist afterwards.
        const QString folder = work->path() + "/Exports/";
        FakeFileChooser chooser;
        // The chosen file lies in the work folder, outside Exports, which is why Exports must
        // still hold no files at the end.
        chooser.willReturn(work->filePath("out.txt"));
        callSlot(window.get(), qPrintable(slot));
        QCOMPARE(chooser.calls().size(), 1);
        const FakeFileChooser::Call call = chooser.calls().first();
        QVERIFY(call.save);
        QCOMPARE(call.caption, QString("Save File"));
        QCOMPARE(call.dir, folder);
        QCOMPARE(call.filter, QString("txt (*.txt)"));
        QVERIFY(QDir(folder).exists());
        // The table export starts with label;value pairs and the record export with label=value
        // lines, both beginning with record 7.
        QVERIFY(bytesOf(work->filePath("out.txt")).startsWith(slot == "exportToFileHumanReading" ? "Id;7;" : "Id=7\n"));

        // Cancelled: nothing is written, nothing said.
        const QByteArray written = bytesOf(work->filePath("out.txt"));
        ModalDriver driver;
        callSlot(window.get(), qPrintable(slot));
        // No message box appears and the progress dialog stays hidden; the file keeps the first
        // export's bytes.
        QVERIFY(driver.boxes().isEmpty());
        QVERIFY(window->progressDialog->isHidden());
        QCOMPARE(bytesOf(work->filePath("out.txt")), written);
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }
};

BREVANT_TEST_MAIN(TestReadableExports)
#include "tst_readableexports.moc"
