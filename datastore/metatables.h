#ifndef METATABLES_H
#define METATABLES_H

#include "datastore/columndefinition.h"
#include "datastore/recordwriter.h"
#include "datastore/reporter.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class DbAccess;

// The three meta tables and the sub-tables: creating tables with a check of the name,
// creating the meta tables when missing, writing, reading and removing the configurations
// of sub-table fields, and creating one record's sub-table. Rows are added through `rows`.
class MetaTables
{
public:
    MetaTables(DbAccess &database, Reporter report, const RecordWriter &rows);

    // False, with a message, when SQLite holds the name in any letter case or when the
    // table or a column has a blank name (nothing is written then); else
    // DbAccess::createTable's result.
    bool createTableChecked(const QString &table, const ColumnDefinitionList &columns) const;
    void ensureSettingsTable() const;
    void ensureFiltersTable() const;
    void ensureSubtablesConfigsTable() const;
    void ensureAll() const; // the three, in this order

    // Creates a table with the definitions of its sub-table fields and its row of "settings",
    // all of them or none of them, also when the program is killed meanwhile. False when any
    // of them is refused (a meta table's name always is); the refusal has been shown.
    bool createWholeTable(const QString &table, const ColumnDefinitionList &columns,
                          const QList<FieldDefinition> &subTableFields, const QString &iconPath) const;
    // Adds a field to an existing table with its definition rows, all or none of them.
    bool addWholeField(const QString &table, const FieldDefinition &field) const;

    // Stops at the first row not written: false then, after its message.
    bool saveSubTableConfig(const QString &parentTable, const QString &subTableColumn,
                            const ColumnDefinitionList &columns) const;
    // Adds a column; to a sub-table it first appends the column to the field's configuration,
    // and both are written or neither. Whether the column was added; a blank name is refused
    // with a message.
    bool addFieldToTable(const QString &table, const QString &column, const QString &sqlType) const;
    QList<SubTableFieldConfig> subTableFieldConfigs(const QString &configName) const;
    void removeSubTableConfigs(const QString &configName) const;
    // Only the second text of `owner` is used: the owner record's title as the name carries it.
    // The name of the sub-table made, empty when none was: nothing is made, with a message,
    // for an empty part, a name in use or a definition that defines no field.
    QString createSubTable(const QString &subTableColumn, const QPair<QString, QString> &owner,
                           const QString &parentTable) const;

    // The sub-tables of a record of `table` that a change of its stored title from `oldTitle`
    // to `newTitle` carries along: each that exists, with the name the new title gives it.
    static QVector<TableRename> subTableRenames(const DbAccess &database, const QString &table,
                                                const QString &oldTitle, const QString &newTitle);
    // The first rename whose new name SQLite holds for another table.
    static std::optional<TableRename> takenRename(const DbAccess &database, const QVector<TableRename> &renames);
    // Renames the tables, and the rows of "settings" and "filters" that name them; false at
    // the first refusal, which DbAccess has reported.
    bool renameTables(const QVector<TableRename> &renames) const;

    // Whether a sub-table made of these columns would hold a field of the user's: the documents
    // folder alone makes a table whose only title is its own path.
    static bool definesAField(const ColumnDefinitionList &subTableColumns);
    // What a sub-table field of that column name without a field of its own is refused with.
    static QString noFieldsText(const QString &subTableColumn);

    // The columns of a meta table after its Id, in order; empty for any other name.
    static QStringList metaColumns(const QString &table);
    // Whether the meta table stands under its exact name with its columns. A user table
    // named "Settings" answers to "settings" in SQLite, but is no meta table.
    static bool hasMetaColumns(const DbAccess &database, const QString &table);

private:
    void ensureMetaTable(int index) const;
    // False, with a message, when no table can be made under the name with these columns.
    bool mayCreate(const QString &table, const ColumnDefinitionList &columns) const;

    DbAccess &database;
    Reporter report;
    RecordWriter rows;
};

#endif // METATABLES_H
