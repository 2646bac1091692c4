/*
 * Starts the application, loads icons before the window is built, then runs events until quit.
 */
#include "mainwindow/brevant.h"
#include "mainwindow/iconcollection.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initIconCollection();
    Brevant window;
    window.show();
    return app.exec();
}
