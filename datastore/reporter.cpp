#include "datastore/reporter.h"

#include "datastore/dbaccess.h"

#include <QMessageBox>

Reporter warningBoxReporter(DbAccess &database, QMessageBox &box)
{
    return [&database, &box](const QString &message) {
        database.flushWrites();
        box.setIcon(QMessageBox::Warning);
        box.setTextFormat(Qt::PlainText);
        box.setText(message);
        box.exec();
    };
}
