/*
 * Turns the raw bytes of the two working-folder files into lines, reading only the first readLimit
 * bytes, so an oversized file costs no more than its head.
 */
#include "mainwindow/startupreaders.h"

#include "exchange/linefile.h"

#include <QStringList>

namespace StartupReaders {

namespace {

QStringList linesOfHead(const QByteArray &bytes)
{
    return linesOf(bytes.left(int(readLimit)));
}

} // namespace

QString lastDatabasePath(const QByteArray &bytes)
{
    return linesOfHead(bytes).value(0);
}

Lock readLock(const QByteArray &bytes)
{
    const QStringList lines = linesOfHead(bytes);
    Lock lock;
    // Containment, not equality: any first line holding "Locked" counts.
    lock.locked = lines.value(0).contains(QLatin1String("Locked"));
    lock.holder = lines.value(1);
    return lock;
}

} // namespace StartupReaders
