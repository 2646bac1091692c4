#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "mainwindow/filechooser.h"
#include "ui_brevant.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTextStream>

namespace {

const char *const noDatabaseText = "Nessun DataBase Caricato";

} // namespace

void Brevant::newDb()
{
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

    QFile lastDb(QStringLiteral("lastDb.dat"));
    if (lastDb.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream(&lastDb) << dbPath;
        lastDb.close();
    }

    clearListButtons();
    openDatabase(dbPath);
    refreshTableList(true);
}

void Brevant::openDatabase(const QString &path)
{
    if (!database->open(path)) {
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
    if (!skipLockCheck) {
        QFile lock(QStringLiteral("lockDb.dat"));
        if (lock.open(QIODevice::ReadWrite)) {
            const QString firstLine = QString::fromLocal8Bit(lock.readLine());
            if (firstLine.contains(QLatin1String("Locked")))
                setReadOnly(true);
            else
                lock.write("Locked");
            lock.close();
        }
    }

    buildTableStrip();

    currentTable.clear();
    for (const QString &name : qAsConst(tableNames)) {
        if (!codec.isMetaTable(name) && !codec.isHiddenTable(name)) {
            currentTable = name;
            break;
        }
    }
    ui->lbListName->setText(codec.displayName(currentTable));

    if (database->isOpen()) {
        ensureSettingsTable();
        ensureFiltersTable();
        ensureSubtablesConfigsTable();
    }

    if (tableNames.size() > 1) {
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

    for (QWidget *button : {static_cast<QWidget *>(ui->pbNewUser), static_cast<QWidget *>(ui->pbEditUser),
                            static_cast<QWidget *>(ui->pbDeleteUser), static_cast<QWidget *>(ui->pbNewFilter)})
        button->setEnabled(!on);

    for (QAction *action : {ui->actionOpen_Db, ui->actionExit, ui->actionTool})
        action->setEnabled(true);
    const QList<QAction *> writingActions = {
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
    for (QAction *action : writingActions)
        action->setEnabled(!on);
}
