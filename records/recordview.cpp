#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/nameparts.h"
#include "records/outputdataform.h"
#include "ui_brevant.h"

namespace {

bool isSystemRow(const QString &visibleName)
{
    return visibleName == QLatin1String("Id") || visibleName == QLatin1String("UserPath");
}

} // namespace

void Brevant::clearRecordView()
{
    // The row whose button asked for this move may still be inside its click: it leaves
    // the page now and is deleted once control is back in the event loop.
    for (outputDataForm *row : qAsConst(recordViewRows)) {
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    recordViewRows.clear();
}

void Brevant::buildRecordView(int id, const QString &table)
{
    clearRecordView();

    fieldCount = database->columnNames(table).size();
    const QSqlRecord record = database->recordById(table, id);
    const QString recordTitle = record.value(1).toString();

    for (int i = 0; i < fieldCount && i < record.count(); ++i) {
        const QString columnName = record.fieldName(i);
        QVariant value = record.value(i);

        auto *row = new outputDataForm(nullptr);
        recordViewRows << row;
        row->setRecordId(id);
        row->setTable(table);
        row->setRecordTitle(recordTitle);
        connect(row, &outputDataForm::goToSubList, this, &Brevant::goToSubTableRequest);
        connect(row, &outputDataForm::goToFilter, this, &Brevant::callFilter);
        connect(row, &outputDataForm::goToList, this, &Brevant::goToRequest);

        QString workingName = columnName.mid(1);
        QString shortType;
        QString visibleName;
        const bool isRelation = columnName.startsWith(QLatin1Char('X'));
        if (isRelation) {
            const RelationColumn relation = relationColumnOf(columnName);
            const QString &relatedTable = relation.table;
            QString relatedColumn = relation.column;
            const int relatedId = value.toInt();
            row->setLinkedRecord(relatedTable, relatedId);
            if (database->columnNames(relatedTable).size() > 3)
                row->setGoToVisible(true);
            const QSqlRecord related = database->recordById(relatedTable, relatedId);

            workingName = relatedColumn.mid(1);
            shortType = workingName.left(workingName.indexOf(QLatin1String("FORMAT_")));
            visibleName = codec.fieldNameOf(relatedColumn);
            relatedColumn = withoutRepeatSuffix(relatedColumn);
            value = database->fieldValue(relatedTable, related, relatedColumn);
        } else {
            shortType = workingName.left(workingName.indexOf(QLatin1String("FORMAT_")));
            visibleName = codec.fieldNameOf(columnName);
        }

        QString valueText = value.toString();
        if (workingName.contains(QLatin1String("LINKFORMAT")) && valueText.isEmpty()) {
            valueText = codec.fieldNameOf(workingName);
            value = valueText;
            // A record's own empty link field takes the linked table's name as it is shown.
            if (columnName.startsWith(QLatin1Char('N')) && database->recordExists(table, id))
                updateRecordFields(id, {{QStringLiteral("RINTEGERFORMAT_Id"), QString::number(id)},
                                        {columnName, valueText}});
        }

        if (valueText.isEmpty() && !workingName.contains(QLatin1String("SUBTABLEFORMAT")))
            continue;
        row->setLabel(true, visibleName);
        row->setDbFolder(dbFolder);
        row->display(shortType, value);
        if (isSystemRow(visibleName) && !advancedMode)
            continue;
        ui->datiLayout->addWidget(row);
    }
}
