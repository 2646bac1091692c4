#include "mainwindow/startupfiles.h"

#include "mainwindow/regularfile.h"
#include "mainwindow/startupreaders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char lastDbName[] = "lastDb.dat";
const char lockName[] = "lockDb.dat";
const char lockMark[] = "Locked";

#ifdef Q_OS_UNIX

using RegularFile::Descriptor;

// Opens `name` of the working folder without following a link in its place (and without
// waiting on a FIFO); only a regular file counts.
int openRegular(const char *name, int flags)
{
    return RegularFile::openDescriptor(name, flags, RegularFile::Links::Refuse);
}

QByteArray readFrom(int fd)
{
    QByteArray content;
    char buffer[4096];
    qint64 offset = 0;
    while (offset < StartupReaders::readLimit) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        content.append(buffer, int(got));
        offset += got;
    }
    return content;
}

bool replaceContent(int fd, const QByteArray &content)
{
    if (::ftruncate(fd, 0) != 0)
        return false;
    qint64 written = 0;
    while (written < content.size()) {
        const ssize_t put = ::pwrite(fd, content.constData() + written, size_t(content.size() - written), written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        written += put;
    }
    return true;
}

bool lockExclusively(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Whether the name still leads to the file behind `fd`: a copy that ended may have
// removed it, and another put a new one in its place, while this one waited.
bool stillNamed(const char *name, int fd)
{
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(name, &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

// A holder killed and not yet reaped by its parent still answers kill().
bool hasEnded(qint64 pid)
{
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && LockFile::statShowsEnded(stat.read(4096));
#else
    Q_UNUSED(pid);
    return false;
#endif
}

bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return true; // no process of ours: do not take its lock
    return (::kill(pid_t(pid), 0) == 0 || errno == EPERM) && !hasEnded(pid);
}

#endif

} // namespace

namespace LastDatabaseFile {

#ifdef Q_OS_UNIX

std::optional<QString> read()
{
    struct stat info;
    if (::lstat(lastDbName, &info) != 0) {
        if (errno != ENOENT)
            return std::nullopt;
        // Created empty, as at the first start.
        const Descriptor created(::open(lastDbName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        return created.isOpen() ? std::optional<QString>(QString()) : std::nullopt;
    }
    const Descriptor file(openRegular(lastDbName, O_RDONLY));
    if (!file.isOpen())
        return std::nullopt;
    return StartupReaders::lastDatabasePath(readFrom(file.get()));
}

bool write(const QString &path)
{
    struct stat info;
    if (::lstat(lastDbName, &info) == 0 && S_ISLNK(info.st_mode))
        ::unlink(lastDbName); // the link goes; what it points at stays as it was
    const Descriptor file(openRegular(lastDbName, O_WRONLY | O_CREAT));
    return file.isOpen() && replaceContent(file.get(), path.toUtf8());
}

#else

std::optional<QString> read()
{
    QFile file(QString::fromLatin1(lastDbName));
    if (QFileInfo(file).isSymLink() || !file.open(QIODevice::ReadWrite))
        return std::nullopt;
    return StartupReaders::lastDatabasePath(file.read(StartupReaders::readLimit));
}

bool write(const QString &path)
{
    QFile file(QString::fromLatin1(lastDbName));
    if (QFileInfo(file).isSymLink())
        QFile::remove(file.fileName());
    const QByteArray bytes = path.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

#endif

} // namespace LastDatabaseFile

namespace LockFile {

QByteArray holderLine()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QSysInfo::machineHostName().toUtf8();
}

bool statShowsEnded(const QByteArray &stat)
{
    // The name in parentheses may hold anything, ")" too: the state follows the last one.
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return false;
    const QByteArray rest = stat.mid(nameEnd + 1).trimmed();
    return !rest.isEmpty() && (rest.at(0) == 'Z' || rest.at(0) == 'X' || rest.at(0) == 'x');
}

bool mayTakeOver(const QByteArray &content, qint64 ownPid, const QString &ownHost,
                 const std::function<bool(qint64 pid)> &runs)
{
    const StartupReaders::Lock lock = StartupReaders::readLock(content);
    if (!lock.locked)
        return true;
    // "<process id> <host name>"; without it, the lock of an earlier version.
    const QString &holder = lock.holder;
    const int blank = holder.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    bool isNumber = false;
    const qint64 pid = holder.left(blank).toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || holder.mid(blank + 1) != ownHost)
        return false; // another host's processes cannot be asked
    return pid != ownPid && !runs(pid);
}

#ifdef Q_OS_UNIX

Claim claim()
{
    const QByteArray mine = QByteArray(lockMark) + '\n' + holderLine() + '\n';
    // A file removed or replaced while this copy waited for it is looked at again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Descriptor lock(openRegular(lockName, O_RDWR | O_CREAT));
        if (!lock.isOpen()) {
            struct stat info;
            const bool absent = ::lstat(lockName, &info) != 0 && errno == ENOENT;
            // No file can be made here: nothing to check against. A file that is there
            // but is a link, a folder or unreadable is someone's: better read-only.
            return absent ? Claim::Unguarded : Claim::Held;
        }
        // The check and the write are one step for every copy that starts now.
        if (!lockExclusively(lock.get()))
            return Claim::Held;
        if (!stillNamed(lockName, lock.get()))
            continue;
        if (!mayTakeOver(readFrom(lock.get()), QCoreApplication::applicationPid(), QSysInfo::machineHostName(),
                         processRuns))
            return Claim::Held;
        return replaceContent(lock.get(), mine) ? Claim::Taken : Claim::Held;
    }
    return Claim::Held;
}

void release()
{
    const Descriptor lock(openRegular(lockName, O_RDWR));
    if (!lock.isOpen() || !lockExclusively(lock.get()) || !stillNamed(lockName, lock.get()))
        return;
    if (StartupReaders::readLock(readFrom(lock.get())).holder == QString::fromUtf8(holderLine()))
        ::unlink(lockName);
}

#else

Claim claim()
{
    QFile lock(QString::fromLatin1(lockName));
    if (QFileInfo(lock).isSymLink())
        return Claim::Held;
    if (!lock.open(QIODevice::ReadWrite))
        return QFileInfo::exists(lock.fileName()) ? Claim::Held : Claim::Unguarded;
    // Without a way to ask another process, a named holder is taken to run.
    if (!mayTakeOver(lock.read(StartupReaders::readLimit), QCoreApplication::applicationPid(), QSysInfo::machineHostName(),
                     [](qint64) { return true; }))
        return Claim::Held;
    lock.resize(0);
    const QByteArray mine = QByteArray(lockMark) + '\n' + holderLine() + '\n';
    return lock.write(mine) == mine.size() ? Claim::Taken : Claim::Held;
}

void release()
{
    QFile lock(QString::fromLatin1(lockName));
    if (QFileInfo(lock).isSymLink() || !lock.open(QIODevice::ReadOnly))
        return;
    const bool mine = StartupReaders::readLock(lock.read(StartupReaders::readLimit)).holder == QString::fromUtf8(holderLine());
    lock.close();
    if (mine)
        lock.remove();
}

#endif

} // namespace LockFile
