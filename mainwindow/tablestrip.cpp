/*
 * Builds and maintains the strip of table buttons and the menu actions that change what it shows.
 * tableNames holds every known table. stripShows filters it by advanced mode and hidden-table
 * display, and makeTableButton adds one ListButtonForm per shown table, keeps it in tableButtons
 * and connects it to changeTable. A rebuild deletes the buttons and walks tableNames again, so the
 * mode switches refresh tableNames, and the icon change stores the new path, before rebuilding.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/tableiconstore.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/iconcollection.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/stripicons.h"
#include "records/documentcopy.h"
#include "ui_brevant.h"

namespace {

const QSize headerIconSize(100, 50);

} // namespace

QIcon Brevant::tableIcon(const QString &table)
{
    // Reads one table's icon path on its own. A table with no stored path gets the general icon; a
    // path that names no readable file gives an empty icon.
    return StripIcons::iconOfPath(dbFolder, TableIconStore(*database).iconPathOf(table));
}

void Brevant::buildTableStrip()
{
    // One StripIcons per build, so the settings table is read once and an icon file shared by
    // several buttons is loaded once.
    StripIcons icons(*database, dbFolder);
    for (const QString &name : qAsConst(tableNames)) {
        if (stripShows(name))
            makeTableButton(name, icons);
    }
}

bool Brevant::stripShows(const QString &table) const
{
    // For example, a hidden program table shows only when advanced mode and hidden-table display
    // are both on, while an ordinary visible table always shows.
    return (advancedMode || !codec.isMetaTable(table)) && (showHiddenTables || !codec.isHiddenTable(table));
}

void Brevant::makeTableButton(const QString &table, StripIcons &icons)
{
    auto *button = new ListButtonForm(nullptr);
    tableButtons << button;
    button->setListName(table);
    const QIcon icon = icons.iconOf(table);
    button->setIcon(icon);
    // Only the first listed table sets the header picture. When that table is not shown in the
    // strip, the header keeps its earlier picture.
    if (!tableNames.isEmpty() && table == tableNames.first())
        ui->lbListIcon->setPixmap(icon.pixmap(headerIconSize));
    ui->listButtonLayout->addWidget(button);
    connect(button, &ListButtonForm::changeList, this, &Brevant::changeTable);
}

// So that the list names what a fresh read would, whether the database was made in this
// run or opened from disk.
void Brevant::listMadeTable(const QString &table)
{
    // Guards against listing a table twice and against listing one that does not exist.
    if (tableNames.contains(table) || !database->tableExists(table))
        return;
    listCreatedTable(table, stripShows(table));
}

void Brevant::listCreatedTable(const QString &table, bool withButton)
{
    tableNames << table;
    if (withButton) {
        // Even a single new button reads the settings table afresh, so an icon stored for the new
        // table is picked up.
        StripIcons icons(*database, dbFolder);
        makeTableButton(table, icons);
    }
}

void Brevant::removeButtons(QList<ListButtonForm *> &buttons)
{
    qDeleteAll(buttons); // a deleted widget leaves its layout by itself
    buttons.clear();
}

void Brevant::rebuildTableStrip()
{
    removeButtons(tableButtons);
    buildTableStrip();
    // After a rebuild the first button is pushed; when no button is shown, none is.
    if (!tableButtons.isEmpty())
        tableButtons.first()->pushed();
}

void Brevant::clearListButtons()
{
    removeButtons(tableButtons);
    removeButtons(filterButtons);
}

void Brevant::followRenamedTables(const QVector<TableRename> &renames)
{
    // Renames are applied in order to every place a table name is held. A chain a→b then b→c
    // therefore ends at c.
    for (const TableRename &rename : renames) {
        for (QString &name : tableNames) {
            if (name == rename.from)
                name = rename.to;
        }
        for (ListButtonForm *button : qAsConst(tableButtons)) {
            if (button->listName == rename.from)
                button->setListName(rename.to);
        }
        for (ListButtonForm *button : qAsConst(filterButtons)) {
            if (button->savedFilterTable == rename.from)
                button->setFilter(button->savedFilterName, rename.to);
        }
        if (previousTable == rename.from)
            previousTable = rename.to;
    }
}

QString Brevant::copyTableIcon(const QString &chosen)
{
    // A file of that name already there is kept and used.
    QString reason;
    // An empty result means a refusal, with `reason` filled for the warning.
    const QString stored = DocumentCopy::copyIn(chosen, dbFolder, dataFolderName, &reason);
    if (stored.isEmpty())
        showWarning(DocumentCopy::refusalText(chosen, reason));
    return stored;
}

void Brevant::changeTableIcon()
{
    // Triggered while disabled for want of a table, it would give an icon to no table.
    if (refusedInReadOnly(ui->actionChange_Table_Icon) || currentTable.isEmpty())
        return;
    const QString chosen =
        FileChooser::openFile(this, tr("Open File"), QStringLiteral("/home"), tr("Images (*.png *.jpg *.jpeg *.bmp *.tif)"));
    if (chosen.isEmpty())
        return;

    const QString iconPath = copyTableIcon(chosen);
    if (iconPath.isEmpty())
        return;

    // The path is stored before the rebuild, because the rebuild reads icons from the settings
    // table.
    setTableIconPath(currentTable, iconPath);
    rebuildTableStrip();
    removeButtons(filterButtons);
    loadSavedFilterButtons();
}

void Brevant::administratorModeEnabled(bool on)
{
    if (refusedInReadOnly(ui->actionAdministrator_Mode)) {
        ui->actionAdministrator_Mode->setChecked(administratorMode); // trigger() toggled it
        return;
    }
    administratorMode = on;
    for (QAction *action : {ui->actionNew_Db, ui->actionTable, ui->actionAdd_Field, ui->actionDeleteFilter,
                            ui->actionRemove_Table, ui->actionTech_Mod, ui->actionDelete_All_Database,
                            ui->actionShow_Hidden_Tables})
        action->setVisible(on);
}

void Brevant::enableTechMod()
{
    const bool wasOn = advancedMode;
    // The list is read again from the database, so the rebuilt strip matches what the file holds.
    tableNames = database->tableNames();
    if (ui->actionTech_Mod->isChecked()) {
        // The user must confirm, and a refusal unchecks the action again.
        advancedMode = askYesNo(QStringLiteral("Nel Modo Avanzato è possibile danneggiare il Database. "
                                               "Abilitare il Modo Avanzato?"));
        if (!advancedMode)
            ui->actionTech_Mod->setChecked(false);
    } else {
        advancedMode = false;
    }
    // The strip is rebuilt only when the mode actually changed.
    if (advancedMode != wasOn)
        rebuildTableStrip();
}

void Brevant::showHiddenTable()
{
    // Unlike the advanced-mode switch, this rebuilds every time, even when the setting is
    // unchanged.
    tableNames = database->tableNames();
    showHiddenTables = ui->actionShow_Hidden_Tables->isChecked();
    rebuildTableStrip();
}

void Brevant::changeToFilterPage()
{
    ui->stPages->setCurrentWidget(ui->filterPage);
}

void Brevant::hideShowList(bool on)
{
    ui->listFrame->setVisible(on);
}

void Brevant::showDbPath(bool on)
{
    ui->leDbName->setVisible(on);
}

void Brevant::switchToFilters(bool on)
{
    ui->sWControls->setCurrentWidget(on ? ui->filtersPage : ui->tablesPage);
}
