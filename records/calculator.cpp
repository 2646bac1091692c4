#include "mainwindow/brevant.h"

// Not built yet: the slots stay connected and do nothing.
void Brevant::changeToCalcPage() {}
void Brevant::calcResult() {}
