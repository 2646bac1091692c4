/*
 * Creates and checks the program's three meta tables (settings, filters and sub-table
 * configurations), creates user tables and fields together with their sub-table definition rows,
 * and creates and renames the sub-tables of records. Writes that must stand or fall together open
 * a DbAccess::Transaction, add rows through the RecordWriter `rows`, and end in keep(), which
 * commits and reports SQLite's reason when the commit is refused. Refusals of a name are checked
 * and reported before any transaction opens. Messages go out through `report`.
 */
#include "datastore/metatables.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"
#include "datastore/tableiconstore.h"

#include <QSqlQuery>
#include <QVector>

using namespace SchemaNames;

namespace {

// One meta table's name and its text columns, the Id column left implicit.
struct MetaTable
{
    QLatin1String table;
    QVector<QLatin1String> columns; // after the Id, each of type "text"
};

// The meta tables in the order they are created.
const QVector<MetaTable> &metaTableList()
{
    // The order is the index that ensureMetaTable takes: 0 settings, 1 filters, 2 sub-table
    // configurations.
    static const QVector<MetaTable> list = {
        {settingsTable, {settingsTableNameColumn, settingsIconPathColumn}},
        {filtersTable,
         {filterNameColumn, filterTableNameColumn, filterFieldNameColumn, filterFieldValueColumn,
          filterFieldTypeColumn, filterFieldConditionColumn, filterFieldConditionAndOrColumn}},
        {configsTable, {configNameColumn, configFieldNameColumn, configFieldTypeColumn}},
    };
    return list;
}

QString blankFieldText()
{
    return QStringLiteral("ERRORE: Ogni campo deve avere un nome!\n");
}

// The documents-folder column is always kept, even without a type. Any other column is kept only
// when it has both a name and an SQL type, so a half-filled definition row is dropped rather than
// stored.
bool configRowWanted(const QString &column, const QString &sqlType)
{
    return column == userPathColumn || (!column.isEmpty() && !sqlType.isEmpty());
}

// Keeps the writes of `whole`. When they cannot be kept, says so with `refusal` and SQLite's
// reason, unless a failed write has spoilt them, whose message has been shown.
bool keep(DbAccess::Transaction &whole, const Reporter &report, const QString &refusal)
{
    // An empty failure() means a write inside the transaction already failed and showed its own
    // message, so a second one is not added.
    if (whole.commit())
        return true;
    if (!whole.failure().isEmpty())
        report(refusal + whole.failure());
    return false;
}

QString usedNameText(const QString &name)
{
    return QStringLiteral("ERRORE: Il nome '%1' è già stato usato per una tabella.\n").arg(name);
}

QString cannotCreateText(const QString &table)
{
    return QStringLiteral("ERRORE: Impossibile creare la tabella %1!\n").arg(table);
}

QString cannotAddFieldText(const QString &column, const QString &table)
{
    return QStringLiteral("ERRORE: Impossibile aggiungere il campo %1 alla tabella %2!\n").arg(column, table);
}

} // namespace

MetaTables::MetaTables(DbAccess &database, Reporter report, const RecordWriter &rows)
    : database(database), report(std::move(report)), rows(rows)
{
}

QStringList MetaTables::metaColumns(const QString &table)
{
    // Compared against the fixed list, so only the three exact meta names give columns.
    for (const MetaTable &meta : metaTableList()) {
        if (meta.table == table) {
            QStringList columns;
            for (QLatin1String column : meta.columns)
                columns << column;
            return columns;
        }
    }
    return {};
}

bool MetaTables::hasMetaColumns(const DbAccess &database, const QString &table)
{
    const QStringList wanted = metaColumns(table);
    const QStringList present = database.columnNames(table);
    // Every wanted column must be present. For a name that is not a meta table, `wanted` is empty
    // and the result below is false.
    for (const QString &column : wanted) {
        if (!present.contains(column))
            return false;
    }
    // Only the exact name: the data store's updates reach no other letter case.
    return !wanted.isEmpty() && present.contains(idColumn) && database.tableExists(table);
}

