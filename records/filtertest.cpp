/*
 * Tests records of one table against the filter page's conditions, prepared once in the
 * constructor. Only the constructor decides which columns count. The two passes overloads differ
 * only in how a value is read: one reads a query row and a cached set of linked Ids, the other
 * fetches a record by Id and looks each link up. Both leave the joining of results to decide.
 */
#include "records/filtertest.h"

#include "datastore/dbaccess.h"
#include "datastore/schemanames.h"
#include "datastore/storedvalues.h"
#include "records/relationchoices.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <climits>

FilterTest::FilterTest(const DbAccess &database, const QString &table, const QVector<FilterCondition> &conditions)
    : database(database), table(table)
{
    bool anyActive = false;
    for (const FilterCondition &condition : conditions)
        anyActive = anyActive || condition.active;
    // With no active condition, tested stays empty and the table's columns are not even read.
    if (!anyActive)
        return;

    const QStringList names = database.columnNames(table);
    for (const QString &name : names) {
        const ColumnName parsed = ColumnName::parse(name);
        Column column;
        column.name = name;
        column.type = RelationChoices::rowTypeOf(parsed);
        // The system check applies only to columns that are not relations.
        if (column.type == FieldType::Relation)
            column.linkedTable = parsed.relationTable;
        else if (parsed.isSystem())
            continue;
        for (const FilterCondition &condition : conditions) {
            // Only the first active condition for a column counts; any later one for the same
            // column is ignored.
            if (condition.active && condition.column == name) {
                column.condition = condition;
                tested << column;
                break;
            }
        }
    }
}

QStringList FilterTest::columns() const
{
    QStringList names;
    names.reserve(tested.size());
    for (const Column &column : tested)
        names << column.name;
    return names;
}

void FilterTest::readLinkedIds()
{
    for (Column &column : tested) {
        if (column.type != FieldType::Relation)
            continue;
        // The set is cleared first, so a second call holds the linked table's current Ids and not
        // old ones as well.
        column.linkedIds.clear();
        database.forEachRow(column.linkedTable, {SchemaNames::idColumn}, [&column](const QSqlQuery &row) {
            column.linkedIds.insert(row.value(0).toLongLong());
            return true;
        });
    }
}

template <typename ValueOf>
bool FilterTest::decide(ValueOf valueOf) const
{
    bool result = true;
    for (int i = 0; i < tested.size(); ++i) {
        const FilterCondition &condition = tested.at(i).condition;
        // "And" can only change a true result, "Or" only a false one.
        if (i > 0 && (condition.join == Join::And) != result)
            continue;
        result = condition.matches(tested.at(i).type, valueOf(i));
    }
    return result;
}

bool FilterTest::passes(const QSqlQuery &row, int first) const
{
    return decide([&](int i) -> QVariant {
        const Column &column = tested.at(i);
        const QVariant stored = row.value(first + i);
        if (column.type != FieldType::Relation)
            return stored;
        const qlonglong id = StoredValues::wholeNumber(stored.toString());
        // An Id missing from the cached set reads as no value, like an empty field; without
        // readLinkedIds, every relation reads this way.
        return column.linkedIds.contains(id) ? QVariant(id) : QVariant();
    });
}

bool FilterTest::passes(int id) const
{
    // With nothing to test, the record is not read.
    if (tested.isEmpty())
        return true;
    const QSqlRecord record = database.recordById(table, id);
    return decide([&](int i) -> QVariant {
        const Column &column = tested.at(i);
        const QVariant stored = database.fieldValue(table, record, column.name);
        if (column.type != FieldType::Relation)
            return stored;
        const qlonglong linked = StoredValues::wholeNumber(stored.toString());
        // An Id outside int range, such as 5000000000, cannot be looked up, so it reads as missing
        // without a query.
        const bool exists = linked >= INT_MIN && linked <= INT_MAX && database.recordExists(column.linkedTable, int(linked));
        return exists ? QVariant(linked) : QVariant();
    });
}
