#include "mainwindow/regularfile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Far more than any picture or text file a user picks, and less than a QByteArray holds.
constexpr qint64 largestHeld = qint64(1) << 30;

} // namespace

namespace RegularFile {

#ifdef Q_OS_UNIX

Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

int openDescriptor(const QByteArray &path, int flags, Links links)
{
    // Looked at before it is opened: opening some devices does something by itself.
    struct stat info;
    const int looked = links == Links::Refuse ? ::lstat(path.constData(), &info) : ::stat(path.constData(), &info);
    if (looked == 0 && !S_ISREG(info.st_mode))
        return -1;
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.constData(), flags | noFollow | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // What was opened counts, not what the name led to a moment before.
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

#endif

qint64 openForReading(QFile &file, const QString &path)
{
    file.close();
    if (path.isEmpty())
        return -1;
#ifdef Q_OS_UNIX
    const int fd = openDescriptor(QFile::encodeName(path), O_RDONLY, Links::Follow);
    if (fd < 0)
        return -1;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return -1;
    }
#else
    if (!QFileInfo(path).isFile())
        return -1;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
#endif
    return file.size();
}

bool readAll(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    QFile file;
    const qint64 size = openForReading(file, path);
    if (size < 0 || size > largestHeld)
        return false;
    *bytes = file.read(size);
    return file.error() == QFileDevice::NoError;
}

bool copyToNew(const QString &source, const QString &target, QString *reason)
{
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    QFile in;
    qint64 left = openForReading(in, source);
    if (left < 0)
        return fail(QStringLiteral("Il file scelto non si può più leggere.")); // gone or changed since it was picked
    // Beside the target, so that the last step is a rename within one file system.
    QTemporaryFile out(QFileInfo(target).path() + QStringLiteral("/.brevant_copy.XXXXXX"));
    if (!out.open())
        return fail(out.errorString());
    char buffer[1 << 16];
    while (left > 0) {
        const qint64 got = in.read(buffer, qMin<qint64>(left, qint64(sizeof buffer)));
        if (got <= 0)
            return fail(in.errorString());
        if (out.write(buffer, got) != got)
            return fail(out.errorString());
        left -= got;
    }
    out.setPermissions(in.permissions());
    // The temporary file's rename replaces nothing that is there, a link included.
    if (!out.flush() || !out.rename(target))
        return fail(out.errorString());
    out.setAutoRemove(false);
    return true;
}

} // namespace RegularFile
