#ifndef DOCUMENTCOPY_H
#define DOCUMENTCOPY_H

#include <QString>

// An image or PDF file attached to a record is copied into the record's documents folder;
// the database keeps the copy's path, relative to the database folder.
namespace DocumentCopy {

// Copies `source` into `dbFolder` + `documentsFolder` (creating that one folder level) and
// returns the path to store: `documentsFolder` + "/" + the file's name. A regular file of
// that name already there is kept, and its path returned. Returns an empty text, and
// creates and copies nothing, when the source is no regular file, when the documents
// folder or the file there would lie outside the database folder (by its text or through
// a link), or when no file ends up at the target; `reason` then says why, in the system's
// words where the system refused. An empty `dbFolder` stands for the working folder.
QString copyIn(const QString &source, const QString &dbFolder, const QString &documentsFolder,
               QString *reason = nullptr);

// What the user is told when copyIn() refuses `source`, for the reason it gave.
QString refusalText(const QString &source, const QString &reason);

} // namespace DocumentCopy

#endif // DOCUMENTCOPY_H
