/*
 * Checks how the startup files are read. The first two slots give raw bytes straight to
 * StartupReaders' parsers for the last-database path and the lock mark. The others write
 * lastDb.dat or lockDb.dat into the work folder before startWindow, so the window reads them as it
 * starts. Each data slot pairs bytes with the expected result, and its test slot fetches the row
 * and compares. Window tests build their database from twoTables and set up any ModalDriver before
 * the window starts.
 */
#include "datastore/dbaccess.h"
#include "mainwindow/startupreaders.h"
#include "support/fakefilechooser.h"
#include "support/filebytes.h"
#include "support/modaldriver.h"
#include "support/testmain.h"
#include "support/windowtestcase.h"
#include "ui_brevant.h"

#include <QTextCodec>
#include <QtTest>

namespace {

// Two tables: Clienti with one row and Ordini with none. Each window test that opens a database
// built from it expects two table buttons.
const QStringList twoTables = Schema().table("Clienti").title("Nome").row({"Rossi"}).table("Ordini").title("Codice");

// The locale's codec is not the one the files are read and written in.
class Latin1Locale
{
public:
    // Sets the locale codec to Latin-1 for this object's lifetime; the destructor passes nullptr,
    // which returns Qt to the system's default codec.
    Latin1Locale() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1")); }
    ~Latin1Locale() { QTextCodec::setCodecForLocale(nullptr); }
};

} // namespace

