#ifndef RECORDLISTINDEX_H
#define RECORDLISTINDEX_H

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

// The record list's rows as one fill leaves them: each row's text, held once for the list
// items and the title map, and the record each row stands for. A row is known by its
// record, never by its text: titles repeat, and every empty one shows as "----".
// Everything is kept in flat vectors: a million rows cost a few bytes each beyond their
// texts, and letting them go costs next to nothing.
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

    // The Id of the record that list row `row` stands for; 0 when there is no such row.
    int idOfRow(int row) const;
    // The list row of record `id`, the first when several rows hold it; -1 when none does.
    int rowOf(int id) const;
    // The rows whose text contains `text` without regard to case, in list order.
    QVector<int> rowsContaining(const QString &text) const;

private:
    enum : int { noRow = -1 };
    // Whether a row makes a title-map entry, and under which key.
    enum Kind : quint8 { noEntry, entryByText, entryByEmptyTitle };

    void buildRows(const QVector<int> &order);
    void releaseTexts();

    QVector<QString> texts;       // table order
    QVector<int> rowOfPosition;   // list row of each text; empty when the list has no rows
    QVector<int> idOfListRow;     // list order
    bool titlesKnown = false;     // the title map shares the texts: they go after it

    // Id to its first list row. Dense when the Ids are, else hashed.
    QVector<int> denseRows;
    int denseBase = 0;
    QHash<int, int> sparseRows;

    // Only while a fill collects its rows.
    QVector<int> ids;
    QVector<quint8> kinds;
};

#endif // RECORDLISTINDEX_H
