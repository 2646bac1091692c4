#ifndef TABLEFILEPATH_H
#define TABLEFILEPATH_H

#include <QSet>
#include <QString>

// The file named after a table in `folder`: the table name with every "/" and "\" as "_",
// then `extension`. Empty when that path would not lie in `folder` itself, so that no
// table name can lead a file elsewhere. With `taken` (one per run of a writer over several
// tables), a name already used in the run gets "_2", "_3", ... before the extension, and
// the name chosen joins `taken`; names are compared without regard to case, as some file
// systems do.
QString tableFilePath(const QString &folder, const QString &table, const QString &extension,
                      QSet<QString> *taken = nullptr);

#endif // TABLEFILEPATH_H
