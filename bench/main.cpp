/*
 * Times Brevant's main operations on a generated database and prints each figure against its
 * target. main forces the offscreen platform and a collation, reads the options, and builds the
 * database inside a temporary folder made the working directory. It then names the database in
 * lastDb.dat so that every new window starts on it. Each step group appends Operation entries
 * whose prepare, run, check and finish lambdas share one Session, which owns the single window and
 * counts the orders that writes added and removed. measureChosen keeps the operations --only
 * picks, plus their floors, and hands each to measure; the exit code is 1 when a modal box opened
 * or a measurement reports problems, and 2 for bad options.
 */
#include "benchdatabase.h"
#include "modalguard.h"
#include "peakmemory.h"
#include "stopwatch.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"
#include "mainwindow/brevant.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/iconcollection.h"
#include "mainwindow/listbuttonform.h"
#include "mainwindow/newtableelement.h"
#include "records/calcform.h"
#include "records/inputdataform.h"
#include "ui_brevant.h"
#include "ui_choosenameform.h"
#include "ui_newtableelement.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLineEdit>
#include <QLocale>
#include <QSqlDatabase>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using BenchDatabase::clientsTable;
using BenchDatabase::ordersTable;
using BenchDatabase::shipmentsTable;
using BenchDatabase::storesTable;
using SchemaNames::idColumn;
// These are references to the exported names, so every check compares against exactly the text the
// build used.
const QString &titleColumn = BenchDatabase::ordersTitleColumn;
const QString &relationColumn = BenchDatabase::ordersClientColumn;
// Hits are later matched against this text case-insensitively, and the search must find more than
// searchSteps of them for the stepping operation to end where its check expects.
const QString searchText = QStringLiteral("ros");
constexpr int searchSteps = 20;
// Stepping starts from row 0 and must end on row 100, which the minimum of 1000 records leaves
// room for.
constexpr int nextSteps = 100;
constexpr int writesPerRun = 20;
// From this size on, the operations are judged by their targets for a million records.
constexpr int largeScale = 1000000;
// Peak resident memory: of each operation's timed runs, and of the whole run.
constexpr qlonglong operationPeakLimitKb = 350 * 1024;
// Both limits are compared with VmHWM figures in kilobytes: 350 × 1024 = 358400 per operation and
// 400 × 1024 = 409600 for the run.
constexpr qlonglong runPeakLimitKb = 400 * 1024;

QString megabytes(qlonglong kb)
{
    // A negative figure stands for a peak that could not be read. 358400 kB prints as "350 MB",
    // with no decimals.
    return kb < 0 ? QStringLiteral("unknown") : QStringLiteral("%1 MB").arg(kb / 1024.0, 0, 'f', 0);
}

// Names the database a window opens at its start.
bool nameInLastDb(const QString &path)
{
    // The name is relative, so the file lands in the working directory, which main sets to the
    // temporary folder. WriteOnly truncates the file first. Returns false when opening fails or
    // write reports -1.
    QFile lastDb(QStringLiteral("lastDb.dat"));
    return lastDb.open(QIODevice::WriteOnly) && lastDb.write(path.toLocal8Bit()) >= 0;
}

// The rows the calculator of "Ordini" shows, in order.
QStringList calculatorRows()
{
    // Uses the same types and names the build passed to ColumnName::field, in the order the check
    // expects calcRows to show. expectedGrandTotal selects the columns in this order too.
    return {ColumnName::field(FieldType::Integer, QStringLiteral("Quantita")).toString(),
            ColumnName::field(FieldType::Real, QStringLiteral("Peso")).toString(),
            ColumnName::field(FieldType::Money, QStringLiteral("Importo")).toString()};
}

// The calculator's grand total over "Ordini" with every row on "+", summed here in table
// order from a connection of its own, to check the window's figure.
QString expectedGrandTotal(const QString &dbPath)
{
    const QString name = QStringLiteral("brevant-bench-calculator");
    double total = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        db.open();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT \"%1\" FROM \"%2\"")
                       .arg(calculatorRows().join(QStringLiteral("\", \"")), ordersTable));
        while (query.next())
            for (int i = 0; i < 3; ++i)
                total += query.value(i).toString().toDouble();
    }
    // Called once db has left its scope, so Qt can drop the connection.
    QSqlDatabase::removeDatabase(name);
    return QString::asprintf("%f", total);
}

// Empty when the file has that many lines (line ends counted, a last line without one too).
// Read a piece at a time: an export of a million records would otherwise be the largest
// thing the run holds.
QString expectLines(const QString &path, int lines)
{
    // Counts newline bytes in 1 MiB pieces. last starts as a newline, so an empty file counts 0
    // lines. A file holding one line break and then text with no newline after it counts 2.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file %1").arg(path);
    int found = 0;
    char last = '\n';
    for (QByteArray piece = file.read(1 << 20); !piece.isEmpty(); piece = file.read(1 << 20)) {
        found += int(piece.count('\n'));
        last = piece.back();
    }
    if (last != '\n')
        ++found;
    return found == lines ? QString() : QStringLiteral("%1 lines, %2 expected").arg(found).arg(lines);
}

// The filter the filter timings apply: the orders of one client whose weight is over 50.
constexpr int filterClient = 7;
// Built the same way as the build's Peso column, so the filter row found by this name and the SQL
// below address the same column.
const QString weightColumn = ColumnName::field(FieldType::Real, QStringLiteral("Peso")).toString();

