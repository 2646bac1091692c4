/*
 * Tests StoredPath, which decides whether a path stored in a record stays inside the database
 * folder. staysInside and resolve judge the text alone, while readableFile and leadsInside look at
 * the real file system after links are followed. The file-system slots give each row its own
 * TempWorkDir and build the tree there with buildFolders, so every row starts from the same files,
 * links and FIFO.
 */
#include "records/storedpath.h"

#include "support/tempworkdir.h"
#include "support/storetestmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

class TestStoredPath : public QObject
{
    Q_OBJECT

private slots:
    void staysInside_data();
    void staysInside();
    void resolve_data();
    void resolve();
    void readableFile_data();
    void readableFile();
    void leadsInside_data();
    void leadsInside();

private:
    // A database folder "db" in a fresh working folder, with links in and out of it.
    void buildFolders(const TempWorkDir &work);
};

void TestStoredPath::staysInside_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");

    QTest::newRow("document") << "TABLES_DOC/Clienti_Rossi/foto.png" << true;
    QTest::newRow("icon") << "DB_DATA/icona.png" << true;
    QTest::newRow("bare file name") << "foto.png" << true;
    QTest::newRow("the folder itself") << "" << true;
    QTest::newRow("dots inside a name") << "TABLES_DOC/Rossi S.p.A./a..b.png" << true;
    QTest::newRow("current folder step") << "./TABLES_DOC/foto.png" << true;
    // A colon counts as a drive only in the first step, so one after it is allowed, while C:x.png
    // and /C: are refused.
    QTest::newRow("colon after the first step") << "TABLES_DOC/Ore 10:30/foto.png" << true;
    QTest::newRow("hidden file") << "TABLES_DOC/.foto.png" << true;
    // A single leading slash before a plain name marks a record with no documents folder and is
    // accepted, unlike rows below such as /etc/passwd, /.. and /C:.
    QTest::newRow("record without documents folder") << "/foto.png" << true;

    QTest::newRow("parent") << "../x.png" << false;
    QTest::newRow("parent alone") << ".." << false;
    QTest::newRow("parent at the end") << "TABLES_DOC/.." << false;
    QTest::newRow("climbs back out") << "TABLES_DOC/../../x.png" << false;
    // Backslashes separate steps as slashes do, so this path climbs out just like its slash form.
    QTest::newRow("backslash parent") << "TABLES_DOC\\..\\..\\x.png" << false;
    // A step of three dots, or of two dots and a blank, is refused as a parent step too.
    QTest::newRow("parent with trailing dot") << ".../x.png" << false;
    QTest::newRow("parent with trailing blank") << ".. /x.png" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("root parent") << "/.." << false;
    QTest::newRow("root drive") << "/C:" << false;
    QTest::newRow("absolute backslash") << "\\\\server\\share\\x.png" << false;
    QTest::newRow("drive") << "C:/x.png" << false;
    QTest::newRow("drive relative") << "C:x.png" << false;
    QTest::newRow("file scheme") << "file:///etc/passwd" << false;
    QTest::newRow("web scheme") << "http://example.it/x.png" << false;
    QTest::newRow("resource") << ":/listIcon" << false;
}

void TestStoredPath::staysInside()
{
    QFETCH(QString, path);
    QFETCH(bool, inside);
    QCOMPARE(StoredPath::staysInside(path), inside);
}

void TestStoredPath::resolve_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("database folder") << "/data/" << "TABLES_DOC/a.png" << "/data/TABLES_DOC/a.png";
    QTest::newRow("working folder") << "" << "TABLES_DOC/a.png" << "TABLES_DOC/a.png";
    // The folder and the path are joined as text, with no cleaning of ./ or double slashes.
    QTest::newRow("written as given") << "/data/" << "./TABLES_DOC//a.png" << "/data/./TABLES_DOC//a.png";
    QTest::newRow("no file") << "/data/" << "" << "";
    // Paths that leave the folder resolve to the empty string, like the empty path above.
    QTest::newRow("outside") << "/data/" << "../a.png" << "";
    QTest::newRow("absolute") << "/data/" << "/etc/passwd" << "";
    // The leading slash of a folderless file is kept when a folder is given, which gives
    // /data//a.png. It is dropped with the working folder, which gives a.png, so the result does
    // not become an absolute path.
    QTest::newRow("folderless file") << "/data/" << "/a.png" << "/data//a.png";
    QTest::newRow("folderless file in the working folder") << "" << "/a.png" << "a.png";
}

void TestStoredPath::resolve()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(QString, resolved);
    QCOMPARE(StoredPath::resolve(folder, path), resolved);
}

