#include "mainwindow/brevant.h"

void Brevant::buildRecordView(int, const QString &) {}
void Brevant::clearRecordView() {}
