#include "records/storedpath.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Windows drops trailing dots and blanks from a step, so "..." and ".. " climb as well.
bool isParentStep(const QString &step)
{
    if (!step.contains(QLatin1String("..")))
        return false;
    for (const QChar c : step) {
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

// An image picked for a record without documents folder is stored as "/" and its file
// name: the program's own form, still relative to the database folder.
bool isFolderlessFile(const QString &path)
{
    static const QRegularExpression form(QStringLiteral("^/[^/\\:]+$"));
    return form.match(path).hasMatch() && !isParentStep(path.mid(1));
}

// The canonical path of the folder a stored path is resolved against.
QString canonicalFolder(const QString &folder)
{
    return QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).canonicalFilePath();
}

bool within(const QString &canonicalPath, const QString &canonicalBase)
{
    if (canonicalPath.isEmpty() || canonicalBase.isEmpty())
        return false;
    const QString prefix = canonicalBase.endsWith(QLatin1Char('/')) ? canonicalBase : canonicalBase + QLatin1Char('/');
    return canonicalPath.startsWith(prefix);
}

} // namespace

namespace StoredPath {

bool staysInside(const QString &relativePath)
{
    if (isFolderlessFile(relativePath))
        return true;
    if (relativePath.startsWith(QLatin1Char('/')) || relativePath.startsWith(QLatin1Char('\\')))
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList steps = relativePath.split(separators);
    // A colon in the first step is a drive ("C:"), a scheme ("file:") or a Qt resource (":/").
    if (steps.first().contains(QLatin1Char(':')))
        return false;
    for (const QString &step : steps) {
        if (isParentStep(step))
            return false;
    }
    return true;
}

QString resolve(const QString &folder, const QString &relativePath)
{
    if (relativePath.isEmpty() || !staysInside(relativePath))
        return QString();
    // With the working folder as database folder the leading "/" would name the root.
    if (folder.isEmpty() && isFolderlessFile(relativePath))
        return relativePath.mid(1);
    return folder + relativePath;
}

QString readableFile(const QString &folder, const QString &relativePath)
{
    const QString path = resolve(folder, relativePath);
    if (path.isEmpty())
        return QString();
    const QString target = QFileInfo(path).canonicalFilePath(); // empty when nothing is there
    if (!within(target, canonicalFolder(folder)) || !QFileInfo(target).isFile())
        return QString();
    return target;
}

bool leadsInside(const QString &folder, const QString &relativePath)
{
    const QString base = canonicalFolder(folder);
    const QString target = QFileInfo(folder.isEmpty() && relativePath.isEmpty() ? QStringLiteral(".")
                                                                                  : folder + relativePath)
                               .canonicalFilePath();
    return !base.isEmpty() && (target == base || within(target, base));
}

} // namespace StoredPath
