#ifndef CHOICELISTMODEL_H
#define CHOICELISTMODEL_H

#include "records/choicelist.h"

#include <QAbstractListModel>

// A relation row's choices as its choice box lists them: one row per text of a ChoiceList,
// each text made when the box asks for it.
class ChoiceListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const ChoiceList &choices() const { return list; }
    // Puts `more` above the choices already there.
    void prepend(const ChoiceList &more);

private:
    ChoiceList list;
};

#endif // CHOICELISTMODEL_H
