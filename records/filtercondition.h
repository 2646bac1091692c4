#ifndef FILTERCONDITION_H
#define FILTERCONDITION_H

#include "datastore/namecodec.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The comparison of a filter row, and how its result joins the rows before it. Saved
// filters keep both as words ("Equal" ... "NoCondition", "And", "Or").
enum class Comparison { None, Equal, Disequal, Major, Minor };
enum class Join { And, Or };

QString comparisonWord(Comparison comparison);
// The four words exactly, with regard to case; any other text is no comparison.
Comparison comparisonOfWord(const QString &word);
QString joinWord(Join join);
bool isJoinWord(const QString &word);
Join joinOfWord(const QString &word); // "Or" gives Or, anything else And

// One filter row as the record test reads it: whether it is in force, its comparison and
// join, and the value entered, read once in the form each column type compares it in.
struct FilterCondition
{
    QString column; // the whole column name of the row
    bool active = false;
    Comparison comparison = Comparison::None;
    Join join = Join::And;

    bool checked = false;  // yes/no
    QDate date;            // null: no date
    qlonglong whole = 0;   // whole numbers
    double number = 0;     // real and money numbers, to six decimals
    qlonglong chosenId = 0; // relation: the key of the chosen item ("---" reads 0)
    QString text;          // text types, simplified

    // Whether one record value of a column of `type` passes. For a relation the value is
    // the linked record's Id, null when that record is missing. An inactive row, and one
    // without a comparison, lets every value pass.
    bool matches(FieldType type, const QVariant &recordValue) const;
};

// A filter row as the page keeps it at an application and a saved filter stores it.
struct FilterRowState
{
    QString column;
    FieldType type = FieldType::Unknown;
    QString value; // the row's value text
    Comparison comparison = Comparison::None;
    Join join = Join::And;
    bool active = false;
};

#endif // FILTERCONDITION_H