bool MetaTables::createTableChecked(const QString &table, const ColumnDefinitionList &columns) const
{
    return mayCreate(table, columns) && database.createTable(table, columns);
}

bool MetaTables::mayCreate(const QString &table, const ColumnDefinitionList &columns) const
{
    const NameCodec codec;
    // The checks run in order: a blank table name first, then each column name, then a name SQLite
    // already holds. The first failure is the only one reported.
    if (codec.isBlankTableName(table)) {
        report(QStringLiteral("ERRORE: Il nome della tabella è vuoto!\n"));
        return false;
    }
    for (const ColumnDefinition &column : columns) {
        if (codec.isBlankFieldName(column.fieldName)) {
            report(blankFieldText());
            return false;
        }
    }
    // SQLite takes "clienti" for "Clienti": a name it holds in any letter case is used.
    if (database.tableNameTaken(table)) {
        report(usedNameText(table));
        return false;
    }
    return true;
}

bool MetaTables::createWholeTable(const QString &table, const ColumnDefinitionList &columns,
                                  const QList<FieldDefinition> &subTableFields, const QString &iconPath) const
{
    // The refusals of the name come first, so that no transaction stands while they are read.
    // The program's own names are used even where their table does not stand.
    if (NameCodec().isMetaTable(table)) {
        report(usedNameText(table));
        return false;
    }
    if (!mayCreate(table, columns))
        return false;
    // The table, its sub-table definitions and its icon row share one transaction. Returning early
    // without a commit leaves none of them.
    DbAccess::Transaction whole(&database);
    if (!database.createTable(table, columns))
        return false;
    for (const FieldDefinition &field : subTableFields) {
        if (!saveSubTableConfig(table, field.column.fieldName, field.subColumns))
            return false;
    }
    // An icon row the store cannot hold (a user's own "Settings" table, another table's row
    // under the same title) never stops the table: it is made without one, and the refused
    // row says why once the table is kept.
    const TableIconStore icons(database, rows);
    // An icon row the store can hold is written inside the transaction. A row it cannot hold is
    // attempted only after the commit, so its refusal cannot undo the table.
    const bool iconRow = icons.canHold(table);
    if (iconRow && !icons.set(table, iconPath))
        return false;
    if (!keep(whole, report, cannotCreateText(table)))
        return false;
    if (!iconRow)
        icons.set(table, iconPath);
    return true;
}

bool MetaTables::addWholeField(const QString &table, const FieldDefinition &field) const
{
    DbAccess::Transaction whole(&database);
    if (!addFieldToTable(table, field.column.fieldName, field.column.fieldType))
        return false;
    // Definition rows are written only when the new column's type is a sub-table.
    if (ColumnName::parse(field.column.fieldName).type == FieldType::SubTable
        && !saveSubTableConfig(table, field.column.fieldName, field.subColumns))
        return false;
    return keep(whole, report, cannotAddFieldText(field.column.fieldName, table));
}

void MetaTables::ensureSettingsTable() const
{
    ensureMetaTable(0);
}

void MetaTables::ensureFiltersTable() const
{
    ensureMetaTable(1);
}

void MetaTables::ensureSubtablesConfigsTable() const
{
    ensureMetaTable(2);
}

void MetaTables::ensureAll() const
{
    for (int i = 0; i < metaTableList().size(); ++i)
        ensureMetaTable(i);
}

void MetaTables::ensureMetaTable(int index) const
{
    // `index` must be 0, 1 or 2, as set by metaTableList's order.
    const MetaTable &meta = metaTableList().at(index);
    // As SQLite matches names: a user table "Settings" holds the name, and creating
    // "settings" beside it would fail at every opening.
    if (database.tableNameTaken(meta.table))
        return;
    ColumnDefinitionList columns;
    for (QLatin1String column : meta.columns)
        columns << ColumnDefinition{column, QStringLiteral("text")};
    // Each meta column is created as "text". createTableChecked reports a refusal but does not
    // stop later meta tables from being ensured.
    createTableChecked(meta.table, columns);
}

