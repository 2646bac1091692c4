#ifndef LINESPLITS_H
#define LINESPLITS_H

#include "datastore/columndefinition.h"
#include "datastore/fieldvaluelist.h"

#include <QString>

// How the lines of the two structured files are taken apart. Nothing in them is
// escaped: "###" separates, whatever stands around it.

// A record line of an exchange file, cut at "###" (leftmost, non-overlapping, empty
// sections kept) into sections S0, S1, ... Sm; the pairs are (Sj, Sj+1) for j = 0, 2, 4, ...
// while j < m. The pairs come from the cut only: a count of "###" would see "####" twice.
struct RecordLineCut
{
    FieldValueList pairs;     // the pairs with a name, in line order
    int separators = 0;       // m, the "###" the cut took out
    int pairsFormed = 0;      // pairs with an empty name included
    bool unpairedTail = false; // m even and Sm not empty: a section no pair holds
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
