#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/iconcollection.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/stripicons.h"
#include "records/storedpath.h"
#include "ui_brevant.h"

#include <QFile>

using SchemaNames::idColumn;
using SchemaNames::settingsIconPathColumn;
using SchemaNames::settingsTable;
using SchemaNames::settingsTableNameColumn;

namespace {

const QSize headerIconSize(100, 50);

} // namespace

QIcon Brevant::tableIcon(const QString &table)
{
    const QSqlRecord row = database->findRecord(settingsTable, settingsTableNameColumn, table);
    if (row.isEmpty())
        return collectionIcon(QStringLiteral(":generalIcon"));
    return iconFile(dbFolder, database->fieldValue(settingsTable, row, settingsIconPathColumn).toString());
}

// The icon stored for a table, relative to the database folder; a path that leaves the
// folder (by its text or through a link) or names no regular file gives no picture.
QIcon Brevant::iconFile(const QString &dbFolder, const QString &storedPath)
{
    const QString file = StoredPath::readableFile(dbFolder, storedPath);
    return file.isEmpty() ? QIcon() : QIcon(file);
}

void Brevant::buildTableStrip()
{
    StripIcons icons(database, dbFolder);
    for (const QString &name : qAsConst(tableNames))
        addTableButton(name, icons);
}

void Brevant::addTableButton(const QString &table)
{
    StripIcons icons(database, dbFolder);
    addTableButton(table, icons);
}

void Brevant::addTableButton(const QString &table, StripIcons &icons)
{
    if (codec.isMetaTable(table) && !advancedMode)
        return;
    if (codec.isHiddenTable(table) && !showHiddenTables)
        return;
    auto *button = new ListButtonForm(nullptr);
    tableButtons << button;
    button->setListName(table);
    const QIcon icon = icons.iconOf(table);
    button->setIcon(icon);
    if (!tableNames.isEmpty() && table == tableNames.first())
        ui->lbListIcon->setPixmap(icon.pixmap(headerIconSize));
    ui->listButtonLayout->addWidget(button);
    connect(button, &ListButtonForm::changeList, this, &Brevant::changeTable);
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
    if (!tableButtons.isEmpty())
        tableButtons.first()->pushed();
}

void Brevant::clearListButtons()
{
    removeButtons(tableButtons);
    removeButtons(filterButtons);
}

QString Brevant::copyTableIcon(const QString &chosen)
{
    const QString fileName = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    QFile::copy(chosen, dataFolder + QLatin1Char('/') + fileName); // an existing file is kept
    return dataFolderName + QLatin1Char('/') + fileName;
}

void Brevant::changeTableIcon()
{
    const QString chosen =
        FileChooser::openFile(this, tr("Open File"), QStringLiteral("/home"), tr("Images (*.png *.jpg *.jpeg *.bmp *.tif)"));
    if (chosen.isEmpty())
        return;

    const QString iconPath = copyTableIcon(chosen);

    const QSqlRecord row = database->findRecord(settingsTable, settingsTableNameColumn, currentTable);
    if (!row.isEmpty()) {
        const int id = database->fieldValue(settingsTable, row, idColumn).toInt();
        database->updateField(settingsTable, id, settingsIconPathColumn, iconPath);
    } else {
        addRecord(settingsTable,
                  {{idColumn, QString()},
                   {settingsTableNameColumn, currentTable},
                   {settingsIconPathColumn, iconPath}},
                  false);
    }

    rebuildTableStrip();
    removeButtons(filterButtons);
    loadSavedFilterButtons();
}

void Brevant::administratorModeEnabled(bool on)
{
    administratorMode = on;
    for (QAction *action : {ui->actionNew_Db, ui->actionTable, ui->actionAdd_Field, ui->actionDeleteFilter,
                            ui->actionRemove_Table, ui->actionTech_Mod, ui->actionDelete_All_Database,
                            ui->actionShow_Hidden_Tables})
        action->setVisible(on);
}

void Brevant::enableTechMod()
{
    const bool wasOn = advancedMode;
    tableNames = database->tableNames();
    if (ui->actionTech_Mod->isChecked()) {
        advancedMode = askYesNo(QStringLiteral("Nel Modo Avanzato è possibile danneggiare il Database. "
                                               "Abilitare il Modo Avanzato?"));
        if (!advancedMode)
            ui->actionTech_Mod->setChecked(false);
    } else {
        advancedMode = false;
    }
    if (advancedMode != wasOn)
        rebuildTableStrip();
}

void Brevant::showHiddenTable()
{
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
