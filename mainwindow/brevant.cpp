/*
 * Builds the main window: it wires each action and button to its slot through a table of typed
 * connections, fills the toolbar, makes the shared name and progress dialogs, then opens the last
 * database and lists its tables. The destructor takes record rows down and calls releaseLock
 * before the data store and ui are deleted. During long loops updateProgress sets a percentage and
 * lets non-input events run, while showWarning and askYesNo route messages through the data
 * store's reporter and the message-box helpers.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/messageboxes.h"
#include "datastore/reporter.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/iconcollection.h"
#include "mainwindow/progressbarform.h"
#include "ui_brevant.h"

#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QPushButton>

#include <functional>

namespace {

// Shown by the about dialog as its version.
const char *const versionText = "4.4.5";

// One row of the connection table: its member-function pointers make a wrong signal or
// slot a compile error.
using Connection = std::function<void(Brevant *window)>;

// Captures sender and member pointers by value and defers the connect until the returned function
// is given the window. A signal whose arguments cannot reach the slot fails to compile in the
// connect call inside the lambda.
template <typename Sender, typename Signal, typename Slot>
Connection link(Sender *sender, Signal signal, Slot slot)
{
    return [sender, signal, slot](Brevant *window) { QObject::connect(sender, signal, window, slot); };
}

} // namespace

// Order matters: the widgets from setupUi exist before anything connects to them, nameDialog
// exists before its signal is connected, and the database is created just before openLastDatabase
// and refreshTableList, which run last.
Brevant::Brevant(QWidget *parent) : QMainWindow(parent), ui(new Ui_Brevant)
{
    ui->setupUi(this);
    // Rows of one height: a list of 100,000 titles is not measured row by row.
    ui->userListWidget->setUniformItemSizes(true);
    QApplication::setStyle(QStringLiteral("windowsvista")); // unknown styles leave the current one
    setWindowTitle(QStringLiteral("Brevant"));

    connectActions();

    // Pins each form layout's contents to the top, so short forms do not spread their rows over
    // the page height.
    for (QLayout *layout : {static_cast<QLayout *>(ui->datiLayout), static_cast<QLayout *>(ui->inputDataLayout),
                            static_cast<QLayout *>(ui->newTableLayout), static_cast<QLayout *>(ui->filterDataLayout),
                            static_cast<QLayout *>(ui->calcLayout)})
        layout->setAlignment(Qt::AlignTop);

    // Each scroll area fills its background with the window's palette rather than leaving it
    // unpainted.
    for (QWidget *area : {static_cast<QWidget *>(ui->datiScroll), static_cast<QWidget *>(ui->inputScrollArea),
                          static_cast<QWidget *>(ui->filterScrollArea), static_cast<QWidget *>(ui->newElementScroll),
                          static_cast<QWidget *>(ui->calcScroll)}) {
        area->setAutoFillBackground(true);
        area->setPalette(palette());
    }

    fillToolBar();

    // The return button and database-name field start hidden; Ok is the default button, so Enter
    // accepts the new-table form.
    ui->pbReturn->hide();
    ui->leDbName->hide();
    ui->bbNewTable->button(QDialogButtonBox::Ok)->setDefault(true);

    // nameDialog must exist before holdTransfersWhileAskingNames connects to its askingChanged
    // signal.
    nameDialog = new chooseNameForm(nullptr);
    nameDialog->hide();
    holdTransfersWhileAskingNames();

    setReadOnly(false);
    setFormTexts();

    // Application-modal: while shown it blocks input to every window of the application, in step
    // with updateProgress excluding user input.
    progressDialog = new progressBarForm(nullptr);
    progressDialog->setWindowModality(Qt::ApplicationModal);
    progressDialog->hide();

    ui->pbFilter->setIcon(collectionIcon(QStringLiteral(":ledOffIcon")));
    ui->sWControls->setCurrentWidget(ui->tablesPage);
    // Starts outside administrator mode through the same slot the administrator action triggers.
    administratorModeEnabled(false);

    aboutForm.setModal(true);
    aboutForm.setTitle(QStringLiteral("Brevant"));
    aboutForm.setVersion(QString::fromLatin1(versionText));

    // Owned by the window and deleted in the destructor, after the record rows are cleared and the
    // lock released.
    database = new DbAccess;
    openLastDatabase();
    refreshTableList(false);
}

Brevant::~Brevant()
{
    // The list's items show texts the window's members hold: they go first.
    clearRecordList();
    // Editor and filter rows off the page have no parent, nor view rows cleared away.
    clearRecordEditor();
    clearFilterRows();
    deleteRecordViewRows();
    // Runs while the data store still exists; it is deleted on the next line.
    releaseLock();
    delete database;
    database = nullptr;
    delete ui;
    ui = nullptr;
    // The two shared dialogs have no parent window; they end with the window.
    delete nameDialog;
    delete progressDialog;
}

// While the name dialog waits, nothing else asks for a name (which would queue behind a
// dialog that still shows the first use), no import or export starts, and no other
// database opens under the name's use. A group keeps each action's own state: an action
// disabled for another reason stays so afterwards.
void Brevant::holdTransfersWhileAskingNames()
{
    // Parented to the window, so it lives as long as the window does.
    auto *transfers = new QActionGroup(this);
    // Without this the group would uncheck one member whenever another is checked.
    transfers->setExclusive(false);
    for (QAction *action :
         {ui->actionExport, ui->actionExport_Selected_Record_To_File, ui->actionExport_To_File,
          ui->actionExport_Selected_Record_To_File_txt, ui->actionAutoExportAll,
          ui->actionExport_All_Tables_Structures, ui->actionExport_Selected_Tables_Structure,
          ui->actionImport_Table_Structure, ui->actionImport_From_File_Fernwick_File, ui->actionOpen_Db,
          ui->actionNew_Db})
        transfers->addAction(action);
    // Runs on each change of the asking state: disabling the group disables every member, and
    // enabling it again restores only those not disabled on their own; enableControls is then
    // called so the rest of the window can follow.
    connect(nameDialog, &chooseNameForm::askingChanged, this, [this, transfers](bool asking) {
        transfers->setEnabled(!asking);
        enableControls();
    });
}

void Brevant::connectActions()
{
    // Rows connect in this order, so two rows on one signal would run their slots in this order.
    // pbSort uses toggled, so sort receives the checked state, and actionAdministrator_Mode passes
    // triggered's checked flag on to administratorModeEnabled.
    const Connection connections[] = {
        link(ui->actionOpen_Db, &QAction::triggered, &Brevant::openDb),
        link(ui->actionNew_Db, &QAction::triggered, &Brevant::newDb),
        link(ui->actionTable, &QAction::triggered, &Brevant::newTable),
        link(ui->actionAdd_Field, &QAction::triggered, &Brevant::addField),
        link(ui->actionRemove_Table, &QAction::triggered, &Brevant::removeTable),
        link(ui->actionDeleteFilter, &QAction::triggered, &Brevant::deleteFilter),
        link(ui->actionTech_Mod, &QAction::triggered, &Brevant::enableTechMod),
        link(ui->actionShow_Hidden_Tables, &QAction::triggered, &Brevant::showHiddenTable),
        link(ui->actionAdministrator_Mode, &QAction::triggered, &Brevant::administratorModeEnabled),
        link(ui->actionExport, &QAction::triggered, &Brevant::exportToFile),
        link(ui->actionExport_Selected_Record_To_File, &QAction::triggered, &Brevant::exportSingleToFile),
        link(ui->actionExport_Selected_Record_To_File_txt, &QAction::triggered, &Brevant::exportSingleToFileTxt),
        link(ui->actionExport_To_File, &QAction::triggered, &Brevant::exportToFileHumanReading),
        link(ui->actionAutoExportAll, &QAction::triggered, &Brevant::autoExportAll),
        link(ui->actionExport_All_Tables_Structures, &QAction::triggered, &Brevant::autoExportAllStructures),
        link(ui->actionExport_Selected_Tables_Structure, &QAction::triggered, &Brevant::exportSelectedStructure),
        link(ui->actionClear_Selected_List, &QAction::triggered, &Brevant::clearTable),
        link(ui->actionClear_All_Tables, &QAction::triggered, &Brevant::clearAllTables),
        link(ui->actionImport_From_File_Fernwick_File, &QAction::triggered, &Brevant::importFromFile),
        link(ui->actionImport_Table_Structure, &QAction::triggered, &Brevant::importTableStructure),
        link(ui->actionChange_Table_Icon, &QAction::triggered, &Brevant::changeTableIcon),
        link(ui->pbNext, &QPushButton::clicked, &Brevant::nextRecord),
        link(ui->pbPrev, &QPushButton::clicked, &Brevant::prevRecord),
        link(ui->userSearchEdit, &QLineEdit::textChanged, &Brevant::userSearch),
        link(ui->pbUserNext, &QPushButton::clicked, &Brevant::userSearchNext),
        link(ui->pbUserPrev, &QPushButton::clicked, &Brevant::userSearchPrev),
        link(ui->pbNewUser, &QPushButton::clicked, &Brevant::changeToNewUserPage),
        link(ui->pbFilter, &QPushButton::clicked, &Brevant::changeToFilterPage),
        link(ui->userListWidget, &QListWidget::itemSelectionChanged, &Brevant::userSelectionChange),
        link(ui->pbDeleteUser, &QPushButton::clicked, &Brevant::deleteUser),
        link(ui->pbSaveNewUser, &QPushButton::clicked, &Brevant::newRecord),
        link(ui->pbSaveFilters, &QPushButton::clicked, &Brevant::enableFilters),
        link(ui->pbNewFilter, &QPushButton::clicked, &Brevant::createNewFilter),
        link(ui->pbResetFilters, &QPushButton::clicked, &Brevant::disableFilters),
        link(ui->pbEditUser, &QPushButton::clicked, &Brevant::updateUser),
        link(ui->pbCancelEdit, &QPushButton::clicked, &Brevant::changeToUsersPage),
        link(ui->pbCancelFilters, &QPushButton::clicked, &Brevant::cancelFilterOperation),
        link(ui->pbExitCalc, &QPushButton::clicked, &Brevant::changeToUsersPage),
        link(ui->pbResult, &QPushButton::clicked, &Brevant::calcResult),
        link(ui->bbNewTable, &QDialogButtonBox::accepted, &Brevant::acceptedNewTable),
        link(ui->bbNewTable, &QDialogButtonBox::rejected, &Brevant::cancelNewTable),
        link(ui->pbIconImage, &QPushButton::clicked, &Brevant::addTableIcon),
        link(ui->pbReturn, &QPushButton::clicked, &Brevant::goBack),
        link(ui->actionTool, &QAction::triggered, &Brevant::about),
        link(ui->actionDelete_All_Database, &QAction::triggered, &Brevant::deleteAll),
        link(ui->actionExit, &QAction::triggered, &Brevant::close),
        link(ui->pbHideList, &QPushButton::clicked, &Brevant::hideShowList),
        link(ui->pbDbName, &QPushButton::clicked, &Brevant::showDbPath),
        link(ui->pbFiltersPage, &QPushButton::clicked, &Brevant::switchToFilters),
        link(ui->pbCalc, &QPushButton::clicked, &Brevant::changeToCalcPage),
        link(ui->pbSort, &QPushButton::toggled, &Brevant::sort),
    };
    // Nothing is connected before this loop; each row connects only when called with this window.
    for (const Connection &connection : connections)
        connection(this);
}

void Brevant::fillToolBar()
{
    // nullptr stands for a separator.
    const QList<QAction *> toolBarActions = {
        ui->actionNew_Db, ui->actionOpen_Db, nullptr,
        ui->actionTable, ui->actionAdd_Field, ui->actionRemove_Table, ui->actionChange_Table_Icon,
        ui->actionDeleteFilter, nullptr,
        ui->actionClear_Selected_List, ui->actionClear_All_Tables, nullptr,
        ui->actionExport_To_File, ui->actionExport_Selected_Record_To_File_txt, nullptr,
        ui->actionExport_All_Tables_Structures, ui->actionExport_Selected_Tables_Structure,
        ui->actionImport_Table_Structure, nullptr,
        ui->actionExport, ui->actionExport_Selected_Record_To_File, ui->actionImport_From_File_Fernwick_File,
        ui->actionAutoExportAll, nullptr,
        ui->actionExit, nullptr,
        ui->actionTool,
    };
    // Actions and separators are added in list order, so the toolbar groups follow this list
    // exactly.
    for (QAction *action : toolBarActions) {
        if (action)
            ui->mainToolBar->addAction(action);
        else
            ui->mainToolBar->addSeparator();
    }
}

void Brevant::updateProgress(int done, int total)
{
    // With a total of 0 the bar keeps its value and no division runs. Example: done 3 of total 8
    // gives 37.5, truncated to 37.
    if (total != 0)
        progressDialog->setValue(static_cast<int>(static_cast<double>(done) / total * 100.0));
    // User input waits, so that no other slot starts in the middle of a long loop.
    QEventLoop().processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Brevant::showWarning(const QString &text)
{
    // A reporter is built from the data store and the messageBox member for each warning and
    // called at once with the text.
    warningBoxReporter(*database, messageBox)(text);
}

bool Brevant::askYesNo(const QString &question)
{
    // Pending writes reach the data store before the question blocks for an answer.
    database->flushWrites();
    return MessageBoxes::askYesNo(question);
}

void Brevant::about()
{
    // Blocks until the dialog closes; the dialog is a member made modal and titled in the
    // constructor, so every call reuses one instance.
    aboutForm.exec();
}
