/*
 * Splits names of the naming grammar at their markers: the text between two markers, a name
 * without its repeat suffix, and a relation column's table and related column.
 */
#include "datastore/nameparts.h"

QString textAfterFirst(const QString &text, const QString &marker)
{
    const int start = text.indexOf(marker);
    if (start < 0)
        return QString();
    const QString rest = text.mid(start + marker.size());
    return rest.left(rest.indexOf(marker));
}

QString withoutRepeatSuffix(const QString &columnName)
{
    // Without the suffix indexOf gives -1, and left(-1) keeps the whole name.
    return columnName.left(columnName.indexOf(QLatin1String("_XMLTYX_")));
}

RelationColumn relationColumnOf(const QString &columnName)
{
    const QString marker = QStringLiteral("_XDTX_");
    // mid(1) drops the leading "X" flag before the table is read.
    const QString rest = columnName.mid(1);
    return {rest.left(rest.indexOf(marker)), textAfterFirst(rest, marker)};
}
