#ifndef ENDLESSFILES_H
#define ENDLESSFILES_H

#include <QFile>
#include <QString>
#include <QtTest>

#include <sys/stat.h>

// Files that a reader of picked files must refuse at once: opening a FIFO without a writer
// blocks for good, and /dev/zero and /dev/urandom never end. The devices are reached
// through a link in the test's folder, as a user could pick them. Guard every step that
// reads one with a HangGuard, so that a reader that does not refuse it fails the test.
namespace EndlessFiles {

// The column "endless" with one row per kind; `name` is the file name each row makes.
inline void addRows(const QString &name)
{
    QTest::addColumn<QString>("endless");
    QTest::newRow(qPrintable(QStringLiteral("a FIFO named %1").arg(name))) << QStringLiteral("fifo");
    QTest::newRow(qPrintable(QStringLiteral("%1 leading to /dev/zero").arg(name))) << QStringLiteral("/dev/zero");
    QTest::newRow(qPrintable(QStringLiteral("%1 leading to /dev/urandom").arg(name))) << QStringLiteral("/dev/urandom");
}

// Makes the row's kind of file at `path`.
inline void make(const QString &endless, const QString &path)
{
    if (endless == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(endless, path));
}

} // namespace EndlessFiles

#endif // ENDLESSFILES_H
