#include "exchange/tablefilepath.h"

#include <QDir>
#include <QFileInfo>

QString tableFilePath(const QString &folder, const QString &table, const QString &extension, QSet<QString> *taken)
{
    QString stem = table;
    stem.replace(QLatin1Char('/'), QLatin1Char('_'));
    stem.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (taken) {
        const QString wanted = stem;
        for (int n = 2; taken->contains(stem.toLower()); ++n)
            stem = wanted + QLatin1Char('_') + QString::number(n);
        taken->insert(stem.toLower());
    }

    // The joined name is never cleaned: a name that Qt would read as another place (a
    // resource path, a drive) shows here as a folder other than the target's.
    const QDir target(folder);
    const QString path = target.filePath(stem + extension);
    const QString targetFolder = QFileInfo(target.filePath(QStringLiteral("x"))).absolutePath();
    return QFileInfo(path).absolutePath() == targetFolder ? path : QString();
}
