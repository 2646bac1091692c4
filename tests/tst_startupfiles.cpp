#include "mainwindow/startupfiles.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QtTest>

class TestStartupFiles : public QObject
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
        QTest::newRow("UTF-8") << QByteArray("/srv/citt\xC3\xA0.db") << QString::fromUtf8("/srv/città.db");
        QTest::newRow("Windows-1252 bytes") << QByteArray("/srv/citt\xE0.db") << QString::fromUtf8("/srv/città.db");
        QTest::newRow("a NUL stays in the path")
            << QByteArray("/srv/a.db\0.txt", 14) << QString::fromLatin1("/srv/a.db\0.txt", 14);
        QTest::newRow("1 MB without a line end: its first 64 KiB")
            << QByteArray(1 << 20, 'a') << QString(64 * 1024, QLatin1Char('a'));
    }

    void lastDatabasePath()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        QCOMPARE(StartupFiles::lastDatabasePath(bytes), path);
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
        QTest::newRow("the mark past the first 64 KiB")
            << QByteArray(64 * 1024, 'x') + "Locked" << false << QString();
        QTest::newRow("1 MB without a line end") << QByteArray(1 << 20, 'L') << false << QString();
    }

    void lock()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, locked);
        QFETCH(QString, holder);
        const StartupFiles::Lock lock = StartupFiles::readLock(bytes);
        QCOMPARE(lock.locked, locked);
        QCOMPARE(lock.holder, holder);
    }

    void readsAtMost64KiB()
    {
        QBuffer device;
        device.setData(QByteArray(1 << 20, 'a'));
        QVERIFY(device.open(QIODevice::ReadOnly));
        QCOMPARE(StartupFiles::readHead(device).size(), 64 * 1024);
    }
};

BREVANT_TEST_MAIN(TestStartupFiles)

#include "tst_startupfiles.moc"
