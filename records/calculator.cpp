/*
 * The calculator page of Brevant. changeToCalcPage drops the rows of any earlier table and builds
 * one calcForm per numeric column of the current table, then calls calcResult. calcResult reads
 * each row's name, money format and chosen operation, totals every record in one pass through
 * ColumnTotals, and writes the column totals and the grand total. Rows and results are matched by
 * position, so calcRows must keep the order of the columns handed to ColumnTotals::sum.
 */
#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "mainwindow/lineinput.h"
#include "records/calcform.h"
#include "records/columntotals.h"
#include "ui_brevant.h"

void Brevant::clearCalculator()
{
    for (calcForm *row : qAsConst(calcRows)) {
        ui->calcLayout->removeWidget(row);
        delete row;
    }
    // calcResult walks every entry of calcRows, so deleted rows must not stay listed.
    calcRows.clear();
    // A total left from another table would stand beside no rows.
    ui->leResult->clear();
}

void Brevant::changeToCalcPage()
{
    clearCalculator();
    ui->stPages->setCurrentWidget(ui->calcPage);

    // The old rows are already gone, so the page shows no rows, only the warning.
    if (currentTable.isEmpty()) {
        showWarning(QStringLiteral("Nessuna Tabella Caricata!"));
        return;
    }

    for (const ColumnTotals::Column &column : ColumnTotals::numericColumns(database->columnNames(currentTable))) {
        auto *row = new calcForm(nullptr);
        calcRows << row;
        // Only money columns get a type; setType ignores every other type, so other rows keep the
        // plain number format.
        if (column.money)
            row->setType(typeNameOf(FieldType::Money));
        row->setName(column.name);
        ui->calcLayout->addWidget(row);
    }
    calcResult();
}

void Brevant::calcResult()
{
    QVector<ColumnTotals::Column> columns;
    columns.reserve(calcRows.size());
    for (const calcForm *row : qAsConst(calcRows)) {
        ColumnTotals::Column column;
        column.name = row->name();
        column.money = row->moneyFormat();
        column.operation = row->operation();
        columns << column;
    }

    // Every record counts: the filter page's conditions play no part here.
    const ColumnTotals::Result result = ColumnTotals::sum(*database, currentTable, columns);
    // totals.at(i) belongs to calcRows.at(i) because the columns were built in calcRows order.
    // Without records each row shows "0".
    for (int i = 0; i < calcRows.size(); ++i) {
        if (result.anyRecord)
            calcRows.at(i)->showTotal(result.totals.at(i));
        else
            calcRows.at(i)->resetValue();
    }
    // The grand total is written even with no records, where it stays 0.
    LineInput::fill(ui->leResult, ColumnTotals::grandTotalText(result.grandTotal));
}
