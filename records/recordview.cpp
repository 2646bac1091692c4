#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "records/outputdataform.h"
#include "ui_brevant.h"

void Brevant::clearRecordView()
{
    // The row whose button asked for this move may still be inside its click: it leaves
    // the page now and is deleted once control is back in the event loop.
    retiredViewRows.removeAll(nullptr);
    for (outputDataForm *row : qAsConst(recordViewRows)) {
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
        retiredViewRows << row;
    }
    recordViewRows.clear();
    viewedRecordId.reset();
}

// At the window's end: rows off the page have no parent to take them along, and rows
// waiting for their deferred deletion would wait for an event loop that has ended.
void Brevant::deleteRecordViewRows()
{
    qDeleteAll(recordViewRows);
    recordViewRows.clear();
    for (const QPointer<outputDataForm> &row : qAsConst(retiredViewRows))
        delete row.data();
    retiredViewRows.clear();
}

void Brevant::buildRecordView(int id, const QString &table)
{
    clearRecordView();
    viewedRecordId = id;

    fieldCount = database->columnNames(table).size();
    const QSqlRecord record = database->recordById(table, id);
    const QString recordTitle = record.value(1).toString();

    for (int i = 0; i < fieldCount && i < record.count(); ++i) {
        const QString columnName = record.fieldName(i);
        const ColumnName column = ColumnName::parse(columnName);
        QVariant value = record.value(i);

        auto *row = new outputDataForm(nullptr);
        recordViewRows << row;
        row->setRecordId(id);
        row->setTable(table);
        row->setRecordTitle(recordTitle);
        connect(row, &outputDataForm::goToSubList, this, &Brevant::goToSubTableRequest);
        connect(row, &outputDataForm::goToFilter, this, &Brevant::callFilter);
        connect(row, &outputDataForm::goToList, this, &Brevant::goToRequest);

        // A relation row shows the related record's value, by the related column's type.
        if (column.isRelation()) {
            const qlonglong storedId = value.toLongLong();
            const int relatedId = int(storedId);
            // A related row past the window's int Ids cannot be reached: neither shown nor
            // offered for "VAI", which would land on another record.
            if (relatedId == storedId) {
                row->setLinkedRecord(column.relationTable, relatedId);
                if (database->columnNames(column.relationTable).size() > 3)
                    row->setGoToVisible(true);
                const QSqlRecord related = database->recordById(column.relationTable, relatedId);
                value = database->fieldValue(column.relationTable, related, column.relationColumn);
            } else {
                value = QVariant();
            }
        }
        const ColumnName shown = column.shownColumn();

        QString valueText = value.toString();
        if (shown.type == FieldType::Link && valueText.isEmpty()) {
            valueText = shown.storedVisibleName();
            value = valueText;
            // A record's own empty link field takes the linked table's name as it is shown.
            if (column.flag == QLatin1Char('N') && database->recordExists(table, id))
                updateRecordFields(id, {{SchemaNames::idColumn, QString::number(id)}, {columnName, valueText}});
        }
        // A sub-table row is shown even when empty: it opens the record's sub-table.
        if (valueText.isEmpty() && shown.type != FieldType::SubTable)
            continue;

        row->setLabel(true, shown.storedVisibleName());
        row->setDbFolder(dbFolder);
        row->display(shown.type, value);
        if (shown.isSystem() && !advancedMode)
            continue;
        ui->datiLayout->addWidget(row);
    }
}
