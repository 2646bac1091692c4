#include "records/titleorder.h"

#include <QCollator>

#include <algorithm>
#include <functional>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A text's place in the sort: a window of its weights packed into two words, and its
// position, which settles ties.
struct Entry
{
    quint64 key[2];
    int index;
};

bool keyLess(const Entry &a, const Entry &b)
{
    if (a.key[0] != b.key[0])
        return a.key[0] < b.key[0];
    if (a.key[1] != b.key[1])
        return a.key[1] < b.key[1];
    return a.index < b.index;
}

bool sameKey(const Entry &a, const Entry &b)
{
    return a.key[0] == b.key[0] && a.key[1] == b.key[1];
}

// Sorts the entries by the sequences of weights that `weights` gives each text: small
// numbers of `bits` bits, 0 only past the end of the sequence, so that a sequence that
// is a prefix of another comes first. Each pass orders by one window of weights; only
// runs that tie on it and go on past it are sorted again by the next window.
// When `sameAsBefore` is given, it is filled with whether each entry, in the final order,
// holds the same sequence as the one before it: the sort finds that out anyway.
template <typename Weights>
void sortByWeights(std::vector<Entry> &entries, const QVector<QString> &texts, const Weights &weights, int bits,
                   std::vector<char> *sameAsBefore = nullptr)
{
    if (sameAsBefore)
        sameAsBefore->assign(entries.size(), 0);
    const int perWord = 64 / bits;
    const int window = 2 * perWord;
    const quint64 lastWeightMask = (quint64(1) << bits) - 1;
    std::vector<quint32> w(window);

    struct Range
    {
        size_t first, last;
        int from;
    };
    std::vector<Range> pending{{0, entries.size(), weights.start}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        for (size_t i = range.first; i < range.last; ++i) {
            Entry &e = entries[i];
            weights(texts.at(e.index), range.from, w.data(), window);
            for (int word = 0; word < 2; ++word) {
                quint64 key = 0;
                for (int j = 0; j < perWord; ++j)
                    key = (key << bits) | w[size_t(word * perWord + j)];
                e.key[word] = key;
            }
        }
        std::sort(entries.begin() + qptrdiff(range.first), entries.begin() + qptrdiff(range.last), keyLess);
        for (size_t run = range.first; run < range.last;) {
            size_t end = run + 1;
            while (end < range.last && sameKey(entries[end], entries[run]))
                ++end;
            // Sequences that all ended inside the window are equal: their positions decide.
            if (end - run > 1 && (entries[run].key[1] & lastWeightMask) != 0)
                pending.push_back({run, end, range.from + window});
            else if (sameAsBefore)
                std::fill(sameAsBefore->begin() + qptrdiff(run) + 1, sameAsBefore->begin() + qptrdiff(end), 1);
            run = end;
        }
    }
}

// How many leading characters every text shares: no window needs to look at them.
int commonPrefix(const QVector<QString> &texts, const QVector<int> &among)
{
    if (among.isEmpty())
        return 0;
    const QString &first = texts.at(among.first());
    int common = first.size();
    for (int index : among) {
        const QString &text = texts.at(index);
        const int limit = std::min(common, int(text.size()));
        int i = 0;
        while (i < limit && text.at(i) == first.at(i))
            ++i;
        common = i;
        if (common == 0)
            break;
    }
    return common;
}

std::vector<Entry> entriesOf(const QVector<int> &indexes)
{
    std::vector<Entry> entries(size_t(indexes.size()));
    for (int i = 0; i < indexes.size(); ++i)
        entries[size_t(i)].index = indexes.at(i);
    return entries;
}

QVector<int> indexesOf(const std::vector<Entry> &entries)
{
    QVector<int> order(int(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        order[int(i)] = entries[i].index;
    return order;
}

// Each UTF-16 code unit plus one, so that the end of a text weighs less than any unit.
struct CodeUnitWeights
{
    int start = 0;

    void operator()(const QString &text, int from, quint32 *out, int count) const
    {
        const QChar *units = text.constData();
        const int size = text.size();
        for (int i = 0; i < count; ++i)
            out[i] = from + i < size ? quint32(units[from + i].unicode()) + 1 : 0;
    }
};

// ---- collation ----

constexpr ushort firstPrintable = 0x20;
constexpr ushort lastPrintable = 0x7e;
constexpr int printableCount = lastPrintable - firstPrintable + 1;

bool isPrintableAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < firstPrintable || c.unicode() > lastPrintable)
            return false;
    }
    return true;
}

bool collatesBefore(const QString &a, const QString &b)
{
    return a.localeAwareCompare(b) < 0;
}

// What the collator does with printable ASCII, read from it once: the characters in its
// order, in groups that differ only in case (the first level of a comparison), and each
// character's rank inside its group (the third level). Texts of such characters then
// compare as their group weights, then, when those are all equal, as their ranks.
struct AsciiCollation
{
    quint8 group[printableCount];
    quint8 rank[printableCount];

