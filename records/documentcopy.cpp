#include "records/documentcopy.h"

#include "mainwindow/regularfile.h"
#include "records/storedpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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

QString copyIn(const QString &source, const QString &dbFolder, const QString &documentsFolder, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QString();
    };
    const QString outside = QStringLiteral("La cartella dei documenti è fuori dalla cartella del database.");
    // The documents folder is read from the database file, which may be someone else's.
    // "/x" passes as a stored file path, but as a folder under an empty database folder
    // it would name a folder at the root.
    if (!StoredPath::staysInside(documentsFolder) || documentsFolder.startsWith(QLatin1Char('/'))
        || documentsFolder.startsWith(QLatin1Char('\\')))
        return refuse(outside);
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return refuse(QStringLiteral("Il nome del file non è valido."));

    const QString folder = dbFolder + documentsFolder;
    // Both folders empty: the working folder, never the root.
    const QString target = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    const QString stored = documentsFolder + QLatin1Char('/') + name;
    const QFileInfo there(target);
    if (there.exists() || there.isSymLink()) {
        // Kept, when it is a file of the database's own; a link out or a FIFO is refused.
        if (StoredPath::readableFile(dbFolder, stored).isEmpty())
            return refuse(QStringLiteral("Nella cartella dei documenti c'è già qualcosa con questo nome che non è un file."));
        return stored;
    }

    QFile picked;
    if (RegularFile::openForReading(picked, source) < 0) {
        const int error = errno;
        const QFileInfo chosen(source);
        if (chosen.exists() && !chosen.isFile())
            return refuse(QStringLiteral("Il file scelto non è un file regolare."));
        return refuse(qt_error_string(error));
    }
    picked.close();
    // Inside by its text, a folder on the way may still lead out through a link: nothing
    // is made before the place it would be made in is known to lie inside.
    if (!folder.isEmpty() && !QFileInfo(folder).exists()) {
        // A parent that is missing makes nothing either: the system says why below.
        const QString parent = dbFolder + parentOf(documentsFolder);
        if (QFileInfo::exists(parent.isEmpty() ? QStringLiteral(".") : parent)
            && !StoredPath::leadsInside(dbFolder, parentOf(documentsFolder)))
            return refuse(outside);
        // A title too long for a folder name is refused here, and the system says so.
#ifdef Q_OS_UNIX
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST)
            return refuse(qt_error_string(errno));
#else
        if (!QDir().mkdir(folder))
            return refuse(qt_error_string());
#endif
    }
    if (!StoredPath::leadsInside(dbFolder, documentsFolder))
        return refuse(outside);
    QString copyFailure;
    if (!RegularFile::copyToNew(source, target, &copyFailure) && StoredPath::readableFile(dbFolder, stored).isEmpty())
        return refuse(copyFailure);
    return stored;
}

QString refusalText(const QString &source, const QString &reason)
{
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    const QString refused = QStringLiteral("ERRORE: Impossibile copiare il file %1!").arg(name);
    return reason.isEmpty() ? refused : refused + QLatin1Char('\n') + reason;
}

} // namespace DocumentCopy
