// Reads any bytes as "lastDb.dat" and as "lockDb.dat". The path read is never opened: it
// could name any file; no process is asked whether it runs. Only the first 64 KiB may count, line 1 of each file is read whole
// up to its line end (a NUL included), and the mark counts on line 1 only.
#include "fuzz/fuzzworld.h"

#include "mainwindow/startupfiles.h"
#include "mainwindow/startupreaders.h"

#include <QTextCodec>

#include <cstddef>
#include <cstdint>

namespace {

// Line `index` of the head, cut at LF, without a leading byte-order mark and CRs, before decoding.
QByteArray rawLine(const QByteArray &head, int index)
{
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    QByteArray line = lines.value(index);
    line.replace('\r', QByteArray());
    return line;
}

bool decodes(const QString &text, const QByteArray &raw)
{
    // Every character kept: QString::fromUtf8 would drop a U+FEFF at the start, or stop at a NUL.
    QTextCodec::ConverterState keepAll(QTextCodec::IgnoreHeader);
    return text == QTextCodec::codecForName("UTF-8")->toUnicode(raw.constData(), raw.size(), &keepAll)
        || text == QTextCodec::codecForName("windows-1252")->toUnicode(raw);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QByteArray head = bytes.left(int(StartupReaders::readLimit));

    const QString path = StartupReaders::lastDatabasePath(head);
    if (path != StartupReaders::lastDatabasePath(bytes))
        FuzzWorld::fail("only the first 64 KiB count");
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
        FuzzWorld::fail("the path without line ends", path);
    const QByteArray firstLine = rawLine(head, 0);
    if (!decodes(path, firstLine))
        FuzzWorld::fail("the path as line 1 holds it, decoded", path);
    if (firstLine.contains('\0') && !path.contains(QChar(0)))
        FuzzWorld::fail("a NUL kept in the path");

    const StartupReaders::Lock lock = StartupReaders::readLock(head);
    const StartupReaders::Lock whole = StartupReaders::readLock(bytes);
    if (lock.locked != whole.locked || lock.holder != whole.holder)
        FuzzWorld::fail("only the first 64 KiB count for the lock");
    if (lock.locked != firstLine.contains("Locked"))
        FuzzWorld::fail("the mark counts on line 1 only", QString::fromLatin1(firstLine.left(200)));
    if (!decodes(lock.holder, rawLine(head, 1)))
        FuzzWorld::fail("the holder as line 2 holds it, decoded", lock.holder);

    // The take-over rule over the same bytes: a free file may be taken, a lock without a
    // holder line never, and only a holder of this host is asked whether it runs.
    const QString host = QStringLiteral("banco");
    bool asked = false;
    const bool mayTake = LockFile::mayTakeOver(bytes, 4242, host, [&asked](qint64) {
        asked = true;
        return false;
    });
    if (!lock.locked && !mayTake)
        FuzzWorld::fail("a file without the mark may be taken");
    if (lock.locked && lock.holder.isEmpty() && mayTake)
        FuzzWorld::fail("a lock without a holder line is held");
    if (asked && !lock.holder.endsWith(QLatin1Char(' ') + host))
        FuzzWorld::fail("only a holder of this host is asked", lock.holder);
    return 0;
}
