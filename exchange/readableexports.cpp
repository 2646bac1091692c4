/*
 * Brevant's menu commands for readable text exports of the current table or of one record. Each
 * command stops in read-only mode, asks for a .txt file under the database folder's "Exports/",
 * and hands it to ReadableExportWriter through ExportRun with a scope of all records or one Id.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "exchange/exportrun.h"
#include "exchange/readableexportwriter.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/progressbarform.h"
#include "ui_brevant.h"

#include <QDir>

namespace {

using ExportRun::Scope;

void writeReadable(Brevant &window, const QString &fileName, const QString &table, Scope scope, int id = 0)
{
    ReadableExportWriter writer(*window.database, fileName);
    ExportRun::run(window, writer, QStringLiteral("Exporting ") + table, table, scope, id);
}

QString chooseReadableFile(Brevant &window)
{
    const QString folder = window.dbFolder + QStringLiteral("Exports/");
    // The folder is made first so that the save dialog can start in it even on a new database.
    QDir().mkpath(folder);
    return FileChooser::saveFile(&window, Brevant::tr("Save File"), folder, Brevant::tr("txt (*.txt)"));
}

} // namespace

void Brevant::writeReadableTableFile(const QString &fileName)
{
    writeReadable(*this, fileName, currentTable, Scope::All);
}

void Brevant::exportToFileHumanReading()
{
    if (refusedInReadOnly(ui->actionExport_To_File))
        return;
    const QString fileName = chooseReadableFile(*this);
    if (!fileName.isEmpty()) // a cancelled dialog
        writeReadableTableFile(fileName);
}

void Brevant::exportSingleToFileTxt()
{
    if (refusedInReadOnly(ui->actionExport_Selected_Record_To_File_txt))
        return;
    const QString fileName = chooseReadableFile(*this);
    if (!fileName.isEmpty())
        exportingSingleToFileHumanReading(fileName, currentTable, currentRecordId);
}

void Brevant::exportingSingleToFileHumanReading(QString fileName, QString selectedTable, int Id)
{
    // Table and Id come in as arguments here, not from the current selection.
    writeReadable(*this, fileName, selectedTable, Scope::One, Id);
}
