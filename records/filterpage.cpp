/*
 * Runs the main window's filter page: one input row for each column of the current table, a
 * snapshot of the rows as last applied, and the test of one record against them. Every row stays
 * in filterRows and gives a condition, including rows kept off the page. enableFilters snapshots
 * the rows before it refills the record list. cancelFilterOperation puts the rows back to that
 * snapshot, and disableFilters rebuilds the rows and snapshots the rebuilt ones.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "mainwindow/iconcollection.h"
#include "records/filtertest.h"
#include "records/inputdataform.h"
#include "records/relationchoices.h"
#include "ui_brevant.h"

#include <algorithm>

void Brevant::clearFilterRows()
{
    // A row on the page leaves its layout when it is deleted; the others have no parent.
    qDeleteAll(filterRows);
    filterRows.clear();
}

void Brevant::buildFilterRows()
{
    clearFilterRows();
    const QStringList columns = database->columnNames(currentTable);
    fieldCount = columns.size();
    const RelationChoices choices(*database);
    int indent = 0;
    for (const QString &column : columns) {
        // The row has no parent until the layout takes it, so rows kept off the page are held only
        // through filterRows, and clearFilterRows deletes them.
        auto *row = new inputDataForm(nullptr);
        filterRows << row;
        const ColumnName name = ColumnName::parse(column);
        row->setLabel(true, name.storedVisibleName());
        row->setColumnName(column);
        row->setFilterMode(true);

        bool onPage = true;
        const FieldType type = RelationChoices::rowTypeOf(name);
        if (type == FieldType::Relation) {
            row->setup(FieldType::Relation, QVariant());
            row->setChoices(true, choices.of(name.relationTable));
            row->selectChoice(QString());
        } else if (type == FieldType::Image || type == FieldType::Pdf || type == FieldType::SubTable) {
            onPage = false; // nothing to compare
        } else {
            row->setup(type, QVariant());
            onPage = !name.isSystem() || advancedMode;
        }
        if (onPage) {
            ui->filterDataLayout->addWidget(row);
            // Only rows on the page count toward the indent, and the widest label sets it.
            indent = std::max(indent, row->inputIndent());
        }
    }
    // One column of labels, one of inputs.
    for (inputDataForm *row : qAsConst(filterRows))
        row->setInputIndent(indent);
}

void Brevant::storeAppliedFilter()
{
    appliedFilterRows.clear();
    appliedFilterRows.reserve(filterRows.size());
    for (inputDataForm *row : qAsConst(filterRows))
        appliedFilterRows << row->filterState();
}

void Brevant::restoreFilterRows()
{
    // With nothing applied yet there is nothing to return to, so this starts over with rebuilt
    // rows and leaves the page itself.
    if (appliedFilterRows.isEmpty()) {
        disableFilters();
        changeToUsersPage();
        vwRecord(currentRecordId);
        return;
    }
    for (inputDataForm *row : qAsConst(filterRows)) {
        const QString column = row->columnName();
        // Rows are matched by column name, not by position, so a row with no saved state keeps
        // what it holds.
        const auto applied = std::find_if(appliedFilterRows.cbegin(), appliedFilterRows.cend(),
                                          [&column](const FilterRowState &state) { return state.column == column; });
        if (applied != appliedFilterRows.cend())
            row->applyFilterState(*applied);
    }
}

QVector<FilterCondition> Brevant::filterConditions() const
{
    QVector<FilterCondition> conditions;
    conditions.reserve(filterRows.size());
    for (inputDataForm *row : filterRows)
        conditions << row->filterCondition();
    return conditions;
}

bool Brevant::recordMatchesFilters(const QString &table, int id)
{
    // When no row is active, no FilterTest is built, so the table's column names are not read.
    if (!filtersActive())
        return true;
    return FilterTest(*database, table, filterConditions()).passes(id);
}

bool Brevant::filtersActive() const
{
    return std::any_of(filterRows.cbegin(), filterRows.cend(), [](const inputDataForm *row) { return row->isActive(); });
}

void Brevant::warnInvalidFilterNumbers()
{
    for (inputDataForm *row : qAsConst(filterRows)) {
        if (row->hasInvalidNumber())
            row->warnInvalidNumber();
    }
}

void Brevant::enableFilters()
{
    // The warning is given once here, because numberFromText stays silent for filter rows, which
    // are read once per record tested.
    warnInvalidFilterNumbers();
    storeAppliedFilter();
    ui->pbFilter->setIcon(
        collectionIcon(filtersActive() ? QStringLiteral(":ledOnIcon") : QStringLiteral(":ledOffIcon")));
    fillRecordList(currentTable);
    ui->stPages->setCurrentWidget(ui->userPage);
    showFirstListedRecord();
}

void Brevant::disableFilters()
{
    ui->pbFilter->setIcon(collectionIcon(QStringLiteral(":ledOffIcon")));
    // The rows are rebuilt rather than emptied, so every row, on the page or off it, gets its
    // constructor's defaults.
    buildFilterRows();
    storeAppliedFilter();
}

void Brevant::cancelFilterOperation()
{
    restoreFilterRows();
    changeToUsersPage();
    vwRecord(currentRecordId);
}
