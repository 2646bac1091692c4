#ifndef RECORDLISTITEM_H
#define RECORDLISTITEM_H

#include <QListWidgetItem>
#include <QString>

// A row of the record list. A plain item keeps its text in a vector of role values of its
// own, about 170 bytes a row; this one shows a text that the record list keeps for the
// title map and the look-ups anyway, and costs no more than the item itself. The text
// must outlive the item: the list is emptied before the texts go.
class RecordListItem : public QListWidgetItem
{
public:
    explicit RecordListItem(const QString *shownText) : shown(shownText) {}

    QVariant data(int role) const override;
    // A text set later is the item's own, as on any item.
    void setData(int role, const QVariant &value) override;

private:
    const QString *shown;
};

#endif // RECORDLISTITEM_H
