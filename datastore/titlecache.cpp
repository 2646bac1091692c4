#include "datastore/titlecache.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// SQLite folds only ASCII letters when it matches table names.
QString asciiLower(QString name)
{
    for (QChar &c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return name;
}

class KeyHash
{
public:
    void add(ushort unit)
    {
        state ^= unit;
        state *= 0x100000001b3ULL; // FNV-1a: a one-unit change always changes the state
    }
    quint64 value() const
    {
        quint64 h = state; // splitmix64's finish spreads every bit over the key
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
        return h ^ (h >> 31);
    }

private:
    quint64 state = 0xcbf29ce484222325ULL;
};

bool asciiSpace(ushort unit)
{
    return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

} // namespace

void TitleCache::Titles::add(const QStringList &normalisedTitles)
{
    for (const QString &title : normalisedTitles) {
        auto found = counts.find(title);
        if (found == counts.end())
            counts.insert(title, 1);
        else if (++found.value() == 0)
            counts.erase(found);
    }
}

void TitleCache::Titles::remove(const QStringList &normalisedTitles)
{
    for (const QString &title : normalisedTitles) {
        if (rows(title) <= 0)
            continue; // a title that was never there changes nothing
        auto found = counts.find(title);
        if (found == counts.end())
            counts.insert(title, -1); // one of the rows read
        else if (--found.value() == 0)
            counts.erase(found);
    }
}

void TitleCache::Titles::setRead(std::vector<quint64> keys)
{
    // Four passes of a radix sort by 16 bits: a million keys in a fraction of what a
    // comparison sort takes.
    std::vector<quint64> other(keys.size());
    std::vector<size_t> starts(size_t(1) << 16);
    for (int shift = 0; shift < 64; shift += 16) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const quint64 key : keys)
            ++starts[(key >> shift) & 0xffff];
        size_t start = 0;
        for (size_t &bucket : starts) {
            const size_t count = bucket;
            bucket = start;
            start += count;
        }
        for (const quint64 key : keys)
            other[starts[(key >> shift) & 0xffff]++] = key;
        keys.swap(other);
    }
    read = std::move(keys);
    counts.clear();
}

qint64 TitleCache::Titles::rowCount() const
{
    qint64 rows = qint64(read.size());
    for (const int change : counts)
        rows += change;
    return rows;
}

void TitleCache::Titles::clear()
{
    read = std::vector<quint64>();
    counts.clear();
}

int TitleCache::Titles::rows(const QString &normalisedTitle) const
{
    int found = counts.value(normalisedTitle);
    if (!read.empty()) {
        const auto range = std::equal_range(read.cbegin(), read.cend(), key(normalisedTitle));
        found += int(range.second - range.first);
    }
    return found;
}

QString TitleCache::normalised(const QString &text)
{
    return text.toLower().simplified();
}

quint64 TitleCache::key(const QString &text)
{
    const ushort *units = text.utf16();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        if (units[i] >= 0x80) {
            KeyHash hash;
            for (const QChar c : normalised(text))
                hash.add(c.unicode());
            return hash.value();
        }
    }
    // Between ASCII characters, lower case is A-Z to a-z and white space is what
    // simplified() takes: runs become one space, none at either end.
    KeyHash hash;
    bool started = false;
    bool spacePending = false;
    for (int i = 0; i < size; ++i) {
        const ushort unit = units[i];
        if (asciiSpace(unit)) {
            spacePending = started;
            continue;
        }
        if (spacePending)
            hash.add(' ');
        spacePending = false;
        started = true;
        hash.add(unit >= 'A' && unit <= 'Z' ? ushort(unit + ('a' - 'A')) : unit);
    }
    return hash.value();
}

bool TitleCache::trusts(int triggerCount, const QVariant &tableStatement)
{
    if (triggerCount > 0 || tableStatement.isNull())
        return false;
    static const QRegularExpression risky(QStringLiteral("\\b(REPLACE|AS|VIRTUAL)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !tableStatement.toString().contains(risky);
}

void TitleCache::checkVersion(qlonglong dataVersion)
{
    if (dataVersion != version) {
        tables.clear();
        version = dataVersion;
    }
}

void TitleCache::clear()
{
    tables.clear();
    version = -1;
}

TitleCache::Titles *TitleCache::find(const QString &table)
{
    auto found = tables.find(asciiLower(table));
    return found == tables.end() ? nullptr : &found.value();
}

TitleCache::Titles *TitleCache::insert(const QString &table, Titles titles)
{
    return &tables.insert(asciiLower(table), std::move(titles)).value();
}

void TitleCache::drop(const QString &table)
{
    tables.remove(asciiLower(table));
}
