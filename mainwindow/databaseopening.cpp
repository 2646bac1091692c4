#include "mainwindow/brevant.h"

void Brevant::newDb() {}
void Brevant::openDb() {}
void Brevant::openDatabase(const QString &) {}
void Brevant::refreshTableList(bool) {}
void Brevant::setReadOnly(bool on) { readOnly = on; }
