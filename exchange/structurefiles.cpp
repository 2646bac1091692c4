/*
 * Brevant's commands for exporting table structures to "FernwickFiles/" under the database folder
 * and for importing them back as new tables. Export goes through StructureFileWriter to a path
 * from tableFilePath, with the progress dialog shown while writing and committing. Import opens a
 * StructureFileReader, then checks the table name and SQLite's column limit before reading any
 * column lines. It then creates the table with its columns and icon and shows it. A single chosen
 * file first asks for a name through the name dialog; several files take their base names
 * directly.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "exchange/structurefile.h"
#include "exchange/tablefilepath.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/progressbarform.h"
#include "ui_brevant.h"

#include <QDir>

namespace {

// One structure file in "FernwickFiles/"; `taken` keeps the names of one run apart.
void writeStructure(Brevant &window, const QString &table, const QStringList &columns, QSet<QString> *taken)
{
    const QString folder = window.dbFolder + QStringLiteral("FernwickFiles/");
    QDir().mkpath(folder);
    const QString cannotExport = QStringLiteral("ERRORE: Impossibile esportare la Struttura Tabella!");
    // Without `taken`, as when exporting one table, the file name never gets a "_2" suffix.
    StructureFileWriter writer(*window.database, tableFilePath(folder, table, QStringLiteral(".tsc"), taken));
    if (!writer.open()) {
        window.showWarning(cannotExport);
        return;
    }
    bool written = false;
    {
        const progressBarForm::Shown shown(*window.progressDialog, QStringLiteral("Esportazione "),
                                           QStringLiteral("Esportazione ") + table);
        writer.write(table, columns, [&window](int done, int total) { window.updateProgress(done, total); });
        written = writer.commit();
    }
    if (!written)
        window.showWarning(cannotExport);
}

} // namespace

void Brevant::writeTableStructureFile(const QString &table, const QStringList &columns)
{
    writeStructure(*this, table, columns, nullptr);
}

void Brevant::exportSelectedStructure()
{
    if (refusedInReadOnly(ui->actionExport_Selected_Tables_Structure))
        return;
    writeTableStructureFile(currentTable, database->columnNames(currentTable));
}

void Brevant::autoExportAllStructures()
{
    if (refusedInReadOnly(ui->actionExport_All_Tables_Structures))
        return;
    // One set serves the whole run, so two tables whose names differ only in case get files such
    // as "Clienti.tsc" and "clienti_2.tsc".
    QSet<QString> taken;
    for (const QString &table : qAsConst(tableNames)) {
        if (!codec.isMetaTable(table))
            writeStructure(*this, table, database->columnNames(table), &taken);
    }
}

void Brevant::importTableStructure()
{
    if (refusedInReadOnly(ui->actionImport_Table_Structure))
        return;
    const QStringList files = FileChooser::openFiles(this, tr("Select File"), dbFolder + QStringLiteral("FernwickFiles/"),
                                                     tr("tsc (*.tsc)"));
    // One file asks for a name; several are imported under their base names with no dialog; an
    // empty choice does nothing.
    if (files.size() == 1) {
        askTableStructureName(files.first());
        return;
    }
    for (const QString &file : files)
        importTableStructureFile(file, structureBaseName(file));
}

// The path is the use's own: a second import waits behind the first one's name.
void Brevant::askTableStructureName(const QString &path)
{
    nameDialog->ask(structureBaseName(path), this, &Brevant::waitingForTableStructureName,
                    [this, path] { structureFilePath = path; });
}

void Brevant::waitingForTableStructureName()
{
    // Read-only mode is checked again when the name arrives, since the dialog returns after the
    // command that opened it.
    if (refusedInReadOnly(ui->actionImport_Table_Structure))
        return;
    importTableStructureFile(structureFilePath, nameDialog->takeName());
}

void Brevant::importTableStructureFile(const QString &fileName, const QString &table)
{
    StructureFileReader reader;
    if (!reader.load(fileName)) {
        showWarning(QStringLiteral("ERRORE: Impossibile aprire il file!"));
        return;
    }
    // Names are matched as SQLite matches them: "clienti" is "Clienti", "CITTÀ" is not "Città".
    if (database->tableNameTaken(table)) {
        showWarning(QStringLiteral("ERRORE: La Tabella è già presente nel Db!"));
        return;
    }
    // Before the lines are read: a file of more columns than SQLite takes is refused at once.
    if (!database->fitsColumnLimit(table, reader.columnCount()))
        return;
    const progressBarForm::Shown shown(*progressDialog, QStringLiteral("Elaborazione"),
                                       QStringLiteral("Importazione Struttura ") + table);
    const TableStructure structure = reader.read([this](int done, int total) { updateProgress(done, total); });

    // Only a table that was actually created is listed, shown and made current.
    if (createWholeTable(table, structure.columns, {}, structure.iconPath)) {
        // A hidden table's name never gets a button here, whatever the modes show.
        listCreatedTable(table, !codec.isHiddenTable(table) && stripShows(table));
        changeToUsersPage();
        vwRecord(currentRecordId);
    }
}
