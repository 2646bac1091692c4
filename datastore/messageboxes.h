#ifndef MESSAGEBOXES_H
#define MESSAGEBOXES_H

#include <QMessageBox>

#include <functional>

// Every message and question box of the program is shown through this runner, so that a
// program without a display (a fuzz target, a child process of a test) can read the box
// and answer it at once instead of blocking. It gets the box ready to show and returns
// what exec() would: the standard button pressed.
namespace MessageBoxes {
using Runner = std::function<int(QMessageBox &box)>;
extern Runner exec; // box.exec() unless replaced

// The question before a destructive step, a warning with No before Yes, No the default: true
// only for Yes.
// Pending writes are the caller's to flush first.
bool askYesNo(const QString &question);
} // namespace MessageBoxes

#endif // MESSAGEBOXES_H
