#ifndef CHOICEBOX_H
#define CHOICEBOX_H

#include "records/choicelist.h"

#include <QComboBox>

class ChoiceListModel;

// The choice box of a relation row. A relation may offer every record of a large table:
// the choices stay one ChoiceList behind a model of its own (no item object per record),
// and neither the box's width nor the rows of its list are measured item by item.
class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget *parent = nullptr);

    // Puts `more` above the choices already there.
    void prepend(const ChoiceList &more);
    const ChoiceList &choices() const;
    // When several choices share the key, the last one is selected; none leaves the selection.
    void selectKey(const QString &key);
    // The first choice whose whole text is `text`; none leaves the selection.
    void selectText(const QString &text);
    // The current choice's key, its text up to the first blank; empty when nothing is listed.
    QString currentKey() const;

private:
    // Made by the first prepend(): a page builds many rows, few of them relations.
    ChoiceListModel *model = nullptr;
};

#endif // CHOICEBOX_H
