#include "mainwindow/brevant.h"

bool Brevant::createTableChecked(const QString &, const ColumnDefinitionList &) { return false; }
void Brevant::ensureSettingsTable() {}
void Brevant::ensureFiltersTable() {}
void Brevant::ensureSubtablesConfigsTable() {}
void Brevant::saveSubTableConfig(const QString &, const QString &, const ColumnDefinitionList &) {}
void Brevant::addFieldToTable(const QString &, const QString &, const QString &) {}
QList<SubTableFieldConfig> Brevant::subTableFieldConfigs(const QString &) { return {}; }
void Brevant::removeSubTableConfigs(const QString &) {}
void Brevant::createSubTable(const QString &, const QPair<QString, QString> &, const QString &) {}