bool MetaTables::saveSubTableConfig(const QString &parentTable, const QString &subTableColumn,
                                    const ColumnDefinitionList &columns) const
{
    const NameCodec codec;
    // Example: parent "Clienti" and column "NSUBTABLEFORMAT_Ordini" give the field "Ordini" and
    // the configuration "Clienti_Ordini". The first row is titled with that name; row i is titled
    // configRowTitle(name, i).
    const QString configName = codec.joinUnderscore(parentTable, codec.fieldNameOf(subTableColumn));
    DbAccess::Transaction whole(&database);
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnDefinition &column = columns.at(i);
        if (!configRowWanted(column.fieldName, column.fieldType))
            continue; // the skipped number stays unused
        // A definition without one of its columns would make sub-tables without it.
        if (rows.addRecord(configsTable,
                           {{idColumn, QString()},
                            {configNameColumn, i == 0 ? configName : codec.configRowTitle(configName, i)},
                            {configFieldNameColumn, column.fieldName},
                            {configFieldTypeColumn, column.fieldType}},
                           false)
            == -1)
            return false;
    }
    return keep(whole, report,
                DbAccess::cannotAddText(configsTable, QString()));
}

bool MetaTables::addFieldToTable(const QString &table, const QString &column, const QString &sqlType) const
{
    // The name is checked before any transaction opens, so a refusal writes nothing.
    if (NameCodec().isBlankFieldName(column)) {
        report(blankFieldText());
        return false;
    }
    DbAccess::Transaction whole(&database);
    if (SubTableName::isSubTable(table)) {
        const QString configName = SubTableName::parse(table).configName();
        // The new row is numbered with the count of rows already read for this configuration. For
        // example, three existing rows give the title configRowTitle(name, 3).
        const int configured = subTableFieldConfigs(configName).size();
        if (configRowWanted(column, sqlType)
            && rows.addRecord(configsTable,
                              {{configNameColumn, NameCodec().configRowTitle(configName, configured)},
                               {configFieldNameColumn, column},
                               {configFieldTypeColumn, sqlType}},
                              false)
                   == -1)
            return false;
    }
    // The column is added only after its configuration row is written. If the column is refused,
    // the transaction is left uncommitted.
    return database.addColumn(table, column, sqlType) && keep(whole, report, cannotAddFieldText(column, table));
}

QList<SubTableFieldConfig> MetaTables::subTableFieldConfigs(const QString &configName) const
{
    const NameCodec codec;
    QList<SubTableFieldConfig> configs;
    database.forEachRow(configsTable, {configNameColumn, configFieldNameColumn, configFieldTypeColumn},
                        [&](const QSqlQuery &row) {
                            // Row values follow the order of the column list above: 0 is the row
                            // title, 1 the field name, 2 the SQL type. belongsToConfig matches the
                            // bare configuration name or its numbered rows, and not a longer name
                            // that starts the same way.
                            if (codec.belongsToConfig(row.value(0).toString(), configName))
                                configs << SubTableFieldConfig{row.value(1).toString(), row.value(2).toString()};
                            return true;
                        });
    return configs;
}

void MetaTables::removeSubTableConfigs(const QString &configName) const
{
    // An empty name would match every row that belongs to no configuration, so nothing is deleted.
    if (configName.isEmpty())
        return;
    const NameCodec codec;
    QList<int> ids;
    // Without a column list, value 0 is the Id and value 1 is the configuration name, the first
    // column after the Id in metaTableList. The ids are gathered before any delete, so no row is
    // removed while forEachRow still reads the table.
    database.forEachRow(configsTable, [&](const QSqlQuery &row) {
        if (codec.belongsToConfig(row.value(1).toString(), configName))
            ids << row.value(0).toInt();
        return true;
    });
    DbAccess::WriteBatch batch(&database);
    for (int id : qAsConst(ids))
        database.deleteRecord(configsTable, id);
    if (!batch.commit() && !batch.failure().isEmpty())
        report(DbAccess::cannotDeleteRecordText(batch.failure()));
}

