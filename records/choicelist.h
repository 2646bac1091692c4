#ifndef CHOICELIST_H
#define CHOICELIST_H

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

// The texts a relation row offers: "---", then "Id title" for each record of the linked
// table. They are kept as one run of characters and where each text ends: a linked table
// of a million records costs its characters and four bytes a choice, not an object per
// choice. Copies share the texts.
class ChoiceList
{
public:
    ChoiceList() = default;
    explicit ChoiceList(const QStringList &texts);

    void append(QStringView text);
    // "Id title"; the title alone when the Id text is empty.
    void appendRecord(QStringView id, QStringView title);
    // Gives back the room that growing left beyond the texts.
    void squeeze();

    int size() const { return ends.size(); }
    bool isEmpty() const { return ends.isEmpty(); }
    QString at(int i) const { return textAt(i).toString(); }
    QStringView textAt(int i) const;
    // A choice's key: its text up to its first blank ("12 Rossi" gives "12", "---" itself).
    QStringView keyAt(int i) const;
    // The first choice whose whole text is `text`; -1 when none is.
    int indexOf(QStringView text) const;
    // The last choice whose key is `key`; -1 when none has it.
    int lastWithKey(QStringView key) const;
    QStringList toStringList() const;

    // `front`'s choices, then `back`'s.
    static ChoiceList joined(const ChoiceList &front, const ChoiceList &back);

private:
    int startOf(int i) const { return i == 0 ? 0 : ends.at(i - 1); }

    QString chars;
    QVector<int> ends;
};

#endif // CHOICELIST_H
