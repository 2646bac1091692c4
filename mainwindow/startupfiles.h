#ifndef STARTUPFILES_H
#define STARTUPFILES_H

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The two small files of the working folder: "lastDb.dat", the database opened last, and
// "lockDb.dat", held by the copy of the program that writes. The folder may be shared with
// a careless or hostile neighbour: neither file is followed through a symbolic link, and
// only a regular file of its own counts as one.
namespace LastDatabaseFile {

// The first line of the file. A missing file is created empty and gives the empty path;
// none when the file cannot be read or created, or is not a regular file (a link, a
// folder): no database is opened then.
std::optional<QString> read();

// Makes `path` the whole content. A link in the file's place is replaced, its target
// left alone. False when nothing could be written.
bool write(const QString &path);

} // namespace LastDatabaseFile

namespace LockFile {

// What the start-up check found.
enum class Claim {
    Taken,     // this copy holds the lock: it writes, and removes the file at its end
    Held,      // another copy holds it, or the file cannot be trusted: read-only
    Unguarded, // the working folder takes no file: no check is possible, the copy writes
};

// Takes the lock when it is free, atomically against copies started at the same moment.
// Free means: no file, a first line without "Locked", or a holder named on the second
// line that ran on this host and runs no more (a zombie, not yet reaped, runs no more).
// A file without a holder line (written by an earlier version) is held, as it always was.
Claim claim();

// Removes the file when this process holds it.
void release();

// The holder line this process writes under "Locked": its process id and host name.
QByteArray holderLine();

// Whether the content of /proc/<pid>/stat shows a process that has ended: a zombie (killed
// or ended, not yet reaped by its parent) or one being removed. Such a holder is gone.
bool statShowsEnded(const QByteArray &stat);

// Whether a lock file with this content may be taken: the rule of claim(), with the
// holder's liveness asked of `runs` (a process id of this host).
bool mayTakeOver(const QByteArray &content, qint64 ownPid, const QString &ownHost,
                 const std::function<bool(qint64 pid)> &runs);

} // namespace LockFile

#endif // STARTUPFILES_H
