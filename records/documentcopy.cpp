#include "records/documentcopy.h"

#include "mainwindow/regularfile.h"
#include "records/storedpath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The stored folder one level up ("" for a folder right under the database folder).
QString parentOf(const QString &documentsFolder)
{
    QString folder = documentsFolder;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const int last = folder.lastIndexOf(QLatin1Char('/'));
    return last < 0 ? QString() : folder.left(last);
}

} // namespace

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
    const QString stored = documentsFolder + QLatin1Char('/') + name;
    const QFileInfo there(target);
    if (there.exists() || there.isSymLink()) {
        // Kept, when it is a file of the database's own; a link out or a FIFO is refused.
        return StoredPath::readableFile(dbFolder, stored).isEmpty() ? QString() : stored;
    }

    QFile picked;
    if (RegularFile::openForReading(picked, source) < 0)
        return QString();
    picked.close();
    // Inside by its text, a folder on the way may still lead out through a link: nothing
    // is made before the place it would be made in is known to lie inside.
    if (!folder.isEmpty() && !QFileInfo(folder).exists()) {
        if (!StoredPath::leadsInside(dbFolder, parentOf(documentsFolder)))
            return QString();
        QDir().mkdir(folder);
    }
    if (!StoredPath::leadsInside(dbFolder, documentsFolder))
        return QString();
    if (!RegularFile::copyToNew(source, target) && StoredPath::readableFile(dbFolder, stored).isEmpty())
        return QString();
    return stored;
}

QString refusalText(const QString &source)
{
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringLiteral("ERRORE: Impossibile copiare il file %1!").arg(name);
}

} // namespace DocumentCopy
