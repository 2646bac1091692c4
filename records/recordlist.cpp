#include "mainwindow/brevant.h"

void Brevant::fillRecordList(const QString &) {}
int Brevant::idOfRowText(const QString &) { return 0; }
QString Brevant::titleOfId(int) const { return {}; }
void Brevant::changeToUsersPage() {}
void Brevant::vwRecord(int) {}
void Brevant::userSelectionChange() {}
void Brevant::nextRecord() {}
void Brevant::prevRecord() {}
void Brevant::userSearch(QString) {}
void Brevant::userSearchNext() {}
void Brevant::userSearchPrev() {}
void Brevant::sort(bool) {}
