#include "databasefixture.h"

#include "privateconnection.h"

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
