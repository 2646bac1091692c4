/*
 * Builds fixture databases and reads them back through PrivateConnection, with each call opening
 * its own connection on the file just for that call. damageTablePage first reads the page size and
 * the table's root page through SQL, then closes that connection before writing one byte into the
 * raw file.
 */
#include "databasefixture.h"

#include "privateconnection.h"

#include <QFile>

// Every statement runs even after one fails, because exec is evaluated before && ok. The commit
// happens either way, so statements that succeeded are kept and the result only says whether all
// of them did.
bool buildDatabase(const QString &path, const QStringList &statements)
{
    PrivateConnection connection(path);
    QSqlDatabase db = connection.database();
    db.transaction();
    bool ok = true;
    for (const QString &statement : statements)
        ok = connection.exec(statement) && ok;
    db.commit();
    return ok;
}

QVariantList readColumn(const QString &path, const QString &table, const QString &column)
{
    return PrivateConnection(path).column(table, column);
}

QStringList tablesOf(const QString &path)
{
    return PrivateConnection(path).tables();
}

QStringList columnsOf(const QString &path, const QString &table)
{
    return PrivateConnection(path).columns(table);
}

QStringList declaredTypesOf(const QString &path, const QString &table)
{
    return PrivateConnection(path).declaredTypes(table);
}

bool damageTablePage(const QString &path, const QString &table)
{
    qint64 pageSize = 0;
    qint64 root = 0;
    {
        PrivateConnection connection(path);
        pageSize = connection.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        root = connection.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                     .arg(QString(table).replace(QLatin1Char('\''), QLatin1String("''"))))
                   .toLongLong();
    }
    QFile file(path);
    // Root page 1 is sqlite_master itself, and 0 means no table of that name was found, so neither
    // case is touched.
    if (pageSize <= 0 || root <= 1 || !file.open(QIODevice::ReadWrite))
        return false;
    // The root of a table that fills several pages is an interior page (type 5); the
    // four bytes at offset 8 name its right-most child, a page of rows.
    if (!file.seek((root - 1) * pageSize))
        return false;
    const QByteArray header = file.read(12);
    if (header.size() < 12 || header.at(0) != 5)
        return false;
    // The four bytes are a big-endian page number: 00 00 01 2A gives child page 298, whose type
    // byte sits at offset (298 − 1) × pageSize.
    const qint64 child = (qint64(quint8(header.at(8))) << 24) | (quint8(header.at(9)) << 16)
                         | (quint8(header.at(10)) << 8) | quint8(header.at(11));
    // No page type has the value 0xFF.
    return child > 1 && file.seek((child - 1) * pageSize) && file.write("\xFF", 1) == 1;
}
