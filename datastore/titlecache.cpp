#include "datastore/titlecache.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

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

// Keys sorted by four passes of a radix sort by 16 bits: a million keys in a fraction of
// what a comparison sort takes; a few by the comparison sort, which needs no buckets.
void sortKeys(std::vector<quint64> &keys)
{
    if (keys.size() < 65536) {
        std::sort(keys.begin(), keys.end());
        return;
    }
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
}

} // namespace

void TitleCache::Titles::add(const QStringList &normalisedTitles)
{
    for (const QString &title : normalisedTitles) {
        const quint64 k = key(title);
        auto found = counts.find(k);
        if (found == counts.end())
            counts.insert(k, 1);
        else if (++found.value() == 0)
            counts.erase(found);
    }
    // A hashed count costs several times its key among the sorted ones, and a look-up
    // in many of them goes to memory twice: many counts join the sorted keys. Joining when
    // they pass a sixteenth of those keeps the work of all joinings in step with the rows
    // added.
    if (counts.size() > qMax<qint64>(4096, qint64(read.size()) / 16))
        joinCounts();
}

void TitleCache::Titles::joinCounts()
{
    std::vector<quint64> added;
    std::vector<std::pair<quint64, int>> removed;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        const quint64 k = count.key();
        if (count.value() > 0)
            added.insert(added.end(), size_t(count.value()), k);
        else
            removed.emplace_back(k, -count.value());
    }
    sortKeys(added);
    std::sort(removed.begin(), removed.end());
    std::vector<quint64> joined;
    joined.reserve(read.size() + added.size());
    std::merge(read.cbegin(), read.cend(), added.cbegin(), added.cend(), std::back_inserter(joined));
    if (!removed.empty()) {
        // Only rows that are there are counted as removed (see remove()).
        auto gone = removed.begin();
        auto kept = joined.begin();
        for (const quint64 k : joined) {
            while (gone != removed.end() && (gone->first < k || gone->second == 0))
                ++gone;
            if (gone != removed.end() && gone->first == k) {
                --gone->second;
                continue;
            }
            *kept++ = k;
        }
        joined.erase(kept, joined.end());
    }
    read.swap(joined);
    counts.clear();
    indexRead();
}

void TitleCache::Titles::indexRead()
{
    // About sixteen keys a bucket; none for a short table, which binary search serves well.
    int bits = 0;
    while (bits < 20 && (size_t(16) << bits) < read.size())
        ++bits;
    if (bits < 6) {
        starts.clear();
        startShift = 64;
        return;
    }
    startShift = 64 - bits;
    starts.assign((size_t(1) << bits) + 1, 0);
    for (const quint64 k : read)
        ++starts[(k >> startShift) + 1];
    for (size_t b = 1; b < starts.size(); ++b)
        starts[b] += starts[b - 1];
}

void TitleCache::Titles::remove(const QStringList &normalisedTitles)
{
    for (const QString &title : normalisedTitles) {
        if (rows(title) <= 0)
            continue; // a title that was never there changes nothing
        const quint64 k = key(title);
        auto found = counts.find(k);
        if (found == counts.end())
            counts.insert(k, -1); // one of the rows read
        else if (--found.value() == 0)
            counts.erase(found);
    }
}

void TitleCache::Titles::setRead(std::vector<quint64> keys)
{
    sortKeys(keys);
    read = std::move(keys);
    counts.clear();
    indexRead();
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
    indexRead();
    counts.clear();
}

int TitleCache::Titles::rows(const QString &normalisedTitle) const
{
    const quint64 k = key(normalisedTitle);
    int found = counts.value(k);
    if (!read.empty()) {
        auto first = read.cbegin();
        auto last = read.cend();
        if (!starts.empty()) {
            const size_t bucket = size_t(k >> startShift);
            first = read.cbegin() + starts[bucket];
            last = read.cbegin() + starts[bucket + 1];
        }
        const auto range = std::equal_range(first, last, k);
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
