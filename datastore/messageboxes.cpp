#include "datastore/messageboxes.h"

namespace MessageBoxes {

Runner exec = [](QMessageBox &box) { return box.exec(); };

bool askYesNo(const QString &question)
{
    QMessageBox box(QMessageBox::Warning, QString(), question);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QMessageBox::No);
    box.addButton(QMessageBox::Yes);
    return exec(box) == QMessageBox::Yes;
}

} // namespace MessageBoxes
