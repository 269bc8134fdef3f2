#pragma once

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

#include "bench/support/bench_options.h"
#include "bench/support/scratch_suite.h"
#include "bench/support/window_bench.h"
#include "core/data/data_module.h"
#include "core/platform/turkish_format.h"
#include "core/ui/date_field.h"
#include "payroll/timesheet/timesheet_run_window.h"

// The runs of "Günlük ve Aylık Puantaj İşlemleri" timed in their window against the same run
// without a screen, for bench_timesheet ("Günlük") and bench_wages ("Aylık").

// A tab of the window: its period, its card range, its "Hesapla" and its gauge of persons.
struct RunTab {
    int page = 0;
    DateField* from = nullptr;
    DateField* to = nullptr;
    QLineEdit* firstCard = nullptr;
    QLineEdit* lastCard = nullptr;
    QPushButton* start = nullptr;
    QProgressBar* persons = nullptr;
};

inline RunTab dailyTab(THesapF& w)
{
    return {0, w.DateTimePicker1, w.DateTimePicker2, w.egKBas, w.egKBit, w.dxButton1, w.Gauge1};
}

inline RunTab monthlyTab(THesapF& w)
{
    return {1, w.DateTimePicker3, w.DateTimePicker4, w.eaKBas, w.eaKBit, w.dxButton2, w.Gauge4};
}

// The run of the request, repeat times without a screen and as many times by "Hesapla" of the
// tab, in turns; prints the medians of both. windowRoot is the window's program folder (its
// audit records go to its Temp/).
template <typename Request, typename Run>
void compareRunWithWindow(const char* name, RunTab (*tabOf)(THesapF&), TDmod& dmod, const Request& request,
                          int repeat, const QString& windowRoot, Run&& runWithoutScreen)
{
    QDir(windowRoot).mkpath(QStringLiteral("Temp"));
    BenchContext bench(dmod, windowRoot);
    THesapF window(bench.context);
    const RunTab tab = tabOf(window);
    window.PageControl1->setCurrentIndex(tab.page);
    tab.from->setDate(request.startDate);
    tab.to->setDate(request.endDate);
    tab.firstCard->setText(request.persons.firstCard);
    tab.lastCard->setText(request.persons.lastCard);
    showOnScreen(window);

    const WindowComparison timings =
        timeInTurns(repeat, runWithoutScreen, &window, &THesapF::runEnded, [&] { tab.start->click(); });
    std::printf("%d persons, %s to %s; median of %d\n", int(tab.persons->maximum()),
                qPrintable(TurkishFormat::shortDate(request.startDate)),
                qPrintable(TurkishFormat::shortDate(request.endDate)), repeat);
    printWindowRatio(name, timings.headless, timings.window);
}

// --window --database FILE: compare(dmod, request, repeat, windowRoot) over that database, the
// window's program folder a temporary one; 2 when the request could not be read.
template <typename Request, typename Compare>
int compareOnGivenDatabase(const QStringList& args, const std::optional<Request>& request, Compare compare)
{
    if (!request)
        return 2;
    GivenSuite given(args);
    QTemporaryDir windowRoot;
    compare(given.dmod, *request, repeatOption(args), windowRoot.path());
    return 0;
}
