#ifndef RECORDLISTINDEX_H
#define RECORDLISTINDEX_H

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

// The record list's rows as one fill leaves them: each row's text, held once for the list
// items, the title map and the look-ups, and the two look-ups every step through the
// records makes: the first row that carries a text, and the first title (in key order)
// that the title map gives an Id. Everything is kept in flat vectors: a million rows cost
// a few bytes each beyond their texts, and letting them go costs next to nothing.
class RecordListIndex
{
public:
    // ---- a fill: the rows that pass, in table order ----
    void reserve(int rows);
    // `title` is the record's title; an empty one shows as "----". A title read through a
    // relation makes a map entry even when empty.
    void append(int id, const QString &title, bool relationTitle);
    // Fills `titleMap`, which must be empty, with every row's title that makes an entry
    // and the Id of the later such row in table order, and puts the rows in list order:
    // by collation when `sorted`, else table order. Gives the text position (see text())
    // of each list row in turn.
    QVector<int> finish(bool sorted, QMap<QString, int> &titleMap);
    // The text of the row appended at `position`; it stays put until the next fill or clear().
    const QString &text(int position) const { return texts.at(position); }

    // The list lost its rows; the title map may stand.
    void clear();
    // The title map was emptied; the list may still show its rows. The texts go when both
    // have happened.
    void titlesChanged();
    // A look-up entered (title, id) into the title map.
    void titleAdded(const QString &title, int id);

    // -1 when no row carries the text.
    int firstRowOf(const QString &text, const QMap<QString, int> &titleMap) const;
    // The first key of the title map, in key order, whose Id is `id`; empty when none.
    QString firstTitleOf(int id, const QMap<QString, int> &titleMap) const;
    // The rows whose text contains `text` without regard to case, in list order.
    QVector<int> rowsContaining(const QString &text) const;

private:
    enum : int { noRow = -1, emptyKey = -2 };
    // Whether a row makes a title-map entry, and under which key.
    enum Kind : quint8 { noEntry, entryByText, entryByEmptyTitle };

    int slotOf(int id) const;
    void setSlot(int id, int position);
    void buildSlots(const QVector<int> &slotIds, const QVector<int> &slotPositions);
    int scanForFirstRow(const QString &text) const;
    void releaseTexts();

    QVector<QString> texts;       // table order
    QVector<int> rowOfPosition;   // list row of each text; empty when the list has no rows
    int dashPosition = noRow;     // the first row showing "----"
    bool titlesKnown = false;     // the slots describe the title map the last fill made

    // Id to the position of the first row that shows its title (or emptyKey), for the
    // Ids that are values of the title map. Dense when the Ids are, else hashed.
    QVector<int> denseSlots;
    int denseBase = 0;
    QHash<int, int> sparseSlots;
    QMap<QString, int> addedTitles; // entered by look-ups after the fill

    // Only while a fill collects its rows.
    QVector<int> ids;
    QVector<quint8> kinds;
};

#endif // RECORDLISTINDEX_H
