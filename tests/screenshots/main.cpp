// Draws the pictures of docs/ offscreen, each window over a few rows of a fresh database:
//
//   tulvanex-screenshots <folder>
//   [masterdata|personnel|main_window|report_window|personnel_filters|timesheet_reports ...]
//
// Without names it draws them all.
#include <QApplication>

#include <QStringList>

#include <cstdio>

#include "tests/screenshots/screenshot_folder.h"

// Runs the scenes chosen by name, one after another, into one shared ScreenshotFolder and turns
// the failures gathered there into the exit status. A recorded failure does not stop the later
// scenes; the messages come out together on stderr at the end. The status is 2 when no folder is
// given, 1 after a failure and 0 otherwise.
int main(int argc, char** argv)
{
    // Qt reads this variable while QApplication is constructed, so setting it any later would have
    // no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fprintf(
            stderr,
            "usage: tulvanex-screenshots <folder> "
            "[masterdata|personnel|main_window|report_window|personnel_filters|timesheet_reports ...]\n");
        return 2;
    }
    const QStringList wanted = arguments.mid(2);
    auto shoots = [&](const char* scene) {
        return wanted.isEmpty() || wanted.contains(QLatin1String(scene));
    };
    ScreenshotFolder folder(arguments[1]);
    if (shoots("masterdata"))
        shootMasterdataWindows(folder);
    if (shoots("personnel"))
        shootPersonnelWindows(folder);
    if (shoots("main_window"))
        shootMainWindow(folder);
    if (shoots("report_window"))
        shootReportWindow(folder);
    if (shoots("personnel_filters"))
        shootPersonnelFilterWindows(folder);
    if (shoots("timesheet_reports"))
        shootTimesheetReports(folder);
    if (shoots("payroll_reports"))
        shootPayrollReportWindows(folder);
    for (const QString& failure : folder.failures())
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    return folder.failures().isEmpty() ? 0 : 1;
}
