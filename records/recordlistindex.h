#ifndef RECORDLISTINDEX_H
#define RECORDLISTINDEX_H

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

// The record list's row texts with the two lookups that every step through the records
// makes: the first row that carries a text, and the first title (in key order) that maps
// to an Id. Both are indexed once per fill instead of scanning 100,000 rows per step.
class RecordListIndex
{
public:
    void setRows(const QStringList &rowTexts);
    void clear();
    const QStringList &rows() const { return rowTexts; }

    // -1 when no row carries the text.
    int firstRowOf(const QString &text) const;

    // Call whenever the title map is rebuilt; titleAdded() when it gains one entry.
    void titlesChanged();
    void titleAdded(const QString &title, int id);
    QString firstTitleOf(const QMap<QString, int> &titles, int id) const;

private:
    QStringList rowTexts;
    mutable QHash<QString, int> rowOfText;
    mutable bool rowsIndexed = false;
    mutable QHash<int, QString> titleOfId;
    mutable bool titlesIndexed = false;
};

#endif // RECORDLISTINDEX_H
