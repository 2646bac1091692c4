#include "records/documentcopy.h"

#include "records/storedpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DocumentCopy {

QString copyIn(const QString &source, const QString &dbFolder, const QString &documentsFolder)
{
    // The documents folder is read from the database file, which may be someone else's.
    // "/x" passes as a stored file path, but as a folder under an empty database folder
    // it would name a folder at the root.
    if (!StoredPath::staysInside(documentsFolder) || documentsFolder.startsWith(QLatin1Char('/'))
        || documentsFolder.startsWith(QLatin1Char('\\')))
        return QString();
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();

    const QString folder = dbFolder + documentsFolder;
    // Both folders empty: the working folder, never the root.
    const QString target = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    if (!QFileInfo(target).isFile()) {
        const QFileInfo picked(source);
        if (!picked.isFile() || !picked.isReadable())
            return QString();
        if (!folder.isEmpty())
            QDir().mkdir(folder);
        // Inside by its text, the folder may still lead out through a link.
        if (!StoredPath::leadsInside(dbFolder, documentsFolder))
            return QString();
        if (!QFile::copy(source, target) && !QFileInfo(target).isFile())
            return QString();
    }
    return documentsFolder + QLatin1Char('/') + name;
}

} // namespace DocumentCopy
