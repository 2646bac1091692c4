#ifndef FIELDVALUELIST_H
#define FIELDVALUELIST_H

#include <QList>
#include <QPair>
#include <QString>

// A record as (column name, value text) pairs in the table's column order, the Id first.
using FieldValue = QPair<QString, QString>;
using FieldValueList = QList<FieldValue>;

#endif // FIELDVALUELIST_H
