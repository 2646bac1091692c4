/*
 * Collects what the table-definition page asks for and turns it into what is written. The
 * constructor turns the typed name into the stored table name, and addField appends each page row
 * to `designed` in page order. Every query then walks that list: the blank-name and
 * empty-sub-table checks, the column list of a new table, and the sub-table fields to store. So
 * every row must be added before any of these is asked.
 */
#include "mainwindow/tabledesign.h"

#include "datastore/dbaccess.h"
#include "datastore/metatables.h"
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
    // The blank check runs on the converted name before spaces become underscores, so a name of
    // spaces alone is refused rather than stored as underscores.
    if (codec.isBlankTableName(tableName)) {
        tableName.clear();
        return;
    }
    tableName.replace(QLatin1Char(' '), QLatin1Char('_'));
    // The hidden mark is applied last, to the already underscored name.
    if (hidden)
        tableName = codec.hiddenTableName(tableName);
}

void TableDesign::addField(const ColumnDefinition &column, const ColumnDefinitionList &subColumns)
{
    designed << FieldDefinition{column, subColumns};
}

bool TableDesign::hasBlankFieldName() const
{
    const NameCodec codec;
    for (const FieldDefinition &field : designed) {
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

QString TableDesign::subTableWithoutFields() const
{
    for (const FieldDefinition &field : designed) {
        // Only the first such field in page order is reported, so the warning names one sub-table
        // at a time.
        if (isSubTableField(field.column.fieldName) && !MetaTables::definesAField(field.subColumns))
            return field.column.fieldName;
    }
    return QString();
}

bool TableDesign::isSubTableField(const QString &column)
{
    return ColumnName::parse(column).type == FieldType::SubTable;
}

ColumnDefinitionList TableDesign::newTableColumns() const
{
    ColumnDefinitionList columns;
    bool userPathPlaced = false;
    for (const FieldDefinition &field : designed) {
        // The documents-folder column goes just before the first image or PDF field. For example,
        // fields text, image, pdf give text, folder, image, pdf, while text, number give text,
        // number, folder.
        if (!userPathPlaced && holdsFile(field.column.fieldName)) {
            columns << ColumnDefinition{SchemaNames::userPathColumn, QString()};
            userPathPlaced = true;
        }
        // A row with no type chosen adds no column.
        if (!field.column.fieldType.isEmpty())
            columns << field.column;
    }
    if (!userPathPlaced)
        columns << ColumnDefinition{SchemaNames::userPathColumn, QString()};
    return columns;
}

QList<FieldDefinition> TableDesign::subTableFields() const
{
    QList<FieldDefinition> fields;
    for (const FieldDefinition &field : designed) {
        if (isSubTableField(field.column.fieldName))
            fields << field;
    }
    return fields;
}

QStringList TableDesign::linkTargets(const DbAccess &database, const QStringList &tableNames, const QString &current)
{
    const NameCodec codec;
    QStringList targets;
    for (const QString &table : tableNames) {
        // Program tables never become targets, and the names are given as display names for the
        // page's choice list.
        if (!codec.isMetaTable(table) && database.hasColumnContaining(current, table))
            targets << codec.displayName(table);
    }
    return targets;
}
