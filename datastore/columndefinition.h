#ifndef COLUMNDEFINITION_H
#define COLUMNDEFINITION_H

#include <QList>
#include <QString>

// A column as a table is created or extended with it: its full name and SQL type.
struct ColumnDefinition
{
    QString fieldName;
    QString fieldType;
};

using ColumnDefinitionList = QList<ColumnDefinition>;

// A field as a table is defined with it: its column and, for a sub-table field, the
// columns of its sub-table.
struct FieldDefinition
{
    ColumnDefinition column;
    ColumnDefinitionList subColumns;
};

// A configured sub-table column read back from "subtablesconfigs"; a list of them
// is the column list of a new sub-table as it stands.
using SubTableFieldConfig = ColumnDefinition;

#endif // COLUMNDEFINITION_H
