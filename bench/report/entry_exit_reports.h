#pragma once

#include <QStringList>

// The entry/exit list's report as a clerk prints it, over a large database:
//
//   bench_report --database FILE [--root DIR] [--in-place] [--orders date,name,department]
//                [--reports N] [--steps window,pdf,print] [--folder DIR]
//
// Lists the whole range in the real window ("Giriş ve Çıkışlar"), in each order, and presses
// "Rapor" N times (2 by default) one after the other; in each report window it waits until the
// report is prepared, writes its PDF, prints it (to a PDF file) and closes it. Prints the time,
// pages and peak resident memory of each step beside the goals, and what stays resident once the
// window is closed. Works on a copy of FILE made beside it unless --in-place.
int runEntryExitReports(const QStringList& args);
