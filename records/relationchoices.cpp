/*
 * Supplies the choice lists of relation rows by reading a linked table through DbAccess, and
 * decides from a column's name whether it gets a relation row at all.
 */
#include "records/relationchoices.h"

#include "datastore/dbaccess.h"

#include <QSqlQuery>

RelationChoices::RelationChoices(const DbAccess &database) : database(database) {}

FieldType RelationChoices::rowTypeOf(const ColumnName &column)
{
    // A relation column whose related column is empty gets Unknown instead of its own type.
    if (column.isRelation() && column.relationColumn.isEmpty())
        return FieldType::Unknown;
    return column.type;
}

ChoiceList RelationChoices::of(const QString &table) const
{
    ChoiceList choices;
    choices.append(QStringLiteral("---"));
    const QStringList columns = database.columnNames(table);
    if (columns.isEmpty())
        return choices;
    // Only a row's first two values are read: the first becomes the record's key and the second
    // its title.
    database.forEachRow(table, columns.mid(0, 2), [&choices](const QSqlQuery &row) {
        choices.appendRecord(row.value(0).toString(), row.value(1).toString());
        return true;
    });
    choices.squeeze();
    return choices;
}
