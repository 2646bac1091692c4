#include "mainwindow/tabledesign.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"

namespace {

bool holdsFile(const QString &column)
{
    const FieldType type = ColumnName::parse(column).type;
    return type == FieldType::Image || type == FieldType::Pdf;
}

} // namespace

TableDesign::TableDesign(const QString &typedName, bool hidden)
{
    const NameCodec codec;
    tableName = codec.internalName(typedName);
    if (codec.isBlankTableName(tableName)) {
        tableName.clear();
        return;
    }
    tableName.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (hidden)
        tableName = codec.hiddenTableName(tableName);
}

void TableDesign::addField(const ColumnDefinition &column, const ColumnDefinitionList &subColumns)
{
    designed << FieldDesign{column, subColumns};
}

bool TableDesign::hasBlankFieldName() const
{
    const NameCodec codec;
    for (const FieldDesign &field : designed) {
        // A row left without any name is no field and is passed over.
        if (!field.column.fieldName.isEmpty() && codec.isBlankFieldName(field.column.fieldName))
            return true;
        for (const ColumnDefinition &column : field.subColumns) {
            if (!column.fieldName.isEmpty() && codec.isBlankFieldName(column.fieldName))
                return true;
        }
    }
    return false;
}

bool TableDesign::isSubTableField(const QString &column)
{
    return ColumnName::parse(column).type == FieldType::SubTable;
}

ColumnDefinitionList TableDesign::newTableColumns() const
{
    ColumnDefinitionList columns;
    bool userPathPlaced = false;
    for (const FieldDesign &field : designed) {
        if (!userPathPlaced && holdsFile(field.column.fieldName)) {
            columns << ColumnDefinition{SchemaNames::userPathColumn, QString()};
            userPathPlaced = true;
        }
        if (!field.column.fieldType.isEmpty())
            columns << field.column;
    }
    if (!userPathPlaced)
        columns << ColumnDefinition{SchemaNames::userPathColumn, QString()};
    return columns;
}

QList<FieldDesign> TableDesign::subTableFields() const
{
    QList<FieldDesign> fields;
    for (const FieldDesign &field : designed) {
        if (isSubTableField(field.column.fieldName))
            fields << field;
    }
    return fields;
}

FieldValueList TableDesign::settingsRow(const QString &iconPath) const
{
    return {{SchemaNames::idColumn, QString()},
            {SchemaNames::settingsTableNameColumn, tableName},
            {SchemaNames::settingsIconPathColumn, iconPath}};
}

QStringList TableDesign::linkTargets(const DbAccess &database, const QStringList &tableNames, const QString &current)
{
    const NameCodec codec;
    QStringList targets;
    for (const QString &table : tableNames) {
        if (!codec.isMetaTable(table) && database.hasColumnContaining(current, table))
            targets << codec.displayName(table);
    }
    return targets;
}
