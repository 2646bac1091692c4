#ifndef TESTMAIN_H
#define TESTMAIN_H

#include "mainwindow/iconcollection.h"
#include "support/storetestmain.h"

// Like QTEST_MAIN, but headless by default and with the icon collection registered.
#define BREVANT_TEST_MAIN(TestObject) BREVANT_TEST_MAIN_WITH(TestObject, initIconCollection())

#endif // TESTMAIN_H
