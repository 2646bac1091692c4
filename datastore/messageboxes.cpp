#include "datastore/messageboxes.h"

namespace MessageBoxes {

Runner exec = [](QMessageBox &box) { return box.exec(); };

bool askYesNo(const QString &question)
{
    QMessageBox box(QMessageBox::Warning, QString(), question);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QMessageBox::No);
    box.addButton(QMessageBox::Yes);
    // Return must not confirm a loss: a stray click can raise the question unseen.
    box.setDefaultButton(QMessageBox::No);
    return exec(box) == QMessageBox::Yes;
}

} // namespace MessageBoxes
