#ifndef TESTMAIN_H
#define TESTMAIN_H

#include "mainwindow/iconcollection.h"

#include <QApplication>
#include <QtTest>

// Like QTEST_MAIN, but headless by default and with the icon collection registered.
#define BREVANT_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char *argv[])                                                                  \
    {                                                                                                 \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                           \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                  \
        QApplication app(argc, argv);                                                                 \
        initIconCollection();                                                                         \
        TestObject tc;                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                    \
        return QTest::qExec(&tc, argc, argv);                                                         \
    }

#endif // TESTMAIN_H
