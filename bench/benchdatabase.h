#ifndef BENCHDATABASE_H
#define BENCHDATABASE_H

#include "datastore/fieldvaluelist.h"

#include <QString>

class Brevant;

// The shape of the database the timings run on: "Clienti" first, so that it is the
// table current at start-up, then "Ordini" with one column of every kind a user meets,
// then "Spedizioni", whose relation offers every order in the record editor, and
// "Magazzini", a small table that leads nowhere: making it current costs only what
// leaving the table before it costs.
namespace BenchDatabase {

extern const QString clientsTable;
extern const QString ordersTable;
extern const QString ordersTitleColumn;  // "Codice"
extern const QString ordersClientColumn; // the relation to "Clienti"
extern const QString shipmentsTable;       // a few records, each related to an order
extern const QString shipmentsOrderColumn; // the relation to "Ordini"
extern const QString storesTable;          // a few records, related to nothing
constexpr int clientCount = 1000;
constexpr int shipmentCount = 10;
constexpr int storeCount = 10;

struct BuildReport
{
    bool ok = false;
    QString error;
    double windowSeconds = 0; // tables, "Clienti" and the meta tables through the window
    double bulkSeconds = 0;   // the "Ordini" rows
};

// Creates `path` (through a window started on it), its tables and rows. The rows of
// "Ordini" go in through one prepared INSERT in one transaction unless `throughWindow`,
// in which case every one of them is added by Brevant::addRecord.
BuildReport build(const QString &path, int orders, bool throughWindow);

// Every column of an "Ordini" record, as Brevant::addRecord and updateRecordFields take
// them; `serial` makes the title unique, `variant` changes every other value.
FieldValueList orderFields(int serial, int variant);

// A copy of the database at `path` in which "Ordini" is the first table, so that a window
// started on it makes "Ordini" current; empty when that worked, else what failed.
QString copyWithOrdersFirst(const QString &path, const QString &copyPath);

} // namespace BenchDatabase

#endif // BENCHDATABASE_H
