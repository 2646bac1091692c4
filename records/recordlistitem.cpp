/*
 * Display and edit text come from a string the record list owns until the item is given text of
 * its own; other roles work as on any item.
 */
#include "records/recordlistitem.h"

namespace {

bool isText(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

QVariant RecordListItem::data(int role) const
{
    if (shown && isText(role))
        return *shown;
    return QListWidgetItem::data(role);
}

void RecordListItem::setData(int role, const QVariant &value)
{
    if (isText(role))
        shown = nullptr;
    QListWidgetItem::setData(role, value);
}
