#include "mainwindow/stripicons.h"

#include "datastore/tableiconstore.h"
#include "mainwindow/iconcollection.h"
#include "records/storedpath.h"

namespace {

// A path that leaves the database folder (by its text or through a link) or names no
// regular file gives no picture.
QIcon iconFile(const QString &dbFolder, const QString &storedPath)
{
    const QString file = StoredPath::readableFile(dbFolder, storedPath);
    return file.isEmpty() ? QIcon() : QIcon(file);
}

} // namespace

StripIcons::StripIcons(const DbAccess &database, const QString &dbFolder)
    : dbFolder(dbFolder), iconPaths(TableIconStore(database).iconPaths())
{
}

QIcon StripIcons::iconOf(const QString &table)
{
    const auto path = iconPaths.constFind(table);
    if (path == iconPaths.cend())
        return iconOfPath(dbFolder, std::nullopt);
    auto icon = iconsByFile.find(*path);
    if (icon == iconsByFile.end())
        icon = iconsByFile.insert(*path, iconFile(dbFolder, *path));
    return *icon;
}

QIcon StripIcons::iconOfPath(const QString &dbFolder, const std::optional<QString> &storedPath)
{
    return storedPath ? iconFile(dbFolder, *storedPath) : collectionIcon(QStringLiteral(":generalIcon"));
}
