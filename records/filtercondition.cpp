/*
 * Turns comparisons and joins into the words saved filters keep, and back again, through one
 * shared table. Whether a record value passes depends on its column type. Dates, whole numbers,
 * real and money numbers and relations compare typed values through compared(). Yes/no values only
 * test sameness. File, sub-table and link columns always pass. Text types compare strings, where
 * Major and Minor mean containment.
 */
#include "records/filtercondition.h"

#include "datastore/storedvalues.h"

#include <climits>

namespace {

struct WordOf
{
    Comparison comparison;
    const char *word;
};

// One table serves both directions, so each word stays paired with its comparison.
const WordOf comparisonWords[] = {
    {Comparison::Equal, "Equal"},
    {Comparison::Disequal, "Disequal"},
    {Comparison::Major, "Major"},
    {Comparison::Minor, "Minor"},
    {Comparison::None, "NoCondition"},
};

template <typename Value>
bool compared(Comparison comparison, const Value &record, const Value &entered)
{
    switch (comparison) {
    case Comparison::Equal:
        return record == entered;
    case Comparison::Disequal:
        return record != entered;
    case Comparison::Major:
        // Major means the record is greater, written with < so that a Value needs only < and ==.
        return entered < record;
    case Comparison::Minor:
        return record < entered;
    case Comparison::None:
        break;
    }
    return true;
}

// No date sorts before every date, and equals only itself.
qlonglong dayOf(const QDate &date)
{
    return date.isValid() ? date.toJulianDay() : LLONG_MIN;
}

} // namespace

QString comparisonWord(Comparison comparison)
{
    for (const WordOf &entry : comparisonWords) {
        if (entry.comparison == comparison)
            return QLatin1String(entry.word);
    }
    // Reached only for a value missing from the table.
    return QStringLiteral("NoCondition");
}

Comparison comparisonOfWord(const QString &word)
{
    for (const WordOf &entry : comparisonWords) {
        if (word == QLatin1String(entry.word))
            return entry.comparison;
    }
    return Comparison::None;
}

QString joinWord(Join join)
{
    // Any join but Or is written as "And".
    return join == Join::Or ? QStringLiteral("Or") : QStringLiteral("And");
}

bool isJoinWord(const QString &word)
{
    return word == QLatin1String("And") || word == QLatin1String("Or");
}

Join joinOfWord(const QString &word)
{
    return word == QLatin1String("Or") ? Join::Or : Join::And;
}

bool FilterCondition::matches(FieldType type, const QVariant &recordValue) const
{
    if (!active || comparison == Comparison::None)
        return true;
    const QString value = recordValue.toString();
    switch (type) {
    case FieldType::Bool: {
        // Only Disequal inverts, so Equal, Major and Minor all pass on the same yes/no. Checked
        // true with a true record passes Major.
        const bool same = StoredValues::readsAsTrue(value) == checked;
        return comparison == Comparison::Disequal ? !same : same;
    }
    case FieldType::Date:
        // A record with no date and a row with no date both read LLONG_MIN, so Equal passes.
        return compared(comparison, dayOf(StoredValues::readDate(value)), dayOf(date));
    case FieldType::Integer:
        return compared(comparison, StoredValues::wholeNumber(value), whole);
    case FieldType::Real:
    case FieldType::Money:
        return compared(comparison, StoredValues::numberOrZero(value), number);
    case FieldType::Image:
    case FieldType::Pdf:
    case FieldType::SubTable:
    case FieldType::Link:
        // These types carry no comparable value, so every record passes.
        return true;
    case FieldType::Relation:
        return compared(comparison, StoredValues::wholeNumber(value), chosenId);
    case FieldType::String:
    case FieldType::LongString:
    case FieldType::Mail:
    case FieldType::Url:
    case FieldType::Unknown:
        break;
    }
    // Text types end here. With text "oss", "Rossi" passes Major because it contains it. With text
    // "Rossi Mario", "Rossi" passes Minor because the entered text contains it. Both tests are
    // case-sensitive.
    switch (comparison) {
    case Comparison::Equal:
        return value == text;
    case Comparison::Disequal:
        return value != text;
    case Comparison::Major:
        return value.contains(text);
    case Comparison::Minor:
        return text.contains(value);
    case Comparison::None:
        break;
    }
    return true;
}
