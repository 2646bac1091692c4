/*
 * Opens a SQLite connection under a name of its own for each instance and runs fixture and
 * read-back queries through it; every query looks the connection up by that name, so it works from
 * construction until the destructor removes it.
 */
#include "privateconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

int PrivateConnection::serial = 0;

// The serial keeps names apart, e.g. the first instance is private-1 and the second private-2, so
// no connection replaces another.
PrivateConnection::PrivateConnection(const QString &path) : name(QStringLiteral("private-%1").arg(++serial))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
}

PrivateConnection::~PrivateConnection()
{
    // The handle from database() is a temporary gone by the end of the statement, so no copy is
    // still alive when the name is removed.
    database().close();
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase PrivateConnection::database() const
{
    // false: the connection is fetched without opening it again.
    return QSqlDatabase::database(name, false);
}

bool PrivateConnection::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(database());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    const bool ok = query.exec();
    if (!ok)
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return ok;
}

QVariant PrivateConnection::scalar(const QString &sql) const
{
    QSqlQuery query(database());
    // A failing statement and an empty result both give an invalid QVariant.
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
}

QStringList PrivateConnection::tables() const
{
    return database().tables();
}

QStringList PrivateConnection::columns(const QString &table) const
{
    const QSqlRecord record = database().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QStringList PrivateConnection::declaredTypes(const QString &table) const
{
    QSqlQuery query(database());
    QStringList types;
    if (query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        while (query.next())
            types << query.value(2).toString();
    return types;
}

QVariantList PrivateConnection::column(const QString &table, const QString &column) const
{
    QSqlQuery query(database());
    QVariantList values;
    if (query.exec(QStringLiteral("SELECT %1 FROM %2").arg(quoted(column), quoted(table))))
        while (query.next())
            values << query.value(0);
    return values;
}

int PrivateConnection::count(const QString &table) const
{
    return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table))).toInt();
}

QString PrivateConnection::quoted(const QString &name)
{
    // Embedded quotes are doubled, e.g. a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}
