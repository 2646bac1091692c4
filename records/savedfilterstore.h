#ifndef SAVEDFILTERSTORE_H
#define SAVEDFILTERSTORE_H

#include "datastore/fieldvaluelist.h"
#include "records/choicelist.h"
#include "records/filtercondition.h"

#include <QString>
#include <QVector>

class DbAccess;

// One row of "filters": the head row of a saved filter carries its name, every further
// row the name, the marker and its number.
struct SavedFilterRow
{
    int id = 0;
    QString title;  // the row's name
    QString table;  // the table the filter was saved for
    QString column; // the page row's whole column name
    QString value;
    QString type;   // the short type
    QString condition;
    QString join;

    bool isHead() const;
    QString filterName() const; // the saved filter the row belongs to
};

// The saved filters as "filters" keeps them. Every walk reads the table once, in table
// order; the writes and deletions are the caller's, row by row.
class SavedFilterStore
{
public:
    explicit SavedFilterStore(const DbAccess &database);

    QVector<SavedFilterRow> rows() const;
    // The head rows: one per saved filter, in table order.
    QVector<SavedFilterRow> filters() const;
    // The rows of one saved filter (names compared exactly).
    QVector<SavedFilterRow> rowsOf(const QString &filterName) const;
    QVector<SavedFilterRow> rowsOfTable(const QString &table) const;

    // Why a filter of `rowCount` rows may not be saved under `name`, if it may not.
    enum class NameProblem { None, Invalid, Taken };
    NameProblem nameProblem(const QString &name, int rowCount) const;

    // The field-value list of row `k` of filter `name` saved for `table`. An inactive row
    // is stored without comparison, so that loading finds it inactive again.
    static FieldValueList rowFields(const QString &name, int k, const QString &table, const FilterRowState &row);

    // The state a stored row gives a page row of the same column. It is active exactly when
    // its comparison is one of the four and, for a relation, `choices` hold its Id.
    static FilterRowState stateOf(const SavedFilterRow &row, const ChoiceList &choices);

private:
    const DbAccess &database;
};

#endif // SAVEDFILTERSTORE_H
