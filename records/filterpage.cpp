#include "mainwindow/brevant.h"

// Until the filter page exists no condition is ever active, so every record passes.
bool Brevant::recordMatchesFilters(const QString &, int) { return true; }
bool Brevant::filtersActive() const { return false; }

// Not built yet: the slots stay connected and do nothing.
void Brevant::enableFilters() {}
void Brevant::disableFilters() {}
void Brevant::cancelFilterOperation() {}
