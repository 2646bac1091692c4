/*
 * Builds the benchmark's SQLite file, and a copy of it with its tables reordered. build starts a
 * Brevant window on the path and has it create the four user tables and the meta tables. It then
 * adds the clients through Brevant::addRecord inside one write batch, adds the orders either
 * through the window in batches of 1000 or through insertOrdersInBulk on a second connection, and
 * adds the shipments and stores last. orderFields supplies the values of one order from just a
 * code and a variant, for both build paths and for main.cpp's own writes. copyWithOrdersFirst
 * works on a file copy through its own connection and recreates "Clienti" so that it is listed
 * after the other tables.
 */
#include "benchdatabase.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/schemanames.h"
#include "datastore/storedvalues.h"
#include "mainwindow/brevant.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace BenchDatabase {

const QString clientsTable = QStringLiteral("Clienti");
const QString ordersTable = QStringLiteral("Ordini");
const QString shipmentsTable = QStringLiteral("Spedizioni");
const QString storesTable = QStringLiteral("Magazzini");

namespace {

using SchemaNames::idColumn;
using SchemaNames::userPathColumn;

// Returns the column name as plain text, so the constants below can be compared with the names
// that the window and main.cpp read.
QString field(FieldType type, const char *name, bool required = false)
{
    return ColumnName::field(type, QString::fromLatin1(name), required).toString();
}

const QString dateColumn = field(FieldType::Date, "Data");
const QString quantityColumn = field(FieldType::Integer, "Quantita");
const QString weightColumn = field(FieldType::Real, "Peso");
const QString amountColumn = field(FieldType::Money, "Importo");
const QString paidColumn = field(FieldType::Bool, "Pagato");
const QString mailColumn = field(FieldType::Mail, "Posta");
const QString siteColumn = field(FieldType::Url, "Sito");
const QString nameColumn = field(FieldType::String, "Nome", true);
const QString cityColumn = field(FieldType::String, "Citta");
const QString shipmentNumberColumn = field(FieldType::String, "Numero", true);
const QString departureColumn = field(FieldType::Date, "Partenza");

} // namespace

// These are defined after nameColumn in the same file. Static initialization runs in definition
// order within one translation unit, so nameColumn and ordersTitleColumn are already constructed
// when ColumnName::relation reads them. Each relation name is built from the related table's name
// and one of its columns.
const QString ordersTitleColumn = field(FieldType::String, "Codice", true);
const QString ordersClientColumn = ColumnName::relation(clientsTable, nameColumn).toString();
const QString shipmentsOrderColumn = ColumnName::relation(ordersTable, ordersTitleColumn).toString();

