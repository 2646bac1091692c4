#include "mainwindow/brevant.h"

// Not built yet: these do nothing, and the slots among them stay connected.
void Brevant::loadSavedFilterButtons() {}
void Brevant::changeTableAndFilter(QString, QString) {}
void Brevant::deleteFilter() {}
void Brevant::createNewFilter() {}
void Brevant::waitForName() {}
void Brevant::removeSavedFilter(QString) {}
void Brevant::removeTableFilters(const QString &) {}
