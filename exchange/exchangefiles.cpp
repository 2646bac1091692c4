/*
 * Exports one table, or one record, to an exchange file in the database folder's "FernwickFiles/"
 * subfolder, and imports such files back. Every export goes through writeExchange, which hands an
 * ExchangeFileWriter to ExportRun::run and then reads the first value the file cannot give back;
 * the reporting wrappers turn that into one warning. Import builds an ExchangeImport whose hooks
 * call back into the window for progress, documents paths, record adding and warnings.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/messageboxes.h"
#include "exchange/exchangefilewriter.h"
#include "exchange/exchangeimport.h"
#include "exchange/exportrun.h"
#include "exchange/tablefilepath.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/progressbarform.h"
#include "ui_brevant.h"

#include <QDir>
#include <QScopeGuard>

namespace {

QString exchangeFolder(const Brevant &window)
{
    return window.dbFolder + QStringLiteral("FernwickFiles/");
}

void showInformation(Brevant &window, const QString &text)
{
    // flushWrites commits the pending batch before the modal box waits on the user; inside a
    // Transaction it returns true without committing.
    window.database->flushWrites();
    window.messageBox.setIcon(QMessageBox::Information);
    window.messageBox.setTextFormat(Qt::PlainText);
    window.messageBox.setText(text);
    MessageBoxes::exec(window.messageBox);
}

QString unreadableWarning(const Brevant &window, const UnreadableField &field)
{
    // The arguments fill in, in order, the field's name, the record's Id and the table's display
    // name.
    return QStringLiteral("ERRORE: Il valore del campo '%1' del Record %2 della tabella %3 non potrà essere "
                          "reimportato!")
        .arg(window.codec.fieldNameOf(field.column))
        .arg(field.recordId)
        .arg(window.codec.displayName(field.table));
}

using ExportRun::Failure;
using ExportRun::Scope;

// One exchange file: the progress dialog, the writer and, as `failure` says, its message.
// False when the file was not saved; `unreadable` then stays as it was, else it tells
// where the first value stands that the file cannot give back.
bool writeExchange(Brevant &window, const QString &fileName, const QString &table, Scope scope, int id,
                   UnreadableField *unreadable, Failure failure = Failure::Told)
{
    ExchangeFileWriter writer(*window.database, fileName);
    // On failure `unreadable` is left untouched; with Failure::Told, ExportRun::run has already
    // shown the message.
    if (!ExportRun::run(window, writer, QStringLiteral("Esportazione ") + table, table, scope, id, failure))
        return false;
    *unreadable = writer.firstUnreadable();
    return true;
}

void writeExchangeReporting(Brevant &window, const QString &fileName, const QString &table, Scope scope,
                            int id = 0)
{
    UnreadableField unreadable;
    // Warns only when the file was saved and a field that cannot be read back was found.
    if (writeExchange(window, fileName, table, scope, id, &unreadable) && unreadable.found())
        window.showWarning(unreadableWarning(window, unreadable));
}

// The save dialog of both exchange exports, proposing the current table's file.
QString chooseExchangeFile(Brevant &window)
{
    const QString folder = exchangeFolder(window);
    QDir().mkpath(folder);
    QString proposal = tableFilePath(folder, window.currentTable, QStringLiteral(".fwk"));
    // When tableFilePath gives no path for the current table, the dialog opens at the folder
    // itself.
    if (proposal.isEmpty())
        proposal = folder;
    return FileChooser::saveFile(&window, Brevant::tr("Save File"), proposal, Brevant::tr("Fernwick File (*.fwk)"));
}

} // namespace

void Brevant::writeExchangeFile(const QString &fileName, const QString &table)
{
    writeExchangeReporting(*this, fileName, table, Scope::All);
}

void Brevant::exportToFile()
{
    if (refusedInReadOnly(ui->actionExport))
        return;
    const QString fileName = chooseExchangeFile(*this);
    if (!fileName.isEmpty()) // a cancelled dialog
        writeExchangeFile(fileName, currentTable);
}

void Brevant::exportSingleToFile()
{
    if (refusedInReadOnly(ui->actionExport_Selected_Record_To_File))
        return;
    const QString fileName = chooseExchangeFile(*this);
    if (!fileName.isEmpty())
        exportingSingleToFile(fileName, currentTable, currentRecordId);
}

void Brevant::exportingSingleToFile(QString fileName, QString tableName, int Id)
{
    writeExchangeReporting(*this, fileName, tableName, Scope::One, Id);
}

// Every table in its own file; a table that fails is passed over, and the end names every
// table left unwritten in one message.
void Brevant::autoExportAll()
{
    if (refusedInReadOnly(ui->actionAutoExportAll) || !database->isOpen())
        return;
    const QString folder = exchangeFolder(*this);
    QDir().mkpath(folder);
    // One set, shared by every tableFilePath call of the loop.
    QSet<QString> taken;
    UnreadableField first;
    QStringList failed;
    for (const QString &table : qAsConst(tableNames)) {
        UnreadableField unreadable;
        // Failure::Untold keeps each failing table silent: its name joins `failed` and the loop
        // goes on with the next table.
        if (!writeExchange(*this, tableFilePath(folder, table, QStringLiteral(".fwk"), &taken), table, Scope::All, 0,
                           &unreadable, Failure::Untold))
            failed << codec.displayName(table);
        else if (!first.found())
            first = unreadable;
    }
    // At most one unreadable warning is shown, for the first table that has such a value. After it
    // comes the list of failed tables. The completion message appears only when neither warning
    // was shown.
    if (first.found())
        showWarning(unreadableWarning(*this, first));
    if (!failed.isEmpty())
        showWarning(QStringLiteral("ERRORE: Esportazione non completata: %1").arg(failed.join(QStringLiteral(", "))));
    else if (!first.found())
        showInformation(*this, QStringLiteral("Esportazione Completata!"));
}

bool Brevant::isTableCompatible(const QString &table, const FieldValueList &list)
{
    return matchesColumns(database->columnNames(table), list);
}

void Brevant::importExchangeFile(const QString &fileName)
{
    // Duplicate-Id reports stay off for the whole import; the scope guard turns them back on at
    // every return, the early ones included.
    reportDuplicateIds = false;
    const auto reportAgain = qScopeGuard([this] { reportDuplicateIds = true; });

    ExchangeImport::Hooks hooks;
    hooks.progress = [this](int done, int total) { updateProgress(done, total); };
    hooks.userPath = [this](int id, const QString &name) { return buildUserPath(id, name); };
    hooks.addRecord = [this](const QString &table, const FieldValueList &pairs) { addRecord(table, pairs, true); };
    hooks.warn = [this](const QString &text) { showWarning(text); };
    ExchangeImport import(*database, hooks);
    // A file that cannot be opened stops here, before any table is looked at.
    if (!import.load(fileName)) {
        showWarning(QStringLiteral("ERRORE: Impossibile aprire il file!"));
        return;
    }

    const QString table = import.tableName();
    if (!database->tableExists(table)) {
        showWarning(QStringLiteral("ERRORE: La Tabella non esiste!"));
        return;
    }
    // The progress dialog stays up only while `shown` lives, that is, across the run.
    const progressBarForm::Shown shown(*progressDialog, QStringLiteral("Elaborazione"),
                                       QStringLiteral("Importazione ") + table);
    import.run();
    // The run's Result is not looked at: the current table is changed to again whether the import
    // finished or stopped.
    changeTable(currentTable);
}

void Brevant::importFromFile()
{
    if (refusedInReadOnly(ui->actionImport_From_File_Fernwick_File))
        return;
    const QStringList files =
        FileChooser::openFiles(this, tr("Select File"), exchangeFolder(*this), tr("fwk (*.fwk)"));
    // Each file is imported on its own, with its own checks and messages; a failing one does not
    // stop the next.
    for (const QString &file : files)
        importExchangeFile(file);
}
