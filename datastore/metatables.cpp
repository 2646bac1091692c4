#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"

using namespace SchemaNames;

namespace {

ColumnDefinitionList textColumns(std::initializer_list<QLatin1String> names)
{
    ColumnDefinitionList columns;
    for (QLatin1String name : names)
        columns << ColumnDefinition{name, QStringLiteral("text")};
    return columns;
}

bool configRowWanted(const QString &column, const QString &sqlType)
{
    return column == userPathColumn || (!column.isEmpty() && !sqlType.isEmpty());
}

} // namespace

bool Brevant::createTableChecked(const QString &table, const ColumnDefinitionList &columns)
{
    if (database->tableExists(table)) {
        showWarning(QStringLiteral("ERRORE: Il nome '%1' è già stato usato per una tabella.\n").arg(table));
        return false;
    }
    return database->createTable(table, columns);
}

void Brevant::ensureSettingsTable()
{
    if (!database->tableExists(settingsTable))
        createTableChecked(settingsTable, textColumns({settingsTableNameColumn, settingsIconPathColumn}));
}

void Brevant::ensureFiltersTable()
{
    if (!database->tableExists(filtersTable))
        createTableChecked(filtersTable,
                           textColumns({filterNameColumn, filterTableNameColumn, filterFieldNameColumn,
                                        filterFieldValueColumn, filterFieldTypeColumn, filterFieldConditionColumn,
                                        filterFieldConditionAndOrColumn}));
}

void Brevant::ensureSubtablesConfigsTable()
{
    if (!database->tableExists(configsTable))
        createTableChecked(configsTable,
                           textColumns({configNameColumn, configFieldNameColumn, configFieldTypeColumn}));
}

void Brevant::saveSubTableConfig(const QString &parentTable, const QString &subTableColumn,
                                 const ColumnDefinitionList &columns)
{
    const QString configName = codec.joinUnderscore(parentTable, codec.fieldNameOf(subTableColumn));
    DbAccess::WriteBatch batch(database);
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnDefinition &column = columns.at(i);
        if (!configRowWanted(column.fieldName, column.fieldType))
            continue; // the skipped number stays unused
        addRecord(configsTable,
                  {{idColumn, QString()},
                   {configNameColumn, i == 0 ? configName : codec.configRowTitle(configName, i)},
                   {configFieldNameColumn, column.fieldName},
                   {configFieldTypeColumn, column.fieldType}},
                  false);
    }
}

void Brevant::addFieldToTable(const QString &table, const QString &column, const QString &sqlType)
{
    DbAccess::WriteBatch batch(database);
    if (SubTableName::isSubTable(table)) {
        const QString configName = SubTableName::parse(table).configName();
        const int configured = subTableFieldConfigs(configName).size();
        if (configRowWanted(column, sqlType))
            addRecord(configsTable,
                      {{configNameColumn, codec.configRowTitle(configName, configured)},
                       {configFieldNameColumn, column},
                       {configFieldTypeColumn, sqlType}},
                      false);
    }
    database->addColumn(table, column, sqlType);
}

QList<SubTableFieldConfig> Brevant::subTableFieldConfigs(const QString &configName)
{
    QList<SubTableFieldConfig> configs;
    database->forEachRow(configsTable, {configNameColumn, configFieldNameColumn, configFieldTypeColumn},
                         [&](const QSqlQuery &row) {
                             if (codec.belongsToConfig(row.value(0).toString(), configName))
                                 configs << SubTableFieldConfig{row.value(1).toString(), row.value(2).toString()};
                             return true;
                         });
    return configs;
}

void Brevant::removeSubTableConfigs(const QString &configName)
{
    if (configName.isEmpty())
        return;
    QList<int> ids;
    database->forEachRow(configsTable, [&](const QSqlQuery &row) {
        if (codec.belongsToConfig(row.value(1).toString(), configName))
            ids << row.value(0).toInt();
        return true;
    });
    DbAccess::WriteBatch batch(database);
    for (int id : qAsConst(ids))
        database->deleteRecord(configsTable, id);
}

void Brevant::createSubTable(const QString &subTableColumn, const QPair<QString, QString> &owner,
                             const QString &parentTable)
{
    const QString &ownerTitle = owner.second;
    if (ownerTitle.isEmpty() || subTableColumn.isEmpty() || parentTable.isEmpty()) {
        showWarning(QStringLiteral("ERRORE: Impossibile creare la sotto tabella %1 di %2!\n")
                        .arg(subTableColumn, ownerTitle));
        return;
    }
    const QString configName = codec.joinUnderscore(parentTable, codec.fieldNameOf(subTableColumn));
    const QString instance = SubTableName::ofColumn(parentTable, subTableColumn, ownerTitle).toString();
    if (database->tableExists(instance)) {
        showWarning(QStringLiteral("ERRORE: Il nome '%1' è già stato usato per una tabella.\n").arg(subTableColumn));
        return;
    }
    database->createTable(instance, subTableFieldConfigs(configName));
}
