#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "ui_brevant.h"

#include <QListWidget>

void Brevant::showTableHeader(const QString &table)
{
    ui->lbListName->setText(codec.displayName(table));
    ui->lbListIcon->setPixmap(tableIcon(table).pixmap(QSize(100, 50), QIcon::Normal, QIcon::Off));
}

void Brevant::changeTable(QString table)
{
    showTableHeader(table);
    currentTable = table;
    disableFilters();
    changeToUsersPage();
    if (recordIdByTitle.isEmpty() || ui->userListWidget->count() == 0) {
        clearRecordList();
        clearRecordView();
        return;
    }
    currentRow = 0;
    QListWidgetItem *first = ui->userListWidget->item(0);
    currentRecordId = idOfRowText(first->text());
    const bool shownBySelection = !first->isSelected(); // the selection change shows it
    ui->userListWidget->setCurrentItem(first);
    if (!shownBySelection)
        vwRecord(currentRecordId);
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
    ui->pbReturn->show();
    previousTable = currentTable;
    previousRecordId = currentRecordId;
    currentTable = listName;
    showTableHeader(listName);

    if (!database->tableExists(listName)) {
        const SubTableName name = SubTableName::parse(listName);
        const QString column = ColumnName::field(FieldType::SubTable, name.field).toString();
        createSubTable(column, {QString(), name.owner}, name.parentTable());
    }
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
    changeTable(listName);
    linkToFilter(Id, previousTable, title);
}

void Brevant::linkToFilter(int Id, QString callListName, QString recordTitle)
{
    Q_UNUSED(Id)
    Q_UNUSED(callListName)
    Q_UNUSED(recordTitle)
    // The filter page has no condition rows yet, so there is nothing to point at the
    // calling record; the page is applied as it stands.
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
