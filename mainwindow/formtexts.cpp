/*
 * Puts Italian texts and tool tips on the main window's actions, buttons, labels and menus from
 * one table, walked once by setFormTexts. Each entry names its target as a plain QObject and may
 * leave either string null. The strings are set through the Qt property system by name, so
 * buttons, labels, a check box and actions are all handled by the same loop.
 */
#include "mainwindow/brevant.h"

#include "ui_brevant.h"

namespace {

// One row of the table: the target object and two string literals in static storage, so the entry
// owns nothing it must free.
struct TextEntry
{
    // A QObject rather than a widget, so the actions returned by menuAction() fit beside buttons
    // and labels.
    QObject *object;
    const char *text;    // nullptr keeps the form's text
    const char *toolTip; // nullptr keeps the form's tool tip
};

} // namespace

// The Italian texts and tool tips that take the place of the form's English ones.
void Brevant::setFormTexts()
{
    // Entries such as pbUserNext, pbUserPrev and pbSort keep the form's text and get only a tool
    // tip. The labels, the check box and the three menus get only a text, their tool tip left
    // null.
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
    // Applied in array order. The property names "text" and "toolTip" reach QAction, the button
    // classes and QLabel alike, so no entry needs to know its object's class.
    for (const TextEntry &entry : texts) {
        // fromUtf8 decodes the literal's bytes, so apostrophes and any accented letters arrive
        // intact. A null text skips the call and leaves the value from the .ui form.
        if (entry.text)
            entry.object->setProperty("text", QString::fromUtf8(entry.text));
        // Checked separately from the text, so an entry may change one, the other or both.
        if (entry.toolTip)
            entry.object->setProperty("toolTip", QString::fromUtf8(entry.toolTip));
    }
}
