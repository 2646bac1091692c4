#include "mainwindow/brevant.h"

QIcon Brevant::tableIcon(const QString &) { return {}; }
void Brevant::clearListButtons() {}
void Brevant::buildTableStrip() {}
void Brevant::rebuildTableStrip() {}
void Brevant::changeTableIcon() {}
void Brevant::administratorModeEnabled(bool on) { administratorMode = on; }
void Brevant::enableTechMod() {}
void Brevant::showHiddenTable() {}
void Brevant::changeToFilterPage() {}
void Brevant::hideShowList(bool) {}
void Brevant::showDbPath(bool) {}
void Brevant::switchToFilters(bool) {}
