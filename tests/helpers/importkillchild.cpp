// The program as tst_importkill starts and kills it: the main window on the database that
// "lastDb.dat" names, then one exchange import. Messages go to stderr instead of boxes.
// Prints "importing" on stdout when the import starts and "done" when it has ended.
#include "datastore/messageboxes.h"
#include "mainwindow/brevant.h"
#include "mainwindow/iconcollection.h"
#include "support/testapplication.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = startTestApplication(argc, argv);
    initIconCollection();
    if (argc != 2) {
        std::fprintf(stderr, "usage: importkillchild FILE\n");
        return 2;
    }
    MessageBoxes::exec = [](QMessageBox &box) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text()));
        std::fflush(stderr);
        return int(box.button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    };

    Brevant window;
    std::printf("importing\n");
    std::fflush(stdout);
    window.importExchangeFile(QString::fromLocal8Bit(argv[1]));
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
