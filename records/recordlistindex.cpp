#include "records/recordlistindex.h"

#include "records/titleorder.h"

#include <algorithm>
#include <numeric>

namespace {

const QString emptyTitleText = QStringLiteral("----");

// Qt::CaseInsensitive folds each UTF-16 unit; between ASCII characters that is A-Z to
// a-z, which a plain loop does many times faster. Texts beyond ASCII are left to Qt.
class CaseInsensitiveSearch
{
public:
    explicit CaseInsensitiveSearch(const QString &wanted) : wanted(wanted)
    {
        for (const QChar c : wanted) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                return;
            }
            folded << fold(c.unicode());
        }
    }

    bool foundIn(const QString &text) const
    {
        if (!ascii)
            return text.contains(wanted, Qt::CaseInsensitive);
        const ushort *units = text.utf16();
        const int size = text.size();
        for (int i = 0; i < size; ++i) {
            if (units[i] >= 0x80)
                return text.contains(wanted, Qt::CaseInsensitive);
        }
        const int length = folded.size();
        for (int i = 0; i + length <= size; ++i) {
            int j = 0;
            while (j < length && fold(units[i + j]) == folded.at(j))
                ++j;
            if (j == length)
                return true;
        }
        return false;
    }

private:
    static ushort fold(ushort unit) { return unit >= 'A' && unit <= 'Z' ? ushort(unit + ('a' - 'A')) : unit; }

    QString wanted;
    QVector<ushort> folded;
    bool ascii = true;
};

} // namespace

void RecordListIndex::reserve(int rows)
{
    texts.reserve(rows);
    ids.reserve(rows);
    kinds.reserve(rows);
}

void RecordListIndex::append(int id, const QString &title, bool relationTitle)
{
    texts << (title.isEmpty() ? emptyTitleText : title);
    ids << id;
    kinds << (!title.isEmpty() ? entryByText : relationTitle ? entryByEmptyTitle : noEntry);
}

QVector<int> RecordListIndex::finish(bool sorted, QMap<QString, int> &titleMap)
{
    const int count = texts.size();
    QVector<int> order;
    if (sorted) {
        order = TitleOrder::byCollation(texts);
    } else {
        order.resize(count);
        std::iota(order.begin(), order.end(), 0);
    }
    QVector<bool> sameAsBefore;
    const QVector<int> byText = TitleOrder::byCodeUnits(texts, &sameAsBefore);
    rowOfPosition.resize(count);
    for (int row = 0; row < count; ++row)
        rowOfPosition[order.at(row)] = row;

    // Rows of equal texts lie together in code-unit order, the order of the map's keys.
    // Walked from the last group to the first, each entry goes in at the front of the map,
    // where it costs no search.
    QVector<int> slotIds;
    QVector<int> slotPositions;
    slotIds.reserve(count);
    slotPositions.reserve(count);
    int emptyTitleRow = noRow;
    for (int end = count; end > 0;) {
        int begin = end - 1;
        const QString &shown = texts.at(byText.at(begin));
        while (begin > 0 && sameAsBefore.at(begin))
            --begin;
        int first = byText.at(begin);
        int entry = noRow;
        for (int k = begin; k < end; ++k) {
            const int position = byText.at(k);
            if (rowOfPosition.at(position) < rowOfPosition.at(first))
                first = position;
            // Positions rise within a group: the last one seen is the later row.
            if (kinds.at(position) == entryByText)
                entry = position;
            else if (kinds.at(position) == entryByEmptyTitle)
                emptyTitleRow = std::max(emptyTitleRow, position);
        }
        if (shown == emptyTitleText)
            dashPosition = first;
        if (entry != noRow) {
            titleMap.insert(titleMap.constBegin(), shown, ids.at(entry));
            slotIds << ids.at(entry);
            slotPositions << first;
        }
        end = begin;
    }
    // A relation title that finds no record is the empty key, the first of all.
    if (emptyTitleRow != noRow) {
        titleMap.insert(titleMap.constBegin(), QString(), ids.at(emptyTitleRow));
        slotIds << ids.at(emptyTitleRow);
        slotPositions << emptyKey;
    }
    buildSlots(slotIds, slotPositions);
    titlesKnown = true;

    ids = QVector<int>();
    kinds = QVector<quint8>();
    return order;
}

