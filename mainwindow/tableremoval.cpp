#include "mainwindow/brevant.h"

// Not built yet: the slots stay connected and do nothing.
void Brevant::removeTable() {}
void Brevant::deleteAll() {}
void Brevant::clearTable() {}
void Brevant::clearAllTables() {}
