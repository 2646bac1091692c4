#ifndef SCHEMAFIXTURE_H
#define SCHEMAFIXTURE_H

#include "datastore/namecodec.h"
#include "datastore/schemanames.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// Builds the statements of a test database in the program's own naming grammar, so that
// a fixture says what its tables hold instead of spelling column names:
//
//     const QStringList shop = Schema()
//         .table("Clienti").title("Nome").relation("Ordini", "Codice").userPath()
//             .row({"Rossi", 2, ""})
//         .table("Ordini").title("Codice").field(FieldType::SubTable, "Righe");
//
// Every table gets the Id column first. Tables are created in the order given, each
// followed by its rows. A Schema converts to the QStringList that buildDatabase() and
// WindowTestCase::windowOn() take.
class Schema
{
public:
    // Starts a table; the column and row calls that follow belong to it.
    Schema &table(const QString &name);

    Schema &field(FieldType type, const QString &visibleName, bool required = false);
    Schema &text(const QString &visibleName) { return field(FieldType::String, visibleName); }
    // A required text field, as the title column of most tables is.
    Schema &title(const QString &visibleName) { return field(FieldType::String, visibleName, true); }
    // A relation to the required text column `titleField` of `table`.
    Schema &relation(const QString &table, const QString &titleField);
    Schema &userPath();
    // Any column name, with the SQL type its kind is created with.
    Schema &column(const ColumnName &name);
    // The last column carries the repeat suffix k: the k-th column of its name.
    Schema &repeated(int k);

    // A row; its values fill the columns after the Id in order (columns left over, and
    // QVariant(), are NULL; numbers are written as numbers, anything else as text).
    // Without an Id the rows are numbered 1, 2, ... in the order given.
    Schema &row(const QVariantList &values);
    Schema &row(int id, const QVariantList &values);

    QStringList statements() const;
    operator QStringList() const { return statements(); }

    // The whole column names of the last table, the Id first.
    QStringList columnNames() const;

private:
    struct Table
    {
        QString name;
        QList<ColumnName> columns;
        QList<QPair<int, QVariantList>> rows;
    };

    Table &current();

    QList<Table> tables;
};

#endif // SCHEMAFIXTURE_H
