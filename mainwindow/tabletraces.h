#ifndef TABLETRACES_H
#define TABLETRACES_H

#include <QString>
#include <QStringList>

class DbAccess;

// What a table leaves in the meta tables, read while the table still stands: the
// configuration names of its sub-table fields and its "settings" row.
struct TableTraces
{
    QStringList subTableConfigs; // named as the definition stored them, in column order
    int settingsId = 0;          // 0 when the table has no "settings" row

    static TableTraces of(const DbAccess &database, const QString &table);
};

#endif // TABLETRACES_H
