#ifndef STORETESTMAIN_H
#define STORETESTMAIN_H

#include "support/testapplication.h"

#include <QtTest>

// Like QTEST_MAIN, but headless by default; `setUp` runs once the application exists.
#define BREVANT_TEST_MAIN_WITH(TestObject, setUp)                                                     \
    int main(int argc, char *argv[])                                                                  \
    {                                                                                                 \
        const std::unique_ptr<QApplication> app = startTestApplication(argc, argv);                   \
        setUp;                                                                                        \
        TestObject tc;                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                    \
        return QTest::qExec(&tc, argc, argv);                                                         \
    }

// For the tests of the data store and of the page logic, which link them without the window.
#define BREVANT_STORE_TEST_MAIN(TestObject) BREVANT_TEST_MAIN_WITH(TestObject, (void)0)

#endif // STORETESTMAIN_H