QString MetaTables::createSubTable(const QString &subTableColumn, const QPair<QString, QString> &owner,
                                   const QString &parentTable) const
{
    const QString &ownerTitle = owner.second;
    if (ownerTitle.isEmpty() || subTableColumn.isEmpty() || parentTable.isEmpty()) {
        report(QStringLiteral("ERRORE: Impossibile creare la sotto tabella %1 di %2!\n")
                   .arg(subTableColumn, ownerTitle));
        return {};
    }
    const NameCodec codec;
    const QString configName = codec.joinUnderscore(parentTable, codec.fieldNameOf(subTableColumn));
    // Built from the column's text after its type word, so it names the same field as
    // `configName`.
    const QString instance = SubTableName::ofColumn(parentTable, subTableColumn, ownerTitle).toString();
    if (database.tableExists(instance)) {
        report(usedNameText(subTableColumn));
        return {};
    }
    // Made without fields, it could not take them from a definition imported later: the
    // rows imported into it would find it incompatible.
    const QList<SubTableFieldConfig> columns = subTableFieldConfigs(configName);
    if (!definesAField(columns)) {
        report(noFieldsText(subTableColumn));
        return {};
    }
    return database.createTable(instance, columns) ? instance : QString();
}

bool MetaTables::definesAField(const ColumnDefinitionList &subTableColumns)
{
    for (const ColumnDefinition &column : subTableColumns) {
        if (column.fieldName != userPathColumn && configRowWanted(column.fieldName, column.fieldType))
            return true;
    }
    return false;
}

QString MetaTables::noFieldsText(const QString &subTableColumn)
{
    return QStringLiteral("ERRORE: La sotto tabella %1 non ha campi definiti!").arg(ColumnName::parse(subTableColumn).label());
}

QVector<TableRename> MetaTables::subTableRenames(const DbAccess &database, const QString &table,
                                                 const QString &oldTitle, const QString &newTitle)
{
    QVector<TableRename> renames;
    // An unchanged title renames nothing, even when the record has sub-tables.
    if (oldTitle == newTitle)
        return renames;
    const QStringList columns = database.columnNames(table);
    for (const QString &column : columns) {
        const ColumnName name = ColumnName::parse(column);
        if (name.type != FieldType::SubTable)
            continue;
        // As the record's row names it when its "Apri" is pressed.
        const TableRename rename{SubTableName::ofRecord(table, name.label(), oldTitle),
                                 SubTableName::ofRecord(table, name.label(), newTitle)};
        // A sub-table that was never created for this record is left out, as is a name that the
        // new title does not change.
        if (rename.from != rename.to && database.tableExists(rename.from))
            renames << rename;
    }
    return renames;
}

std::optional<TableRename> MetaTables::takenRename(const DbAccess &database, const QVector<TableRename> &renames)
{
    for (const TableRename &rename : renames) {
        // A name that differs only in letter case is the table's own.
        if (database.tableNameTaken(rename.to) && !DbAccess::sameTableName(rename.from, rename.to))
            return rename;
    }
    return std::nullopt;
}

bool MetaTables::renameTables(const QVector<TableRename> &renames) const
{
    const TableIconStore icons(database, rows);
    for (const TableRename &rename : renames) {
        if (!database.renameTable(rename.from, rename.to) || !icons.rename(rename.from, rename.to))
            return false;
        // The filters rows are rewritten only when the filters table stands under its exact name
        // with its columns, so a user table that SQLite matches to "filters" is never written.
        if (hasMetaColumns(database, filtersTable)
            && !database.replaceValue(filtersTable, filterTableNameColumn, rename.from, rename.to))
            return false;
    }
    return true;
}
