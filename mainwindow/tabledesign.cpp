#include "mainwindow/tabledesign.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"

namespace {

const QString userPathColumn = QStringLiteral("NLONGSTRINGFORMAT_UserPath");

// The field's type name; a relation column has none, whatever its related names hold.
QString typeNameOf(const QString &column)
{
    if (column.startsWith(QLatin1Char('X')))
        return QString();
    return NameCodec().columnType(column);
}

bool holdsFile(const QString &column)
{
    const QString type = typeNameOf(column);
    return type == QLatin1String("IMAGEFORMAT") || type == QLatin1String("PDFFORMAT");
}

} // namespace

TableDesign::TableDesign(const QString &typedName, bool hidden)
{
    const NameCodec codec;
    tableName = codec.internalName(typedName);
    if (tableName.isEmpty())
        return;
    tableName.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (hidden)
        tableName.prepend(QStringLiteral("HIDDENTABLE_"));
}

void TableDesign::addField(const ColumnDefinition &column, const ColumnDefinitionList &subColumns)
{
    designed << FieldDesign{column, subColumns};
}

bool TableDesign::isSubTableField(const QString &column)
{
    return typeNameOf(column) == QLatin1String("SUBTABLEFORMAT");
}

ColumnDefinitionList TableDesign::newTableColumns() const
{
    ColumnDefinitionList columns;
    bool userPathPlaced = false;
    for (const FieldDesign &field : designed) {
        if (!userPathPlaced && holdsFile(field.column.fieldName)) {
            columns << ColumnDefinition{userPathColumn, QString()};
            userPathPlaced = true;
        }
        if (!field.column.fieldType.isEmpty())
            columns << field.column;
    }
    if (!userPathPlaced)
        columns << ColumnDefinition{userPathColumn, QString()};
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
    return {{QStringLiteral("RINTEGERFORMAT_Id"), QString()},
            {QStringLiteral("RSTRINGFORMAT_tableName"), tableName},
            {QStringLiteral("RSTRINGFORMAT_iconPath"), iconPath}};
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
