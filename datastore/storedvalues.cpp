#include "datastore/storedvalues.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Digits from `from` to `to`; at most `most` of them, and no leading zero unless alone.
bool plainDigits(const QString &text, int from, int to, int most)
{
    const int count = to - from;
    if (count < 1 || count > most || (count > 1 && text.at(from) == QLatin1Char('0')))
        return false;
    for (int i = from; i < to; ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A whole number as "%lld" writes it: reading and writing it again gives the same text.
bool inWholeNumberForm(const QString &text)
{
    const int from = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    return plainDigits(text, from, text.size(), 18) && text != QLatin1String("-0");
}

// A number as "%f" writes it, below a billion: so few digits that the double read from
// it is written back as the same text. Imports and saves mostly carry such values. A
// negative zero is written without its sign.
bool inRealNumberForm(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const int from = negative ? 1 : 0;
    const int point = text.size() - 7;
    if (point <= from || text.at(point) != QLatin1Char('.') || !plainDigits(text, from, point, 9))
        return false;
    bool zero = text.at(point - 1) == QLatin1Char('0') && point - from == 1;
    for (int i = point + 1; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
        zero = zero && text.at(i) == QLatin1Char('0');
    }
    return !(negative && zero);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What the C library takes for white space; other blanks are no part of the plain form.
bool isAsciiSpace(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

// Blanks, a sign, digits with at most one point (at least one digit), an exponent with
// digits, blanks. "inf", "nan" and "0x10" are words to the user, not numbers.
bool inPlainNumberForm(const QString &text)
{
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    const auto skip = [&](auto taken) {
        const QChar *const from = c;
        while (c != end && taken(*c))
            ++c;
        return c - from;
    };
    const auto sign = [&] {
        if (c != end && (*c == QLatin1Char('+') || *c == QLatin1Char('-')))
            ++c;
    };
    skip(isAsciiSpace);
    sign();
    auto mantissa = skip(isDigit);
    if (c != end && *c == QLatin1Char('.')) {
        ++c;
        mantissa += skip(isDigit);
    }
    if (mantissa == 0)
        return false;
    if (c != end && (*c == QLatin1Char('e') || *c == QLatin1Char('E'))) {
        ++c;
        sign();
        if (skip(isDigit) == 0)
            return false;
    }
    skip(isAsciiSpace);
    return c == end;
}

const QChar minusSign(0x2212);

} // namespace

namespace StoredValues {

QString dateFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}

QDate noDate()
{
    return QDate(1753, 1, 1);
}

QDate readDate(const QString &text)
{
    return QDate::fromString(text, dateFormat());
}

QString dateText(const QDate &date)
{
    if (!date.isValid() || date == noDate())
        return QString();
    return QLocale::c().toString(date, dateFormat());
}

QString truthText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool isTrueText(const QString &text)
{
    return text == QLatin1String("TRUE");
}

bool readsAsTrue(const QString &text)
{
    return !(text.isEmpty() || text == QLatin1String("0") ||
             text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

bool shownAsTrue(const QVariant &value)
{
    return value.toBool();
}

qlonglong wholeNumber(const QString &text)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    return ok ? number : 0;
}

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// QString::number gives the text "%f" and "%.2f" give, without parsing a format for every
// value: sums write one for every record.
QString realText(double number)
{
    return QString::number(number, 'f', 6);
}

QString moneyText(double number)
{
    return QString::number(number, 'f', 2);
}

std::optional<double> plainNumber(const QString &text)
{
    if (!inPlainNumberForm(text))
        return std::nullopt;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> readNumber(const QString &text)
{
    // Sums and filters read every record: a number as it is written is read without a copy.
    if (const std::optional<double> number = plainNumber(text))
        return number;
    const auto respelled = [](QChar c) {
        return c == QLatin1Char(',') || c == minusSign || c.isSpace();
    };
    if (std::none_of(text.begin(), text.end(), respelled))
        return std::nullopt;
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(','))
            plain += QLatin1Char('.');
        else if (c == minusSign)
            plain += QLatin1Char('-');
        else if (!c.isSpace())
            plain += c;
    }
    return plainNumber(plain);
}

double numberOrZero(const QString &text)
{
    return readNumber(text).value_or(0.0);
}

QString shownMoneyText(const QString &text)
{
    return moneyText(text.toDouble());
}

QString shownMoney(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok ? shownMoneyText(text) + QStringLiteral("\u20AC") : text;
}

QString storedForm(FieldType type, const QString &value)
{
    switch (type) {
    case FieldType::Integer:
        if (inWholeNumberForm(value) || !isWholeNumber(value))
            return value;
        return QString::number(wholeNumber(value));
    case FieldType::Real: {
        if (inRealNumberForm(value))
            return value;
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? realText(number) : value;
    }
    default:
        return value;
    }
}

QString idForm(const QString &value)
{
    return QString::number(wholeNumber(value));
}

} // namespace StoredValues
