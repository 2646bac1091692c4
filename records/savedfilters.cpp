/*
 * Keeps the main window's saved filters: their buttons, applying one to the filter page, saving
 * the page under a new name, and deleting them. A filter is stored as rows of the filters table,
 * read through SavedFilterStore, and its head row gives it its button. Saving is in two steps:
 * createNewFilter shows the filtered list and asks for a name, and waitForName runs when the
 * dialog answers, checks the name and writes every page row in one transaction. Deletions pass
 * through removeFilterRows, which removes a button only once the deletions are committed.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/iconcollection.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/progressbarform.h"
#include "mainwindow/stripicons.h"
#include "records/inputdataform.h"
#include "records/savedfilterstore.h"
#include "ui_brevant.h"

#include <algorithm>

using SchemaNames::filtersTable;

namespace {

const QString savingText = QStringLiteral("Salvataggio in corso");

// Deletes the rows from "filters". A refused deletion has shown its message; the walk steps
// past it, and the filter whose head row stays keeps its button, as do all of them when the
// deletions did not reach the disk.
void removeFilterRows(Brevant &window, const QVector<SavedFilterRow> &rows)
{
    // The deletions are grouped in one batch, and nothing is reported as gone until it commits.
    DbAccess::WriteBatch batch(window.database);
    QStringList removed;
    for (const SavedFilterRow &row : rows) {
        // Only a head row's title names a button. Further rows are deleted but add nothing to
        // `removed`.
        if (window.database->deleteRecord(filtersTable, row.id) && row.isHead())
            removed << row.title;
    }
    // When the commit fails, every button stays. The failure text is shown only when there is one.
    if (!batch.commit()) {
        if (!batch.failure().isEmpty())
            window.showWarning(DbAccess::cannotDeleteRecordText(batch.failure()));
        return;
    }
    for (const QString &filterName : qAsConst(removed))
        window.removeFilterButton(filterName);
}

} // namespace

void Brevant::addFilterButton(const QString &filterName, const QString &table, const QIcon &icon)
{
    // Created without a parent. addWidget gives it the layout's widget, and `filterButtons` lets
    // removeFilterButton find it again by name.
    auto *button = new ListButtonForm(nullptr);
    filterButtons << button;
    button->setFilter(filterName, table);
    button->setIcon(icon);
    ui->filtersButtonLayout->addWidget(button);
    connect(button, &ListButtonForm::changeListAndFilter, this, &Brevant::changeTableAndFilter);
}

void Brevant::removeFilterButton(const QString &filterName)
{
    // Only the first button with that name is removed.
    for (int i = 0; i < filterButtons.size(); ++i) {
        if (filterButtons.at(i)->savedFilterName == filterName) {
            delete filterButtons.takeAt(i); // leaves filtersButtonLayout as it goes
            return;
        }
    }
}

void Brevant::loadSavedFilterButtons()
{
    const QVector<SavedFilterRow> filters = SavedFilterStore(*database).filters();
    // With no saved filters, the icon source is never built.
    if (filters.isEmpty())
        return;
    StripIcons icons(*database, dbFolder);
    for (const SavedFilterRow &filter : filters)
        addFilterButton(filter.title, filter.table, icons.iconOf(filter.table));
}

void Brevant::removeTableFilters(const QString &table)
{
    removeFilterRows(*this, SavedFilterStore(*database).rowsOfTable(table));
}

void Brevant::removeSavedFilter(QString filterName)
{
    removeFilterRows(*this, SavedFilterStore(*database).rowsOf(filterName));
}

void Brevant::loadSavedFilter(const QString &filterName)
{
    const QVector<SavedFilterRow> rows = SavedFilterStore(*database).rowsOf(filterName);
    for (const SavedFilterRow &stored : rows) {
        if (stored.value.isEmpty())
            continue;
        // Each stored row goes to the page row of the same column. Stored rows with an empty
        // value, or with no such page row, are skipped.
        const auto row = std::find_if(filterRows.cbegin(), filterRows.cend(), [&stored](const inputDataForm *row) {
            return row->columnName() == stored.column;
        });
        if (row != filterRows.cend())
            (*row)->applyFilterState(SavedFilterStore::stateOf(stored, (*row)->choiceList()));
    }
    // The applied state is stored whenever the page has rows, even if no stored row matched.
    if (!filterRows.isEmpty())
        storeAppliedFilter();
}

void Brevant::changeTableAndFilter(QString table, QString filterName)
{
    showTableHeader(table);
    currentTable = table;
    enableControls();
    currentFilterName = filterName;
    // loadSavedFilter matches stored rows against filterRows, so the rows must be rebuilt for the
    // new table first.
    buildFilterRows();
    loadSavedFilter(filterName);
    changeToUsersPage();
    ui->pbFilter->setIcon(collectionIcon(QStringLiteral(":ledOnIcon")));
    showFirstListedRecord();
}

void Brevant::createNewFilter()
{
    if (refusedInReadOnly(ui->pbNewFilter))
        return;
    warnInvalidFilterNumbers();
    const progressBarForm::Shown shown(*progressDialog, savingText, savingText);

    // Two steps are added beyond the rows, so the loop alone never fills the bar. For example, 5
    // rows give a total of 7.
    const int total = filterRows.size() + 2;
    int inactive = 0;
    bool anyActive = false;
    // Progress moves once per inactive row and stops at the first active one. Three inactive rows
    // and then an active one leave it at 2 of the total.
    for (const inputDataForm *row : qAsConst(filterRows)) {
        if (row->isActive()) {
            anyActive = true;
            break;
        }
        updateProgress(inactive++, total);
    }
    ui->pbFilter->setIcon(collectionIcon(anyActive ? QStringLiteral(":ledOnIcon") : QStringLiteral(":ledOffIcon")));

    fillRecordList(currentTable);
    ui->stPages->setCurrentWidget(ui->userPage);
    showFirstListedRecord();

    // waitForName runs when the dialog answers, so it repeats the read-only check itself.
    nameDialog->ask(QString(), this, &Brevant::waitForName);
}

void Brevant::waitForName()
{
    if (refusedInReadOnly(ui->pbNewFilter))
        return;
    const QString name = nameDialog->takeName();
    if (filterRows.isEmpty())
        return; // no table: nothing to keep

    // The name is checked against every title the save would write, not only the head row's.
    switch (SavedFilterStore(*database).nameProblem(name, filterRows.size())) {
    case SavedFilterStore::NameProblem::Invalid:
        showWarning(QStringLiteral("ERRORE: Nome del filtro non valido!"));
        return;
    case SavedFilterStore::NameProblem::Taken:
        showWarning(QStringLiteral("ERRORE: Il filtro '%1' esiste già!").arg(name));
        return;
    case SavedFilterStore::NameProblem::None:
        break;
    }

    const int total = filterRows.size();
    updateProgress(0, total);
    const progressBarForm::Shown shown(*progressDialog, savingText, name);

    bool saved = false;
    QString failure;
    {
        // One transaction: one disk sync for the whole filter, and a filter that could not
        // be written whole is taken back whole; a refused row has told why.
        DbAccess::Transaction whole(database);
        bool complete = true;
        // The loop stops at the first refused row. A negative result from addRecord means the row
        // was refused.
        for (int k = 0; k < total && complete; ++k) {
            const FilterRowState row = filterRows.at(k)->filterState();
            complete = addRecord(filtersTable, SavedFilterStore::rowFields(name, k, currentTable, row), false) >= 0;
            if (complete)
                updateProgress(k + 1, total);
        }
        // The commit is tried only when every row was added.
        saved = complete && whole.commit();
        // The failure is read while `whole` still exists, and shown after the block.
        failure = whole.failure();
    }
    if (!failure.isEmpty())
        showWarning(DbAccess::cannotAddText(filtersTable, failure));
    // The button only for rows that reached the disk.
    if (saved)
        addFilterButton(name, currentTable, tableIcon(currentTable));
}

void Brevant::deleteFilter()
{
    if (refusedInReadOnly(ui->actionDeleteFilter))
        return;
    // An empty currentFilterName means no filter has been chosen.
    if (currentFilterName.isEmpty()) {
        showWarning(QStringLiteral("ERRORE: Non è stato selezionato nessun filtro!\n"));
        return;
    }
    if (askYesNo(QStringLiteral("Eliminare %1?").arg(currentFilterName)))
        removeSavedFilter(currentFilterName);
}
