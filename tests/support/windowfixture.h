#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

#include "mainwindow/brevant.h"
#include "support/databasefixture.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class QListWidget;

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
