#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "exchange/readableexportwriter.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/progressbarform.h"

#include <QDir>

namespace {

enum class Record
{
    All,
    One
};

void writeReadable(Brevant &window, const QString &fileName, const QString &table, Record which, int id = 0)
{
    window.progressDialog->setValue(0);
    window.progressDialog->setTitle(QStringLiteral("Exporting ") + table);
    window.progressDialog->setFormTitle(QStringLiteral("Esportazione "));

    const QString cannotWrite = QStringLiteral("ERRORE: Impossibile scrivere sul file!");
    ReadableExportWriter writer(*window.database, fileName);
    if (!writer.open()) {
        window.showWarning(cannotWrite);
        return;
    }
    window.progressDialog->show();
    const ProgressReport progress = [&window](int done, int total) { window.updateProgress(done, total); };
    if (which == Record::All)
        writer.writeTable(table, progress);
    else
        writer.writeRecord(table, id, progress);
    window.fieldCount = writer.columnCount();
    const bool written = writer.commit();
    window.progressDialog->hide();
    if (!written)
        window.showWarning(cannotWrite);
}

QString chooseReadableFile(Brevant &window)
{
    const QString folder = window.dbFolder + QStringLiteral("Exports/");
    QDir().mkpath(folder);
    return FileChooser::saveFile(&window, Brevant::tr("Save File"), folder, Brevant::tr("txt (*.txt)"));
}

} // namespace

void Brevant::writeReadableTableFile(const QString &fileName)
{
    writeReadable(*this, fileName, currentTable, Record::All);
}

void Brevant::exportToFileHumanReading()
{
    writeReadableTableFile(chooseReadableFile(*this));
}

void Brevant::exportSingleToFileTxt()
{
    exportingSingleToFileHumanReading(chooseReadableFile(*this), currentTable, currentRecordId);
}

void Brevant::exportingSingleToFileHumanReading(QString fileName, QString selectedTable, int Id)
{
    writeReadable(*this, fileName, selectedTable, Record::One, Id);
}
