#ifndef STARTUPREADERS_H
#define STARTUPREADERS_H

#include <QByteArray>
#include <QString>

// What the two small files of the working folder say, read from their bytes alone:
// startupfiles.h opens and writes the files, these functions only read what was in them.
// Anyone may have written them, so only their first 64 KiB count, decoded as the exchange
// files are (a leading byte-order mark dropped, UTF-8 when valid, else Windows-1252; CRs
// dropped).
namespace StartupReaders {

constexpr qint64 readLimit = 64 * 1024;

// Line 1 of "lastDb.dat": the path of the database opened last, as written. A NUL stays in
// it, so that the path names no file rather than the part before the NUL.
QString lastDatabasePath(const QByteArray &bytes);

struct Lock
{
    bool locked = false; // line 1 holds "Locked" (exact case); the mark on a later line does not count
    QString holder;      // line 2 as written: who holds the lock; empty when there is none
};

Lock readLock(const QByteArray &bytes);

} // namespace StartupReaders

#endif // STARTUPREADERS_H
