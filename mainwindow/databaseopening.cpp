#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/startupfiles.h"
#include "ui_brevant.h"

#include <QDir>
#include <QListWidget>

namespace {

const char *const noDatabaseText = "Nessun DataBase Caricato";

// What read-only mode disables: the buttons and actions that write to the database or to
// files, or lead to a page that does. Their slots refuse as well, for QAction::trigger()
// runs the slot of a disabled action.
QList<QObject *> readOnlyControls(Ui_Brevant *ui)
{
    return {
        ui->pbNewUser,
        ui->pbEditUser,
        ui->pbDeleteUser,
        ui->pbNewFilter,
        ui->actionAdministrator_Mode,
        ui->actionNew_Db,
        ui->actionTable,
        ui->actionAdd_Field,
        ui->actionRemove_Table,
        ui->actionChange_Table_Icon,
        ui->actionDeleteFilter,
        ui->actionClear_Selected_List,
        ui->actionClear_All_Tables,
        ui->actionExport_To_File,
        ui->actionExport_All_Tables_Structures,
        ui->actionExport_Selected_Tables_Structure,
        ui->actionImport_Table_Structure,
        ui->actionExport,
        ui->actionExport_Selected_Record_To_File,
        ui->actionExport_Selected_Record_To_File_txt,
        ui->actionImport_From_File_Fernwick_File,
        ui->actionAutoExportAll,
        ui->actionDelete_All_Database,
    };
}

} // namespace

// A missing file is created empty; its empty first line then opens SQLite's private
// temporary database, without a message. A path that names no file is not made into a
// new database: the file was moved or the path mistyped, and an empty database in its
// place would look as if the data were lost.
void Brevant::openLastDatabase()
{
    if (const std::optional<QString> path = LastDatabaseFile::read())
        openDatabase(*path, true);
}

// A second copy started in the same folder finds the lock and goes read-only; the lock
// of a copy that was killed is taken over.
void Brevant::checkLock()
{
    if (LockFile::claim() == LockFile::Claim::Held)
        setReadOnly(true);
}

// The read-only copy leaves the lock to the copy that set it.
void Brevant::releaseLock()
{
    if (!readOnly)
        LockFile::release();
}

void Brevant::newDb()
{
    if (refusedInReadOnly(ui->actionNew_Db))
        return;
    chooseAndOpenDatabase(true);
}

void Brevant::openDb()
{
    chooseAndOpenDatabase(false);
}

void Brevant::chooseAndOpenDatabase(bool createNew)
{
    const FileChooser::Picker &picker = createNew ? FileChooser::saveFile : FileChooser::openFile;
    dbPath = picker(this, tr("Open File"), QStringLiteral("/home"), tr("DataBase (*.db)"));
    if (dbPath.isEmpty())
        return;

    clearListButtons();
    openDatabase(dbPath);
    // A path that failed is not remembered: the next start would only fail again.
    if (database->isOpen())
        LastDatabaseFile::write(dbPath);
    refreshTableList(true);
}

void Brevant::openDatabase(const QString &path, bool mustExist)
{
    if (!database->open(path, mustExist ? DbAccess::MissingFile::Refuse : DbAccess::MissingFile::Create)) {
        showNoDatabase();
        return;
    }

    clearRecordView();
    clearRecordList();
    ui->lbViewInfo->clear();
    ui->lbListIcon->clear();

    const int slash = path.lastIndexOf(QLatin1Char('/'));
    docFolderName = QStringLiteral("TABLES_DOC");
    dataFolderName = QStringLiteral("DB_DATA");
    dbFolder = slash > 0 ? path.left(slash) + QLatin1Char('/') : QString();
    ui->leDbName->setText(path);
    dbFileName = path.mid(slash + 1);
    ui->pbDbName->setText(dbFileName);
    docFolder = dbFolder + docFolderName;
    dataFolder = dbFolder + dataFolderName;
    QDir().mkdir(docFolder);
    QDir().mkdir(dataFolder);
    tableNames = database->tableNames();
}

// The data store has dropped its connection: nothing of the last database may stay on
// screen, and nothing may be written until another one opens.
void Brevant::showNoDatabase()
{
    clearListButtons();
    clearRecordView();
    clearRecordList();
    recordIdByTitle.clear();
    listIndex.titlesChanged();
    tableNames.clear();
    currentTable.clear();
    currentRecordId = 0;
    dbFolder.clear();
    docFolder.clear();
    dataFolder.clear();
    dbFileName.clear();
    ui->lbViewInfo->clear();
    ui->lbListIcon->clear();
    ui->lbListName->clear();
    ui->lbToolbar->clear();
    ui->leDbName->clear();
    ui->pbDbName->setText(QString::fromUtf8(noDatabaseText));
}

void Brevant::refreshTableList(bool skipLockCheck)
{
    if (!skipLockCheck)
        checkLock();

    buildTableStrip();

    currentTable.clear();
    for (const QString &name : qAsConst(tableNames)) {
        if (!codec.isMetaTable(name) && !codec.isHiddenTable(name)) {
            currentTable = name;
            break;
        }
    }
    ui->lbListName->setText(codec.displayName(currentTable));

    // A read-only copy writes nothing, missing meta tables included.
    if (database->isOpen() && !readOnly) {
        ensureSettingsTable();
        ensureFiltersTable();
        ensureSubtablesConfigsTable();
    }

    // A database of one table lists it too, once that table is current.
    if (tableNames.size() > 1 || !currentTable.isEmpty()) {
        // changeTable fills the list again at once; a fill of its own is only seen when
        // there is no table to fill, through its message.
        if (currentTable.isEmpty())
            fillRecordList(currentTable);
        changeTable(currentTable);
        if (!recordIdByTitle.isEmpty() && ui->userListWidget->currentItem())
            currentRecordId = idOfRowText(ui->userListWidget->currentItem()->text());
    }

    loadSavedFilterButtons();
}

void Brevant::setReadOnly(bool on)
{
    readOnly = on;
    if (on)
        setWindowTitle(QStringLiteral("Brevant - READONLY"));

    for (QAction *action : {ui->actionOpen_Db, ui->actionExit, ui->actionTool})
        action->setEnabled(true);
    for (QObject *control : readOnlyControls(ui)) {
        if (auto *action = qobject_cast<QAction *>(control))
            action->setEnabled(!on);
        else if (auto *button = qobject_cast<QWidget *>(control))
            button->setEnabled(!on);
    }
}

bool Brevant::refusedInReadOnly(QObject *control) const
{
    return readOnly && readOnlyControls(ui).contains(control);
}