class TestStartupReaders : public WindowTestCase
{
    Q_OBJECT

private slots:
    void lastDatabasePath_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("path");
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("a path alone") << QByteArray("/srv/dati/archivio.db") << "/srv/dati/archivio.db";
        QTest::newRow("only line 1 counts") << QByteArray("/srv/a.db\n/srv/b.db") << "/srv/a.db";
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF/srv/a.db") << "/srv/a.db";
        QTest::newRow("CRLF dropped") << QByteArray("/srv/a.db\r\n") << "/srv/a.db";
        // This row and the next give the same name in two encodings and expect the same path, so
        // the reader must tell UTF-8 bytes from single-byte Windows-1252 ones.
        QTest::newRow("UTF-8") << QByteArray("/srv/citt\xC3\xA0.db") << QString::fromUtf8("/srv/città.db");
        QTest::newRow("Windows-1252 bytes") << QByteArray("/srv/citt\xE0.db") << QString::fromUtf8("/srv/città.db");
        // The length 14 is passed because a char-pointer constructor would stop at the NUL; the
        // expected QString carries the NUL too.
        QTest::newRow("a NUL stays in the path")
            << QByteArray("/srv/a.db\0.txt", 14) << QString::fromLatin1("/srv/a.db\0.txt", 14);
        // A 1 MB line with no line end is cut to its first 64 * 1024 = 65536 characters.
        QTest::newRow("1 MB without a line end: its first 64 KiB")
            << QByteArray(1 << 20, 'a') << QString(64 * 1024, QLatin1Char('a'));
    }

    void lastDatabasePath()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        QCOMPARE(StartupReaders::lastDatabasePath(bytes), path);
    }

    void lock_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("holder");
        QTest::newRow("empty file") << QByteArray() << false << QString();
        QTest::newRow("the mark alone") << QByteArray("Locked") << true << QString();
        QTest::newRow("the mark inside line 1") << QByteArray("xLockedx") << true << QString();
        QTest::newRow("the mark in another case") << QByteArray("locked") << false << QString();
        QTest::newRow("the mark past the first line") << QByteArray("free\nLocked") << false << "Locked";
        QTest::newRow("a holder line, CRLF")
            << QByteArray("Locked\r\n4242 banco\r\n") << true << "4242 banco";
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBFLocked") << true << QString();
        QTest::newRow("Windows-1252 holder")
            << QByteArray("Locked\n1 citt\xE0") << true << QString::fromUtf8("1 città");
        // 65536 'x' bytes push the mark past the part that is searched, so it is not found; with
        // no line end there is no holder either.
        QTest::newRow("the mark past the first 64 KiB")
            << QByteArray(64 * 1024, 'x') + "Locked" << false << QString();
        QTest::newRow("1 MB without a line end") << QByteArray(1 << 20, 'L') << false << QString();
    }

    void lock()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, locked);
        QFETCH(QString, holder);
        const StartupReaders::Lock lock = StartupReaders::readLock(bytes);
        QCOMPARE(lock.locked, locked);
        QCOMPARE(lock.holder, holder);
    }

    void startUpOpensTheDatabaseLine1Names_data()
    {
        const QString name = QString::fromUtf8("città.db");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("suffix");
        QTest::addColumn<QByteArray>("codec");
        QTest::newRow("UTF-8") << QByteArray() << QByteArray() << QByteArray("UTF-8");
        QTest::newRow("Windows-1252") << QByteArray() << QByteArray() << QByteArray("windows-1252");
        QTest::newRow("byte-order mark and CRLF") << QByteArray("\xEF\xBB\xBF") << QByteArray("\r\naltro.db\r\n")
                                                  << QByteArray("UTF-8");
    }

    void startUpOpensTheDatabaseLine1Names()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, suffix);
        QFETCH(QByteArray, codec);
        const QString path = work->filePath(QString::fromUtf8("città.db"));
        buildDatabase(path, twoTables);
        // The path is encoded with the row's codec. A byte-order mark may come before it and a
        // second line after it, and the reader must skip both.
        writeBytes("lastDb.dat", prefix + QTextCodec::codecForName(codec)->fromUnicode(path) + suffix);
        ModalDriver driver; // no message
        auto window = startWindow();
        // dbFileName holds the file name alone, without its folder.
        QCOMPARE(window->dbFileName, QString::fromUtf8("città.db"));
        QCOMPARE(window->tableButtons.size(), 2);
    }

    void aNulInThePathNamesNoFile()
    {
        const QString path = work->filePath("archivio.db");
        buildDatabase(path, twoTables);
        // These five bytes put a NUL and .txt after an existing database's path, so the name as
        // read names no file and opening fails.
        writeBytes("lastDb.dat", path.toUtf8() + QByteArray("\0.txt", 5));
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        auto window = startWindow();
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Impossibile aprire il Db!"}));
        QVERIFY(!window->database->isOpen());
        QVERIFY(window->tableButtons.isEmpty());
        QCOMPARE(window->ui->pbDbName->text(), QString("Nessun DataBase Caricato"));
        QCOMPARE(tablesOf(path), QStringList({"Clienti", "Ordini"})); // not opened: no meta table made
    }

    void theChosenPathIsWrittenInUtf8()
    {
        // The locale codec is Latin-1 here, yet the written bytes must still be UTF-8 and not the
        // locale's encoding.
        const Latin1Locale locale;
        const QString path = work->filePath(QString::fromUtf8("città.db"));
        buildDatabase(path, twoTables);
        auto window = startWindow();
        FakeFileChooser chooser;
        // The fake chooser returns this path when Open Db is triggered, so the file is opened
        // through the normal menu action.
        chooser.willReturn(path);
        window->ui->actionOpen_Db->trigger();
        QCOMPARE(bytesOf("lastDb.dat"), path.toUtf8());
    }

    void theLockCountsOnLine1Only_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("the mark past the first line") << QByteArray("libero\nLocked") << false;
        QTest::newRow("byte-order mark before the mark") << QByteArray("\xEF\xBB\xBFLocked") << true;
    }

    void theLockCountsOnLine1Only()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readOnly);
        writeBytes("lockDb.dat", bytes);
        auto window = startWindow();
        QCOMPARE(window->readOnly, readOnly);
        if (!readOnly) // the mark this copy wrote is on line 1, where the next copy reads it
            QVERIFY(bytesOf("lockDb.dat").startsWith("Locked"));
    }
};

BREVANT_TEST_MAIN(TestStartupReaders)

#include "tst_startupreaders.moc"
