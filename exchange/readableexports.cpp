#include "mainwindow/brevant.h"

// Not built yet: the slots stay connected and do nothing.
void Brevant::exportToFileHumanReading() {}
void Brevant::exportSingleToFileTxt() {}
void Brevant::exportingSingleToFileHumanReading(QString, QString, int) {}
