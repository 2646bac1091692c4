#ifndef FILTERTEST_H
#define FILTERTEST_H

#include "records/filtercondition.h"

#include <QSet>
#include <QStringList>
#include <QVector>

class DbAccess;
class QSqlQuery;

// Whether records of one table pass the filter page's rows, prepared once per pass: each
// column's first active row (or none), the entered values read once. Columns join from
// left to right, each evaluated only when its join can still change the result; the
// join of the first column that plays a part is not used. The Id and documents-folder
// columns never play a part; a relation is tested by the linked record's Id.
class FilterTest
{
public:
    FilterTest(const DbAccess &database, const QString &table, const QVector<FilterCondition> &conditions);

    // No column of the table has an active row: every record passes.
    bool passesEverything() const { return tested.isEmpty(); }

    // The columns whose values passes(row, first) reads, in that order.
    QStringList columns() const;
    // Reads the Ids of every linked table a tested relation looks into, once; needed
    // before the first passes(row, first).
    void readLinkedIds();
    // A row of a walk over the table whose values from position `first` on are columns().
    bool passes(const QSqlQuery &row, int first) const;

    // One record, read by its Id (a missing record is tested with empty values).
    bool passes(int id) const;

private:
    struct Column
    {
        QString name;
        FieldType type = FieldType::Unknown;
        QString linkedTable;
        FilterCondition condition;
        QSet<qlonglong> linkedIds;
    };

    template <typename ValueOf>
    bool decide(ValueOf valueOf) const;

    const DbAccess &database;
    QString table;
    QVector<Column> tested;
};

#endif // FILTERTEST_H
