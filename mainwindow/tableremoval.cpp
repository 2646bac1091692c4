#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/progressbarform.h"
#include "mainwindow/tabletraces.h"
#include "ui_brevant.h"

#include <QLabel>

namespace {

const QString noTableText = QStringLiteral("----");

} // namespace

void Brevant::removeTable()
{
    if (refusedInReadOnly(ui->actionRemove_Table))
        return;
    if (askYesNo(QStringLiteral("Eliminare %1?").arg(codec.displayName(currentTable))))
        dropCurrentTable(false);
}

void Brevant::dropCurrentTable(bool bulk)
{
    const QString table = currentTable;
    if (!bulk) {
        // Read first: once the table is dropped its columns cannot name its definitions.
        const TableTraces traces = TableTraces::of(*database, table);
        DbAccess::WriteBatch batch(database);
        if (!database->dropTable(table))
            return; // the table is still there, and so is everything that belongs to it
        for (const QString &config : traces.subTableConfigs)
            removeSubTableConfigs(config);
        removeTableIconRow(traces.settingsId);
        removeTableFilters(table);
    } else {
        database->dropTable(table); // a failure has been shown; the rest goes on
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
}

void Brevant::deleteAll()
{
    if (refusedInReadOnly(ui->actionDelete_All_Database))
        return;
    if (!askYesNo(QStringLiteral("Eliminare tutte le tabelle?")))
        return;

    const progressBarForm::Shown shown(*progressDialog, QStringLiteral("Eliminazione in corso"));
    const QStringList names = tableNames;
    const int steps = tableButtons.size() + names.size() + filterButtons.size() + 4;
    {
        DbAccess::WriteBatch batch(database);
        for (int k = 0; k < names.size(); ++k) {
            progressDialog->setTitle(names.at(k));
            currentTable = names.at(k);
            dropCurrentTable(true);
            updateProgress(k, steps);
        }
    }
    progressDialog->setTitle(QStringLiteral("Elaborazione"));

    removeButtons(tableButtons);
    removeButtons(filterButtons);
    // A table whose drop failed is still there, and stays listed.
    tableNames = database->tableNames();
    buildTableStrip();
    ensureSettingsTable();
    ensureFiltersTable();
    ensureSubtablesConfigsTable();

    showNoCurrentTable();
    ui->lbViewInfo->setText(noTableText);
    ui->lbListName->setText(noTableText);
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
    {
        DbAccess::WriteBatch batch(database);
        // Icons, saved filters and sub-table definitions are no records: without the
        // definitions every sub-table opened later would have no field to fill.
        for (const QString &table : qAsConst(tableNames)) {
            if (!codec.isMetaTable(table))
                database->clearTable(table);
        }
    }
    // Showing the current table after each would refill the same list every time.
    changeTable(currentTable);
}
