/*
 * Reads and writes the table icons kept in the settings meta table. Reads go through the const
 * DbAccess. Writes need the writable pointer and the RecordWriter, which only the second
 * constructor sets. set() picks its row with rowFor(), then adds a row or saves an edit of it
 * through the writer; remove() and rename() call DbAccess directly.
 */
#include "datastore/tableiconstore.h"

#include "datastore/dbaccess.h"
#include "datastore/metatables.h"
#include "datastore/schemanames.h"
#include "datastore/titlecache.h"

#include <QSqlQuery>

using namespace SchemaNames;

// Leaves writable null and rows empty, so set, remove and rename give false.
TableIconStore::TableIconStore(const DbAccess &database) : database(database) {}

TableIconStore::TableIconStore(DbAccess &database, const RecordWriter &rows)
    : database(database), writable(&database), rows(rows)
{
}

QHash<QString, QString> TableIconStore::iconPaths() const
{
    QHash<QString, QString> paths;
    const QStringList columns{settingsTableNameColumn, settingsIconPathColumn};
    // The visitor always returns true, so the walk reads every row; a repeated name keeps its
    // first path.
    database.forEachRow(settingsTable, columns, [&paths](const QSqlQuery &row) {
        const QString table = row.value(0).toString();
        if (!paths.contains(table))
            paths.insert(table, row.value(1).toString());
        return true;
    });
    return paths;
}

std::optional<QString> TableIconStore::iconPathOf(const QString &table) const
{
    const QSqlRecord row = database.findRecord(settingsTable, settingsTableNameColumn, table);
    if (row.isEmpty())
        return std::nullopt;
    return database.fieldValue(settingsTable, row, settingsIconPathColumn).toString();
}

int TableIconStore::idOf(const QString &table) const
{
    const QSqlRecord row = database.findRecord(settingsTable, settingsTableNameColumn, table);
    // With no row, findRecord gives an empty record, fieldValue a null value, and toInt 0.
    return database.fieldValue(settingsTable, row, idColumn).toInt();
}

std::optional<int> TableIconStore::rowFor(const QString &table) const
{
    // A user's table that answers to the name gets no look-up: the add then refuses it.
    if (!MetaTables::hasMetaColumns(database, settingsTable))
        return std::nullopt;
    std::optional<int> own;
    std::optional<int> alike;
    QString alikeName;
    const QString title = TitleCache::normalised(table);
    database.forEachRow(settingsTable, {idColumn, settingsTableNameColumn}, [&](const QSqlQuery &row) {
        const QString name = row.value(1).toString();
        if (name == table) {
            own = row.value(0).toInt();
        } else if (!alike && TitleCache::normalised(name) == title) {
            alike = row.value(0).toInt();
            alikeName = name;
        }
        // The walk stops at the exact name; until then, only the first alike row is kept.
        return !own;
    });
    if (own)
        return own;
    // A row alike in title is taken over only when it names this table as SQLite does, or a
    // table that is gone: "Città" and "CITTÀ" are two tables, each keeps its own icon.
    if (alike && (DbAccess::sameTableName(alikeName, table) || !database.tableNameTaken(alikeName)))
        return alike;
    return std::nullopt;
}

bool TableIconStore::canHold(const QString &table) const
{
    // A table whose title settings does not hold yet can be added; a held title needs a row that
    // rowFor() takes over.
    return MetaTables::hasMetaColumns(database, settingsTable)
        && (rowFor(table) || !database.identifierExists(settingsTable, table));
}

bool TableIconStore::set(const QString &table, const QString &iconPath) const
{
    Q_ASSERT(writable);
    if (!writable)
        return false;
    // Under the table's exact name, which the reads compare.
    FieldValueList row{{idColumn, QString()}, {settingsTableNameColumn, table}, {settingsIconPathColumn, iconPath}};
    const std::optional<int> id = rowFor(table);
    // An empty Id with useGivenId false lets the insert choose the Id.
    if (!id)
        return rows->addRecord(settingsTable, row, false) != -1;
    // The Id pair names the row being edited, and writeId false keeps it from being written after
    // the other pairs.
    row.first().second = QString::number(*id);
    return rows->saveEdit(settingsTable, *id, row, false).saved;
}

bool TableIconStore::remove(int id) const
{
    Q_ASSERT(writable);
    if (!writable)
        return false;
    // Id 0 succeeds without a delete, since idOf gives 0 for a table with no row.
    return id == 0 || writable->deleteRecord(settingsTable, id);
}

bool TableIconStore::rename(const QString &from, const QString &to) const
{
    Q_ASSERT(writable);
    if (!writable)
        return false;
    // A settings table without its meta columns holds no icon rows, so there is nothing to rename.
    return !MetaTables::hasMetaColumns(database, settingsTable)
        || writable->replaceValue(settingsTable, settingsTableNameColumn, from, to);
}