// How many orders meet `condition`, counted by SQLite from a connection of its own, to
// check the window's filtered list.
int countOrders(const QString &dbPath, const QString &condition)
{
    // condition is pasted after WHERE as SQL text. Passing "1" counts every row, which is how
    // startUps counts the reordered copy.
    const QString name = QStringLiteral("brevant-bench-filter");
    int count = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE %2").arg(ordersTable, condition));
        if (query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

QString ofClient(int client)
{
    // Client 7 gives the quoted relation column followed by " = 7", comparing the stored relation
    // value with that client's id.
    return QStringLiteral("\"%1\" = %2").arg(relationColumn).arg(client);
}

QString heavierThan50()
{
    // Weights are stored as text, and SQLite compares a text column with a number as text, where
    // "9.5" sorts above "50". The CAST makes the comparison numeric.
    return QStringLiteral("CAST(\"%1\" AS REAL) > 50").arg(weightColumn);
}

QString timedFilter()
{
    // These are the same two conditions that enterFilter(true) types into the filter page: client
    // 7 and weight over 50.
    return ofClient(filterClient) + QStringLiteral(" AND ") + heavierThan50();
}

// A file of the bench's own next to its database.
QString besideDatabase(const QString &dbPath, const QString &file)
{
    // "/tmp/x/bench.db" with "Ordini.fwk" gives "/tmp/x/Ordini.fwk".
    return QFileInfo(dbPath).absolutePath() + QLatin1Char('/') + file;
}

// A slot that cannot be called means the bench no longer fits the window: stop loudly.
template <typename... Args>
void invoke(Brevant *window, const char *slot, Args... args)
{
    // Calls the slot by name through Qt's meta-object system, so a renamed slot or a changed
    // parameter list shows up only here, at run time. The Q_ARG values pass straight through.
    if (!QMetaObject::invokeMethod(window, slot, args...))
        qFatal("cannot call Brevant::%s", slot);
}

// The main window and the state the operations put it in. Only one window lives at a
// time: a second one would find the lock file and open read-only.
class Session
{
public:
    // orders is the count the database was built with; added and removed follow the writes that
    // change it.
    explicit Session(int orders) : orders(orders) {}

    Brevant &window()
    {
        // Every accessor goes through here, so after close() the next use starts a new window on
        // the file named in lastDb.dat.
        if (!current)
            start();
        return *current;
    }

    void start()
    {
        // The timed start-up is exactly these three lines, ending when settle returns.
        current = std::make_unique<Brevant>();
        current->show();
        settle();
    }

    void close()
    {
        // Resetting destroys the window before any other one is made, which keeps to the
        // one-window rule above.
        current.reset();
        settle();
    }

    ListButtonForm *tableButton(const QString &table)
    {
        // Searches the table strip linearly by list name. An unknown table stops the run, so the
        // return after qFatal is never reached.
        for (ListButtonForm *button : qAsConst(window().tableButtons))
            if (button->listName == table)
                return button;
        qFatal("no table button for %s", qPrintable(table));
        return nullptr;
    }

    // Clienti current, with the sort button as asked; a later push of Ordini's button
    // then does the whole work of making it current.
    void showClients(bool sorted)
    {
        Brevant &w = window();
        // Pushes the button only when Clienti is not current, so repeated prepares cost nothing.
        // The sort button is touched only when its state differs from the one asked for.
        if (w.currentTable != clientsTable)
            tableButton(clientsTable)->pushed();
        if (w.ui->pbSort->isChecked() != sorted)
            w.ui->pbSort->setChecked(sorted);
        settle();
    }

    void showOrders(bool sorted)
    {
        Brevant &w = window();
        // When Ordini is already current, only the sort state may need changing.
        if (w.currentTable != ordersTable) {
            showClients(sorted);
            tableButton(ordersTable)->pushed();
        } else if (w.ui->pbSort->isChecked() != sorted) {
            w.ui->pbSort->setChecked(sorted);
        }
        settle();
    }

    // Empty when the window shows `table` with its list filled and a record on view.
    QString showing(const QString &table, int records) const
    {
        // The checks run in order and the first mismatch is returned. A negative records skips the
        // row count. A record counts as on view only with both a positive id and rows in the view.
        if (!current)
            return QStringLiteral("no window");
        if (current->currentTable != table)
            return QStringLiteral("current table is '%1'").arg(current->currentTable);
        if (records >= 0 && current->ui->userListWidget->count() != records)
            return QStringLiteral("%1 rows listed, %2 expected").arg(current->ui->userListWidget->count()).arg(records);
        if (current->currentRecordId <= 0)
            return QStringLiteral("no record selected");
        if (current->recordViewRows.isEmpty())
            return QStringLiteral("no record on view");
        return QString();
    }

    void showShipments()
    {
        if (window().currentTable != shipmentsTable)
            tableButton(shipmentsTable)->pushed();
        settle();
    }

    // The editor row of a column, or a stop when the editor has none.
    inputDataForm *editorRow(const QString &column)
    {
        for (inputDataForm *row : qAsConst(window().recordEditorRows))
            if (row->columnName() == column)
                return row;
        qFatal("no editor row for %s", qPrintable(column));
        return nullptr;
    }

    // Empty when the editor page is open with one row per column of the current table.
    QString editing() const
    {
        if (!current)
            return QStringLiteral("no window");
        if (current->ui->stPages->currentWidget() != current->ui->newUserPage)
            return QStringLiteral("the editor page is not shown");
        // The expected row count comes from the database's own column list for the current table,
        // so a table with a new column expects one more row.
        const int columns = current->database->columnNames(current->currentTable).size();
        if (current->recordEditorRows.size() != columns)
            return QStringLiteral("%1 editor rows for %2 columns").arg(current->recordEditorRows.size()).arg(columns);
        return QString();
    }

    // Switches the page straight to the record list. It is also how the Spedizioni filter timing
    // leaves the filter page.
    void leaveEditor() { window().ui->stPages->setCurrentWidget(window().ui->userPage); }

    // The filter page's row of a column, or a stop when the page has none.
    inputDataForm *filterRow(const QString &column)
    {
        for (inputDataForm *row : qAsConst(window().filterRows))
            if (row->columnName() == column)
                return row;
        qFatal("no filter row for %s", qPrintable(column));
        return nullptr;
    }

    // Ordini current, its filter page cleared, then the timed filter entered as a user
    // would: the client chosen, "50" typed for the weight and ">" pressed.
    void enterFilter(bool clientToo)
    {
        showOrders(true);
        Brevant &w = window();
        // disableFilters first clears what a previous run left on the page. With clientToo false,
        // only the weight condition is entered.
        invoke(&w, "disableFilters");
        if (clientToo)
            filterRow(relationColumn)->selectChoice(QString::number(filterClient));
        inputDataForm *weight = filterRow(weightColumn);
        // The value line and the ">" button are found by object name and driven as a user's typing
        // and click would drive them.
        weight->findChild<QLineEdit *>(QStringLiteral("leData"))->setText(QStringLiteral("50"));
        weight->findChild<QPushButton *>(QStringLiteral("pbMajor"))->click();
        settle();
    }

    ListButtonForm *filterButton(const QString &name)
    {
        // Unlike the other finders, this one returns null when nothing matches, because the
        // saved-filter timing asks whether its button already exists.
        for (ListButtonForm *button : qAsConst(window().filterButtons))
            if (button->savedFilterName == name)
                return button;
        return nullptr;
    }


    // Opens `path` in the running window as "Apri Db" does once its dialog has answered.
    void openFile(const QString &path)
    {
        Brevant &w = window();
        // The old buttons go before the database changes, and the strip is then rebuilt from the
        // newly opened file.
        w.clearListButtons();
        w.openDatabase(path);
        w.refreshTableList(true);
        settle();
    }

    // A fresh copy of the database, open in the window: the operations that destroy work on it.
    void openCopy(const QString &original)
    {
        openFile(original); // the copy's file is free to be replaced
        copyPath = QFileInfo(original).dir().filePath(QStringLiteral("copy.db"));
        // Any earlier copy.db is removed, since QFile::copy does not overwrite.
        QFile::remove(copyPath);
        if (!QFile::copy(original, copyPath))
            qFatal("cannot copy %s", qPrintable(original));
        openFile(copyPath);
    }

    // The number of orders the database should hold now: built rows, plus codes handed out for
    // adds, minus confirmed deletions. Checks compare list counts and file lines with it.
    int orderCount() const { return orders + added - removed; }
    QString copyPath;
    // Pre-increments, so the first call returns orders + 1 and new titles never repeat a built
    // code.
    int nextNewCode() { return orders + ++added; }
    void orderRemoved() { ++removed; }

private:
    int orders;
    int added = 0;
    int removed = 0;
    std::unique_ptr<Brevant> current;
};

// The field-definition rows of a table of ten fields, one of them a sub-table of three columns.
void defineDeliveries(Brevant &w)
{
    // Builds the table on the new-table page one row at a time. Each field is written into the
    // last element row and confirmed with pbAddNew, and the next field goes into whatever row is
    // last after that click. Eight typed fields, the relation to Clienti and the sub-table make
    // ten; the check then expects twelve columns in Consegne.
    w.ui->leTableName->setText(QStringLiteral("Consegne"));
    const struct
    {
        const char *type;
        const char *name;
    } fields[] = {
        {"STRING", "Codice"}, {"DATE", "Data"},    {"INTEGER", "Colli"}, {"REAL", "Peso"},
        {"MONEY", "Costo"},   {"BOOL", "Pagata"},  {"MAIL", "Posta"},    {"URL", "Tracciamento"},
    };
    for (const auto &field : fields) {
        newTableElement *row = w.tableElements.last();
        row->ui->cbType->setCurrentText(QLatin1String(field.type));
        row->ui->leName->setText(QLatin1String(field.name));
        row->ui->pbAddNew->click();
    }
    newTableElement *relation = w.tableElements.last();
    relation->ui->cbFromTable->setChecked(true);
    relation->ui->cbExistList->setCurrentText(clientsTable);
    relation->ui->pbAddNew->click();

    newTableElement *lines = w.tableElements.last();
    lines->ui->cbType->setCurrentText(QStringLiteral("SUBTABLE"));
    lines->ui->leName->setText(QStringLiteral("Righe"));
    const char *const children[] = {"Articolo", "Quantita", "Prezzo"};
    for (const char *child : children) {
        // A new child row is added only when the last one already has a name, so a blank last row
        // is reused rather than left empty: the first name fills it, and the next two go into rows
        // added here.
        if (!lines->subElements.last()->ui->leName->text().isEmpty())
            lines->subElements.last()->ui->pbAddNew->click();
        lines->subElements.last()->ui->leName->setText(QLatin1String(child));
    }
}

// What no implementation can beat: the titles read once and put in a list widget.
void titleFloor(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &)
{
    {
        // A shared pointer to a unique_ptr, so every copy of the lambdas inside Operation reaches
        // the same widget. prepare creates it outside the timing and finish destroys it.
        auto widget = std::make_shared<std::unique_ptr<QListWidget>>();
        Operation op;
        op.name = QStringLiteral("floor: read titles + fill bare list");
        op.prepare = [widget] { *widget = std::make_unique<QListWidget>(); };
        // The timed floor opens its own connection, reads ids and titles forward only, and fills a
        // bare list widget with the titles. Connection setup is part of the time.
        op.run = [widget, dbPath] {
            const QString name = QStringLiteral("brevant-bench-floor");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(dbPath);
                db.open();
                QSqlQuery query(db);
                query.setForwardOnly(true);
                query.exec(QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\"").arg(idColumn, titleColumn, ordersTable));
                QVector<int> ids;
                QStringList titles;
                while (query.next()) {
                    ids << query.value(0).toInt();
                    titles << query.value(1).toString();
                }
                (*widget)->addItems(titles);
            }
            QSqlDatabase::removeDatabase(name);
        };
        op.check = [widget, &session]() -> QString {
            const int rows = (*widget)->count();
            return rows == session.orderCount() ? QString() : QStringLiteral("%1 rows").arg(rows);
        };
        op.finish = [widget] { widget->reset(); };
        list << op;
    }
}

