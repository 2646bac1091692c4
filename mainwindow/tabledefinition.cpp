#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/metatables.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/lineinput.h"
#include "mainwindow/newtableelement.h"
#include "mainwindow/tabledesign.h"
#include "ui_brevant.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

void Brevant::newTable()
{
    if (refusedInReadOnly(ui->actionTable))
        return;
    clearTableElements();
    ui->leTableName->clear();
    ui->leTableName->setEnabled(true);
    ui->leIconData->clear();
    ui->leIconData->setEnabled(true);
    ui->cbHiddenTable->setChecked(false);
    ui->cbHiddenTable->show();
    ui->pbIconImage->show();
    ui->stPages->setCurrentWidget(ui->newTable);
    pageLinkTargets = TableDesign::linkTargets(*database, tableNames, currentTable);
    appendTableElement(true);
}

void Brevant::addField()
{
    if (refusedInReadOnly(ui->actionAdd_Field))
        return;
    LineInput::fill(ui->leTableName, codec.displayName(currentTable));
    ui->leTableName->setEnabled(false);
    ui->leIconData->setEnabled(false);
    ui->pbIconImage->hide();
    ui->cbHiddenTable->setChecked(false);
    ui->cbHiddenTable->hide();
    prepareAddFieldRows();
}

void Brevant::prepareAddFieldRows()
{
    clearTableElements();
    ui->stPages->setCurrentWidget(ui->newTable);
    pageLinkTargets = TableDesign::linkTargets(*database, tableNames, currentTable);
    appendTableElement(false);
}

void Brevant::addNewTableElement()
{
    appendTableElement(false);
}

// `mayOfferSubTable`: the first row of a new table offers SUBTABLE even while a
// sub-table is current; every other row then leaves it out, since sub-tables do not nest.
newTableElement *Brevant::appendTableElement(bool mayOfferSubTable)
{
    auto *row = new newTableElement(nullptr);
    tableElements << row;
    connect(row, &newTableElement::addNewElem, this, &Brevant::addNewTableElement);
    connect(row, &newTableElement::changeTable, this, &Brevant::changeElementSelectedTable);
    if (!mayOfferSubTable && SubTableName::isSubTable(currentTable))
        row->removeSubtableType();
    row->setTables(tableNames, pageLinkTargets);
    ui->newTableLayout->addWidget(row);
    return row;
}

void Brevant::changeElementSelectedTable(newTableElement *nTe, QString table)
{
    nTe->setExistingFields(database->columnNames(table));
}

void Brevant::clearTableElements()
{
    qDeleteAll(tableElements); // each row leaves the layout as it goes, its child rows with it
    tableElements.clear();
}

void Brevant::addTableIcon()
{
    if (refusedInReadOnly(ui->actionTable))
        return;
    const QString chosen =
        FileChooser::openFile(this, tr("Open File"), QStringLiteral("/home"), tr("Images (*.png *.jpg *.jpeg *.bmp *.tif)"));
    if (chosen.isEmpty())
        return;
    const QString iconPath = copyTableIcon(chosen);
    if (!iconPath.isEmpty())
        LineInput::fill(ui->leIconData, iconPath);
}

void Brevant::acceptedNewTable()
{
    if (refusedInReadOnly(ui->leTableName->isEnabled() ? ui->actionTable : ui->actionAdd_Field))
        return;
    TableDesign design(ui->leTableName->text(), ui->cbHiddenTable->isChecked());
    if (design.name().isEmpty()) {
        showWarning(QStringLiteral("ERRORE: La Tabella è vuota!"));
        return;
    }
    for (const newTableElement *row : qAsConst(tableElements)) {
        const QPair<QString, QString> element = row->getElement();
        ColumnDefinitionList subColumns;
        if (TableDesign::isSubTableField(element.first)) {
            for (const auto &column : row->getSubElements())
                subColumns << ColumnDefinition{column.first, column.second};
        }
        design.addField({element.first, element.second}, subColumns);
    }
    if (design.hasBlankFieldName()) {
        showWarning(QStringLiteral("ERRORE: Ogni campo deve avere un nome!"));
        return;
    }
    // Its sub-tables would hold nothing but their documents folder.
    const QString emptySubTable = design.subTableWithoutFields();
    if (!emptySubTable.isEmpty()) {
        showWarning(MetaTables::noFieldsText(emptySubTable));
        return;
    }
    const QString name = design.name();

    // The exact name only: a case variant is refused further on, before anything is written.
    // A new table's page adds nothing to the program's own tables: their names are refused
    // there as used.
    const bool newTablePage = ui->leTableName->isEnabled();
    if (database->tableExists(name) && !(newTablePage && codec.isMetaTable(name))) {
        // Each field whole; a refused one leaves the others to go on.
        for (const FieldDefinition &field : design.fields()) {
            if (!field.column.fieldType.isEmpty())
                addWholeField(name, field);
        }
        clearTableElements();
        changeToUsersPage();
        vwRecord(currentRecordId);
        return;
    }

    // After a refusal the page stays, so that a corrected page can try again.
    if (!createWholeTable(name, design.newTableColumns(), design.subTableFields(), ui->leIconData->text()))
        return;

    clearTableElements();
    // The box decides, not the name: a "#" typed without it gets its button at once.
    listCreatedTable(name, !ui->cbHiddenTable->isChecked() || showHiddenTables);
    changeToUsersPage();
    vwRecord(currentRecordId);
}

void Brevant::cancelNewTable()
{
    clearTableElements();
    changeToUsersPage();
    vwRecord(currentRecordId);
}
