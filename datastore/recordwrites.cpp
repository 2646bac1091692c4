#include "mainwindow/brevant.h"

int Brevant::addRecord(const QString &, FieldValueList, bool) { return -1; }
bool Brevant::updateRecordFields(int, const FieldValueList &) { return false; }
bool Brevant::updateRecordField(int, const QString &, const QString &) { return false; }
QString Brevant::buildUserPath(int, QString) const { return {}; }
