#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "records/outputdataform.h"
#include "ui_brevant.h"

#include <QScrollBar>

#include <algorithm>

void Brevant::clearRecordView()
{
    // The row whose button asked for this move may still be inside its click: it leaves
    // the page now and is deleted once control is back in the event loop.
    retiredViewRows.removeAll(nullptr);
    for (QList<outputDataForm *> *rows : {&recordViewRows, &spareViewRows}) {
        for (outputDataForm *row : qAsConst(*rows)) {
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
            retiredViewRows << row;
        }
        rows->clear();
    }
    viewedRecordId.reset();
}

// At the window's end: rows waiting for their deferred deletion have no parent to take
// them along, and would wait for an event loop that has ended.
void Brevant::deleteRecordViewRows()
{
    qDeleteAll(recordViewRows);
    recordViewRows.clear();
    qDeleteAll(spareViewRows);
    spareViewRows.clear();
    for (const QPointer<outputDataForm> &row : qAsConst(retiredViewRows))
        delete row.data();
    retiredViewRows.clear();
}

void Brevant::buildRecordView(int id, const QString &table)
{
    // A record shown starts at its top, not where the one before was left scrolled.
    ui->datiScroll->verticalScrollBar()->setValue(0);
    ui->datiScroll->horizontalScrollBar()->setValue(0);

    const QStringList columns = database->columnNames(table);
    fieldCount = columns.size();
    const QSqlRecord record = database->recordById(table, id);
    const QString recordTitle = record.value(1).toString();
    const int rowCount = std::min(fieldCount, record.count());

    // Every view sets up the rows of the last one again, for another record or another
    // table: building a row from its form costs far more than filling it. Rows this table
    // does not need wait off the page; rows it needs beyond those are built.
    // Off the page a row stays a hidden child of the page, hidden by hand: the layout that
    // took it shows it only once control is back in the event loop, and would show it as a
    // window of its own had it lost its parent by then.
    QWidget *rowArea = ui->datiLayout->parentWidget();
    while (recordViewRows.size() > rowCount) {
        outputDataForm *row = recordViewRows.takeLast();
        ui->datiLayout->removeWidget(row);
        row->hide();
        spareViewRows << row;
    }
    const int kept = recordViewRows.size();
    while (recordViewRows.size() < rowCount) {
        outputDataForm *row = spareViewRows.isEmpty() ? nullptr : spareViewRows.takeLast();
        if (row) {
            row->reset();
        } else {
            row = new outputDataForm(rowArea);
            connect(row, &outputDataForm::goToSubList, this, &Brevant::goToSubTableRequest);
            connect(row, &outputDataForm::goToFilter, this, &Brevant::callFilter);
            connect(row, &outputDataForm::goToList, this, &Brevant::goToRequest);
        }
        recordViewRows << row;
    }
    viewedRecordId = id;

    int place = 0; // in datiLayout, which holds the rows on the page in column order
    for (int i = 0; i < rowCount; ++i) {
        const QString columnName = record.fieldName(i);
        const ColumnName column = ColumnName::parse(columnName);
        QVariant value = record.value(i);

        outputDataForm *row = recordViewRows.at(i);
        if (i < kept)
            row->reset();
        row->setRecordId(id);
        row->setTable(table);
        row->setRecordTitle(recordTitle);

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
            // A record's own empty link field takes the linked table's name as it is shown;
            // a read-only copy only shows it.
            if (column.flag == QLatin1Char('N') && !readOnly && database->recordExists(table, id))
                updateRecordFields(id, {{SchemaNames::idColumn, QString::number(id)}, {columnName, valueText}});
        }
        // A sub-table row is shown even when empty: it opens the record's sub-table.
        bool onPage = !valueText.isEmpty() || shown.type == FieldType::SubTable;
        if (onPage) {
            row->setLabel(true, shown.storedVisibleName());
            row->setDbFolder(dbFolder);
            row->display(shown.type, value);
            onPage = !shown.isSystem() || advancedMode;
        }

        const int at = ui->datiLayout->indexOf(row);
        if (onPage) {
            if (at != place)
                ui->datiLayout->insertWidget(place, row); // takes it from its old place first
            row->show();
            ++place;
        } else {
            if (at >= 0)
                ui->datiLayout->removeWidget(row);
            row->hide();
        }
    }
}
