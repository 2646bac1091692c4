#include "mainwindow/tabletraces.h"

#include "datastore/dbaccess.h"
#include "datastore/namecodec.h"
#include "datastore/tableiconstore.h"
#include "mainwindow/tabledesign.h"

TableTraces TableTraces::of(const DbAccess &database, const QString &table)
{
    const NameCodec codec;
    TableTraces traces;
    // The full internal name, hidden prefix and all: the name the definition was stored under.
    for (const QString &column : database.columnNames(table)) {
        if (TableDesign::isSubTableField(column))
            traces.subTableConfigs << codec.joinUnderscore(table, codec.fieldNameOf(column));
    }
    traces.settingsId = TableIconStore(database).idOf(table);
    return traces;
}
