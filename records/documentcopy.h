#ifndef DOCUMENTCOPY_H
#define DOCUMENTCOPY_H

#include <QString>

// An image or PDF file attached to a record is copied into the record's documents folder;
// the database keeps the copy's path, relative to the database folder.
namespace DocumentCopy {

// Copies `source` into `dbFolder` + `documentsFolder` (creating that one folder level) and
// returns the path to store: `documentsFolder` + "/" + the file's name. A file of that name
// already there is kept, and its path returned. Returns an empty text, and copies nothing,
// when there is no source, when the documents folder would leave the database folder, or
// when no file ends up at the target. An empty `dbFolder` stands for the working folder.
QString copyIn(const QString &source, const QString &dbFolder, const QString &documentsFolder);

} // namespace DocumentCopy

#endif // DOCUMENTCOPY_H
