/*
 * A flat list model over one ChoiceList. A valid parent has no rows, and each row's QString is
 * built only when the display or edit role asks for it.
 */
#include "records/choicelistmodel.h"

int ChoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : list.size();
}

QVariant ChoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= list.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return list.at(index.row());
}

void ChoiceListModel::prepend(const ChoiceList &more)
{
    // With nothing to add there is no row range to announce.
    if (more.isEmpty())
        return;
    // The rows already there move down by more.size(), and the views learn this from the begin and
    // end calls around the swap.
    beginInsertRows(QModelIndex(), 0, more.size() - 1);
    list = ChoiceList::joined(more, list);
    endInsertRows();
}
