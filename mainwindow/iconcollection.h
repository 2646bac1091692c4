#ifndef ICONCOLLECTION_H
#define ICONCOLLECTION_H

#include <QIcon>
#include <QString>

// The icons live in the core library's resources; a static library's resources must be
// registered by the program that links it before the first icon is loaded.
void initIconCollection();

// An icon of the collection by its resource name (":/ledOffIcon", ":ledOffIcon" or
// "ledOffIcon"). Each is decoded once, at its first use, and shared until the application
// object ends: pages rebuilt at every change of table would otherwise decode their
// buttons' icons again each time.
QIcon collectionIcon(const QString &name);

#endif // ICONCOLLECTION_H
