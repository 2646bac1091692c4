/*
 * The lambda captures the database and the box by reference, so both must outlive every copy of
 * the returned reporter.
 */
#include "datastore/reporter.h"

#include "datastore/dbaccess.h"
#include "datastore/messageboxes.h"

#include <QMessageBox>

Reporter warningBoxReporter(DbAccess &database, QMessageBox &box)
{
    return [&database, &box](const QString &message) {
        database.flushWrites();
        box.setIcon(QMessageBox::Warning);
        box.setTextFormat(Qt::PlainText);
        box.setText(message);
        MessageBoxes::exec(box);
    };
}
