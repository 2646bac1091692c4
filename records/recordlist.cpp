#include "mainwindow/brevant.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "exchange/thinprogress.h"
#include "mainwindow/progressbarform.h"
#include "records/filtertest.h"
#include "records/recordlistitem.h"
#include "ui_brevant.h"

#include <QHash>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace {

const QString emptyTitleText = QStringLiteral("----");

// Each step of the progress bar repaints it, which costs as much as reading a few hundred
// rows: a table of ten thousand rows would otherwise spend more on its bar than on itself.
constexpr int rowsPerProgressStep = 8192;

// How column 1 of a table turns into record titles. A relation column shows the related
// record's value; the related table is read once, in one pass, not once per row.
class TitleResolver
{
public:
    TitleResolver(DbAccess *database, const QStringList &columns)
    {
        if (columns.size() < 2)
            return;
        const ColumnName titleColumn = ColumnName::parse(columns.at(1));
        if (!titleColumn.isRelation())
            return;
        isRelation = true;
        database->forEachRow(titleColumn.relationTable, {SchemaNames::idColumn, titleColumn.relationColumn},
                             [this](const QSqlQuery &row) {
                                 const qlonglong id = row.value(0).toLongLong();
                                 if (!related.contains(id)) // the first row with the Id counts
                                     related.insert(id, row.value(1).toString());
                                 return true;
                             });
    }

    bool relation() const { return isRelation; }

    QString title(const QVariant &column1) const
    {
        return isRelation ? related.value(column1.toLongLong()) : column1.toString();
    }

private:
    bool isRelation = false;
    QHash<qlonglong, QString> related; // Ids as SQLite holds them: cut to int, two could meet
};

} // namespace

void Brevant::clearRecordList()
{
    ui->userListWidget->clear();
    searchHits.clear(); // hits must never point at rows that are gone
    listIndex.clear();
}

// A fill lets pending events run; a fill that one of them asks for (a timer, a queued
// call) would put its rows among these. It waits, and runs once this one is done.
void Brevant::fillRecordList(const QString &table)
{
    if (fillingRecordList) {
        pendingFill = table;
        return;
    }
    fillingRecordList = true;
    fillRecordListNow(table);
    while (pendingFill) {
        const QString next = *pendingFill;
        pendingFill.reset();
        fillRecordListNow(next);
    }
    fillingRecordList = false;
}

void Brevant::fillRecordListNow(const QString &table)
{
    if (table.isEmpty()) {
        showWarning(QStringLiteral("Nessuna Tabella Caricata!"));
        return;
    }

    // The items go before the texts they show.
    clearRecordList();
    recordIdByTitle.clear();
    listIndex.titlesChanged();

    const int total = database->countRecords(table);
    ThinProgress steps([this](int done, int all) { updateProgress(done, all); }, rowsPerProgressStep);
    steps.step(0, total);
    const progressBarForm::Shown shown(*progressDialog, QStringLiteral("Elaborazione"), table);

    const QStringList columns = database->columnNames(table);
    const TitleResolver resolver(database, columns);
    // Only the Id, the title column and the columns a filter tests are read: converting
    // every column of 100,000 rows to text costs more than the rest of the fill.
    QStringList read = columns.mid(0, 2);
    const int titleRead = read.size();
    std::optional<FilterTest> filter;
    if (filtersActive()) {
        filter.emplace(*database, table, filterConditions());
        filter->readLinkedIds();
        read += filter->columns();
    }
    listIndex.reserve(total);
    int position = 0;
    database->forEachRow(table, read, [&](const QSqlQuery &record) {
        const qlonglong storedId = record.value(0).toLongLong();
        const int id = int(storedId);
        // The window knows records by int Ids: a row past them (a database made elsewhere)
        // is not offered, since every action on it would miss it.
        if (id == storedId && (!filter || filter->passes(record, titleRead))) {
            listIndex.append(id, resolver.title(titleRead > 1 ? record.value(1) : QVariant()), resolver.relation());
            // Events run when the bar moves, not per row: pumping them per row is what
            // makes a long list slow to fill.
            steps.step(position, total);
        }
        ++position;
        return true;
    });

    const QVector<int> order = listIndex.finish(ui->pbSort->isChecked(), recordIdByTitle);
    QListWidget *list = ui->userListWidget;
    {
        // Told of each row on its own, the view would handle every insertion (and start a
        // timer for each while the window is hidden): that costs half as much again as
        // reading the rows. The list was emptied above; the view takes all rows in one reset.
        const QSignalBlocker quiet(list->model());
        for (int row = 0; row < order.size(); ++row)
            list->insertItem(row, new RecordListItem(&listIndex.text(order.at(row))));
    }
    list->reset();

    if (order.isEmpty())
        ui->lbViewInfo->setText(emptyTitleText);
    ui->lbToolbar->setText(QStringLiteral("%1 Records").arg(order.size()));
}

