#ifndef SCHEMANAMES_H
#define SCHEMANAMES_H

#include <QLatin1String>

// The fixed names of every database: the two system columns and the three meta tables with
// their columns. They are spelled in namecodec.cpp, with the rest of the grammar; being
// constant-initialised, they may be used anywhere, static initialisers included.
namespace SchemaNames {

extern const QLatin1String idColumn;       // column 0 of every table, integer primary key
extern const QLatin1String userPathColumn; // a record's documents folder

extern const QLatin1String settingsTable; // one row per table: its icon
extern const QLatin1String settingsTableNameColumn;
extern const QLatin1String settingsIconPathColumn;

extern const QLatin1String filtersTable; // one row per condition row of a saved filter
extern const QLatin1String filterNameColumn;
extern const QLatin1String filterTableNameColumn;
extern const QLatin1String filterFieldNameColumn;
extern const QLatin1String filterFieldValueColumn;
extern const QLatin1String filterFieldTypeColumn;
extern const QLatin1String filterFieldConditionColumn;
extern const QLatin1String filterFieldConditionAndOrColumn;

extern const QLatin1String configsTable; // one row per column of a sub-table definition
extern const QLatin1String configNameColumn;
extern const QLatin1String configFieldNameColumn;
extern const QLatin1String configFieldTypeColumn;

} // namespace SchemaNames

#endif // SCHEMANAMES_H
