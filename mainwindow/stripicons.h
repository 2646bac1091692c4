#ifndef STRIPICONS_H
#define STRIPICONS_H

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "mainwindow/brevant.h"
#include "mainwindow/iconcollection.h"

#include <QHash>
#include <QIcon>
#include <QSqlQuery>
#include <QString>

// The icons of one strip build: "settings" is read once and each icon file loaded once,
// however many buttons share it.
class Brevant::StripIcons
{
public:
    StripIcons(DbAccess *database, const QString &dbFolder) : dbFolder(dbFolder)
    {
        const QStringList columns{SchemaNames::settingsTableNameColumn, SchemaNames::settingsIconPathColumn};
        database->forEachRow(SchemaNames::settingsTable, columns, [this](const QSqlQuery &row) {
            const QString table = row.value(0).toString();
            if (!iconPaths.contains(table)) // the first row of a table counts
                iconPaths.insert(table, row.value(1).toString());
            return true;
        });
    }

    QIcon iconOf(const QString &table)
    {
        const auto path = iconPaths.constFind(table);
        if (path == iconPaths.cend())
            return collectionIcon(QStringLiteral(":generalIcon"));
        auto icon = iconsByFile.find(*path);
        if (icon == iconsByFile.end())
            icon = iconsByFile.insert(*path, iconFile(dbFolder, *path));
        return *icon;
    }

private:
    QString dbFolder;
    QHash<QString, QString> iconPaths;
    QHash<QString, QIcon> iconsByFile;
};

#endif // STRIPICONS_H
