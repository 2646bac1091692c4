#include "mainwindow/brevant.h"

// Not built yet: the slots stay connected and do nothing.
void Brevant::newTable() {}
void Brevant::addNewTableElement() {}
void Brevant::acceptedNewTable() {}
void Brevant::cancelNewTable() {}
void Brevant::changeElementSelectedTable(newTableElement *, QString) {}
void Brevant::addField() {}
void Brevant::addTableIcon() {}
