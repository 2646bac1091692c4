#ifndef EXPORTRUN_H
#define EXPORTRUN_H

#include "exchange/thinprogress.h"
#include "mainwindow/brevant.h"
#include "mainwindow/progressbarform.h"

#include <QString>

// What every export does around its writer: the window's progress dialog under
// `progressTitle`, the whole table or one record, the column count the window keeps, and
// the message when the file cannot be written, unless the caller tells failures itself.
// False when the file was not saved.
namespace ExportRun {

enum class Scope
{
    All,
    One
};

enum class Failure
{
    Told,
    Untold
};

template <typename Writer>
bool run(Brevant &window, Writer &writer, const QString &progressTitle, const QString &table, Scope scope, int id,
         Failure failure = Failure::Told)
{
    const QString cannotWrite = QStringLiteral("ERRORE: Impossibile scrivere sul file!");
    if (!writer.open()) {
        if (failure == Failure::Told)
            window.showWarning(cannotWrite);
        return false;
    }
    bool written = false;
    {
        const progressBarForm::Shown shown(*window.progressDialog, QStringLiteral("Esportazione "), progressTitle);
        const ProgressReport progress = [&window](int done, int total) { window.updateProgress(done, total); };
        if (scope == Scope::All)
            writer.writeTable(table, progress);
        else
            writer.writeRecord(table, id, progress);
        window.fieldCount = writer.columnCount();
        written = writer.commit();
    }
    if (!written && failure == Failure::Told)
        window.showWarning(cannotWrite);
    return written;
}

} // namespace ExportRun

#endif // EXPORTRUN_H
