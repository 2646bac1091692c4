#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QByteArray>
#include <QFile>
#include <QString>

// A file named from outside the program (picked in a dialog, found in the working folder)
// is read only when it is a regular file: a FIFO would block its reader for good, and a
// device such as /dev/zero never ends. It is opened without waiting and read no further
// than the size it had when it was opened, so that a file that keeps growing ends too.
namespace RegularFile {

#ifdef Q_OS_UNIX

// A descriptor that is closed on every path.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

private:
    int fd;
};

enum class Links { Follow, Refuse };

// Opens `path` with the open(2) `flags` (O_RDONLY, O_RDWR | O_CREAT, ...) when it is, or
// with O_CREAT becomes, a regular file; -1 for anything else. With Links::Refuse a link
// in the path's place is not followed.
int openDescriptor(const QByteArray &path, int flags, Links links);

#endif

// Opens `file` for reading the regular file at `path`, links followed. The size the file
// has now, or -1 (and `file` closed) when it is no regular file or cannot be opened.
qint64 openForReading(QFile &file, const QString &path);

// Every byte the regular file at `path` holds when it is opened; false when it is no
// regular file, cannot be read or is too big to be held.
bool readAll(const QString &path, QByteArray *bytes);

// Copies the regular file `source` to `target`, which must not be there yet: nothing in
// its place, not even a link, is replaced or followed. The copy appears whole or not at
// all, with the source's permissions. When it does not, `reason` says why, as the system does.
bool copyToNew(const QString &source, const QString &target, QString *reason = nullptr);

} // namespace RegularFile

#endif // REGULARFILE_H
