#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "records/inputdataform.h"
#include "ui_brevant.h"

void Brevant::showTableHeader(const QString &table)
{
    ui->lbListName->setText(codec.displayName(table));
    // A sub-table is known by its own field: its path gives way before it.
    ui->lbListName->setKeptEnd(codec.displayNameEnd(table));
    ui->lbListIcon->setPixmap(tableIcon(table).pixmap(QSize(100, 50), QIcon::Normal, QIcon::Off));
}

// Nothing of the table that was current may stay on screen, nor be acted on: the editor
// would save into it, the filter and calculator pages would read it.
void Brevant::showNoCurrentTable()
{
    currentTable.clear();
    currentRecordId = 0;
    currentRow = 0;
    previousTable.clear();
    ui->pbReturn->hide();
    ui->lbListName->clear();
    ui->lbListIcon->clear();
    ui->lbViewInfo->clear();
    ui->lbToolbar->clear();
    clearRecordList();
    recordIdByTitle.clear();
    listIndex.titlesChanged();
    clearRecordView();
    clearRecordEditor();
    disableFilters(); // no table: no rows
    clearCalculator();
    ui->stPages->setCurrentWidget(ui->userPage);
    enableControls();
}

void Brevant::changeTable(QString table)
{
    if (table.isEmpty()) {
        showNoCurrentTable();
        return;
    }
    // The editor opens only through a build of its rows: those of the table left behind
    // would only hold memory, a relation's every choice included.
    clearRecordEditor();
    showTableHeader(table);
    currentTable = table;
    enableControls();
    disableFilters();
    changeToUsersPage();
    showFirstListedRecord();
}

void Brevant::goToRequest(QString listName, int Id)
{
    ui->pbReturn->show();
    previousTable = currentTable;
    previousRecordId = currentRecordId;
    showTableHeader(listName);
    currentTable = listName;
    currentRecordId = Id;
    changeTable(listName);
    vwRecord(Id);
}

void Brevant::goToSubTableRequest(QString listName)
{
    // A read-only copy makes nothing: a sub-table never opened shows empty.
    if (!readOnly && !database->tableExists(listName)) {
        const SubTableName name = SubTableName::parse(listName);
        const QString column = ColumnName::field(FieldType::SubTable, name.field).toString();
        createSubTable(column, {QString(), name.owner}, name.parentTable());
        // Refused, with its message: the record stays on display, and nothing on the page
        // leads into a table that does not exist.
        if (!database->tableExists(listName))
            return;
    }
    ui->pbReturn->show();
    previousTable = currentTable;
    previousRecordId = currentRecordId;
    currentTable = listName;
    showTableHeader(listName);
    changeTable(listName);
    vwRecord(database->maxId(listName));
}

void Brevant::callFilter(QString listName, int Id)
{
    ui->pbReturn->show();
    const QString title = ui->lbViewInfo->text();
    previousTable = currentTable;
    previousRecordId = currentRecordId;
    showTableHeader(listName);
    currentTable = listName;
    // Making the table current would list every record only for the filter to list them
    // again at once. When some record points back, the filtered fill alone leaves the same
    // list, view and current record; when none does, the current record is the one the
    // unfiltered list shows first, so the table is made current after all.
    disableFilters();
    linkToFilter(Id, previousTable, title);
    if (ui->userListWidget->count() > 0) {
        currentRow = 0;
        return;
    }
    changeTable(listName);
    linkToFilter(Id, previousTable, title);
}

void Brevant::linkToFilter(int Id, QString callListName, QString recordTitle)
{
    // The choice a relation row offers for the calling record: its Id, a blank, its title.
    const QString choice = QString::number(Id) + QLatin1Char(' ') + recordTitle;
    for (inputDataForm *row : qAsConst(filterRows)) {
        if (row->columnName().contains(callListName, Qt::CaseSensitive)) {
            row->setCondition(comparisonWord(Comparison::Equal));
            row->setAndOr(joinWord(Join::Or));
            row->setChoiceText(choice); // a relation row offering it is switched on
        } else {
            row->setCondition(comparisonWord(Comparison::None));
        }
    }
    enableFilters();
}

void Brevant::goBack()
{
    showTableHeader(previousTable);
    currentTable = previousTable;
    changeTable(previousTable);
    currentRecordId = previousRecordId;
    vwRecord(previousRecordId);
    ui->pbReturn->hide();
}