void RecordListIndex::buildSlots(const QVector<int> &slotIds, const QVector<int> &slotPositions)
{
    denseSlots.clear();
    sparseSlots.clear();
    if (slotIds.isEmpty())
        return;
    const auto [low, high] = std::minmax_element(slotIds.cbegin(), slotIds.cend());
    // Ids are mostly 1 to the number of records; a table of far-flung Ids is hashed.
    const qint64 span = qint64(*high) - *low + 1;
    if (span <= 4 * qint64(slotIds.size()) + 1024) {
        denseBase = *low;
        denseSlots.fill(noRow, int(span));
        for (int i = 0; i < slotIds.size(); ++i)
            denseSlots[slotIds.at(i) - denseBase] = slotPositions.at(i);
    } else {
        sparseSlots.reserve(slotIds.size());
        for (int i = 0; i < slotIds.size(); ++i)
            sparseSlots.insert(slotIds.at(i), slotPositions.at(i));
    }
}

int RecordListIndex::slotOf(int id) const
{
    if (!denseSlots.isEmpty()) {
        const qint64 at = qint64(id) - denseBase;
        return at >= 0 && at < denseSlots.size() ? denseSlots.at(int(at)) : int(noRow);
    }
    return sparseSlots.value(id, noRow);
}

void RecordListIndex::clear()
{
    rowOfPosition = QVector<int>();
    dashPosition = noRow;
    if (!titlesKnown)
        releaseTexts();
}

void RecordListIndex::titlesChanged()
{
    denseSlots = QVector<int>();
    sparseSlots = QHash<int, int>();
    addedTitles.clear();
    titlesKnown = false;
    if (rowOfPosition.isEmpty())
        releaseTexts();
}

void RecordListIndex::releaseTexts()
{
    // Allocated in table order, the texts are freed in it too, which is what makes a
    // million of them quick to let go.
    ids = QVector<int>();
    kinds = QVector<quint8>();
    texts = QVector<QString>();
}

void RecordListIndex::titleAdded(const QString &title, int id)
{
    if (titlesKnown)
        addedTitles.insert(title, id);
}

int RecordListIndex::firstRowOf(const QString &text, const QMap<QString, int> &titleMap) const
{
    if (rowOfPosition.isEmpty())
        return noRow;
    if (text == emptyTitleText)
        return dashPosition == noRow ? int(noRow) : rowOfPosition.at(dashPosition);
    const auto entry = titleMap.constFind(text);
    if (entry != titleMap.cend()) {
        const int slot = slotOf(entry.value());
        if (slot >= 0 && texts.at(slot) == text)
            return rowOfPosition.at(slot);
    }
    return scanForFirstRow(text);
}

int RecordListIndex::scanForFirstRow(const QString &text) const
{
    int first = noRow;
    for (int position = 0; position < texts.size(); ++position) {
        if (texts.at(position) == text && (first == noRow || rowOfPosition.at(position) < first))
            first = rowOfPosition.at(position);
    }
    return first;
}

QString RecordListIndex::firstTitleOf(int id, const QMap<QString, int> &titleMap) const
{
    if (!titlesKnown) {
        for (auto it = titleMap.cbegin(); it != titleMap.cend(); ++it) {
            if (it.value() == id)
                return it.key();
        }
        return QString();
    }
    const int slot = slotOf(id);
    if (slot == emptyKey)
        return QString();
    QString first = slot >= 0 ? texts.at(slot) : QString();
    for (auto it = addedTitles.cbegin(); it != addedTitles.cend(); ++it) {
        if (it.value() == id) {
            if (slot < 0 || it.key() < first)
                first = it.key();
            break; // the keys come in ascending order
        }
    }
    return first;
}

QVector<int> RecordListIndex::rowsContaining(const QString &text) const
{
    QVector<int> rows;
    if (rowOfPosition.isEmpty())
        return rows;
    // In table order the texts lie in memory one after the other.
    const CaseInsensitiveSearch search(text);
    for (int position = 0; position < texts.size(); ++position) {
        if (search.foundIn(texts.at(position)))
            rows << rowOfPosition.at(position);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}
