#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "records/inputdataform.h"
#include "records/recordeditormodel.h"
#include "ui_brevant.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>

void Brevant::clearRecordEditor()
{
    // A row on the page leaves its layout when it is deleted.
    qDeleteAll(recordEditorRows);
    recordEditorRows.clear();
}

void Brevant::buildRecordEditor(int id, bool isNew)
{
    clearRecordEditor();
    const QVector<EditorField> fields = RecordEditorModel(*database).fields(currentTable, id, isNew, advancedMode);
    fieldCount = fields.size();
    int indent = 0;
    for (const EditorField &field : fields) {
        auto *row = new inputDataForm(nullptr);
        recordEditorRows << row;
        row->setLabel(true, field.name.storedVisibleName());
        row->setColumnName(field.column);
        row->setStoredValue(field.value);
        if (field.setUp) {
            row->setup(field.type, field.value);
            if (field.type == FieldType::Relation) {
                row->setChoices(true, field.choices);
                row->selectChoice(field.value);
            }
            if (field.documents) {
                row->setUserPath(field.documentsFolder);
                row->setDbFolder(dbFolder);
            }
        }
        if (field.onPage) {
            ui->inputDataLayout->addWidget(row);
            indent = std::max(indent, row->inputIndent());
        }
    }
    // One column of labels, one of inputs.
    for (inputDataForm *row : qAsConst(recordEditorRows))
        row->setInputIndent(indent);
    editorRecordId = id;
    // The last editor may have been left scrolled down: typing from the top of what shows
    // would fill the wrong fields.
    ui->inputScrollArea->verticalScrollBar()->setValue(0);
    ui->inputScrollArea->horizontalScrollBar()->setValue(0);
}

void Brevant::changeToNewUserPage()
{
    if (refusedInReadOnly(ui->pbNewUser))
        return;
    if (currentTable.isEmpty()) {
        showWarning(QStringLiteral("Nessuna Tabella Caricata!"));
        return;
    }
    // The save would find no Id for the record: better said before anything is typed.
    const qlonglong largest = database->largestId(currentTable);
    if (largest >= INT_MAX) {
        showWarning(DbAccess::noNextIdText(currentTable, largest));
        return;
    }
    editingRecord = false;
    buildRecordEditor(int(largest) + 1, true);
    ui->stPages->setCurrentWidget(ui->newUserPage);
    ui->lbEdit->setText(QStringLiteral("Aggiungi"));
}

void Brevant::updateUser()
{
    if (refusedInReadOnly(ui->pbEditUser))
        return;
    editingRecord = true;
    ui->lbEdit->setText(QStringLiteral("Modifica"));
    // The record on display, not currentRecordId: that can name a record never shown.
    if (!viewedRecordId || !database->recordExists(currentTable, *viewedRecordId)) {
        showWarning(QStringLiteral("ERRORE: Record non trovato!"));
        return;
    }
    buildRecordEditor(*viewedRecordId, false);
    ui->stPages->setCurrentWidget(ui->newUserPage);
}

void Brevant::newRecord()
{
    if (refusedInReadOnly(editingRecord ? ui->pbEditUser : ui->pbNewUser))
        return;
    QVector<EditorValue> rows;
    rows.reserve(recordEditorRows.size());
    for (inputDataForm *row : qAsConst(recordEditorRows)) {
        // An edit keeps what the user left alone: the input may show less of it ("venti" in a
        // number field, a relation to a table that is gone). A link holds no value of the
        // user's: a save always writes its table's name.
        if (editingRecord && !row->isEdited() && row->type() != FieldType::Link) {
            rows << EditorValue{row->columnName(), row->storedValue(), row->isSetUp(), false, true};
            continue;
        }
        // A number typed wrong is not read: that would warn and give 0.
        const bool invalid = row->holdsInvalidNumber();
        rows << EditorValue{row->columnName(), invalid ? QString() : row->valueText(), row->isSetUp(), invalid};
    }
    const EditorSave save = RecordEditorModel::collect(rows);
    // Before the required fields, as the warning that reading the rows gave came before them.
    if (!save.invalidNumberColumn.isEmpty()) {
        showWarning(QStringLiteral("ERRORE: Valore numerico non valido nel campo '%1'!")
                        .arg(ColumnName::parse(save.invalidNumberColumn).label()));
        return;
    }
    if (!save.missingColumn.isEmpty()) {
        showWarning(QStringLiteral("Compila il campo %1 prima di salvare il nuovo Record!")
                        .arg(RecordEditorModel::nameInWarning(save.missingColumn)));
        return;
    }

    if (editingRecord) {
        // The record the editor was built for: the list beside the editor may have moved on.
        if (!saveEditedRecord(editorRecordId, save.values))
            return;
        editingRecord = false;
        currentRecordId = RecordEditorModel(*database).idAfterUpdate(currentTable, editorRecordId, save.values);
    } else {
        const int id = addRecord(currentTable, save.values, false);
        if (id < 1)
            return; // told; what was typed stays, to be mended and saved again
        currentRecordId = id;
    }
    changeToUsersPage();
    vwRecord(currentRecordId);
}

void Brevant::deleteUser()
{
    if (refusedInReadOnly(ui->pbDeleteUser))
        return;
    if (!viewedRecordId)
        return;
    if (!askYesNo(QStringLiteral("Eliminare questo elemento?")))
        return;

    database->deleteRecord(currentTable, *viewedRecordId);
    fillRecordList(currentTable);
    showFirstListedRecord();
}
