#ifndef REPORTER_H
#define REPORTER_H

#include <QString>

#include <functional>

class DbAccess;
class QMessageBox;

// Where the data store's classes report what they refuse: the window shows it in its message
// box; a test may record it instead.
using Reporter = std::function<void(const QString &message)>;

// The program's reporter: the pending writes of `database` reach the disk first, so that the
// file holds them while the user reads; then `box` shows the message modally, as plain text
// with the Warning icon.
Reporter warningBoxReporter(DbAccess &database, QMessageBox &box);

#endif // REPORTER_H
