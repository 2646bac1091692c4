/*
 * Tests RegularFile's openForReading, readAll and copyToNew inside a temporary working folder. A
 * regular file, an empty file and a link to a file must open and be read in full. A folder, a
 * missing path, a dangling link, an empty path and each EndlessFiles kind must be refused, each
 * under a HangGuard named after the case. copyToNew must create only a new target with the
 * source's bytes and permissions, and must leave whatever already stood at the target untouched.
 */
#include "mainwindow/regularfile.h"

#include "support/endlessfiles.h"
#include "support/filebytes.h"
#include "support/hangguard.h"
#include "support/tempworkdir.h"
#include "support/storetestmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Lists hidden and system entries too, so a leftover temporary file from a copy would show up.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void regularFilesAreOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("a file") << "file" << QByteArray("abc\n");
        QTest::newRow("an empty file") << "file" << QByteArray();
        QTest::newRow("a link to a file") << "link" << QByteArray("abc\n");
    }

    void regularFilesAreOpened()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        TempWorkDir work;
        writeBytes(work.filePath("dati.txt"), content);
        const QString path = kind == "link" ? work.filePath("collegamento.txt") : work.filePath("dati.txt");
        if (kind == "link")
            QVERIFY(QFile::link(work.filePath("dati.txt"), path));

        QFile file;
        // On success the file size is returned, so an empty file gives 0, which is distinct from
        // the -1 of a refusal.
        QCOMPARE(RegularFile::openForReading(file, path), qint64(content.size()));
        QVERIFY(file.isOpen());
        QCOMPARE(file.readAll(), content);
        // Starting from "old" shows that readAll replaces the buffer rather than appending to it.
        QByteArray bytes("old");
        QVERIFY(RegularFile::readAll(path, &bytes));
        QCOMPARE(bytes, content);
    }

    void anythingElseIsRefusedAtOnce_data()
    {
        // addRows supplies the endless column and its rows; the rows below add the other kinds to
        // refuse.
        EndlessFiles::addRows("scelto.txt");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("nothing there") << "missing";
        QTest::newRow("a link to nothing") << "dangling";
        QTest::newRow("no path") << "";
    }

    void anythingElseIsRefusedAtOnce()
    {
        QFETCH(QString, endless);
        TempWorkDir work;
        QString path = work.filePath("scelto.txt");
        if (endless == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (endless == "dangling")
            QVERIFY(QFile::link(work.filePath("manca.txt"), path));
        else if (endless.isEmpty())
            path.clear();
        else if (endless != "missing")
            EndlessFiles::make(endless, path);

        const HangGuard guard("opening " + endless.toStdString());
        QFile file;
        // A refusal returns -1 and leaves the QFile closed.
        QCOMPARE(RegularFile::openForReading(file, path), qint64(-1));
        QVERIFY(!file.isOpen());
        QByteArray bytes("old");
        QVERIFY(!RegularFile::readAll(path, &bytes));
        // On failure readAll clears the buffer instead of leaving its old contents.
        QVERIFY(bytes.isEmpty());
    }

    void copyMakesANewFileOnly_data()
    {
        QTest::addColumn<QString>("there"); // what stands at the target beforehand
        QTest::addColumn<bool>("copied");
        QTest::newRow("nothing") << "nothing" << true;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a link to a file outside") << "link" << false;
        QTest::newRow("a link to nothing outside") << "dangling" << false;
        QTest::newRow("a folder") << "folder" << false;
    }

    void copyMakesANewFileOnly()
    {
        QFETCH(QString, there);
        QFETCH(bool, copied);
        TempWorkDir work;
        const QString source = work.filePath("scelto.png");
        writeBytes(source, "nuovo");
        // A distinct set of permissions on the source lets the later check tell a copied mode from
        // a default one.
        QVERIFY(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QVERIFY(QDir().mkdir(work.filePath("dentro")));
        QVERIFY(QDir().mkdir(work.filePath("fuori")));
        writeBytes(work.filePath("fuori/altro.png"), "di altri");
        const QString target = work.filePath("dentro/copia.png");
        if (there == "file")
            writeBytes(target, "vecchio");
        else if (there == "link")
            QVERIFY(QFile::link(work.filePath("fuori/altro.png"), target));
        else if (there == "dangling")
            QVERIFY(QFile::link(work.filePath("fuori/nuovo.png"), target));
        else if (there == "folder")
            QVERIFY(QDir().mkdir(target));
        const QStringList before = entriesOf(work.filePath("dentro"));

        QCOMPARE(RegularFile::copyToNew(source, target), copied);
        // Link targets outside dentro are neither followed nor overwritten.
        QCOMPARE(entriesOf(work.filePath("fuori")), QStringList({"altro.png"}));
        QCOMPARE(bytesOf(work.filePath("fuori/altro.png")), QByteArray("di altri"));
        // After either outcome dentro holds only copia.png.
        QCOMPARE(entriesOf(work.filePath("dentro")), QStringList({"copia.png"})); // no temporary file left
        if (copied) {
            QCOMPARE(bytesOf(target), QByteArray("nuovo"));
            QCOMPARE(QFile::permissions(target), QFile::permissions(source));
        } else {
            QCOMPARE(entriesOf(work.filePath("dentro")), before);
            // A link already at the target stays a link and is not replaced.
            QCOMPARE(QFileInfo(target).isSymLink(), there == "link" || there == "dangling");
            if (there == "file")
                QCOMPARE(bytesOf(target), QByteArray("vecchio"));
        }
    }

    void copyOfAnEndlessFileMakesNothing_data()
    {
        EndlessFiles::addRows("scelto.png");
    }

    void copyOfAnEndlessFileMakesNothing()
    {
        QFETCH(QString, endless);
        TempWorkDir work;
        EndlessFiles::make(endless, work.filePath("scelto.png"));
        QVERIFY(QDir().mkdir(work.filePath("dentro")));
        const HangGuard guard("copying " + endless.toStdString());
        QVERIFY(!RegularFile::copyToNew(work.filePath("scelto.png"), work.filePath("dentro/copia.png")));
        // Copying an endless source creates nothing in dentro, not even a partial or temporary
        // file.
        QCOMPARE(entriesOf(work.filePath("dentro")), QStringList());
    }
};

BREVANT_STORE_TEST_MAIN(TestRegularFile)

#include "tst_regularfile.moc"