void TestStoredPath::buildFolders(const TempWorkDir &work)
{
    QDir root(work.path());
    // db is the database folder and fuori lies outside it; x.png sits in the working folder, one
    // step above db.
    for (const char *folder : {"db/TABLES_DOC/Clienti_Rossi", "db/DB_DATA", "fuori"})
        QVERIFY(root.mkpath(folder));
    for (const char *file : {"db/TABLES_DOC/Clienti_Rossi/foto.png", "db/DB_DATA/icona.png", "fuori/passwd", "x.png"}) {
        // Opening for writing creates each empty file; the file closes when made leaves scope at
        // the end of the loop step.
        QFile made(root.filePath(file));
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    // Symbolic links: x leads from the documents out to fuori, passwd.png to a file in fuori,
    // icona.png to a file inside db, collegamento to db itself, and rotto.png to manca.png, which
    // is never created.
    QVERIFY(QFile::link(root.filePath("fuori"), root.filePath("db/TABLES_DOC/x")));
    QVERIFY(QFile::link(root.filePath("fuori/passwd"), root.filePath("db/TABLES_DOC/Clienti_Rossi/passwd.png")));
    QVERIFY(QFile::link(root.filePath("db/DB_DATA/icona.png"), root.filePath("db/TABLES_DOC/Clienti_Rossi/icona.png")));
    QVERIFY(QFile::link(root.filePath("db"), root.filePath("collegamento")));
    QVERIFY(QFile::link(root.filePath("manca.png"), root.filePath("db/TABLES_DOC/Clienti_Rossi/rotto.png")));
    // A FIFO with a .png name, so readableFile must refuse it by its kind and not by its name;
    // mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(qPrintable(root.filePath("db/TABLES_DOC/Clienti_Rossi/coda.png")), 0600), 0);
}

// The file to read for a stored path: inside the database folder even after every link
// on the way is followed, and a regular file.
void TestStoredPath::readableFile_data()
{
    QTest::addColumn<QString>("folder"); // under the working folder; "" is the working folder itself
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file"); // under the working folder; "" for none

    QTest::newRow("a document") << "db/" << "TABLES_DOC/Clienti_Rossi/foto.png" << "db/TABLES_DOC/Clienti_Rossi/foto.png";
    QTest::newRow("a link that stays inside") << "db/" << "TABLES_DOC/Clienti_Rossi/icona.png" << "db/DB_DATA/icona.png";
    QTest::newRow("the folder reached through a link")
        << "collegamento/" << "TABLES_DOC/Clienti_Rossi/foto.png" << "db/TABLES_DOC/Clienti_Rossi/foto.png";
    QTest::newRow("the working folder") << "" << "db/DB_DATA/icona.png" << "db/DB_DATA/icona.png";
    QTest::newRow("a linked folder leads out") << "db/" << "TABLES_DOC/x/passwd" << "";
    QTest::newRow("a linked file leads out") << "db/" << "TABLES_DOC/Clienti_Rossi/passwd.png" << "";
    QTest::newRow("a link to nothing") << "db/" << "TABLES_DOC/Clienti_Rossi/rotto.png" << "";
    QTest::newRow("the parent by its text") << "db/" << "../x.png" << "";
    QTest::newRow("a FIFO") << "db/" << "TABLES_DOC/Clienti_Rossi/coda.png" << "";
    QTest::newRow("a folder") << "db/" << "TABLES_DOC/Clienti_Rossi" << "";
    QTest::newRow("no such file") << "db/" << "TABLES_DOC/Clienti_Rossi/altro.png" << "";
    QTest::newRow("no path") << "db/" << "" << "";
}

void TestStoredPath::readableFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(QString, file);
    TempWorkDir work;
    buildFolders(work);
    // An empty folder stays empty, so the stored path is read from the working folder.
    const QString base = folder.isEmpty() ? QString() : work.filePath(folder);
    // The expected file is compared in canonical form because readableFile returns the target
    // after links are followed; for example, the icona.png link expects db/DB_DATA/icona.png.
    const QString expected = file.isEmpty() ? QString() : QFileInfo(work.filePath(file)).canonicalFilePath();
    QCOMPARE(StoredPath::readableFile(base, path), expected);
}

void TestStoredPath::leadsInside_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    QTest::newRow("a documents folder") << "TABLES_DOC/Clienti_Rossi" << true;
    QTest::newRow("the folder itself") << "" << true;
    QTest::newRow("a linked folder leading out") << "TABLES_DOC/x" << false;
    // A folder that does not exist yet is not inside: the check needs the folder on disk.
    QTest::newRow("a folder not made yet") << "TABLES_DOC/Clienti_Bianchi" << false;
}

void TestStoredPath::leadsInside()
{
    QFETCH(QString, path);
    QFETCH(bool, inside);
    TempWorkDir work;
    buildFolders(work);
    // db/ keeps its trailing slash, as the folders passed to resolve do.
    QCOMPARE(StoredPath::leadsInside(work.filePath("db/"), path), inside);
}

BREVANT_STORE_TEST_MAIN(TestStoredPath)
#include "tst_storedpath.moc"
