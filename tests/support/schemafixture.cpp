/*
 * Collects tables, columns and rows through chained calls, always adding to the table started
 * last, then turns them into CREATE TABLE and INSERT statements. Column names come from
 * ColumnName, which also gives each column's SQL type; identifiers are quoted with
 * PrivateConnection::quoted and values are written as SQL literals. A column or row given before
 * any table stops the program through qFatal.
 */
#include "schemafixture.h"

#include "privateconnection.h"

#include "datastore/schemanames.h"

#include <QtTest>

namespace {

// NULL for an invalid value, bare text for int, long long and double, and any other type as a
// single-quoted string with quotes doubled, e.g. O'Neil becomes 'O''Neil'.
QString literal(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("NULL");
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
}

} // namespace

Schema &Schema::table(const QString &name)
{
    tables.append(Table{name, {}, {}});
    return *this;
}

Schema::Table &Schema::current()
{
    if (tables.isEmpty())
        qFatal("Schema: a column or row before the first table()");
    return tables.last();
}

Schema &Schema::field(FieldType type, const QString &visibleName, bool required)
{
    return column(ColumnName::field(type, visibleName, required));
}

Schema &Schema::relation(const QString &table, const QString &titleField)
{
    // The relation names its target by the whole name of that table's required text column.
    return column(ColumnName::relation(table, ColumnName::field(FieldType::String, titleField, true).toString()));
}

Schema &Schema::userPath()
{
    return column(ColumnName::parse(SchemaNames::userPathColumn));
}

Schema &Schema::column(const ColumnName &name)
{
    current().columns.append(name);
    return *this;
}

Schema &Schema::repeated(int k)
{
    if (current().columns.isEmpty())
        qFatal("Schema: repeated() before the first column of %s", qPrintable(current().name));
    current().columns.last().repeat = k;
    return *this;
}

Schema &Schema::row(const QVariantList &values)
{
    // The next id is the row count plus one, so the third row gets 3 even when earlier rows were
    // given ids of their own.
    return row(current().rows.size() + 1, values);
}

Schema &Schema::row(int id, const QVariantList &values)
{
    // Fewer values than columns are allowed; the columns without a value are left out of the
    // INSERT.
    if (values.size() > current().columns.size())
        qFatal("Schema: a row of %s has more values than columns", qPrintable(current().name));
    current().rows.append({id, values});
    return *this;
}

QStringList Schema::columnNames() const
{
    // Only the last table's columns are listed; with no table the list holds just the Id column.
    QStringList names{SchemaNames::idColumn};
    if (!tables.isEmpty()) {
        for (const ColumnName &column : tables.last().columns)
            names << column.toString();
    }
    return names;
}

QStringList Schema::statements() const
{
    QStringList statements;
    for (const Table &table : tables) {
        QStringList definitions{PrivateConnection::quoted(SchemaNames::idColumn) + QStringLiteral(" integer primary key")};
        for (const ColumnName &column : table.columns) {
            const QString type = column.sqlType();
            // A kind with no SQL type gets a column with no declared type.
            definitions << (type.isEmpty() ? PrivateConnection::quoted(column.toString())
                                           : PrivateConnection::quoted(column.toString()) + QLatin1Char(' ') + type);
        }
        statements << QStringLiteral("CREATE TABLE %1 (%2)")
                          .arg(PrivateConnection::quoted(table.name), definitions.join(QLatin1String(", ")));

        for (const auto &row : table.rows) {
            QStringList names{PrivateConnection::quoted(SchemaNames::idColumn)};
            QStringList values{QString::number(row.first)};
            for (int i = 0; i < row.second.size(); ++i) {
                // Values pair with columns by position, value i with column i.
                names << PrivateConnection::quoted(table.columns.at(i).toString());
                values << literal(row.second.at(i));
            }
            statements << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(PrivateConnection::quoted(table.name), names.join(QLatin1String(", ")),
                                   values.join(QLatin1String(", ")));
        }
    }
    return statements;
}
