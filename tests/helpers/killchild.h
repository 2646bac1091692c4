#ifndef KILLCHILD_H
#define KILLCHILD_H

#include "datastore/messageboxes.h"
#include "mainwindow/iconcollection.h"
#include "support/testapplication.h"

#include <QMessageBox>

#include <cstdio>

// The start of a program that a kill test runs and kills: its application and icons, and
// message boxes that nobody would answer written to stderr as "message: <text>" instead,
// answered No where that is a choice, else Ok.
inline std::unique_ptr<QApplication> startKillChild(int &argc, char **argv)
{
    std::unique_ptr<QApplication> app = startTestApplication(argc, argv);
    initIconCollection();
    MessageBoxes::exec = [](QMessageBox &box) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text()));
        std::fflush(stderr);
        return int(box.button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    };
    return app;
}

// A line to the test on stdout at once: it waits for it to know how far the child is.
inline void tellTest(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

#endif // KILLCHILD_H
