/*
 * Implements the window's data-store members by building, at each call, a MetaTables, RecordWriter
 * or TableIconStore over the window's database and handing the work to it. Each helper gets the
 * window's warning display as its reporter. Record writes also get the documents folder name and
 * the duplicate-Id setting as they stand at that moment, so no helper state outlives a call.
 * Members that act on the open record pass currentTable and advancedMode from the window.
 * Afterwards the window updates its table list or its renamed-table references from the result.
 */
#include "mainwindow/brevant.h"

#include "datastore/metatables.h"
#include "datastore/recordwriter.h"
#include "datastore/schemanames.h"
#include "datastore/tableiconstore.h"

// The window's data-store members hand their work to the window-free classes of this folder,
// with what those would read from the window (current table, modes, documents folder) as
// parameters and the window's message box as their reporter. This is the only file of the
// folder that knows the window; it is built with the window, not in brevant_store.
namespace {

// Built anew at each call, so a change of docFolderName or reportDuplicateIds reaches the next
// write. The lambda keeps only the window pointer, so the writer must not outlive the window.
RecordWriter recordWriter(Brevant *window)
{
    return RecordWriter(*window->database, [window](const QString &text) { window->showWarning(text); },
                        window->docFolderName, window->reportDuplicateIds);
}

// MetaTables gets its own RecordWriter, built by the function above with the same reporter.
MetaTables metaTables(Brevant *window)
{
    return MetaTables(*window->database, [window](const QString &text) { window->showWarning(text); },
                      recordWriter(window));
}

} // namespace

bool Brevant::createTableChecked(const QString &table, const ColumnDefinitionList &columns)
{
    return metaTables(this).createTableChecked(table, columns);
}

void Brevant::ensureSettingsTable()
{
    metaTables(this).ensureSettingsTable();
    // The settings table is listed whatever ensureSettingsTable did, since it returns nothing to
    // test; the filters and configs members below do the same.
    listMadeTable(SchemaNames::settingsTable);
}

void Brevant::ensureFiltersTable()
{
    metaTables(this).ensureFiltersTable();
    listMadeTable(SchemaNames::filtersTable);
}

void Brevant::ensureSubtablesConfigsTable()
{
    metaTables(this).ensureSubtablesConfigsTable();
    listMadeTable(SchemaNames::configsTable);
}

bool Brevant::createWholeTable(const QString &table, const ColumnDefinitionList &columns,
                               const QList<FieldDefinition> &subTableFields, const QString &iconPath)
{
    return metaTables(this).createWholeTable(table, columns, subTableFields, iconPath);
}

bool Brevant::addWholeField(const QString &table, const FieldDefinition &field)
{
    return metaTables(this).addWholeField(table, field);
}

bool Brevant::saveSubTableConfig(const QString &parentTable, const QString &subTableColumn,
                                 const ColumnDefinitionList &columns)
{
    return metaTables(this).saveSubTableConfig(parentTable, subTableColumn, columns);
}

bool Brevant::addFieldToTable(const QString &table, const QString &column, const QString &sqlType)
{
    return metaTables(this).addFieldToTable(table, column, sqlType);
}

QList<SubTableFieldConfig> Brevant::subTableFieldConfigs(const QString &configName)
{
    return metaTables(this).subTableFieldConfigs(configName);
}

void Brevant::removeSubTableConfigs(const QString &configName)
{
    metaTables(this).removeSubTableConfigs(configName);
}

void Brevant::createSubTable(const QString &subTableColumn, const QPair<QString, QString> &owner,
                             const QString &parentTable)
{
    const QString made = metaTables(this).createSubTable(subTableColumn, owner, parentTable);
    // An empty name means no sub-table was made, so nothing is added to the window's table list.
    if (!made.isEmpty())
        listMadeTable(made);
}

int Brevant::addRecord(const QString &table, FieldValueList list, bool useGivenId)
{
    return recordWriter(this).addRecord(table, std::move(list), useGivenId);
}

bool Brevant::updateRecordFields(int id, const FieldValueList &list)
{
    return recordWriter(this).updateRecordFields(currentTable, id, list, advancedMode);
}

bool Brevant::saveEditedRecord(int id, const FieldValueList &list)
{
    const RecordWriter::EditSave save = recordWriter(this).saveEdit(currentTable, id, list, advancedMode);
    // The window follows tables renamed by the edit only when the save succeeded; after a failed
    // save its references stay as they were.
    if (save.saved)
        followRenamedTables(save.renamed);
    return save.saved;
}

bool Brevant::updateRecordField(int id, const QString &column, const QString &value)
{
    return recordWriter(this).updateRecordField(currentTable, id, column, value);
}

QString Brevant::buildUserPath(int id, QString name) const
{
    // The path depends only on the documents folder and the name; id is taken but not used.
    Q_UNUSED(id)
    return RecordWriter::userPath(docFolderName, std::move(name));
}

bool Brevant::setTableIconPath(const QString &table, const QString &iconPath)
{
    // The icon store writes through a RecordWriter built with the window's current settings.
    return TableIconStore(*database, recordWriter(this)).set(table, iconPath);
}

void Brevant::removeTableIconRow(int id)
{
    TableIconStore(*database, recordWriter(this)).remove(id);
}
