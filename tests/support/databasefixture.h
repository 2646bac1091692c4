#ifndef DATABASEFIXTURE_H
#define DATABASEFIXTURE_H

#include <QStringList>
#include <QVariant>

// Fixtures and read-backs through a private connection, so that the program's own default
// connection is untouched. See schemafixture.h for building the statements.

// Runs the statements in one transaction; false (with a test warning) when one fails.
bool buildDatabase(const QString &path, const QStringList &statements);

// One column of every row of a table, in table order.
QVariantList readColumn(const QString &path, const QString &table, const QString &column);
QStringList tablesOf(const QString &path);
QStringList columnsOf(const QString &path, const QString &table);
// The declared SQL type of every column, in column order.
QStringList declaredTypesOf(const QString &path, const QString &table);

// Breaks one page of a table's rows, not its first: the file still opens and its schema
// reads, but a read that walks the table fails as on a damaged disk. The table must fill
// more than one page (a few hundred rows of some length). False when it could not be done.
bool damageTablePage(const QString &path, const QString &table);

#endif // DATABASEFIXTURE_H
