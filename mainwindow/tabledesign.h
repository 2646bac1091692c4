#ifndef TABLEDESIGN_H
#define TABLEDESIGN_H

#include "datastore/columndefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

class DbAccess;

// What the table-definition page asks for, before anything is written: the table's
// internal name, its fields in page order, and from them the column list of a new table
// and the sub-table definitions to store.
class TableDesign
{
public:
    // `typedName` is the display name the user typed; `hidden` the hidden-table box.
    TableDesign(const QString &typedName, bool hidden);

    void addField(const ColumnDefinition &column, const ColumnDefinitionList &subColumns);

    // Empty when nothing was typed, or only blanks (a "#" for a hidden table at most).
    QString name() const { return tableName; }
    // Whether a field, or a column of a sub-table field, has a name that shows nothing.
    bool hasBlankFieldName() const;
    const QList<FieldDefinition> &fields() const { return designed; }
    // The column name of the first sub-table field whose rows define no field; empty when none.
    QString subTableWithoutFields() const;

    // The columns of a new table after its Id: every defined field in page order, and
    // the documents-folder column once, before the first image or PDF field or last.
    ColumnDefinitionList newTableColumns() const;
    // The fields whose sub-table definition is to be stored, in page order.
    QList<FieldDefinition> subTableFields() const;

    static bool isSubTableField(const QString &column);

    // The tables that can list the records of `current` through a link field: those with
    // a column that names it, as a relation to it does. Display names, in list order.
    static QStringList linkTargets(const DbAccess &database, const QStringList &tableNames, const QString &current);

private:
    QString tableName;
    QList<FieldDefinition> designed;
};

#endif // TABLEDESIGN_H
