#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/reporter.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/progressbarform.h"
#include "ui_brevant.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTextStream>

namespace {

const char *const versionText = "4.4.5";

struct TextEntry
{
    QObject *object;
    const char *text;    // nullptr keeps the form's text
    const char *toolTip; // nullptr keeps the form's tool tip
};

} // namespace

Brevant::Brevant(QWidget *parent)
    : QMainWindow(parent),
      ui(new Ui_Brevant),
      currentRecordId(0),
      currentRow(0),
      editingRecord(false),
      searchPos(0),
      fieldCount(0),
      nameDialog(nullptr),
      progressDialog(nullptr),
      administratorMode(false),
      advancedMode(false),
      showHiddenTables(false),
      previousRecordId(0),
      database(nullptr),
      reportDuplicateIds(true),
      readOnly(false)
{
    ui->setupUi(this);
    // Rows of one height: a list of 100,000 titles is not measured row by row.
    ui->userListWidget->setUniformItemSizes(true);
    QApplication::setStyle(QStringLiteral("windowsvista")); // unknown styles leave the current one
    setWindowTitle(QStringLiteral("Brevant"));

    const struct
    {
        QObject *sender;
        const char *signal;
        const char *slot;
    } connections[] = {
        {ui->actionOpen_Db, SIGNAL(triggered()), SLOT(openDb())},
        {ui->actionNew_Db, SIGNAL(triggered()), SLOT(newDb())},
        {ui->actionTable, SIGNAL(triggered()), SLOT(newTable())},
        {ui->actionAdd_Field, SIGNAL(triggered()), SLOT(addField())},
        {ui->actionRemove_Table, SIGNAL(triggered()), SLOT(removeTable())},
        {ui->actionDeleteFilter, SIGNAL(triggered()), SLOT(deleteFilter())},
        {ui->actionTech_Mod, SIGNAL(triggered()), SLOT(enableTechMod())},
        {ui->actionShow_Hidden_Tables, SIGNAL(triggered()), SLOT(showHiddenTable())},
        {ui->actionAdministrator_Mode, SIGNAL(triggered(bool)), SLOT(administratorModeEnabled(bool))},
        {ui->actionExport, SIGNAL(triggered()), SLOT(exportToFile())},
        {ui->actionExport_Selected_Record_To_File, SIGNAL(triggered()), SLOT(exportSingleToFile())},
        {ui->actionExport_Selected_Record_To_File_txt, SIGNAL(triggered()), SLOT(exportSingleToFileTxt())},
        {ui->actionExport_To_File, SIGNAL(triggered()), SLOT(exportToFileHumanReading())},
        {ui->actionAutoExportAll, SIGNAL(triggered()), SLOT(autoExportAll())},
        {ui->actionExport_All_Tables_Structures, SIGNAL(triggered()), SLOT(autoExportAllStructures())},
        {ui->actionExport_Selected_Tables_Structure, SIGNAL(triggered()), SLOT(exportSelectedStructure())},
        {ui->actionClear_Selected_List, SIGNAL(triggered()), SLOT(clearTable())},
        {ui->actionClear_All_Tables, SIGNAL(triggered()), SLOT(clearAllTables())},
        {ui->actionImport_From_File_Fernwick_File, SIGNAL(triggered()), SLOT(importFromFile())},
        {ui->actionImport_Table_Structure, SIGNAL(triggered()), SLOT(importTableStructure())},
        {ui->actionChange_Table_Icon, SIGNAL(triggered()), SLOT(changeTableIcon())},
        {ui->pbNext, SIGNAL(clicked()), SLOT(nextRecord())},
        {ui->pbPrev, SIGNAL(clicked()), SLOT(prevRecord())},
        {ui->userSearchEdit, SIGNAL(textChanged(QString)), SLOT(userSearch(QString))},
        {ui->pbUserNext, SIGNAL(clicked()), SLOT(userSearchNext())},
        {ui->pbUserPrev, SIGNAL(clicked()), SLOT(userSearchPrev())},
        {ui->pbNewUser, SIGNAL(clicked()), SLOT(changeToNewUserPage())},
        {ui->pbFilter, SIGNAL(clicked()), SLOT(changeToFilterPage())},
        {ui->userListWidget, SIGNAL(itemSelectionChanged()), SLOT(userSelectionChange())},
        {ui->pbDeleteUser, SIGNAL(clicked()), SLOT(deleteUser())},
        {ui->pbSaveNewUser, SIGNAL(clicked()), SLOT(newRecord())},
        {ui->pbSaveFilters, SIGNAL(clicked()), SLOT(enableFilters())},
        {ui->pbNewFilter, SIGNAL(clicked()), SLOT(createNewFilter())},
        {ui->pbResetFilters, SIGNAL(clicked()), SLOT(disableFilters())},
        {ui->pbEditUser, SIGNAL(clicked()), SLOT(updateUser())},
        {ui->pbCancelEdit, SIGNAL(clicked()), SLOT(changeToUsersPage())},
        {ui->pbCancelFilters, SIGNAL(clicked()), SLOT(cancelFilterOperation())},
        {ui->pbExitCalc, SIGNAL(clicked()), SLOT(changeToUsersPage())},
        {ui->pbResult, SIGNAL(clicked()), SLOT(calcResult())},
        {ui->bbNewTable, SIGNAL(accepted()), SLOT(acceptedNewTable())},
        {ui->bbNewTable, SIGNAL(rejected()), SLOT(cancelNewTable())},
        {ui->pbIconImage, SIGNAL(clicked()), SLOT(addTableIcon())},
        {ui->pbReturn, SIGNAL(clicked()), SLOT(goBack())},
        {ui->actionTool, SIGNAL(triggered()), SLOT(about())},
        {ui->actionDelete_All_Database, SIGNAL(triggered()), SLOT(deleteAll())},
        {ui->actionExit, SIGNAL(triggered()), SLOT(close())},
        {ui->pbHideList, SIGNAL(clicked(bool)), SLOT(hideShowList(bool))},
        {ui->pbDbName, SIGNAL(clicked(bool)), SLOT(showDbPath(bool))},
        {ui->pbFiltersPage, SIGNAL(clicked(bool)), SLOT(switchToFilters(bool))},
        {ui->pbCalc, SIGNAL(clicked()), SLOT(changeToCalcPage())},
        {ui->pbSort, SIGNAL(toggled(bool)), SLOT(sort(bool))},
    };
    for (const auto &c : connections)
        connect(c.sender, c.signal, this, c.slot);

    for (QLayout *layout : {static_cast<QLayout *>(ui->datiLayout), static_cast<QLayout *>(ui->inputDataLayout),
                            static_cast<QLayout *>(ui->newTableLayout), static_cast<QLayout *>(ui->filterDataLayout),
                            static_cast<QLayout *>(ui->calcLayout)})
        layout->setAlignment(Qt::AlignTop);

    for (QWidget *area : {static_cast<QWidget *>(ui->datiScroll), static_cast<QWidget *>(ui->inputScrollArea),
                          static_cast<QWidget *>(ui->filterScrollArea), static_cast<QWidget *>(ui->newElementScroll)}) {
        area->setAutoFillBackground(true);
        area->setPalette(palette());
    }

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
    for (QAction *action : toolBarActions) {
        if (action)
            ui->mainToolBar->addAction(action);
        else
            ui->mainToolBar->addSeparator();
    }

    ui->pbReturn->hide();
    ui->leDbName->hide();
    ui->bbNewTable->button(QDialogButtonBox::Ok)->setDefault(true);

    nameDialog = new chooseNameForm(nullptr);
    nameDialog->hide();

    setReadOnly(false);

    const TextEntry texts[] = {
        {ui->actionOpen_Db, "Apri Db", "Apri Db"},
        {ui->actionNew_Db, "Nuovo Db", "Nuovo Db"},
        {ui->actionTable, "Crea Tabella", "Crea Nuova Tabella"},
        {ui->actionAdd_Field, "Aggiungi Campo", "Aggiungi un campo alla tabella selezionata"},
        {ui->actionDeleteFilter, "Elimina filtro", "Elimina il filtro attivo"},
        {ui->actionRemove_Table, "Elimina Tabella", "Elimina la tabella selezionata"},
        {ui->actionTech_Mod, "Modo Avanzato", "Modo Avanzato"},
        {ui->actionShow_Hidden_Tables, "Mostra Tabelle Nascoste", "Mostra le tabella nascoste"},
        {ui->actionAdministrator_Mode, "Modo Amministratore", "Modo Amministratore"},
        {ui->actionExport, "Esporta su file (Fernwick File)", "Esporta su file (Fernwick File)"},
        {ui->actionExport_Selected_Record_To_File, "Esporta Record su file (Fernwick File)",
         "Esporta il Record Selezionato su file (Fernwick File)"},
        {ui->actionExport_Selected_Record_To_File_txt, "Esporta Record su file (Formato Leggibile)",
         "Esporta il Record Selezionato su file (Formato Leggibile)"},
        {ui->actionExport_To_File, "Esporta su file (Tabella leggibile)", "Esporta su file (Tabella leggibile)"},
        {ui->actionAutoExportAll, "Esporta Tutto (Fernwick File)", "Esporta tutte le tabelle (Fernwick File)"},
        {ui->actionExport_All_Tables_Structures, "Esporta Strutture", "Esporta tutte le Strutture Tabella"},
        {ui->actionExport_Selected_Tables_Structure, "Esporta Struttura Tabella",
         "Esporta la Struttura Tabella selezionata"},
        {ui->actionClear_Selected_List, "Pulisci La Tabella Selezionata", "Pulisci la tabella selezionata"},
        {ui->actionClear_All_Tables, "Pulisci Database", "Cancella tutti i dati del database"},
        {ui->actionImport_From_File_Fernwick_File, "Importa da File (Fernwick File)",
         "Importa da File (Fernwick File)"},
        {ui->actionImport_Table_Structure, "Importa Strutture", "Importa strutture di tabelle"},
        {ui->actionChange_Table_Icon, "Cambia Icona Tabella", "Cambia l'icona della tabella"},
        {ui->actionExit, "Chiudi", "Chiudi il programma"},
        {ui->actionTool, "Info", "Info"},
        {ui->actionDelete_All_Database, "Elimina Tutte Le Tabelle", "Elimina tutte le tabelle dal database"},
        {ui->pbNext, "Prossimo", "Prossimo Record"},
        {ui->pbPrev, "Precedente", "Record Precedente"},
        {ui->pbNewUser, "Aggiungi", "Aggiungi un nuovo Record"},
        {ui->pbFilter, "Filtri", "Filtri"},
        {ui->pbDeleteUser, "Elimina", "Elimina Record"},
        {ui->pbSaveNewUser, "Salva", "Salva Record"},
        {ui->pbSaveFilters, "Attiva", "Attiva Filtri"},
        {ui->pbResetFilters, "Resetta", "Resetta i Filtri"},
        {ui->pbEditUser, "Modifica", "Modifica Record"},
        {ui->pbCancelEdit, "Annulla", "Annulla"},
        {ui->pbCancelFilters, "Annulla", "Annulla"},
        {ui->pbIconImage, "Aggiungi/Visualizza", "Aggiungi/Visualizza l' Icona della tabella"},
        {ui->pbReturn, "Ritorna", "Ritorna"},
        {ui->pbHideList, "Mostra Lista", "Mostra la Lista"},
        {ui->pbDbName, "Nessun DataBase Caricato", "Clicca per vedere il path del Db"},
        {ui->pbUserNext, nullptr, "Vai al prossimo"},
        {ui->pbUserPrev, nullptr, "Torna al precedente"},
        {ui->lbTableName, "Nome Tabella", nullptr},
        {ui->lbIcon, "Icona", nullptr},
        {ui->lbSearch, "Cerca", nullptr},
        {ui->cbHiddenTable, "Tabella Nascosta", nullptr},
        {ui->menuNew->menuAction(), "File", nullptr},
        {ui->menuOptions->menuAction(), "Opzioni", nullptr},
        {ui->menu->menuAction(), "About", nullptr},
        {ui->lbEdit, "Modifica", nullptr},
        {ui->lbFilter, "Filtri", nullptr},
        {ui->pbFiltersPage, "Filtri Salvati", "Vai alla pagina dei filtri salvati"},
        {ui->pbNewFilter, "Salva Filtro", "Salva Filtro con nome"},
        {ui->pbCalc, "Calcolatore", "Vai alla pagina di calcolo"},
        {ui->pbResult, "Ricalcola", "Ricalcola il risultato"},
        {ui->pbExitCalc, "Ritorna", "Ritorna"},
        {ui->pbSort, nullptr, "Ordina per nome o inserimento"},
    };
    for (const TextEntry &entry : texts) {
        if (entry.text)
            entry.object->setProperty("text", QString::fromUtf8(entry.text));
        if (entry.toolTip)
            entry.object->setProperty("toolTip", QString::fromUtf8(entry.toolTip));
    }

    progressDialog = new progressBarForm(nullptr);
    progressDialog->setWindowModality(Qt::ApplicationModal);
    progressDialog->hide();

    ui->pbFilter->setIcon(QIcon(QStringLiteral(":ledOffIcon")));

    currentRecordId = 0;
    currentRow = 0;
    ui->sWControls->setCurrentWidget(ui->tablesPage);
    editingRecord = false;
    advancedMode = false;
    showHiddenTables = false;
    reportDuplicateIds = true;
    administratorModeEnabled(false);

    aboutForm.setModal(true);
    aboutForm.setTitle(QStringLiteral("Brevant"));
    aboutForm.setVersion(QString::fromLatin1(versionText));

    database = new DbAccess;

    QFile lastDb(QStringLiteral("lastDb.dat"));
    if (lastDb.open(QIODevice::ReadWrite | QIODevice::Text)) {
        const QString path = QTextStream(&lastDb).readLine();
        lastDb.close();
        openDatabase(path);
    }

    refreshTableList(false);
}

Brevant::~Brevant()
{
    if (!readOnly) {
        QFile lock(QStringLiteral("lockDb.dat"));
        if (lock.open(QIODevice::ReadWrite))
            lock.remove();
    }
    delete database;
    database = nullptr;
    delete ui;
    ui = nullptr;
    // The two shared dialogs have no parent window; they end with the window.
    delete nameDialog;
    delete progressDialog;
}

void Brevant::updateProgress(int done, int total)
{
    if (total != 0)
        progressDialog->setValue(static_cast<int>(static_cast<double>(done) / total * 100.0));
    // User input waits, so that no other slot starts in the middle of a long loop.
    QEventLoop().processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Brevant::showWarning(const QString &text)
{
    warningBoxReporter(*database, messageBox)(text);
}

void Brevant::about()
{
    aboutForm.exec();
}
