#include "mainwindow/brevant.h"

// Not built yet: the slots stay connected and do nothing.
void Brevant::autoExportAllStructures() {}
void Brevant::exportSelectedStructure() {}
void Brevant::importTableStructure() {}
void Brevant::waitingForTableStructureName() {}
