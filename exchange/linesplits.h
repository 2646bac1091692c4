#ifndef LINESPLITS_H
#define LINESPLITS_H

#include "datastore/columndefinition.h"
#include "datastore/fieldvaluelist.h"

#include <QString>
#include <QStringList>
#include <QStringRef>
#include <QVector>

// How the lines of the two structured files are taken apart. Nothing in them is
// escaped: "###" separates, whatever stands around it.

// A record line of an exchange file, cut at "###" (leftmost, non-overlapping, empty
// sections kept) into sections S0, S1, ... Sm; the pairs are (Sj, Sj+1) for j = 0, 2, 4, ...
// while j < m, and a pair with an empty name is dropped. The pairs come from the cut only:
// a count of "###" would see "####" twice.
class RecordLineCut
{
public:
    explicit RecordLineCut(const QString &line);

    int separators() const { return bounds.size() - 1; } // m
    int pairsFormed() const { return bounds.size() / 2; }  // those with an empty name too
    // m even and Sm not empty: a section that no pair holds.
    bool unpairedTail() const { return separators() % 2 == 0 && !section(separators()).isEmpty(); }

    FieldValueList pairs() const;
    // Whether the pairs' names are `columns`, one each, in order, exactly.
    bool namesAre(const QStringList &columns) const;
    // The values of the pairs, in order; the value of the pair at `index` alone.
    QStringList values() const;
    QString value(int index) const;

private:
    QStringRef section(int index) const;

    QString line;
    QVector<QPair<int, int>> bounds; // start and length of each section
};

RecordLineCut cutRecordLine(const QString &line);

// The "###" a cut of the line takes out.
int separatorCount(const QString &line);

// A column line of a table-structure file: the name is the text before the first "###"
// (all of it without one), the type the text between the first and a second "###" (to
// the end without a second; empty without "###"). Any type but "text", "Integer" and the
// empty one becomes "text", the type every structure file of this program carries.
ColumnDefinition cutStructureLine(const QString &line);

// True when a name or value written between separators reads back as itself: it holds no
// "###" and no line break, and does not end with "#" (whose "#" would join the following
// "###" and move the cut).
bool readsBackBetweenSeparators(const QString &text);

#endif // LINESPLITS_H
