#include "mainwindow/brevant.h"

void Brevant::changeTable(QString) {}
void Brevant::goToRequest(QString, int) {}
void Brevant::goToSubTableRequest(QString) {}
void Brevant::callFilter(QString, int) {}
void Brevant::linkToFilter(int, QString, QString) {}
void Brevant::goBack() {}
