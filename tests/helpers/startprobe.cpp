// A copy of the program for the tests of the start-up files. Once its application stands
// it writes "READY" and waits for a line on its input, so that a test can start the
// windows of several copies at one moment; then it starts the main window in its working
// folder as the program does, writes "READWRITE" or "READONLY", and ends normally
// (closing the window) at the next line or when the input closes. A test may kill it
// instead, as a crash would.
#include "mainwindow/brevant.h"
#include "mainwindow/iconcollection.h"
#include "support/testapplication.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = startTestApplication(argc, argv);
    initIconCollection();
    std::printf("READY\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    {
        Brevant window;
        std::printf("%s\n", window.readOnly ? "READONLY" : "READWRITE");
        std::fflush(stdout);
        std::getline(std::cin, line);
    }
    return 0;
}
