#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"

namespace {

const QString settingsTable = QStringLiteral("settings");
const QString filtersTable = QStringLiteral("filters");
const QString configsTable = QStringLiteral("subtablesconfigs");
const QString configNameColumn = QStringLiteral("RSTRINGFORMAT_subConfigName");
const QString configFieldNameColumn = QStringLiteral("NSTRINGFORMAT_subConfigFieldName");
const QString configFieldTypeColumn = QStringLiteral("NSTRINGFORMAT_subConfigFieldType");
const QString userPathColumn = QStringLiteral("NLONGSTRINGFORMAT_UserPath");
const QString rowNumberMarker = QStringLiteral("_XSBCONFX_");

ColumnDefinitionList textColumns(std::initializer_list<const char *> names)
{
    ColumnDefinitionList columns;
    for (const char *name : names)
        columns << ColumnDefinition{QString::fromLatin1(name), QStringLiteral("text")};
    return columns;
}

// A row belongs to configuration C when it is named C itself or C, "_XSBCONFX_" and a
// number: matching by containment would hand "Ordini_Righe2"'s columns to "Ordini_Righe".
bool belongsToConfig(const QString &rowName, const QString &configName)
{
    if (!rowName.startsWith(configName))
        return false;
    if (rowName.size() == configName.size())
        return true;
    const QStringRef rest = rowName.midRef(configName.size());
    if (!rest.startsWith(rowNumberMarker) || rest.size() == rowNumberMarker.size())
        return false;
    for (QChar c : rest.mid(rowNumberMarker.size()))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool configRowWanted(const QString &column, const QString &sqlType)
{
    return column == userPathColumn || (!column.isEmpty() && !sqlType.isEmpty());
}

// The parent of a sub-table instance: the name before "_XSBTX_" less the one
// "HIDDENTABLE_" that every instance name starts with, so hidden parents keep theirs.
QString parentOfInstance(const QString &instance)
{
    QString parent = instance.left(instance.indexOf(QLatin1String("_XSBTX_")));
    const QLatin1String hidden("HIDDENTABLE_");
    if (parent.startsWith(hidden))
        parent.remove(0, hidden.size());
    return parent;
}

} // namespace

bool Brevant::createTableChecked(const QString &table, const ColumnDefinitionList &columns)
{
    // SQLite takes "clienti" for "Clienti": a name it holds in any letter case is used.
    if (database->tableNameTaken(table)) {
        showWarning(QStringLiteral("ERRORE: Il nome '%1' è già stato usato per una tabella.\n").arg(table));
        return false;
    }
    return database->createTable(table, columns);
}

void Brevant::ensureSettingsTable()
{
    if (!database->tableExists(settingsTable))
        createTableChecked(settingsTable, textColumns({"RSTRINGFORMAT_tableName", "RSTRINGFORMAT_iconPath"}));
}

void Brevant::ensureFiltersTable()
{
    if (!database->tableExists(filtersTable))
        createTableChecked(filtersTable,
                           textColumns({"RSTRINGFORMAT_filterName", "NSTRINGFORMAT_filterTableName",
                                        "NSTRINGFORMAT_filterFieldName", "NSTRINGFORMAT_filterFieldValue",
                                        "NSTRINGFORMAT_filterFieldType", "NSTRINGFORMAT_filterFieldCondition",
                                        "NSTRINGFORMAT_filterFieldConditionAndOr"}));
}

void Brevant::ensureSubtablesConfigsTable()
{
    if (!database->tableExists(configsTable))
        createTableChecked(configsTable, textColumns({"RSTRINGFORMAT_subConfigName", "NSTRINGFORMAT_subConfigFieldName",
                                                      "NSTRINGFORMAT_subConfigFieldType"}));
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
        const QString rowName = i == 0 ? configName : configName + rowNumberMarker + QString::number(i);
        addRecord(configsTable,
                  {{QStringLiteral("RINTEGERFORMAT_Id"), QString()},
                   {configNameColumn, rowName},
                   {configFieldNameColumn, column.fieldName},
                   {configFieldTypeColumn, column.fieldType}},
                  false);
    }
}

bool Brevant::addFieldToTable(const QString &table, const QString &column, const QString &sqlType)
{
    DbAccess::WriteBatch batch(database);
    if (table.contains(QLatin1String("SUBTABLEFORMAT"))) {
        const int fieldStart = table.indexOf(QLatin1String("SUBTABLEFORMAT")) + int(qstrlen("SUBTABLEFORMAT"));
        const int fieldEnd = table.indexOf(QLatin1String("_XSBTUSRX_"), fieldStart);
        const QString configName =
            parentOfInstance(table) + table.mid(fieldStart, fieldEnd < 0 ? -1 : fieldEnd - fieldStart);
        const int configured = subTableFieldConfigs(configName).size();
        if (configRowWanted(column, sqlType))
            addRecord(configsTable,
                      {{configNameColumn, configName + rowNumberMarker + QString::number(configured)},
                       {configFieldNameColumn, column},
                       {configFieldTypeColumn, sqlType}},
                      false);
    }
    return database->addColumn(table, column, sqlType);
}

QList<SubTableFieldConfig> Brevant::subTableFieldConfigs(const QString &configName)
{
    QList<SubTableFieldConfig> configs;
    database->forEachRow(configsTable, {configNameColumn, configFieldNameColumn, configFieldTypeColumn},
                         [&](const QSqlQuery &row) {
                             if (belongsToConfig(row.value(0).toString(), configName))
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
        if (belongsToConfig(row.value(1).toString(), configName))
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
    const QString instance = QStringLiteral("HIDDENTABLE_") + parentTable + QStringLiteral("_XSBTX_") +
                             subTableColumn.mid(1) + QStringLiteral("_XSBTUSRX_") + ownerTitle;
    if (database->tableExists(instance)) {
        showWarning(QStringLiteral("ERRORE: Il nome '%1' è già stato usato per una tabella.\n").arg(subTableColumn));
        return;
    }
    database->createTable(instance, subTableFieldConfigs(configName));
}
