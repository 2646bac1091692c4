#ifndef STOREDPATH_H
#define STOREDPATH_H

#include <QString>

// File paths stored in a database are relative to the database folder, and the database
// may come from someone else: a stored path is followed only while it stays inside that
// folder. The test is on the text alone, so it holds whether or not the file exists.
namespace StoredPath {

// True when the path is relative and cannot leave the folder it is resolved against:
// no absolute path, no drive or scheme, no ".." step ("/" and "\" both separate steps).
// The empty path names the folder itself and passes, and so does "/" followed by a file
// name, which is how an image of a record without documents folder is stored.
bool staysInside(const QString &relativePath);

// folder + relativePath, exactly as written, or an empty text when the path is empty or
// would leave the folder. An empty folder stands for the working folder ("/a.png" is then
// "a.png").
QString resolve(const QString &folder, const QString &relativePath);

// The file to read for a stored path: resolve()'s, and only when it names a regular file
// (a FIFO would hang its reader) that still lies inside the folder once every symbolic
// link on the way, the folder's own included, is followed ("TABLES_DOC/x/passwd" with x
// leading to /etc stays inside by its text alone). Its canonical path, or an empty text.
QString readableFile(const QString &folder, const QString &relativePath);

// Whether an existing folder or file, folder + relativePath, lies inside the folder (or
// is the folder itself) once every symbolic link on the way is followed.
bool leadsInside(const QString &folder, const QString &relativePath);

} // namespace StoredPath

#endif // STOREDPATH_H
