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
    int emptyTitleRow = noRow;
    for (int end = count; end > 0;) {
        int begin = end - 1;
        while (begin > 0 && sameAsBefore.at(begin))
            --begin;
        int entry = noRow;
        for (int k = begin; k < end; ++k) {
            const int position = byText.at(k);
            // Positions rise within a group: the last one seen is the later row.
            if (kinds.at(position) == entryByText)
                entry = position;
            else if (kinds.at(position) == entryByEmptyTitle)
                emptyTitleRow = std::max(emptyTitleRow, position);
        }
        if (entry != noRow)
            titleMap.insert(titleMap.constBegin(), texts.at(entry), ids.at(entry));
        end = begin;
    }
    // A relation title that finds no record is the empty key, the first of all.
    if (emptyTitleRow != noRow)
        titleMap.insert(titleMap.constBegin(), QString(), ids.at(emptyTitleRow));
    titlesKnown = true;

    buildRows(order);
    ids = QVector<int>();
    kinds = QVector<quint8>();
    return order;
}

void RecordListIndex::buildRows(const QVector<int> &order)
{
    const int count = order.size();
    idOfListRow.resize(count);
    for (int row = 0; row < count; ++row)
        idOfListRow[row] = ids.at(order.at(row));
    denseRows.clear();
    sparseRows.clear();
    if (ids.isEmpty())
        return;
    const auto [low, high] = std::minmax_element(ids.cbegin(), ids.cend());
    // Ids are mostly 1 to the number of records; a table of far-flung Ids is hashed.
    // Walked from the last row up, the first row of an Id is the one that stays.
    const qint64 span = qint64(*high) - *low + 1;
    if (span <= 4 * qint64(count) + 1024) {
        denseBase = *low;
        denseRows.fill(noRow, int(span));
        for (int row = count - 1; row >= 0; --row)
            denseRows[idOfListRow.at(row) - denseBase] = row;
    } else {
        sparseRows.reserve(count);
        for (int row = count - 1; row >= 0; --row)
            sparseRows.insert(idOfListRow.at(row), row);
    }
}

void RecordListIndex::clear()
{
    rowOfPosition = QVector<int>();
    idOfListRow = QVector<int>();
    denseRows = QVector<int>();
    sparseRows = QHash<int, int>();
    if (!titlesKnown)
        releaseTexts();
}

void RecordListIndex::titlesChanged()
{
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

int RecordListIndex::idOfRow(int row) const
{
    return row >= 0 && row < idOfListRow.size() ? idOfListRow.at(row) : 0;
}

int RecordListIndex::rowOf(int id) const
{
    if (!denseRows.isEmpty()) {
        const qint64 at = qint64(id) - denseBase;
        return at >= 0 && at < denseRows.size() ? denseRows.at(int(at)) : int(noRow);
    }
    return sparseRows.value(id, noRow);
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
