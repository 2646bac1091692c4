#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/progressbarform.h"
#include "mainwindow/tabletraces.h"
#include "ui_brevant.h"

#include <QLabel>

namespace {

const QString noTableText = QStringLiteral("----");

// Those of `names` that `present` still holds, for a message.
QString keptNames(const QStringList &names, const QStringList &present)
{
    QStringList kept;
    for (const QString &name : names) {
        if (present.contains(name))
            kept << name;
    }
    return kept.join(QStringLiteral(", "));
}

} // namespace

void Brevant::removeTable()
{
    if (refusedInReadOnly(ui->actionRemove_Table))
        return;
    if (askYesNo(QStringLiteral("Eliminare %1?").arg(codec.displayName(currentTable))))
        dropCurrentTable(false);
}

bool Brevant::dropCurrentTable(bool bulk)
{
    const QString table = currentTable;
    if (!bulk) {
        // Read first: once the table is dropped its columns cannot name its definitions.
        const TableTraces traces = TableTraces::of(*database, table);
        DbAccess::WriteBatch batch(database);
        if (!database->dropTable(table))
            return false; // the table is still there, and so is everything that belongs to it
        for (const QString &config : traces.subTableConfigs)
            removeSubTableConfigs(config);
        removeTableIconRow(traces.settingsId);
        removeTableFilters(table);
        if (!batch.commit()) {
            if (!batch.failure().isEmpty())
                showWarning(DbAccess::cannotDropText(table, batch.failure()));
            // The file holds the table and its saved filters still, whose buttons went with
            // their rows.
            removeButtons(filterButtons);
            loadSavedFilterButtons();
            return false;
        }
    } else if (!database->dropTable(table)) {
        return false; // the caller tells it; the rest goes on
    }

    tableNames.removeAll(table);
    for (int i = tableButtons.size() - 1; i >= 0; --i) {
        if (tableButtons.at(i)->listName == table)
            delete tableButtons.takeAt(i); // leaves listButtonLayout as it goes
    }

    if (previousTable == table) {
        previousTable.clear(); // "Ritorna" would lead to a table that is gone
        ui->pbReturn->hide();
    }

    // A bulk removal drops the rest next: no table is worth showing in between. Otherwise
    // the table the user sees first follows, never a name the strip does not show.
    if (!bulk)
        changeTable(tableButtons.isEmpty() ? QString() : tableButtons.first()->listName);
    return true;
}

void Brevant::deleteAll()
{
    if (refusedInReadOnly(ui->actionDelete_All_Database))
        return;
    if (!askYesNo(QStringLiteral("Eliminare tutte le tabelle?")))
        return;

    const QStringList names = tableNames;
    QStringList refused;
    QString failure;
    QStringList present;
    {
        const progressBarForm::Shown shown(*progressDialog, QStringLiteral("Eliminazione in corso"));
        const int steps = tableButtons.size() + names.size() + filterButtons.size() + 4;
        {
            // One message at the end for every drop refused: a full disk refuses each.
            DbAccess::HeldReports held(database);
            DbAccess::WriteBatch batch(database);
            for (int k = 0; k < names.size(); ++k) {
                progressDialog->setTitle(names.at(k));
                currentTable = names.at(k);
                if (!dropCurrentTable(true))
                    refused << names.at(k);
                updateProgress(k, steps);
            }
            if (!batch.commit())
                failure = batch.failure();
            if (failure.isEmpty())
                failure = held.reason();
        }
        // Read before the program's own tables are made again, which would count as kept.
        present = database->tableNames();
        progressDialog->setTitle(QStringLiteral("Elaborazione"));

        removeButtons(tableButtons);
        removeButtons(filterButtons);
        // A table whose drop failed is still there, and stays listed.
        tableNames = present;
        buildTableStrip();
        ensureSettingsTable();
        ensureFiltersTable();
        ensureSubtablesConfigsTable();

        if (refused.isEmpty() && failure.isEmpty()) {
            showNoCurrentTable();
            ui->lbViewInfo->setText(noTableText);
            ui->lbListName->setText(noTableText);
            return;
        }
        // The tables left and their saved filters are still there.
        loadSavedFilterButtons();
        changeTable(tableButtons.isEmpty() ? QString() : tableButtons.first()->listName);
    }
    // A table refused its drop even when it was gone already, dropped behind the window.
    showWarning(DbAccess::cannotDropText(keptNames(names, present + refused), failure));
}

void Brevant::clearTable()
{
    if (refusedInReadOnly(ui->actionClear_Selected_List))
        return;
    if (!askYesNo(QStringLiteral("Eliminare tutti gli elementi di %1?").arg(codec.displayName(currentTable))))
        return;
    database->clearTable(currentTable);
    changeTable(currentTable);
}

void Brevant::clearAllTables()
{
    if (refusedInReadOnly(ui->actionClear_All_Tables))
        return;
    if (!askYesNo(QStringLiteral("Eliminare tutti gli elementi in tutto il database?")))
        return;
    QStringList cleared;
    bool kept = true;
    QString failure;
    {
        // A DELETE that fails may end SQLite's transaction, and the tables emptied before it
        // come back: one message at the end names every table that still holds rows.
        DbAccess::HeldReports held(database);
        DbAccess::WriteBatch batch(database);
        // Icons, saved filters and sub-table definitions are no records: without the
        // definitions every sub-table opened later would have no field to fill.
        for (const QString &table : qAsConst(tableNames)) {
            if (!codec.isMetaTable(table)) {
                kept = database->clearTable(table) && kept;
                cleared << table;
            }
        }
        kept = batch.commit() && kept;
        failure = batch.failure().isEmpty() ? held.reason() : batch.failure();
    }
    // Showing the current table after each would refill the same list every time.
    changeTable(currentTable);
    if (kept)
        return;
    QStringList full;
    for (const QString &table : qAsConst(cleared)) {
        if (database->countRecords(table) > 0)
            full << table;
    }
    if (!full.isEmpty())
        showWarning(DbAccess::cannotClearText(full.join(QStringLiteral(", ")), failure));
}
