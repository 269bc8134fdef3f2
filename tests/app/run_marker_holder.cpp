// A second main program for the run-marker tests: takes the run marker of the program
// folder given as the main window does, says whether it warns, and keeps it until its
// standard input ends.
#include <cstdio>

#include <QString>

#include "app/run_marker.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    RunMarker marker(runMarkerFile(QString::fromLocal8Bit(argv[1])));
    std::puts(marker.start() ? "warned" : "running");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    marker.end();
    return 0;
}
