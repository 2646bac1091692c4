#include "mainwindow/brevant.h"

// Not built yet: the slots stay connected and do nothing.
void Brevant::loadSavedFilterButtons() {}
void Brevant::changeTableAndFilter(QString, QString) {}
void Brevant::deleteFilter() {}
void Brevant::createNewFilter() {}
void Brevant::waitForName() {}
void Brevant::removeSavedFilter(QString) {}
