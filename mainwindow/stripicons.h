#ifndef STRIPICONS_H
#define STRIPICONS_H

#include <QHash>
#include <QIcon>
#include <QString>

#include <optional>

class DbAccess;

// The icons of the strips' buttons and of the header. One object serves one build of a
// strip: "settings" is read once and each icon file loaded once, however many buttons
// share it.
class StripIcons
{
public:
    StripIcons(const DbAccess &database, const QString &dbFolder);

    QIcon iconOf(const QString &table);

    // The icon of a table whose row names `storedPath`; the general icon for no row.
    static QIcon iconOfPath(const QString &dbFolder, const std::optional<QString> &storedPath);

private:
    QString dbFolder;
    QHash<QString, QString> iconPaths;
    QHash<QString, QIcon> iconsByFile;
};

#endif // STRIPICONS_H