namespace {

// These are references to the exported names, not copies, so ordersColumns and orderFields use
// exactly the text that main.cpp reads through the header.
const QString &codeColumn = ordersTitleColumn;
const QString &clientColumn = ordersClientColumn;

// Enough surnames that a three-letter search hits a few percent of the rows, as in a
// real customer base, and that sorting compares texts that differ late.
const char *const surnames[] = {
    "Rossi",     "Russo",    "Ferrari",  "Esposito", "Bianchi",   "Romano",    "Colombo",  "Ricci",
    "Marino",    "Greco",    "Bruno",    "Gallo",    "Conti",     "De Luca",   "Mancini",  "Costa",
    "Giordano",  "Rizzo",    "Lombardi", "Moretti",  "Barbieri",  "Fontana",   "Santoro",  "Mariani",
    "Rinaldi",   "Caruso",   "Ferrara",  "Galli",    "Martini",   "Leone",     "Longo",    "Gentile",
    "Vitale",    "Serra",    "Coppola",  "De Santis", "D'Angelo", "Marchetti", "Parisi",   "Villa",
    "Ambrosini", "Rossetti", "De Rosa",  "Negri",    "Fabbri",    "Pellegrini", "Sanna",   "Amato",
};
// The count is derived from the array (48 entries), so adding a surname changes every modulo below
// with no other edit.
constexpr int surnameCount = int(sizeof surnames / sizeof *surnames);

const char *const firstNames[] = {"Anna", "Marco", "Giulia", "Luca", "Sara", "Paolo", "Elena", "Franco"};

QString surnameOf(int code)
{
    // The same code always gives the same surname. The index is (code × 7 + code / 13) mod 48:
    // code 20 gives 140 + 1 = 141, and 141 mod 48 = 45. Consecutive codes land seven places apart,
    // so neighbouring orders rarely share a surname.
    return QString::fromUtf8(surnames[(code * 7 + code / 13) % surnameCount]);
}

QString orderTitle(int code)
{
    // The code is padded to six digits with zeros and followed by the surname: code 42 becomes
    // "ORD-000042 " plus surnameOf(42). Distinct codes give distinct titles. Below 1000000 the
    // padding keeps text order equal to numeric order; larger codes are printed in full.
    return QStringLiteral("ORD-%1 %2").arg(code, 6, 10, QLatin1Char('0')).arg(surnameOf(code));
}

QString clientName(int serial)
{
    // The surname is chosen by serial mod 48, the first name by serial mod 8, and the serial
    // follows in four padded digits: serial 9 takes surname 9, first name 1 and "(C0009)". The
    // pair of names repeats every 48 serials, so only the serial keeps the names distinct.
    return QStringLiteral("%1 %2 (C%3)")
        .arg(QString::fromUtf8(surnames[serial % surnameCount]))
        .arg(QString::fromUtf8(firstNames[serial % 8]))
        .arg(serial, 4, 10, QLatin1Char('0'));
}

// The argument is taken by value so the copy can be changed in place: "De Luca" becomes "deluca"
// and "D'Angelo" becomes "dangelo", text usable before the @ of an address.
QString mailName(QString surname)
{
    surname.remove(QLatin1Char(' '));
    surname.remove(QLatin1Char('\''));
    return surname.toLower();
}

// The column order here is the order insertOrdersInBulk names in its INSERT. It is also the order
// of orderFields' entries 1 to 10, which the bulk insert binds by position, so the two lists must
// change together. Relation columns are declared Integer; the rest are text.
ColumnDefinitionList ordersColumns()
{
    const QString text = QStringLiteral("text");
    return {
        {codeColumn, text},   {dateColumn, text}, {quantityColumn, text}, {weightColumn, text},
        {amountColumn, text}, {paidColumn, text}, {mailColumn, text},     {siteColumn, text},
        {clientColumn, QStringLiteral("Integer")},
        {userPathColumn, QString()},
    };
}

ColumnDefinitionList clientsColumns()
{
    const QString text = QStringLiteral("text");
    return {
        {nameColumn, text},
        {cityColumn, text},
        {mailColumn, text},
        {userPathColumn, QString()},
    };
}

ColumnDefinitionList storesColumns()
{
    const QString text = QStringLiteral("text");
    return {
        {nameColumn, text},
        {cityColumn, text},
        {userPathColumn, QString()},
    };
}

ColumnDefinitionList shipmentsColumns()
{
    const QString text = QStringLiteral("text");
    return {
        {shipmentNumberColumn, text},
        {shipmentsOrderColumn, QStringLiteral("Integer")},
        {departureColumn, text},
        {userPathColumn, QString()},
    };
}

// The same documents-folder path that Brevant::addRecord writes for a new record.
QString userPathOf(const Brevant &window, const QString &table, const QString &title)
{
    // The table name comes first, then every space becomes an underscore: table "Ordini" and title
    // "ORD-000042 De Luca" give "Ordini_ORD-000042_De_Luca".
    QString name = table + QLatin1Char('_') + title;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return window.buildUserPath(0, name);
}

// Writes every order through a second SQLite connection on the same file, opened beside the
// window's own, with one prepared statement inside one transaction. Row ids are bound as 1 to
// codes.size() in shuffled order, so id i + 1 holds code codes[i]. Returns false with *error set
// when opening, preparing or any insert fails; inserting stops at the first failure.
bool insertOrdersInBulk(const QString &path, const Brevant &window, const QVector<int> &codes, QString *error)
{
    const QString connectionName = QStringLiteral("brevant-bench-bulk");
    bool ok = true;
    {
        // The braces end db's life before removeDatabase below. QSqlDatabase::removeDatabase
        // warns, and leaves the connection in place, while a handle to it still exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = db.lastError().text();
            ok = false;
        } else {
            // ordersColumns has no id column, so the id leads the list by hand. With one
            // placeholder per name, that makes eleven names and eleven marks.
            QStringList names{QLatin1Char('"') + idColumn + QLatin1Char('"')};
            QStringList marks{QStringLiteral("?")};
            for (const ColumnDefinition &column : ordersColumns()) {
                names << QLatin1Char('"') + column.fieldName + QLatin1Char('"');
                marks << QStringLiteral("?");
            }
            db.transaction();
            QSqlQuery insert(db);
            ok = insert.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                    .arg(ordersTable, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
            for (int i = 0; ok && i < codes.size(); ++i) {
                const FieldValueList fields = orderFields(codes.at(i), 0);
                insert.addBindValue(qlonglong(i + 1));
                for (int f = 1; f < fields.size(); ++f) {
                    // Entry 0 of orderFields is the empty id, which is bound above instead. Entry
                    // 1 is the title, from which the documents-folder path is built to replace the
                    // empty value that the list carries.
                    if (fields.at(f).first == userPathColumn)
                        insert.addBindValue(userPathOf(window, ordersTable, fields.at(1).second));
                    else
                        insert.addBindValue(fields.at(f).second);
                }
                // A failed insert ends the loop through ok, and its error text is taken just
                // below.
                ok = insert.exec();
            }
            if (!ok)
                *error = insert.lastError().text();
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return ok;
}

} // namespace

FieldValueList orderFields(int code, int variant)
{
    const QString surname = surnameOf(code);
    // variant shifts every derived value by 37 × variant while the title stays tied to code. For
    // code 10, variant 1: mix is 47, so the date lies 47 days after the base date, quantity is 48,
    // weight and amount are 0.47, paid is false (47 mod 3 = 2), and client is 48. Ranges: dates
    // within 3650 days, quantity 1 to 250, weight below 100, amount below 1000, client 1 to
    // clientCount.
    const int mix = code + variant * 37;
    return {
        {idColumn, QString()},
        {codeColumn, orderTitle(code)},
        {dateColumn, StoredValues::dateText(QDate(2015, 1, 1).addDays(mix % 3650))},
        {quantityColumn, QString::number(1 + mix % 250)},
        {weightColumn, StoredValues::realText((mix % 10000) / 100.0)},
        {amountColumn, StoredValues::realText((mix % 100000) / 100.0)},
        {paidColumn, StoredValues::truthText(mix % 3 == 0)},
        {mailColumn, QStringLiteral("%1.%2@example.it").arg(mailName(surname)).arg(mix)},
        {siteColumn, QStringLiteral("https://www.example.it/ordini/%1").arg(mix)},
        {clientColumn, QString::number(1 + mix % clientCount)},
        {userPathColumn, QString()},
    };
}

BuildReport build(const QString &path, int orders, bool throughWindow)
{
    // Everything is built through one window that exists only within this call. Any early return
    // leaves ok false with the first failure in error, and the window and its connection go away
    // with the unique_ptr. windowSeconds covers the start, the tables and the clients; bulkSeconds
    // covers only the orders; shipments and stores are not timed.
    BuildReport report;
    QElapsedTimer clock;
    clock.start();

    // An empty "lastDb.dat" starts the window on SQLite's private temporary database;
    // the file is opened afterwards, so that the meta tables come after the user's tables.
    QFile::remove(QStringLiteral("lastDb.dat"));
    auto window = std::make_unique<Brevant>();
    window->openDatabase(path);
    if (!window->database->isOpen()) {
        report.error = QStringLiteral("cannot open %1").arg(path);
        return report;
    }
    // Tables are created in the order clients, orders, shipments, stores, so each relation column
    // names a table that already exists. The short-circuit makes the first refusal stop the rest.
    if (!window->createTableChecked(clientsTable, clientsColumns())
        || !window->createTableChecked(ordersTable, ordersColumns())
        || !window->createTableChecked(shipmentsTable, shipmentsColumns())
        || !window->createTableChecked(storesTable, storesColumns())) {
        report.error = QStringLiteral("cannot create the tables");
        return report;
    }
    window->ensureSettingsTable();
    window->ensureFiltersTable();
    window->ensureSubtablesConfigsTable();

    {
        // One batch spans all clientCount adds. It ends at the closing brace, before the clock is
        // read.
        DbAccess::WriteBatch batch(window->database);
        for (int serial = 1; serial <= clientCount; ++serial) {
            const QString name = clientName(serial);
            const int id = window->addRecord(clientsTable,
                                             {{idColumn, QString()},
                                              {nameColumn, name},
                                              {cityColumn, QStringLiteral("Milano")},
                                              {mailColumn,
                                               QStringLiteral("%1@example.it").arg(mailName(name.section(' ', 0, 0)))},
                                              {userPathColumn, QString()}},
                                             false);
            // addRecord reports a refusal with a negative id, and the build gives up at the first
            // one.
            if (id < 0) {
                report.error = QStringLiteral("addRecord refused client %1").arg(name);
                return report;
            }
        }
    }
    report.windowSeconds = clock.nsecsElapsed() / 1e9;
    clock.restart();

    // Order codes in a fixed pseudo-random order, so that table order is not title order.
    QVector<int> codes(orders);
    std::iota(codes.begin(), codes.end(), 1);
    // The mt19937 seed is fixed, so the permutation repeats from run to run with the same standard
    // library. std::shuffle's algorithm is left to each library, so the order may differ between
    // libraries.
    std::shuffle(codes.begin(), codes.end(), std::mt19937(20240601));

    if (throughWindow) {
        constexpr int perBatch = 1000;
        // Orders are added in batches of 1000: with 2500 orders the loop covers 0–999, 1000–1999
        // and 2000–2499, with std::min clamping the last batch.
        for (int start = 0; start < orders; start += perBatch) {
            DbAccess::WriteBatch batch(window->database);
            for (int i = start; i < std::min(orders, start + perBatch); ++i) {
                if (window->addRecord(ordersTable, orderFields(codes.at(i), 0), false) < 0) {
                    report.error = QStringLiteral("addRecord refused order %1").arg(codes.at(i));
                    return report;
                }
            }
        }
    } else if (!insertOrdersInBulk(path, *window, codes, &report.error)) {
        return report;
    }
    report.bulkSeconds = clock.nsecsElapsed() / 1e9;

    for (int serial = 1; serial <= shipmentCount; ++serial) {
        const int id = window->addRecord(shipmentsTable,
                                         {{idColumn, QString()},
                                          {shipmentNumberColumn, QStringLiteral("SP-%1").arg(serial)},
                                          {shipmentsOrderColumn, QString::number(1 + (serial * 7919) % orders)},
                                          {departureColumn, QStringLiteral("01/03/2024")},
                                          {userPathColumn, QString()}},
                                         false);
        if (id < 0) {
            report.error = QStringLiteral("addRecord refused shipment %1").arg(serial);
            return report;
        }
    }
    for (int serial = 1; serial <= storeCount; ++serial) {
        const int id = window->addRecord(storesTable,
                                         {{idColumn, QString()},
                                          {nameColumn, QStringLiteral("Magazzino %1").arg(serial)},
                                          {cityColumn, QStringLiteral("Torino")},
                                          {userPathColumn, QString()}},
                                         false);
        if (id < 0) {
            report.error = QStringLiteral("addRecord refused store %1").arg(serial);
            return report;
        }
    }
    // ok turns true only here, once every table and row has been accepted.
    report.ok = true;
    return report;
}

QString copyWithOrdersFirst(const QString &path, const QString &copyPath)
{
    // Any earlier copy is removed first, since QFile::copy does not overwrite an existing file.
    QFile::remove(copyPath);
    if (!QFile::copy(path, copyPath))
        return QStringLiteral("cannot copy %1").arg(path);
    const QString connectionName = QStringLiteral("brevant-bench-reorder");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(copyPath);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            // Tables are listed in the order of their rows in the schema: "Clienti" made
            // anew, under its own statement, moves behind the others.
            QSqlQuery query(db);
            const QString moved = QStringLiteral("ClientiMoved");
            const QStringList steps = {
                QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(clientsTable, moved),
                QString(), // the original statement, read below
                QStringLiteral("INSERT INTO \"%1\" SELECT * FROM \"%2\"").arg(clientsTable, moved),
                QStringLiteral("DROP TABLE \"%1\"").arg(moved),
            };
            QString create;
            // The statement is read before step 0 renames the table, while sqlite_master still
            // holds it under "Clienti". Read afterwards, it would already be rewritten by SQLite
            // to the new name.
            if (query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                               .arg(clientsTable))
                && query.next())
                create = query.value(0).toString();
            // Releases the read on sqlite_master before the ALTER TABLE runs on the same
            // connection.
            query.finish();
            // With no statement found, the steps don't run and the copy keeps its original table
            // order.
            if (create.isEmpty())
                error = QStringLiteral("no statement for %1").arg(clientsTable);
            // Runs rename, recreate, copy rows and drop in that order, using the stored statement
            // at index 1 and stopping at the first failure with SQLite's message.
            for (int i = 0; error.isEmpty() && i < steps.size(); ++i) {
                if (!query.exec(i == 1 ? create : steps.at(i)))
                    error = query.lastError().text();
            }
            db.close();
        }
    }
    // Called once db has left the inner scope, for the same reason as in insertOrdersInBulk.
    QSqlDatabase::removeDatabase(connectionName);
    return error;
}

} // namespace BenchDatabase