// Start-up on the database named in "lastDb.dat", first table's first record shown.
void startUps(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &)
{
    {
        Operation op;
        op.name = QStringLiteral("start-up to first record");
        // Closing in prepare means each timed run builds a window from nothing. The check expects
        // Clienti current with all clientCount rows listed.
        op.prepare = [&session] { session.close(); };
        op.run = [&session] { session.start(); };
        op.check = [&session] { return session.showing(clientsTable, BenchDatabase::clientCount); };
        op.finish = [&session] { session.close(); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        op.largeLimitMs = 1000;
        op.largeLimitRatio = 10;
        list << op;
    }
    {
        // A copy in which Ordini is the first table, made at the first run.
        const QString copyPath = QFileInfo(dbPath).dir().filePath(QStringLiteral("ordersfirst.db"));
        // -1 marks a copy not yet made. The first prepare builds the copy and counts its orders,
        // and later runs reuse both.
        auto records = std::make_shared<int>(-1);
        Operation op;
        op.name = QStringLiteral("start-up, Ordini the first table");
        op.prepare = [&session, dbPath, copyPath, records] {
            session.close();
            if (*records < 0) {
                const QString error = BenchDatabase::copyWithOrdersFirst(dbPath, copyPath);
                if (!error.isEmpty())
                    qFatal("%s", qPrintable(error));
                *records = countOrders(copyPath, QStringLiteral("1"));
            }
            // Points start-up at the copy for this operation only; finish closes the window and
            // points lastDb.dat back at the main database.
            if (!nameInLastDb(copyPath))
                qFatal("cannot write lastDb.dat");
        };
        op.run = [&session] { session.start(); };
        op.check = [&session, records] { return session.showing(ordersTable, *records); };
        op.finish = [&session, dbPath] {
            session.close();
            if (!nameInLastDb(dbPath))
                qFatal("cannot write lastDb.dat");
        };
        op.limitMs = 1000;
        op.limitRatio = 2.5;
        op.largeLimitRatio = 3;
        list << op;
    }
}

// The table button of Ordini, from Clienti, in both list orders.
void tableSwitches(QVector<Operation> &list, Session &session, const QString &, ModalGuard &)
{
    for (const bool sorted : {true, false}) {
        Operation op;
        op.name = sorted ? QStringLiteral("make Ordini current, sorted") : QStringLiteral("make Ordini current, unsorted");
        // Untimed: Clienti is made current with the wanted sort, so the timed push does the whole
        // switch.
        op.prepare = [&session, sorted] { session.showClients(sorted); };
        op.run = [&session] {
            session.tableButton(ordersTable)->pushed();
            settle();
        };
        // Records added by earlier operations count too, hence orderCount rather than the built
        // number.
        op.check = [&session] { return session.showing(ordersTable, session.orderCount()); };
        op.limitMs = 1000;
        op.limitRatio = 3;
        op.largeLimitRatio = 3;
        list << op;
    }

    // Leaving Ordini for a table of ten records that relates to nothing: what the small
    // table costs is next to nothing, the rest is letting go of Ordini's list and view.
    {
        Operation op;
        op.name = QStringLiteral("leave Ordini (make Magazzini current, 10 records)");
        op.prepare = [&session] { session.showOrders(true); };
        op.run = [&session] {
            session.tableButton(storesTable)->pushed();
            settle();
        };
        op.check = [&session] { return session.showing(storesTable, BenchDatabase::storeCount); };
        op.limitMs = 200;
        op.largeLimitMs = 200;
        list << op;
    }
}

// Typing three characters in the search box, then stepping through the hits.
void searches(QVector<Operation> &list, Session &session, const QString &, ModalGuard &)
{
    {
        Operation op;
        op.name = QStringLiteral("search '%1'").arg(searchText);
        op.prepare = [&session] { session.showOrders(true); };
        op.run = [&session] {
            // The slot is called by name with the text, as if it had been typed in the search box.
            invoke(&session.window(), "userSearch", Q_ARG(QString, searchText));
            settle();
        };
        op.check = [&session]() -> QString {
            const int hits = session.window().searchHits.size();
            // More than searchSteps hits are needed, or the stepping operation below would run
            // past the last one.
            return hits > searchSteps ? QString() : QStringLiteral("only %1 hits").arg(hits);
        };
        op.limitMs = 50;
        op.largeLimitMs = 100;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("next search hit");
        op.steps = searchSteps;
        op.unit = QStringLiteral("step");
        op.prepare = [&session] {
            session.showOrders(true);
            // The search runs here in prepare, outside the timing, so the timing covers only the
            // steps.
            invoke(&session.window(), "userSearch", Q_ARG(QString, searchText));
        };
        op.run = [&session] {
            for (int i = 0; i < searchSteps; ++i) {
                invoke(&session.window(), "userSearchNext");
                settle();
            }
        };
        op.check = [&session]() -> QString {
            Brevant &w = session.window();
            // From a fresh search, searchPos ends at searchSteps after that many steps. The
            // current list item must contain the text and match the title shown in the view.
            if (w.searchPos != searchSteps)
                return QStringLiteral("at hit %1").arg(w.searchPos);
            const QListWidgetItem *item = w.ui->userListWidget->currentItem();
            if (!item || !item->text().contains(searchText, Qt::CaseInsensitive) || w.ui->lbViewInfo->text() != item->text())
                return QStringLiteral("the hit is not on view");
            return QString();
        };
        op.limitMs = 5;
        op.largeLimitMs = 5;
        list << op;
    }
}

// The next-record button.
void nextRecords(QVector<Operation> &list, Session &session, const QString &, ModalGuard &)
{
    {
        Operation op;
        op.name = QStringLiteral("next record");
        op.steps = nextSteps;
        op.unit = QStringLiteral("step");
        op.prepare = [&session] {
            session.showOrders(true);
            // Row 0 is selected before timing, so after nextSteps presses the check expects row
            // 100.
            session.window().ui->userListWidget->setCurrentRow(0);
        };
        op.run = [&session] {
            for (int i = 0; i < nextSteps; ++i) {
                invoke(&session.window(), "nextRecord");
                settle();
            }
        };
        op.check = [&session]() -> QString {
            const int row = session.window().ui->userListWidget->currentRow();
            return row == nextSteps ? QString() : QStringLiteral("at row %1").arg(row);
        };
        op.limitMs = 5;
        op.largeLimitMs = 5;
        list << op;
    }
}

// Writing records through the window's data-level members.
void recordWrites(QVector<Operation> &list, Session &session, const QString &, ModalGuard &)
{
    {
        auto ids = std::make_shared<QVector<int>>();
        auto lists = std::make_shared<QVector<FieldValueList>>();
        Operation op;
        op.name = QStringLiteral("add a record (addRecord)");
        op.steps = writesPerRun;
        op.unit = QStringLiteral("record");
        op.prepare = [&session, lists, ids] {
            session.showOrders(true);
            lists->clear();
            ids->clear();
            // The twenty field lists are built here with fresh codes and variant 1, so only
            // addRecord is timed. Every run raises orderCount by writesPerRun.
            for (int i = 0; i < writesPerRun; ++i)
                *lists << BenchDatabase::orderFields(session.nextNewCode(), 1);
        };
        op.run = [&session, lists, ids] {
            for (const FieldValueList &fields : qAsConst(*lists))
                *ids << session.window().addRecord(ordersTable, fields, false);
        };
        // addRecord signals a refusal with an id of 0 or below.
        op.check = [ids]() -> QString {
            for (int id : qAsConst(*ids))
                if (id <= 0)
                    return QStringLiteral("a record was refused");
            return QString();
        };
        op.limitMs = 50;
        op.largeLimitMs = 5;
        list << op;
    }
    {
        // The first record a user adds after opening: a fresh window, Ordini made current,
        // then one add, whose title test is the first on Ordini in this window.
        auto fields = std::make_shared<FieldValueList>();
        auto id = std::make_shared<int>(0);
        Operation op;
        op.name = QStringLiteral("first add after opening (addRecord)");
        op.prepare = [&session, fields] {
            // Closing first gives a window that has done no work on Ordini yet, so the timed add
            // is its first.
            session.close();
            session.showOrders(true);
            *fields = BenchDatabase::orderFields(session.nextNewCode(), 1);
        };
        op.run = [&session, fields, id] { *id = session.window().addRecord(ordersTable, *fields, false); };
        op.check = [id] { return *id > 0 ? QString() : QStringLiteral("the record was refused"); };
        op.limitMs = 20;
        op.largeLimitMs = 10;
        list << op;
    }
    {
        auto runs = std::make_shared<int>(0);
        auto edits = std::make_shared<QVector<QPair<int, FieldValueList>>>();
        auto saved = std::make_shared<bool>(true);
        Operation op;
        op.name = QStringLiteral("save an edited record");
        op.steps = writesPerRun;
        op.unit = QStringLiteral("record");
        // runs changes both the ids picked and the values written, so each run's updates differ
        // from the previous run's.
        op.prepare = [&session, runs, edits] {
            session.showOrders(true);
            Brevant &w = session.window();
            edits->clear();
            ++*runs;
            for (int i = 0; i < writesPerRun; ++i) {
                // Spreads the ids over the table: in run 1 with 100000 orders, i = 0 picks 2 and i
                // = 1 picks 1 + 5000 = 5001.
                const int id = 1 + (i * 4999 + *runs) % session.orderCount();
                // Every field changes but the title, as in an edit of a real order.
                FieldValueList fields = BenchDatabase::orderFields(id, *runs + 2);
                // orderFields with the id used as a code would carry another record's title,
                // because row ids hold shuffled codes. So the stored title (column 1) and the
                // stored last column (index 10) are copied in.
                fields[0].second = QString::number(id);
                const QSqlRecord stored = w.database->recordById(ordersTable, id);
                fields[1].second = stored.value(1).toString();
                fields.last().second = stored.value(fields.size() - 1).toString();
                *edits << qMakePair(id, fields);
            }
        };
        op.run = [&session, edits, saved] {
            Brevant &w = session.window();
            *saved = true;
            // updateRecordFields is called before the && with the earlier result, so every edit is
            // still saved after one fails.
            for (const auto &edit : qAsConst(*edits))
                *saved = w.updateRecordFields(edit.first, edit.second) && *saved;
        };
        op.check = [saved] { return *saved ? QString() : QStringLiteral("an update failed"); };
        op.limitMs = 50;
        op.largeLimitMs = 5;
        list << op;
    }
}

// Following a relation to the related record, and the return button.
void relations(QVector<Operation> &list, Session &session, const QString &, ModalGuard &)
{
    {
        auto target = std::make_shared<int>(0);
        Operation op;
        op.name = QStringLiteral("go to related record");
        op.prepare = [&session, target] {
            session.showOrders(true);
            Brevant &w = session.window();
            // The current order's relation value is the client id the jump must reach. It is read
            // in prepare so that only the jump is timed.
            const QSqlRecord order = w.database->recordById(ordersTable, w.currentRecordId);
            *target = order.value(relationColumn).toInt();
        };
        op.run = [&session, target] {
            invoke(&session.window(), "goToRequest", Q_ARG(QString, clientsTable), Q_ARG(int, *target));
            settle();
        };
        op.check = [&session, target]() -> QString {
            const QString wrong = session.showing(clientsTable, BenchDatabase::clientCount);
            if (!wrong.isEmpty())
                return wrong;
            return session.window().currentRecordId == *target ? QString() : QStringLiteral("wrong record");
        };
        op.limitMs = 500;
        op.largeLimitMs = 500;
        list << op;
    }
    {
        auto origin = std::make_shared<int>(0);
        Operation op;
        op.name = QStringLiteral("back from related record");
        op.prepare = [&session, origin] {
            session.showOrders(true);
            Brevant &w = session.window();
            *origin = w.currentRecordId;
            const int client = w.database->recordById(ordersTable, *origin).value(relationColumn).toInt();
            // The jump to the client happens in prepare, so only goBack is timed; origin keeps the
            // order to come back to.
            invoke(&w, "goToRequest", Q_ARG(QString, clientsTable), Q_ARG(int, client));
        };
        op.run = [&session] {
            invoke(&session.window(), "goBack");
            settle();
        };
        op.check = [&session, origin]() -> QString {
            const QString wrong = session.showing(ordersTable, session.orderCount());
            if (!wrong.isEmpty())
                return wrong;
            return session.window().currentRecordId == *origin ? QString() : QStringLiteral("wrong record");
        };
        op.limitRatio = 3;
        op.largeLimitRatio = 3;
        list << op;
    }
}

// The calculator of Ordini: opening it until the grand total is shown, and "Ricalcola".
void calculator(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &)
{
    for (const bool reopen : {true, false}) {
        auto expected = std::make_shared<QString>();
        Operation op;
        op.name = reopen ? QStringLiteral("open the calculator") : QStringLiteral("recalculate (Ricalcola)");
        // expected is recomputed in every prepare, since earlier writes change the sum.
        op.prepare = [&session, expected, dbPath, reopen] {
            session.showOrders(true);
            // For Ricalcola, the calculator is opened untimed and its result field cleared, so a
            // total left from before cannot pass the check.
            if (!reopen) {
                session.window().ui->pbCalc->click();
                settle();
                session.window().ui->leResult->clear();
            }
            *expected = expectedGrandTotal(dbPath);
        };
        // pbCalc opens the calculator; pbResult recalculates in the one already open.
        op.run = [&session, reopen] {
            Brevant &w = session.window();
            (reopen ? w.ui->pbCalc : w.ui->pbResult)->click();
            settle();
        };
        op.check = [&session, expected]() -> QString {
            Brevant &w = session.window();
            QStringList rows;
            for (const calcForm *row : qAsConst(w.calcRows))
                rows << row->name();
            // The rows must be the three numeric columns, in calculatorRows' order, before the
            // total is compared.
            if (rows != calculatorRows())
                return QStringLiteral("rows %1").arg(rows.join(QLatin1Char(',')));
            const QString shown = w.ui->leResult->text();
            return shown == *expected ? QString() : QStringLiteral("grand total %1, %2 expected").arg(shown, *expected);
        };
        op.limitMs = 500;
        op.limitRatio = 10;
        list << op;
    }
}

// Defining fields and tables, each on a fresh copy of the database.
void tableDefinitions(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &)
{
    {
        Operation op;
        op.name = QStringLiteral("add a field to Ordini");
        op.prepare = [&session, dbPath] {
            // Works on copy.db so the change stays out of the main file; finish reopens the
            // original for the operations that follow.
            session.openCopy(dbPath);
            session.showOrders(true);
        };
        op.run = [&session] {
            Brevant &w = session.window();
            invoke(&w, "addField");
            // Only the name is set, so the check's String column named Nota relies on the row's
            // default type.
            w.tableElements.last()->ui->leName->setText(QStringLiteral("Nota"));
            invoke(&w, "acceptedNewTable");
            settle();
        };
        op.check = [&session]() -> QString {
            const QString added = ColumnName::field(FieldType::String, QStringLiteral("Nota")).toString();
            if (!session.window().database->columnNames(ordersTable).contains(added))
                return QStringLiteral("no new column");
            return session.showing(ordersTable, session.orderCount());
        };
        op.finish = [&session, dbPath] { session.openFile(dbPath); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("create a ten-field table, Ordini current");
        op.prepare = [&session, dbPath] {
            session.openCopy(dbPath);
            session.showOrders(true);
        };
        op.run = [&session] {
            Brevant &w = session.window();
            invoke(&w, "newTable");
            defineDeliveries(w);
            invoke(&w, "acceptedNewTable");
            settle();
        };
        op.check = [&session]() -> QString {
            DbAccess *database = session.window().database;
            const int columns = database->columnNames(QStringLiteral("Consegne")).size();
            // Ten fields from defineDeliveries make twelve columns in Consegne. The sub-table's
            // definitions are read back under the name Consegne_Righe.
            if (columns != 12)
                return QStringLiteral("%1 columns in the new table").arg(columns);
            const int configured = session.window().subTableFieldConfigs(QStringLiteral("Consegne_Righe")).size();
            if (configured != 4)
                return QStringLiteral("%1 sub-table columns defined").arg(configured);
            return session.showing(ordersTable, session.orderCount());
        };
        op.finish = [&session, dbPath] { session.openFile(dbPath); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
}

// Emptying and removing Ordini, each on a fresh copy of the database; the questions they
// ask are answered Yes.
void tableRemovals(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &guard)
{
    {
        Operation op;
        op.name = QStringLiteral("empty Ordini");
        op.prepare = [&session, &guard, dbPath] {
            session.openCopy(dbPath);
            session.showOrders(true);
            // Arms the guard to answer Yes to the box with exactly this text.
            guard.answerYes(QStringLiteral("Eliminare tutti gli elementi di Ordini?"));
        };
        op.run = [&session] {
            invoke(&session.window(), "clearTable");
            settle();
        };
        op.check = [&session]() -> QString {
            Brevant &w = session.window();
            if (w.database->countRecords(ordersTable) != 0 || w.ui->userListWidget->count() != 0)
                return QStringLiteral("records left");
            return w.currentTable == ordersTable ? QString() : QStringLiteral("current table is '%1'").arg(w.currentTable);
        };
        op.finish = [&session, dbPath] { session.openFile(dbPath); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("remove Ordini (all its records)");
        op.prepare = [&session, &guard, dbPath] {
            session.openCopy(dbPath);
            session.showOrders(true);
            guard.answerYes(QStringLiteral("Eliminare Ordini?"));
        };
        op.run = [&session] {
            invoke(&session.window(), "removeTable");
            settle();
        };
        op.check = [&session]() -> QString {
            Brevant &w = session.window();
            if (w.database->tableExists(ordersTable) || w.tableNames.contains(ordersTable))
                return QStringLiteral("Ordini is still there");
            // The first table of the strip becomes current.
            const QString first = w.tableButtons.isEmpty() ? QString() : w.tableButtons.first()->listName;
            // After removal, the first button of the table strip must be current; with no buttons
            // left, the expected name is empty.
            return w.currentTable == first ? QString() : QStringLiteral("current table is '%1'").arg(w.currentTable);
        };
        op.finish = [&session, dbPath] { session.openFile(dbPath); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
}

// Removing or emptying every table, each on a fresh copy of the database; the questions
// they ask are answered Yes.
void databaseClearings(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &guard)
{
    {
        Operation op;
        op.name = QStringLiteral("delete all tables");
        op.prepare = [&session, &guard, dbPath] {
            session.openCopy(dbPath);
            session.showOrders(true);
            guard.answerYes(QStringLiteral("Eliminare tutte le tabelle?"));
        };
        op.run = [&session] {
            invoke(&session.window(), "deleteAll");
            settle();
        };
        op.check = [&session]() -> QString {
            Brevant &w = session.window();
            const QStringList left = w.database->tableNames();
            // Only the three meta tables may remain, in this order, as tableNames lists them.
            if (left != QStringList({SchemaNames::settingsTable, SchemaNames::filtersTable, SchemaNames::configsTable}))
                return QStringLiteral("tables left: %1").arg(left.join(QLatin1String(", ")));
            return w.tableButtons.isEmpty() && w.ui->userListWidget->count() == 0 ? QString()
                                                                                   : QStringLiteral("the window still lists");
        };
        op.finish = [&session, dbPath] { session.openFile(dbPath); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("empty every table, Ordini current");
        op.prepare = [&session, &guard, dbPath] {
            session.openCopy(dbPath);
            session.showOrders(true);
            guard.answerYes(QStringLiteral("Eliminare tutti gli elementi in tutto il database?"));
        };
        op.run = [&session] {
            invoke(&session.window(), "clearAllTables");
            settle();
        };
        op.check = [&session]() -> QString {
            Brevant &w = session.window();
            // The meta tables keep icons, saved filters and sub-table definitions.
            for (const QString &table : w.database->tableNames())
                if (!w.codec.isMetaTable(table) && w.database->countRecords(table) != 0)
                    return QStringLiteral("%1 keeps records").arg(table);
            // Emptying keeps Ordini current, now with an empty list.
            if (w.currentTable != ordersTable || w.ui->userListWidget->count() != 0)
                return QStringLiteral("the window still lists");
            return QString();
        };
        op.finish = [&session, dbPath] { session.openFile(dbPath); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
}

// The record editor, through its slots: opening it to add and to edit.
void editorOpens(QVector<Operation> &list, Session &session, const QString &, ModalGuard &)
{
    {
        Operation op;
        op.name = QStringLiteral("editor: open to add to Ordini");
        op.prepare = [&session] { session.showOrders(true); };
        op.run = [&session] {
            // changeToNewUserPage opens the editor blank; updateUser, in the next operation, opens
            // it on the record shown.
            invoke(&session.window(), "changeToNewUserPage");
            settle();
        };
        op.check = [&session] { return session.editing(); };
        op.finish = [&session] { session.leaveEditor(); };
        op.limitMs = 50;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("editor: open on the Ordini record on display");
        op.prepare = [&session] { session.showOrders(true); };
        op.run = [&session] {
            invoke(&session.window(), "updateUser");
            settle();
        };
        op.check = [&session] { return session.editing(); };
        op.finish = [&session] { session.leaveEditor(); };
        op.limitMs = 50;
        list << op;
    }
}

// The record editor's saves and its delete, with the refill and the view that follow them.
void editorWrites(QVector<Operation> &list, Session &session, const QString &, ModalGuard &guard)
{
    {
        auto edited = std::make_shared<QPair<int, QString>>();
        auto runs = std::make_shared<int>(0);
        // Built like the build's Posta column, so editorRow and the stored record are read under
        // the same name.
        const QString mailColumn = ColumnName::field(FieldType::Mail, QStringLiteral("Posta")).toString();
        Operation op;
        op.name = QStringLiteral("editor: save an edit");
        op.prepare = [&session, edited, runs, mailColumn] {
            session.showOrders(true);
            invoke(&session.window(), "updateUser");
            *edited = qMakePair(session.window().editorRecordId, QStringLiteral("modifica%1@example.it").arg(++*runs));
            // The text changes each run through runs, so a value saved in an earlier run cannot
            // satisfy the check. Only the mail field is changed before the timed save.
            session.editorRow(mailColumn)->findChild<QLineEdit *>(QStringLiteral("leData"))->setText(edited->second);
        };
        op.run = [&session] {
            // newRecord is the editor's save; the timing covers the write, the list refill and the
            // view.
            invoke(&session.window(), "newRecord");
            settle();
        };
        op.check = [&session, edited, mailColumn]() -> QString {
            const QString wrong = session.showing(ordersTable, session.orderCount());
            if (!wrong.isEmpty())
                return wrong;
            Brevant &w = session.window();
            if (w.currentRecordId != edited->first)
                return QStringLiteral("another record on view");
            const QSqlRecord stored = w.database->recordById(ordersTable, edited->first);
            return stored.value(mailColumn).toString() == edited->second ? QString() : QStringLiteral("not saved");
        };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
    {
        auto title = std::make_shared<QString>();
        Operation op;
        op.name = QStringLiteral("editor: add to Ordini");
        op.prepare = [&session, title] {
            session.showOrders(true);
            invoke(&session.window(), "changeToNewUserPage");
            *title = BenchDatabase::orderFields(session.nextNewCode(), 0).at(1).second;
            // Only the title is typed, taken from the next new code so it cannot repeat an
            // existing title. The other rows stay as the editor opened them.
            session.editorRow(titleColumn)->findChild<QLineEdit *>(QStringLiteral("leData"))->setText(*title);
        };
        op.run = [&session] {
            invoke(&session.window(), "newRecord");
            settle();
        };
        op.check = [&session, title]() -> QString {
            const QString wrong = session.showing(ordersTable, session.orderCount());
            if (!wrong.isEmpty())
                return wrong;
            Brevant &w = session.window();
            // The new record must have the highest id and be on view with the typed title.
            if (w.currentRecordId != w.database->maxId(ordersTable))
                return QStringLiteral("the new record is not on view");
            return w.ui->lbViewInfo->text() == *title ? QString() : QStringLiteral("another title on view");
        };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
    {
        auto doomed = std::make_shared<int>(0);
        Operation op;
        op.name = QStringLiteral("editor: delete the record on display");
        op.prepare = [&session, &guard, doomed] {
            session.showOrders(true);
            Brevant &w = session.window();
            *doomed = w.addRecord(ordersTable, BenchDatabase::orderFields(session.nextNewCode(), 1), false);
            // The record to delete is added and shown in prepare, untimed. The add uses up a new
            // code, and the check's orderRemoved balances that once the record is gone.
            invoke(&w, "changeToUsersPage");
            invoke(&w, "vwRecord", Q_ARG(int, *doomed));
            guard.answerYes(QStringLiteral("Eliminare questo elemento?"));
        };
        op.run = [&session] {
            invoke(&session.window(), "deleteUser");
            settle();
        };
        op.check = [&session, doomed]() -> QString {
            Brevant &w = session.window();
            if (w.database->recordExists(ordersTable, *doomed))
                return QStringLiteral("the record is still there");
            session.orderRemoved();
            return session.showing(ordersTable, session.orderCount());
        };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("editor: open to add to Spedizioni (every order a choice)");
        op.prepare = [&session] { session.showShipments(); };
        op.run = [&session] {
            invoke(&session.window(), "changeToNewUserPage");
            settle();
        };
        op.check = [&session]() -> QString {
            const QString wrong = session.editing();
            if (!wrong.isEmpty())
                return wrong;
            const int choices = session.editorRow(BenchDatabase::shipmentsOrderColumn)->choiceCount();
            // The relation row must offer one choice per order plus one more.
            return choices == session.orderCount() + 1 ? QString() : QStringLiteral("%1 choices").arg(choices);
        };
        op.finish = [&session] { session.leaveEditor(); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
}

// Exchange files: exports of Ordini, whole and of one record.
void exports(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &)
{
    const QString fwkPath = besideDatabase(dbPath, QStringLiteral("Ordini.fwk"));
    const QString txtPath = besideDatabase(dbPath, QStringLiteral("Ordini.txt"));
    const QString oneFwkPath = besideDatabase(dbPath, QStringLiteral("one.fwk"));
    const QString oneTxtPath = besideDatabase(dbPath, QStringLiteral("one.txt"));
    {
        Operation op;
        op.name = QStringLiteral(".fwk export of Ordini");
        // prepare only makes sure a window exists, whatever table it shows.
        op.prepare = [&session] { session.window(); };
        op.run = [&session, fwkPath] { session.window().writeExchangeFile(fwkPath, ordersTable); };
        // The .fwk file must hold one line more than there are records.
        op.check = [&session, fwkPath] { return expectLines(fwkPath, session.orderCount() + 1); };
        op.limitMs = 1000;
        op.limitRatio = 20;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("readable export of Ordini");
        op.prepare = [&session] { session.showOrders(true); };
        op.run = [&session, txtPath] { session.window().writeReadableTableFile(txtPath); };
        op.check = [&session, txtPath] { return expectLines(txtPath, session.orderCount()); };
        op.limitMs = 1000;
        op.limitRatio = 20;
        list << op;
    }
    for (const bool readable : {false, true}) {
        Operation op;
        op.name = readable ? QStringLiteral("one-record .txt export") : QStringLiteral("one-record .fwk export");
        const QString path = readable ? oneTxtPath : oneFwkPath;
        op.prepare = [&session] { session.window(); };
        op.run = [&session, path, readable] {
            // The record halfway through the ids: 50000 with 100000 orders.
            const int id = session.orderCount() / 2;
            if (readable)
                invoke(&session.window(), "exportingSingleToFileHumanReading", Q_ARG(QString, path),
                       Q_ARG(QString, ordersTable), Q_ARG(int, id));
            else
                invoke(&session.window(), "exportingSingleToFile", Q_ARG(QString, path), Q_ARG(QString, ordersTable),
                       Q_ARG(int, id));
        };
        op.check = [&session, path, readable] {
            // The readable file must have one line per field of the current table; the .fwk file
            // must have two lines.
            return expectLines(path, readable ? session.window().fieldCount : 2);
        };
        op.limitMs = 50;
        list << op;
    }
}

// The import of Ordini's exchange file, against a bulk insert of the same rows.
void imports(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &)
{
    const QString fwkPath = besideDatabase(dbPath, QStringLiteral("Ordini.fwk"));
    {
        auto rows = std::make_shared<QVector<QVariantList>>();
        const QString copy = QStringLiteral("OrdiniBulk");
        const QString connection = QStringLiteral("brevant-bench-bulk-floor");
        Operation op;
        op.name = QStringLiteral("floor: bulk insert of Ordini");
        op.floor = true;
        // Untimed: creates OrdiniBulk from Ordini's own statement and reads every row into memory,
        // so the timed part is the insert alone. The connection stays registered until finish.
        op.prepare = [rows, dbPath, copy, connection] {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(dbPath);
            db.open();
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(ordersTable));
            query.next();
            QString create = query.value(0).toString();
            // Replaces the first quoted name, the table's, with the copy's name. The eight
            // characters from the first quote cover "Ordini" with both quotes, so CREATE TABLE
            // "Ordini" (...) becomes CREATE TABLE "OrdiniBulk" (...).
            create.replace(create.indexOf(QLatin1Char('"')), ordersTable.size() + 2, QLatin1Char('"') + copy + QLatin1Char('"'));
            query.exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(copy));
            query.exec(create);
            rows->clear();
            query.setForwardOnly(true);
            query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(ordersTable));
            while (query.next()) {
                QVariantList row;
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i);
                *rows << row;
            }
        };
        op.run = [rows, copy, connection] {
            QSqlDatabase db = QSqlDatabase::database(connection);
            db.transaction();
            QSqlQuery insert(db);
            const int columns = rows->isEmpty() ? 0 : rows->first().size();
            QStringList marks;
            for (int i = 0; i < columns; ++i)
                marks << QStringLiteral("?");
            // There is no column list, so values go in by position, in the order SELECT * read
            // them, which matches the copied statement.
            insert.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(copy, marks.join(QLatin1Char(','))));
            for (const QVariantList &row : qAsConst(*rows)) {
                for (int i = 0; i < columns; ++i)
                    insert.bindValue(i, row.at(i));
                insert.exec();
            }
            db.commit();
        };
        op.check = [&session, copy, connection]() -> QString {
            QSqlQuery query(QSqlDatabase::database(connection));
            query.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(copy));
            query.next();
            const int rows = query.value(0).toInt();
            return rows == session.orderCount() ? QString() : QStringLiteral("%1 rows copied").arg(rows);
        };
        // Frees the rows and drops the copy, then removes the connection once its handle's scope
        // has ended.
        op.finish = [rows, copy, connection] {
            *rows = {};
            {
                QSqlDatabase db = QSqlDatabase::database(connection);
                QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(copy));
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
        };
        list << op;
    }
    for (const bool again : {false, true}) {
        Operation op;
        op.name = again ? QStringLiteral("import Ordini's file again (all skipped)")
                        : QStringLiteral("import Ordini's file into emptied Ordini");
        // against names the floor, so measureChosen keeps that floor whenever this operation is
        // chosen.
        op.against = QStringLiteral("floor: bulk insert of Ordini");
        op.prepare = [&session, fwkPath, again] {
            // The list of a small table is what the import refreshes at its end.
            session.showClients(true);
            Brevant &w = session.window();
            // The first import always rewrites the file from the current orders and then empties
            // Ordini. The second reuses the file and leaves the table full, so every record in the
            // file is already present.
            if (!again || !QFile::exists(fwkPath))
                w.writeExchangeFile(fwkPath, ordersTable);
            if (!again)
                w.database->clearTable(ordersTable);
        };
        op.run = [&session, fwkPath] {
            session.window().importExchangeFile(fwkPath);
            settle();
        };
        op.check = [&session]() -> QString {
            const int rows = session.window().database->countRecords(ordersTable);
            // Both variants must end with exactly orderCount records: the refill brings every
            // record back, and the repeat adds none.
            return rows == session.orderCount() ? QString() : QStringLiteral("%1 records").arg(rows);
        };
        op.limitRatio = again ? 2 : 3;
        op.largeLimitRatio = again ? 0 : 3;
        list << op;
    }
}

// Filters: applying the page, "Trova" and a saved filter's button.
void filters(QVector<Operation> &list, Session &session, const QString &dbPath, ModalGuard &)
{
    {
        auto expected = std::make_shared<int>(0);
        Operation op;
        op.name = QStringLiteral("filter: Ok, one client And Peso > 50");
        op.prepare = [&session, expected, dbPath] {
            // The expected count comes from SQLite with the same condition the page was given.
            session.enterFilter(true);
            *expected = countOrders(dbPath, timedFilter());
        };
        op.run = [&session] {
            invoke(&session.window(), "enableFilters");
            settle();
        };
        op.check = [&session, expected] { return session.showing(ordersTable, *expected); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
    {
        auto client = std::make_shared<int>(0);
        auto expected = std::make_shared<int>(0);
        Operation op;
        op.name = QStringLiteral("filter: Trova, a client's orders (callFilter)");
        op.prepare = [&session, client, expected, dbPath] {
            // The client is whichever record Clienti shows; its orders are counted from SQLite for
            // the check.
            session.showClients(true);
            *client = session.window().currentRecordId;
            *expected = countOrders(dbPath, ofClient(*client));
        };
        op.run = [&session, client] {
            invoke(&session.window(), "callFilter", Q_ARG(QString, ordersTable), Q_ARG(int, *client));
            settle();
        };
        op.check = [&session, expected]() -> QString {
            const QString wrong = session.showing(ordersTable, *expected);
            if (!wrong.isEmpty())
                return wrong;
            return session.window().filtersActive() ? QString() : QStringLiteral("no row switched on");
        };
        op.finish = [&session] { invoke(&session.window(), "goBack"); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
    {
        const QString name = QStringLiteral("Bench");
        auto expected = std::make_shared<int>(0);
        Operation op;
        op.name = QStringLiteral("filter: saved filter's button, from Clienti");
        op.prepare = [&session, expected, dbPath, name] {
            // The saved filter is made only on the first prepare, through the same page and name
            // dialog a user would use; later runs reuse its button.
            if (!session.filterButton(name)) {
                session.enterFilter(true);
                Brevant &w = session.window();
                invoke(&w, "createNewFilter");
                w.nameDialog->ui->leName->setText(name);
                w.nameDialog->accept();
                settle();
            }
            // The timed push starts from Clienti.
            session.showClients(true);
            *expected = countOrders(dbPath, timedFilter());
        };
        op.run = [&session, name] {
            session.filterButton(name)->pushed();
            settle();
        };
        op.check = [&session, expected] { return session.showing(ordersTable, *expected); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
}

// Saving a filter, stepping through a filtered list, and a filter page of many choices.
void filteredWork(QVector<Operation> &list, Session &session, const QString &, ModalGuard &)
{
    {
        auto runs = std::make_shared<int>(0);
        auto name = std::make_shared<QString>();
        Operation op;
        op.name = QStringLiteral("filter: save one (waitForName)");
        op.prepare = [&session, runs, name] {
            session.enterFilter(true);
            Brevant &w = session.window();
            invoke(&w, "createNewFilter");
            *name = QStringLiteral("Salvato %1").arg(++*runs);
            // A new name each run, so each timed save adds a new button and new filter rows.
            w.nameDialog->ui->leName->setText(*name);
        };
        op.run = [&session] {
            session.window().nameDialog->accept();
            settle();
        };
        op.check = [&session, name]() -> QString {
            Brevant &w = session.window();
            if (!session.filterButton(*name))
                return QStringLiteral("no button");
            const QSqlRecord head = w.database->findRecord(SchemaNames::filtersTable, SchemaNames::filterNameColumn, *name);
            // The saved filter must have reached the filters table under its name.
            return head.isEmpty() ? QStringLiteral("no rows") : QString();
        };
        op.limitMs = 50;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("filter: next record, Peso > 50");
        op.steps = searchSteps;
        op.unit = QStringLiteral("step");
        op.prepare = [&session] {
            // Only the weight condition is used, so the filtered list is long enough for
            // searchSteps steps.
            session.enterFilter(false);
            invoke(&session.window(), "enableFilters");
            session.window().ui->userListWidget->setCurrentRow(0);
            settle();
        };
        op.run = [&session] {
            for (int i = 0; i < searchSteps; ++i) {
                invoke(&session.window(), "nextRecord");
                settle();
            }
        };
        op.check = [&session]() -> QString {
            const int row = session.window().ui->userListWidget->currentRow();
            return row == searchSteps ? QString() : QStringLiteral("at row %1").arg(row);
        };
        op.limitMs = 50;
        list << op;
    }
    {
        Operation op;
        op.name = QStringLiteral("make Spedizioni current, open its filter page");
        op.prepare = [&session] { session.showClients(true); };
        op.run = [&session] {
            // Both the table switch and the opening of the filter page are timed; the relation row
            // on that page must offer every order.
            session.tableButton(shipmentsTable)->pushed();
            session.window().ui->pbFilter->click();
            settle();
        };
        op.check = [&session]() -> QString {
            Brevant &w = session.window();
            if (w.ui->stPages->currentWidget() != w.ui->filterPage)
                return QStringLiteral("the filter page is not shown");
            const int choices = session.filterRow(BenchDatabase::shipmentsOrderColumn)->choiceCount();
            return choices == session.orderCount() + 1 ? QString() : QStringLiteral("%1 choices").arg(choices);
        };
        // leaveEditor's page switch also leaves the filter page.
        op.finish = [&session] { session.leaveEditor(); };
        op.limitMs = 1000;
        op.limitRatio = 10;
        list << op;
    }
}

// Every group of steps in the order they run and are printed; each adds its operations to the list.
using StepGroup = void (*)(QVector<Operation> &, Session &, const QString &, ModalGuard &);
// Order matters here. titleFloor's operation is index 0, which measureChosen always keeps as a
// floor, and each floor must come before the operations whose against field names it.
const StepGroup stepGroups[] = {
    titleFloor,
    startUps,
    tableSwitches,
    searches,
    nextRecords,
    recordWrites,
    relations,
    calculator,
    tableDefinitions,
    tableRemovals,
    databaseClearings,
    editorOpens,
    editorWrites,
    exports,
    imports,
    filters,
    filteredWork,
};

QVector<Operation> operations(Session &session, const QString &dbPath, ModalGuard &guard)
{
    QVector<Operation> list;
    // Every group appends to the same list. The lambdas capture session and guard by reference, so
    // both must outlive every use of the list.
    for (StepGroup group : stepGroups)
        group(list, session, dbPath, guard);
    return list;
}

// The offscreen platform says this on every window it sizes; it tells nothing here.
QtMessageHandler standardHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Drops only that one message; every other message reaches the handler that was installed
    // before.
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
}

// Sorting compares titles by the user's collation, which costs more than the plain
// comparison a "C" environment gives; the program's users sort in Italian. Read before
// the application object exists, since Qt settles the system locale once.
QByteArray collationArgument(int argc, char *argv[])
{
    // Scans argv by hand because LC_COLLATE must be set before QApplication exists. Both
    // "--collation X" and "--collation=X" are accepted, and the parser later accepts the same
    // option.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // A trailing "--collation" with no value falls through to the default.
        if (argument == "--collation" && i + 1 < argc)
            return argv[i + 1];
        if (argument.startsWith("--collation="))
            return argument.mid(int(qstrlen("--collation=")));
    }
    return "it_IT.UTF-8";
}

// Times the operations that --only names (all without it), each with the floors it is
// compared with, and the first floor always.
QVector<Measurement> measureChosen(QVector<Operation> all, const QStringList &only, bool large, int repeat,
                                   ModalGuard &guard, PeakMemory &peak)
{
    // For a million records or more, the large targets replace the ordinary ones, zero values
    // included.
    if (large) {
        for (Operation &operation : all) {
            operation.limitMs = operation.largeLimitMs;
            operation.limitRatio = operation.largeLimitRatio;
        }
    }
    // An empty --only chooses everything. Otherwise, an operation is chosen when any of the texts
    // appears in its name, matched case-insensitively; "--only import" picks both import timings.
    const auto chosen = [&](const Operation &operation) {
        return only.isEmpty() || std::any_of(only.cbegin(), only.cend(), [&](const QString &text) {
                   return operation.name.contains(text, Qt::CaseInsensitive);
               });
    };
    QVector<Measurement> results;
    for (int i = 0; i < all.size(); ++i) {
        // The first floor always; another when a chosen operation is compared with it.
        const bool wanted = i == 0 || chosen(all.at(i))
                            || (all.at(i).floor && std::any_of(all.cbegin() + i, all.cend(), [&](const Operation &later) {
                                    return later.against == all.at(i).name && chosen(later);
                                }));
        // Because the search runs only from i onward, a floor is kept when a chosen operation
        // later in the list names it, such as the bulk-insert floor for "--only import". Index 0
        // is kept in every case.
        if (!wanted)
            continue;
        const bool floor = i == 0 || all.at(i).floor;
        // Floors are left out of the whole run's peak; window operations are counted.
        peak.countFromNextRestart(!floor);
        results << measure(all.at(i), repeat, guard, peak, floor);
        if (floor) {
            // What the bench held for the floor goes before the window's work goes on.
            peak.countFromNextRestart(true);
            peak.restart(true);
        }
    }
    return results;
}

// The peaks below the table: the largest of one operation, by name, and the whole run's.
// True when both are within their targets.
bool printPeaks(const QVector<Measurement> &results, const PeakMemory &peak, qlonglong programPeakKb)
{
    const Measurement *largest = nullptr;
    bool operationPeaksMet = true;
    for (const Measurement &m : qAsConst(results)) {
        if (m.floor)
            continue;
        // A peak that could not be read, reported as negative, counts as missed. Floors are
        // skipped because they are not window operations.
        operationPeaksMet = operationPeaksMet && m.peakKb >= 0 && m.peakKb <= operationPeakLimitKb;
        if (!largest || m.peakKb > largest->peakKb)
            largest = &m;
    }
    if (largest)
        std::printf("\npeak resident memory (VmHWM) of one operation: largest %s (%s)  target <=%s  %s\n",
                    qPrintable(megabytes(largest->peakKb)), qPrintable(largest->name),
                    qPrintable(megabytes(operationPeakLimitKb)), operationPeaksMet ? "met" : "MISSED");
    // The whole run follows the same rule: an unknown figure misses the target.
    const bool runPeakMet = programPeakKb >= 0 && programPeakKb <= runPeakLimitKb;
    std::printf("peak resident memory (VmHWM) over the window's operations%s: %s  target <=%s  %s\n",
                peak.restartsWork() ? "" : ", floors included", qPrintable(megabytes(programPeakKb)),
                qPrintable(megabytes(runPeakLimitKb)), runPeakMet ? "met" : "MISSED");
    if (peak.restartsWork())
        std::printf("(an operation's peak is that of its first timed run, which starts with the memory freed "
                    "before it handed back; what the bench holds for its floors is left out of the whole run's)\n");
    return operationPeaksMet && runPeakMet;
}

// What the command line asks for.
struct Options
{
    int orders = 0;
    int repeat = 0;
    bool throughWindow = false;
    bool keep = false;
    QStringList only;
};

// Reads the command line; --help ends the program here. False, with the reason printed, when
// a number is not one the bench takes.
bool readOptions(QApplication &app, Options &options)
{
    // QCommandLineParser::process prints the help and exits on --help; on an unknown option it
    // prints an error and exits.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the main work of Brevant on a large database."));
    parser.addHelpOption();
    const QCommandLineOption recordsOption(QStringLiteral("records"), QStringLiteral("Rows of \"Ordini\" (default 100000)."),
                                           QStringLiteral("N"), QStringLiteral("100000"));
    const QCommandLineOption repeatOption(QStringLiteral("repeat"), QStringLiteral("Runs of each operation (default 5)."),
                                          QStringLiteral("R"), QStringLiteral("5"));
    const QCommandLineOption slowBuildOption(QStringLiteral("build-through-window"),
                                             QStringLiteral("Add every row of \"Ordini\" with Brevant::addRecord "
                                                            "instead of one bulk INSERT."));
    const QCommandLineOption keepOption(QStringLiteral("keep"), QStringLiteral("Keep the temporary folder and print its path."));
    const QCommandLineOption collationOption(QStringLiteral("collation"),
                                             QStringLiteral("Locale whose collation sorts the list (default it_IT.UTF-8; "
                                                            "LC_ALL, when set, wins)."),
                                             QStringLiteral("LOCALE"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Time only the operations whose name contains TEXT, and the "
                                                       "floors they are compared with (repeatable)."),
                                        QStringLiteral("TEXT"));
    parser.addOptions({recordsOption, repeatOption, slowBuildOption, keepOption, collationOption, onlyOption});
    parser.process(app);

    bool ok = false;
    options.orders = parser.value(recordsOption).toInt(&ok);
    // At least 1000 records, which leaves room for the hundred next-record steps and the other
    // fixed counts.
    if (!ok || options.orders < 1000) {
        std::fprintf(stderr, "--records wants a whole number of at least 1000\n");
        return false;
    }
    options.repeat = parser.value(repeatOption).toInt(&ok);
    if (!ok || options.repeat < 1) {
        std::fprintf(stderr, "--repeat wants a whole number of at least 1\n");
        return false;
    }
    options.throughWindow = parser.isSet(slowBuildOption);
    options.keep = parser.isSet(keepOption);
    options.only = parser.values(onlyOption);
    return true;
}

// Builds the database and says how long that took; false, with the reason printed, when it failed.
bool buildDatabase(const QString &dbPath, const Options &options)
{
    // Prints the setup and flushes first, so the header appears before the build, which can take
    // long.
    std::printf("brevant_bench: %d records in Ordini, %d in Clienti, %d runs each, median shown\n"
                "(%s build, Qt %s, platform %s, collation %s)\n",
                options.orders, BenchDatabase::clientCount, options.repeat, BREVANT_BENCH_BUILD_TYPE, qVersion(),
                qPrintable(QGuiApplication::platformName()), qPrintable(QLocale::system().collation().name()));
    std::fflush(stdout);
    const BenchDatabase::BuildReport built = BenchDatabase::build(dbPath, options.orders, options.throughWindow);
    if (!built.ok) {
        std::fprintf(stderr, "building the database failed: %s\n", qPrintable(built.error));
        return false;
    }
    std::printf("database built in %.1f s: tables, Clienti and meta tables through the window %.1f s, "
                "Ordini rows %s %.1f s; file %.1f MB\n",
                built.windowSeconds + built.bulkSeconds, built.windowSeconds,
                options.throughWindow ? "through Brevant::addRecord" : "by one prepared INSERT in one transaction",
                built.bulkSeconds, QFileInfo(dbPath).size() / 1048576.0);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is used unless the caller chose one. LC_COLLATE comes from
    // --collation or the Italian default and must be set before QApplication reads the locale.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_COLLATE", collationArgument(argc, argv));
    QApplication app(argc, argv);
    // The previous handler is kept so quietHandler can pass every other message on to it.
    standardHandler = qInstallMessageHandler(quietHandler);
    QApplication::setApplicationName(QStringLiteral("brevant_bench"));
    initIconCollection();

    Options options;
    if (!readOptions(app, options))
        return 2;

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    // With --keep, the folder is not removed when it goes out of scope.
    folder.setAutoRemove(!options.keep);
    const QString previousFolder = QDir::currentPath();
    // The working directory becomes the folder, so lastDb.dat and anything else written by
    // relative path land there.
    QDir::setCurrent(folder.path());
    const QString dbPath = folder.filePath(QStringLiteral("bench.db"));

    // Boxes may open while the database is built, too.
    ModalGuard guard;

    if (!buildDatabase(dbPath, options))
        return 1;

    // Names the built file so that every new window opens it at start.
    if (!nameInLastDb(dbPath)) {
        std::fprintf(stderr, "cannot write lastDb.dat\n");
        return 1;
    }

    QVector<Measurement> results;
    PeakMemory peak; // the whole run's: over the window's operations, the floors left out
    {
        // The session and its window live only within this scope, and the window is closed before
        // the whole run's peak is read.
        Session session(options.orders);
        results = measureChosen(operations(session, dbPath, guard), options.only, options.orders >= largeScale,
                                options.repeat, guard, peak);
        session.close();
    }
    const qlonglong programPeakKb = peak.wholeRunKb();

    std::printf("\n");
    const bool allMet = printTable(results);
    if (options.orders >= largeScale)
        std::printf("(at %d records only the list, its steps, the moves between tables, the writes of one record "
                    "and the import have targets; the other figures are indicative)\n",
                    options.orders);
    else if (options.orders != 100000)
        std::printf("(the targets are set for 100000 records; at %d they are only indicative)\n", options.orders);
    const bool peakMet = printPeaks(results, peak, programPeakKb);
    // Any modal box, or any measurement with problems, makes the run invalid and the exit code 1,
    // whatever the timings.
    const bool invalid = guard.count() > 0
                         || std::any_of(results.cbegin(), results.cend(),
                                        [](const Measurement &m) { return !m.problems.isEmpty(); });
    if (guard.count() > 0)
        std::printf("RUN INVALID: %d modal box(es) opened\n", guard.count());
    std::printf("%s\n", invalid ? "some runs invalid" : allMet && peakMet ? "all targets met" : "some targets missed");
    if (options.keep)
        std::printf("kept: %s\n", qPrintable(folder.path()));
    // The previous working directory is restored before folder's destructor removes the folder.
    QDir::setCurrent(previousFolder);
    return invalid ? 1 : 0;
}
