#ifndef STOREDVALUES_H
#define STOREDVALUES_H

#include "datastore/namecodec.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// How dates, truth values and numbers are kept as text in a database: one way, whatever
// the user's locale, so that a file reads the same on every machine. Every page that
// writes or reads such a value asks here.
//
// Some readers are stricter than others; each keeps what its page has always accepted,
// so that no stored file reads differently from one release to the next.
namespace StoredValues {

// Dates are written "dd/MM/yyyy". A date field cannot be empty: while it shows noDate()
// it stands for no date, which is stored as the empty text.
QString dateFormat();
QDate noDate();
// The date `text` names in the format; a null date for the empty text and anything else.
QDate readDate(const QString &text);
// `date` in the format with ASCII digits; the empty text for a null date and for noDate().
QString dateText(const QDate &date);

// Truth values are written "TRUE" and "FALSE".
QString truthText(bool value);
// The record editor checks its box for exactly "TRUE".
bool isTrueText(const QString &text);
// Filters take every text for true but the empty one, "0" and "false" in any case.
bool readsAsTrue(const QString &text);
// The record view reads a value as Qt converts it to bool: as readsAsTrue(), except that
// the case of "false" is lowered rather than folded (so "falſe" reads as true here).
bool shownAsTrue(const QVariant &value);

// A whole number: digits with a sign, blanks around; 0 for anything else and for a number
// outside 64 bits.
qlonglong wholeNumber(const QString &text);
// Whether wholeNumber() reads a number from the text rather than giving 0 for none.
bool isWholeNumber(const QString &text);

// Real and money numbers are written as "%f" and "%.2f" write them: a point for the
// separator, whatever the locale.
QString realText(double number);
QString moneyText(double number);
// A number in its plain form: a sign, digits with one point, an exponent, ASCII blanks
// around, and finite. The editor shows a stored amount in this form as money.
std::optional<double> plainNumber(const QString &text);
// A number as the editor reads one typed in, and as sums and filters read a stored one:
// blanks anywhere left out ("1 234,50"), a decimal comma read as a point and a Unicode
// minus sign as a minus, then the plain form. Nothing else is a number.
std::optional<double> readNumber(const QString &text);
// readNumber(), and 0 for a text that is no number.
double numberOrZero(const QString &text);
// A stored amount without its currency sign: "%.2f" of the number Qt reads, 0 for no
// number; "inf" and "nan" stay as they are, and so does a number too large for a double,
// which reads as an infinity.
QString shownMoneyText(const QString &text);
// A stored amount as the record view shows it: shownMoneyText() and the currency sign for
// a text Qt reads as a number, any other text as it is stored ("12,50" is no 0.00).
QString shownMoney(const QString &text);

// What the data store writes for `value` in a column of `type`: a whole number as "%lld"
// writes it, a real number as "%f" does; a text that is no such number, and every value of
// another type, as given, so that nothing another program or a file put there is lost. A
// real column keeps "inf" and "nan" (written "inf" and "nan"); a number too large for a
// double is no number to it.
QString storedForm(FieldType type, const QString &value);
// What the data store writes in the Id column: a whole number, 0 for a text that is none.
QString idForm(const QString &value);

} // namespace StoredValues

#endif // STOREDVALUES_H
