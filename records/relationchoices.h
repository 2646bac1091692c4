#ifndef RELATIONCHOICES_H
#define RELATIONCHOICES_H

#include "datastore/namecodec.h"
#include "records/choicelist.h"

#include <QString>

class DbAccess;

// What the record editor's and the filter page's relation rows offer: the records of the
// linked table, and which columns get such a row at all.
class RelationChoices
{
public:
    explicit RelationChoices(const DbAccess &database);

    // The type an editor or filter row of `column` takes: the column's own, except that an
    // "X" name without a related column ("X", "Xfoo") relates to nothing and reads as text.
    static FieldType rowTypeOf(const ColumnName &column);

    // "---", then the Id and title of every record of `table` in table order, read in one pass.
    ChoiceList of(const QString &table) const;

private:
    const DbAccess &database;
};

#endif // RELATIONCHOICES_H