void Brevant::showFirstListedRecord()
{
    QListWidgetItem *first = ui->userListWidget->item(0);
    if (!first) {
        clearRecordView();
        return;
    }
    currentRow = 0;
    currentRecordId = listIndex.idOfRow(0);
    {
        // This one selection does not show the record: vwRecord below does.
        const QSignalBlocker quiet(ui->userListWidget);
        ui->userListWidget->setCurrentItem(first);
    }
    vwRecord(currentRecordId);
}

void Brevant::changeToUsersPage()
{
    // With no table current the list stays empty: a table becomes current only when the
    // user makes it so, never a name the strip may not even show.
    if (!currentTable.isEmpty())
        fillRecordList(currentTable);
    ui->stPages->setCurrentWidget(ui->userPage);
}

void Brevant::vwRecord(int id)
{
    if (currentTable.isEmpty())
        return; // no table, no record: Edit and Delete would act on the view's Id
    const int ownRow = listIndex.rowOf(id);
    const int row = ownRow >= 0 ? ownRow : 0;
    QListWidgetItem *item = ui->userListWidget->item(row);
    // Selecting another row shows that row's record at once; when that is this record,
    // a view built here first would only be built again.
    const bool selectionShowsIt = item && !item->isSelected() && row == ownRow;
    if (!selectionShowsIt)
        buildRecordView(id, currentTable);
    if (item) {
        ui->userListWidget->setCurrentItem(item);
        ui->lbViewInfo->setText(item->text());
    }
}

void Brevant::userSelectionChange()
{
    const QList<QListWidgetItem *> selected = ui->userListWidget->selectedItems();
    if (selected.isEmpty())
        return;
    currentRecordId = listIndex.idOfRow(ui->userListWidget->row(selected.first()));
    vwRecord(currentRecordId);
}

void Brevant::nextRecord()
{
    // A record without a row of its own is shown beside row 0.
    currentRow = std::max(listIndex.rowOf(currentRecordId), 0);
    const int last = ui->userListWidget->count() - 1;
    if (currentRow >= last)
        return;

    const int remembered = currentRecordId;
    currentRecordId = listIndex.idOfRow(++currentRow);
    while (!recordMatchesFilters(currentTable, currentRecordId)) {
        if (currentRow == last) {
            currentRecordId = remembered;
            break;
        }
        currentRecordId = listIndex.idOfRow(++currentRow);
    }
    vwRecord(currentRecordId);
}

void Brevant::prevRecord()
{
    currentRow = std::max(listIndex.rowOf(currentRecordId), 0);
    if (currentRow < 1)
        return;

    const int remembered = currentRecordId;
    currentRecordId = listIndex.idOfRow(--currentRow);
    while (!recordMatchesFilters(currentTable, currentRecordId)) {
        if (currentRow == 0) {
            currentRecordId = remembered;
            break;
        }
        currentRecordId = listIndex.idOfRow(--currentRow);
    }
    vwRecord(currentRecordId);
}

void Brevant::userSearch(QString userName)
{
    if (userName.size() < 3)
        return;
    searchHits.clear();
    const QVector<int> rows = listIndex.rowsContaining(userName);
    searchHits.reserve(rows.size());
    for (int row : rows)
        searchHits << ui->userListWidget->item(row);
    if (searchHits.isEmpty())
        return;
    searchPos = 0;
    ui->userListWidget->setCurrentItem(searchHits.first());
}

void Brevant::userSearchNext()
{
    if (searchHits.isEmpty())
        return;
    searchPos = std::min(searchPos + 1, int(searchHits.size()) - 1);
    ui->userListWidget->setCurrentItem(searchHits.at(searchPos));
}

void Brevant::userSearchPrev()
{
    if (searchHits.isEmpty())
        return;
    searchPos = std::max(searchPos - 1, 0);
    ui->userListWidget->setCurrentItem(searchHits.at(searchPos));
}

void Brevant::sort(bool on)
{
    ui->pbSort->setText(on ? QStringLiteral("A-Z") : QStringLiteral("1-N"));
    fillRecordList(currentTable);
    if (currentRow >= 0 && currentRow < ui->userListWidget->count())
        ui->userListWidget->setCurrentRow(currentRow);
}
