#ifndef NAMEPARTS_H
#define NAMEPARTS_H

#include <QString>

// Small readers of the naming grammar shared by the window's operations.

// The text after the first `marker`, up to a second one if any; empty without one.
QString textAfterFirst(const QString &text, const QString &marker);

// The column name cut at its first "_XMLTYX_" (the repeat suffix).
QString withoutRepeatSuffix(const QString &columnName);

// A relation column "X" + related table + "_XDTX_" + the related table's column.
struct RelationColumn
{
    QString table;  // up to the first "_XDTX_"
    QString column; // after it, up to a second one
};
RelationColumn relationColumnOf(const QString &columnName);

#endif // NAMEPARTS_H