    AsciiCollation()
    {
        QVector<QString> characters;
        for (ushort c = firstPrintable; c <= lastPrintable; ++c)
            characters << QString(QChar(c));
        QVector<int> order(printableCount);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return collatesBefore(characters.at(a), characters.at(b)); });
        // Two neighbours share a group when the second character of a pair decides
        // against the first: "x" + last sorts after "y" + first only when x and y tie.
        const QString lowest = characters.at(order.first());
        const QString highest = characters.at(order.last());
        quint8 currentGroup = 2;
        quint8 currentRank = 2;
        group[order.first()] = currentGroup;
        rank[order.first()] = currentRank;
        for (int k = 1; k < printableCount; ++k) {
            const QString &before = characters.at(order.at(k - 1));
            const QString &after = characters.at(order.at(k));
            if (collatesBefore(after + lowest, before + highest)) {
                ++currentRank;
            } else {
                ++currentGroup;
                currentRank = 2;
            }
            group[order.at(k)] = currentGroup;
            rank[order.at(k)] = currentRank;
        }
    }
};

const AsciiCollation &asciiCollation()
{
    static const AsciiCollation collation;
    return collation;
}

// A text of n characters weighs its n group weights, a separator (1), then its n ranks.
struct CollationWeights
{
    int start = 0;
    const AsciiCollation *table = nullptr;

    void operator()(const QString &text, int from, quint32 *out, int count) const
    {
        const QChar *chars = text.constData();
        const int size = text.size();
        for (int i = 0; i < count; ++i) {
            const int at = from + i;
            if (at < size)
                out[i] = table->group[chars[at].unicode() - firstPrintable];
            else if (at == size)
                out[i] = 1;
            else if (at <= 2 * size)
                out[i] = table->rank[chars[at - size - 1].unicode() - firstPrintable];
            else
                out[i] = 0;
        }
    }
};

// localeAwareCompare, then the position: the order of a stable sort. localeAwareCompare
// asks a default QCollator kept per thread; one made here compares the same way without
// the look-up per call. Like localeAwareCompare, it leaves empty texts to the plain order.
class CollationLess
{
public:
    explicit CollationLess(const QVector<QString> &texts) : texts(texts) {}

    bool operator()(int a, int b) const
    {
        const QString &x = texts.at(a);
        const QString &y = texts.at(b);
        const int c = x.isEmpty() || y.isEmpty() ? QString::compare(x, y) : collator.compare(x, y);
        return c < 0 || (c == 0 && a < b);
    }

private:
    const QVector<QString> &texts;
    QCollator collator;
};

bool inOrder(const QVector<int> &order, const CollationLess &less, int from, int to)
{
    for (int k = from + 1; k < to; ++k) {
        if (!less(order.at(k - 1), order.at(k)))
            return false;
    }
    return true;
}

// A million comparisons through the collator take longer than the sort by weights that
// they check: stretches of the order are checked side by side, each with its own collator.
bool inOrder(const QVector<int> &order, const QVector<QString> &texts)
{
    const int size = order.size();
    const int parts = size < 100000 ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> helpers;
    std::vector<char> partInOrder(size_t(parts), 1);
    auto check = [&](int part) {
        const CollationLess less(texts);
        // Each stretch starts at the last text of the one before: every neighbouring pair is seen.
        const int from = std::max(0, int(qint64(size) * part / parts) - 1);
        const int to = int(qint64(size) * (part + 1) / parts);
        partInOrder[size_t(part)] = inOrder(order, less, from, to);
    };
    for (int part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(check, part);
        } catch (const std::system_error &) {
            check(part); // no thread to be had: checked here
        }
    }
    check(0);
    for (std::thread &helper : helpers)
        helper.join();
    return std::all_of(partInOrder.cbegin(), partInOrder.cend(), [](char ok) { return ok != 0; });
}

} // namespace

namespace TitleOrder {

QVector<int> byCodeUnits(const QVector<QString> &texts, QVector<bool> *sameAsBefore)
{
    QVector<int> all(texts.size());
    std::iota(all.begin(), all.end(), 0);
    std::vector<Entry> entries = entriesOf(all);
    CodeUnitWeights weights;
    weights.start = commonPrefix(texts, all);
    std::vector<char> same;
    sortByWeights(entries, texts, weights, 17, sameAsBefore ? &same : nullptr);
    if (sameAsBefore) {
        sameAsBefore->resize(int(same.size()));
        std::copy(same.cbegin(), same.cend(), sameAsBefore->begin());
    }
    return indexesOf(entries);
}

QVector<int> byCollation(const QVector<QString> &texts)
{
    QVector<int> plain;
    QVector<int> other;
    plain.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        (isPrintableAscii(texts.at(i)) ? plain : other) << i;

    std::vector<Entry> entries = entriesOf(plain);
    CollationWeights weights;
    weights.start = commonPrefix(texts, plain);
    weights.table = &asciiCollation();
    sortByWeights(entries, texts, weights, 7);
    plain = indexesOf(entries);

    const CollationLess less(texts);
    std::stable_sort(other.begin(), other.end(), std::cref(less));
    QVector<int> order(texts.size());
    std::merge(plain.cbegin(), plain.cend(), other.cbegin(), other.cend(), order.begin(), std::cref(less));

    // The weights stand for the collator only as far as it keeps to them; when some pair
    // says otherwise, the collator sorts everything itself.
    if (!inOrder(order, texts)) {
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), std::cref(less));
    }
    return order;
}

} // namespace TitleOrder
