#pragma once

#include <QStringList>

// The timesheet list's and the summary's reports as a clerk prints them, over a large database:
//
//   bench_report --database FILE --list timesheet|summary [--root DIR] [--in-place]
//                [--templates TPuantajGenel,APuantajDevamsizlik,BPuantajMesaiKalan] [--reports N]
//                [--morning]
//
// "Puantaj Bilgileri" over the whole range (01.01.2000 - 31.12.2099) in the order and "Durum" of
// each template named, "Rapor" pressed N times (1 by default); or "Özet Puantaj" over the whole
// range, "Önizleme" pressed N times. In each report window it waits until the report is
// prepared, goes to the last page and closes the window. Prints, beside the goals: when the list
// statement gives its first row (timed on its own beforehand), when the first page shows after
// the button was pressed, the peak resident memory and what stays resident once the window is
// closed. Works on a copy of FILE made beside it unless --in-place.
//
// With --morning the reports come as after a morning's work in the program: first the entry/exit
// list of the whole range is scrolled to its end, left alone until it lets go of its snapshot,
// printed (by the listed rows' keys) and closed; then each timesheet list is left alone until it
// lets go of its snapshot before "Rapor", which then reads the rows by their keys.
int runTimesheetReports(const QStringList& args);
