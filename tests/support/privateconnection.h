#ifndef PRIVATECONNECTION_H
#define PRIVATECONNECTION_H

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// A second SQLite connection on a database file, beside the program's own default one:
// it builds fixtures, reads back what the program wrote, and stands for another program
// working on the same file. Closed and removed when it goes out of scope.
class PrivateConnection
{
public:
    explicit PrivateConnection(const QString &path);
    ~PrivateConnection();
    PrivateConnection(const PrivateConnection &) = delete;
    PrivateConnection &operator=(const PrivateConnection &) = delete;

    QSqlDatabase database() const;

    // Runs one statement with bound values; a failure is a test warning and false.
    bool exec(const QString &sql, const QVariantList &values = {}) const;
    // The first value of the first row, or an invalid value.
    QVariant scalar(const QString &sql) const;

    QStringList tables() const;
    QStringList columns(const QString &table) const;
    QStringList declaredTypes(const QString &table) const; // in column order
    QVariantList column(const QString &table, const QString &column) const; // in table order
    int count(const QString &table) const;

    // A name as a quoted identifier, for fixture statements.
    static QString quoted(const QString &name);

private:
    static int serial;
    QString name;
};

#endif // PRIVATECONNECTION_H
