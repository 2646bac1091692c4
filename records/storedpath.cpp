#include "records/storedpath.h"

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

} // namespace

namespace StoredPath {

bool staysInside(const QString &relativePath)
{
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
    return folder + relativePath;
}

} // namespace StoredPath
