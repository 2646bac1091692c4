#include "mainwindow/iconcollection.h"

#include <QtGlobal>

void initIconCollection()
{
    Q_INIT_RESOURCE(resources);
}
