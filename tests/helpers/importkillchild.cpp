// The program as tst_importkill starts and kills it: the main window on the database that
// "lastDb.dat" names, then one exchange import. Messages go to stderr instead of boxes.
// Prints "importing" on stdout when the import starts and "done" when it has ended.
#include "helpers/killchild.h"
#include "mainwindow/brevant.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = startKillChild(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: importkillchild FILE\n");
        return 2;
    }

    Brevant window;
    tellTest("importing");
    window.importExchangeFile(QString::fromLocal8Bit(argv[1]));
    tellTest("done");
    return 0;
}
