/*
 * Reads the filters table into SavedFilterRow values and converts between stored rows and page-row
 * states. Each query runs rows() once and keeps the matches in table order. NameCodec decides,
 * from a row's title alone, whether it heads a filter and which filter it belongs to. nameProblem
 * vets a name before a save writes the rows that rowFields builds, and stateOf rebuilds a page
 * row's state when a filter is loaded.
 */
#include "records/savedfilterstore.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"

#include <QSqlQuery>

using namespace SchemaNames;

bool SavedFilterRow::isHead() const
{
    return NameCodec().isFilterHeadRow(title);
}

QString SavedFilterRow::filterName() const
{
    return NameCodec().filterOfRowTitle(title);
}

SavedFilterStore::SavedFilterStore(const DbAccess &database) : database(database) {}

QVector<SavedFilterRow> SavedFilterStore::rows() const
{
    QVector<SavedFilterRow> rows;
    // The order of these columns fixes the value indexes read below: 0 is the Id and 4 is the
    // value.
    const QStringList columns{idColumn,
                              filterNameColumn,
                              filterTableNameColumn,
                              filterFieldNameColumn,
                              filterFieldValueColumn,
                              filterFieldTypeColumn,
                              filterFieldConditionColumn,
                              filterFieldConditionAndOrColumn};
    database.forEachRow(filtersTable, columns, [&rows](const QSqlQuery &row) {
        rows << SavedFilterRow{row.value(0).toInt(),      row.value(1).toString(), row.value(2).toString(),
                               row.value(3).toString(),   row.value(4).toString(), row.value(5).toString(),
                               row.value(6).toString(),   row.value(7).toString()};
        return true;
    });
    return rows;
}

QVector<SavedFilterRow> SavedFilterStore::filters() const
{
    QVector<SavedFilterRow> heads;
    for (const SavedFilterRow &row : rows()) {
        if (row.isHead())
            heads << row;
    }
    return heads;
}

QVector<SavedFilterRow> SavedFilterStore::rowsOf(const QString &filterName) const
{
    QVector<SavedFilterRow> found;
    for (const SavedFilterRow &row : rows()) {
        // A further row matches through the filter name decoded from its title, so the head row
        // and all its numbered rows come back together.
        if (row.filterName() == filterName)
            found << row;
    }
    return found;
}

QVector<SavedFilterRow> SavedFilterStore::rowsOfTable(const QString &table) const
{
    QVector<SavedFilterRow> found;
    for (const SavedFilterRow &row : rows()) {
        // Matches on the table column alone, so every row of every filter saved for `table` is
        // returned.
        if (row.table == table)
            found << row;
    }
    return found;
}

SavedFilterStore::NameProblem SavedFilterStore::nameProblem(const QString &name, int rowCount) const
{
    const NameCodec codec;
    // A name of blanks names nothing, and one holding the marker would read as another
    // filter's row.
    if (name.trimmed().isEmpty() || codec.holdsFilterRowMarker(name))
        return NameProblem::Invalid;
    // Every row the save would write must pass the title test that adding it makes.
    for (int k = 0; k < rowCount; ++k) {
        // Row 0 is titled with the bare name, and row k with filterRowTitle(name, k). For example,
        // a rowCount of 3 checks name, filterRowTitle(name, 1) and filterRowTitle(name, 2).
        if (database.identifierExists(filtersTable, k == 0 ? name : codec.filterRowTitle(name, k)))
            return NameProblem::Taken;
    }
    return NameProblem::None;
}

FieldValueList SavedFilterStore::rowFields(const QString &name, int k, const QString &table, const FilterRowState &row)
{
    // Titles follow the same rule as nameProblem, so the titles checked are exactly the titles
    // written.
    return {{idColumn, QString()},
            {filterNameColumn, k == 0 ? name : NameCodec().filterRowTitle(name, k)},
            {filterTableNameColumn, table},
            {filterFieldNameColumn, row.column},
            {filterFieldValueColumn, row.value},
            {filterFieldTypeColumn, shortTypeOf(row.type)},
            {filterFieldConditionColumn, comparisonWord(row.active ? row.comparison : Comparison::None)},
            {filterFieldConditionAndOrColumn, joinWord(row.join)}};
}

FilterRowState SavedFilterStore::stateOf(const SavedFilterRow &row, const ChoiceList &choices)
{
    FilterRowState state;
    state.column = row.column;
    state.type = fieldTypeOfShort(row.type);
    state.value = row.value;
    state.comparison = comparisonOfWord(row.condition);
    state.join = joinOfWord(row.join);
    // A row that is not a relation always counts as chosen. A relation needs its stored value
    // among the keys of `choices`.
    const bool chosen = state.type != FieldType::Relation || choices.lastWithKey(row.value) >= 0;
    // Without a stored comparison the row loads inactive, which mirrors rowFields storing None for
    // an inactive row.
    state.active = state.comparison != Comparison::None && chosen;
    return state;
}
