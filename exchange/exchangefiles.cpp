#include "mainwindow/brevant.h"

// Not built yet: the slots stay connected and do nothing.
void Brevant::exportToFile() {}
void Brevant::autoExportAll() {}
void Brevant::importFromFile() {}
void Brevant::exportingSingleToFile(QString, QString, int) {}
void Brevant::exportSingleToFile() {}
