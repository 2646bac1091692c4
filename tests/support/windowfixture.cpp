#include "windowfixture.h"

#include <QFile>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// A private connection that is closed and removed when the scope ends.
class PrivateConnection
{
public:
    explicit PrivateConnection(const QString &path) : name(QStringLiteral("fixture-%1").arg(++counter))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    ~PrivateConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

private:
    static int counter;
    QString name;
};

int PrivateConnection::counter = 0;

} // namespace

bool buildDatabase(const QString &path, const QStringList &statements)
{
    PrivateConnection connection(path);
    QSqlDatabase db = connection.db();
    db.transaction();
    bool ok = true;
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            qWarning("fixture statement failed: %s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
            ok = false;
        }
    }
    db.commit();
    return ok;
}

QVariantList readColumn(const QString &path, const QString &table, const QString &column)
{
    PrivateConnection connection(path);
    QSqlQuery query(connection.db());
    QVariantList values;
    QString quotedColumn = column;
    QString quotedTable = table;
    quotedColumn.replace(QLatin1Char('"'), QLatin1String("\"\""));
    quotedTable.replace(QLatin1Char('"'), QLatin1String("\"\""));
    if (query.exec(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(quotedColumn, quotedTable)))
        while (query.next())
            values << query.value(0);
    return values;
}

QStringList tablesOf(const QString &path)
{
    PrivateConnection connection(path);
    return connection.db().tables();
}

QStringList columnsOf(const QString &path, const QString &table)
{
    PrivateConnection connection(path);
    const QSqlRecord record = connection.db().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QStringList declaredTypesOf(const QString &path, const QString &table)
{
    PrivateConnection connection(path);
    QSqlQuery query(connection.db());
    QStringList types;
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    if (query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted)))
        while (query.next())
            types << query.value(2).toString();
    return types;
}

std::unique_ptr<Brevant> startWindow(const QString &dbPath)
{
    if (!dbPath.isEmpty()) {
        QFile lastDb(QStringLiteral("lastDb.dat"));
        if (lastDb.open(QIODevice::WriteOnly))
            lastDb.write(dbPath.toLocal8Bit());
    }
    return std::make_unique<Brevant>();
}

void callSlot(Brevant *window, const char *slot)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot), slot);
}

void callSlot(Brevant *window, const char *slot, const QString &argument)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot, Q_ARG(QString, argument)), slot);
}

void callSlot(Brevant *window, const char *slot, int argument)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot, Q_ARG(int, argument)), slot);
}

void callSlot(Brevant *window, const char *slot, bool argument)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot, Q_ARG(bool, argument)), slot);
}

void callSlot(Brevant *window, const char *slot, const QString &first, int second)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot, Q_ARG(QString, first), Q_ARG(int, second)), slot);
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}
