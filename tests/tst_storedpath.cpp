#include "records/storedpath.h"

#include "support/testmain.h"

class TestStoredPath : public QObject
{
    Q_OBJECT

private slots:
    void staysInside_data();
    void staysInside();
    void resolve_data();
    void resolve();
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
    QTest::newRow("colon after the first step") << "TABLES_DOC/Ore 10:30/foto.png" << true;
    QTest::newRow("hidden file") << "TABLES_DOC/.foto.png" << true;
    QTest::newRow("record without documents folder") << "/foto.png" << true;

    QTest::newRow("parent") << "../x.png" << false;
    QTest::newRow("parent alone") << ".." << false;
    QTest::newRow("parent at the end") << "TABLES_DOC/.." << false;
    QTest::newRow("climbs back out") << "TABLES_DOC/../../x.png" << false;
    QTest::newRow("backslash parent") << "TABLES_DOC\\..\\..\\x.png" << false;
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
    QTest::newRow("written as given") << "/data/" << "./TABLES_DOC//a.png" << "/data/./TABLES_DOC//a.png";
    QTest::newRow("no file") << "/data/" << "" << "";
    QTest::newRow("outside") << "/data/" << "../a.png" << "";
    QTest::newRow("absolute") << "/data/" << "/etc/passwd" << "";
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

BREVANT_TEST_MAIN(TestStoredPath)
#include "tst_storedpath.moc"
