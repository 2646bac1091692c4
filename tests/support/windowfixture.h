#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

#include "mainwindow/brevant.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class QListWidget;

// Builds a SQLite file through a private connection, so that the program's own default
// connection is untouched; returns false (with a test warning) when a statement fails.
bool buildDatabase(const QString &path, const QStringList &statements);

// Reads one column of every row of a table through a private connection, in table order.
QVariantList readColumn(const QString &path, const QString &table, const QString &column);
QStringList tablesOf(const QString &path);
QStringList columnsOf(const QString &path, const QString &table);
// The declared SQL type of every column, in column order.
QStringList declaredTypesOf(const QString &path, const QString &table);

// Names `dbPath` in "lastDb.dat" of the working folder and starts a window, as the
// program would at start-up. An empty path leaves "lastDb.dat" alone.
std::unique_ptr<Brevant> startWindow(const QString &dbPath = QString());

// Calls a (private) slot of the window by name.
void callSlot(Brevant *window, const char *slot);
void callSlot(Brevant *window, const char *slot, const QString &argument);
void callSlot(Brevant *window, const char *slot, int argument);
void callSlot(Brevant *window, const char *slot, bool argument);
void callSlot(Brevant *window, const char *slot, const QString &first, int second);

QStringList rowTexts(const QListWidget *list);

#endif // WINDOWFIXTURE_H
