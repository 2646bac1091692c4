#ifndef TABLEICONSTORE_H
#define TABLEICONSTORE_H

#include "datastore/recordwriter.h"

#include <QHash>
#include <QString>

#include <optional>

class DbAccess;

// The table icons as "settings" keeps them: a row per table, its name and its icon's path
// relative to the database folder. The reads name a table exactly, and the first row of a
// name counts. Rows are added through a RecordWriter, so that the title test and the Ids of
// every record hold for them.
class TableIconStore
{
public:
    // Reads only: the writes of a store made so write nothing and give false.
    explicit TableIconStore(const DbAccess &database);
    // Reads and writes; rows are added and updated through `rows`.
    TableIconStore(DbAccess &database, const RecordWriter &rows);

    // Every table's icon path, in one walk.
    QHash<QString, QString> iconPaths() const;
    // Nothing when the table has no row (it shows the general icon), else its path, which
    // may be empty.
    std::optional<QString> iconPathOf(const QString &table) const;
    // The Id of the table's row; 0 when it has none.
    int idOf(const QString &table) const;

    // Gives the table the icon: its own row is updated, else a row whose name the title test
    // takes for it (left by a table dropped outside the program, or naming it in another
    // letter case) becomes its own, else a row is added. The row is written whole or not at all; false once the refusal was shown.
    bool set(const QString &table, const QString &iconPath) const;
    // Whether set() can write the table's row: "settings" is the program's own table, and no
    // other table's row holds the title the table's name gives.
    bool canHold(const QString &table) const;
    // Removes the row of that Id; 0, no row, does nothing.
    bool remove(int id) const;
    // The rows of a table renamed from `from` now name `to`; false after DbAccess told why.
    bool rename(const QString &from, const QString &to) const;

private:
    // The Id of the row set() writes for a table.
    std::optional<int> rowFor(const QString &table) const;

    const DbAccess &database;
    DbAccess *writable = nullptr;
    std::optional<RecordWriter> rows;
};

#endif // TABLEICONSTORE_H
