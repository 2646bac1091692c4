#ifndef TITLEORDER_H
#define TITLEORDER_H

#include <QString>
#include <QVector>

// The two orders the record list puts its row texts in, as permutations: entry k is the
// position in `texts` of the k-th text. Both are stable: texts that compare equal keep
// their order in `texts`.
//
// A comparison sort of a million QStrings spends its time in cache misses and, for the
// collation, in the collator; these sort fixed-size keys made from a few characters at
// a time instead, and look at the following characters only where the keys tie.
namespace TitleOrder {

// The order of QString::operator< (UTF-16 code units), the order of QMap<QString, ...>.
// `sameAsBefore`, when given, tells for each place of the order whether its text equals
// the one before it: the sort knows, and comparing a million scattered texts does not come free.
QVector<int> byCodeUnits(const QVector<QString> &texts, QVector<bool> *sameAsBefore = nullptr);

// The order of QString::localeAwareCompare. Texts of printable ASCII characters are
// ordered by weights read once from the collator; the others through the collator. The
// result is checked pair by pair against localeAwareCompare and, should a collation not
// follow those weights, sorted through the collator alone.
QVector<int> byCollation(const QVector<QString> &texts);

} // namespace TitleOrder

#endif // TITLEORDER_H
