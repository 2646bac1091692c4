#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/lineinput.h"
#include "mainwindow/startupfiles.h"
#include "ui_brevant.h"

#include <QDir>
#include <QListWidget>

namespace {

const char *const noDatabaseText = "Nessun DataBase Caricato";

// A new database named without an extension gets ".db", so that "Apri Db" lists it; a dot
// in a folder's name is no extension, and a name ending in a dot ends in ".db".
QString withDatabaseExtension(const QString &path)
{
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (fileName.endsWith(QLatin1Char('.')))
        return path + QStringLiteral("db");
    if (!fileName.isEmpty() && !fileName.contains(QLatin1Char('.')))
        return path + QStringLiteral(".db");
    return path;
}

// What read-only mode disables: the buttons and actions that write to the database or to
// files, or lead to a page that does. Their slots refuse as well, for QAction::trigger()
// runs the slot of a disabled action.
QList<QObject *> writingControls(const Ui_Brevant &ui)
{
    return {
        ui.pbNewUser,
        ui.pbEditUser,
        ui.pbDeleteUser,
        ui.pbNewFilter,
        ui.actionAdministrator_Mode,
        ui.actionNew_Db,
        ui.actionTable,
        ui.actionAdd_Field,
        ui.actionRemove_Table,
        ui.actionChange_Table_Icon,
        ui.actionDeleteFilter,
        ui.actionClear_Selected_List,
        ui.actionClear_All_Tables,
        ui.actionExport_To_File,
        ui.actionExport_All_Tables_Structures,
        ui.actionExport_Selected_Tables_Structure,
        ui.actionImport_Table_Structure,
        ui.actionExport,
        ui.actionExport_Selected_Record_To_File,
        ui.actionExport_Selected_Record_To_File_txt,
        ui.actionImport_From_File_Fernwick_File,
        ui.actionAutoExportAll,
        ui.actionDelete_All_Database,
    };
}

// What stays disabled while no table is current: whatever acts on the current table or
// on its records.
QList<QObject *> tableControls(const Ui_Brevant &ui)
{
    return {
        ui.actionAdd_Field,
        ui.actionRemove_Table,
        ui.actionChange_Table_Icon,
        ui.actionClear_Selected_List,
        ui.actionExport,
        ui.actionExport_Selected_Record_To_File,
        ui.actionExport_Selected_Record_To_File_txt,
        ui.actionExport_To_File,
        ui.actionExport_Selected_Tables_Structure,
        ui.pbNewUser,
        ui.pbEditUser,
        ui.pbDeleteUser,
        ui.pbFilter,
        ui.pbNewFilter,
        ui.pbCalc,
        ui.pbSort,
    };
}

void setControlEnabled(QObject *control, bool on)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setEnabled(on);
    else if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setEnabled(on);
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
    if (createNew)
        dbPath = withDatabaseExtension(dbPath);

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
    ui->lbToolbar->clear(); // the count of the last database's table
    previousTable.clear(); // "Ritorna" led into the last database
    ui->pbReturn->hide();

    const int slash = path.lastIndexOf(QLatin1Char('/'));
    docFolderName = QStringLiteral("TABLES_DOC");
    dataFolderName = QStringLiteral("DB_DATA");
    dbFolder = slash > 0 ? path.left(slash) + QLatin1Char('/') : QString();
    LineInput::fill(ui->leDbName, path);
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
    tableNames.clear();
    dbFolder.clear();
    docFolder.clear();
    dataFolder.clear();
    dbFileName.clear();
    showNoCurrentTable();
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

    // A database of one table lists it too, once that table is current. Without a user
    // table nothing is current: a meta table would offer its raw fields.
    if (!currentTable.isEmpty())
        changeTable(currentTable);
    else
        showNoCurrentTable();

    loadSavedFilterButtons();
}

void Brevant::setReadOnly(bool on)
{
    readOnly = on;
    if (on)
        setWindowTitle(QStringLiteral("Brevant - READONLY"));
    for (QAction *action : {ui->actionOpen_Db, ui->actionExit, ui->actionTool})
        action->setEnabled(true);
    enableControls();
}

// A control that either read-only mode or the lack of a current table disables stays
// disabled: making a table current in a read-only window enables nothing that writes.
void Brevant::enableControls()
{
    const QList<QObject *> writing = writingControls(*ui);
    const QList<QObject *> needTable = tableControls(*ui);
    const bool noTable = currentTable.isEmpty();
    for (QObject *control : writing + needTable)
        setControlEnabled(control, !(readOnly && writing.contains(control)) && !(noTable && needTable.contains(control)));
    // A second filter name would wait behind the name the dialog asks for now.
    if (nameDialog && nameDialog->isAsking())
        ui->pbNewFilter->setEnabled(false);
}

bool Brevant::refusedInReadOnly(QObject *control) const
{
    return readOnly && writingControls(*ui).contains(control);
}
