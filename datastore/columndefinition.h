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

// A configured sub-table column read back from "subtablesconfigs"; a list of them
// is the column list of a new sub-table as it stands.
using SubTableFieldConfig = ColumnDefinition;

#endif // COLUMNDEFINITION_H
