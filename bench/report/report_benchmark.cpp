// Long lists through the report engine: the report window until its first page is on screen
// and until the report is prepared, its PDF and its printing (to a PDF file); then the engine
// alone: preparing, the PDF and the spreadsheet export. Prints rows and pages per second and
// the peak memory of each step beside the goals.
//
//   bench_report [--list personnel|entryexit|timesheet] [--rows N] [--folder DIR]
//                [--steps window,pdf,print,prepare,engine-pdf,spreadsheet]

#include <malloc.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "bench/report/entry_exit_reports.h"
#include "bench/report/timesheet_reports.h"
#include "bench/support/bench_options.h"
#include "bench/support/bench_timing.h"
#include "bench/support/peak_memory.h"
#include "core/platform/message_service.h"
#include "core/report/report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_pdf_export.h"
#include "core/report/report_preview.h"
#include "core/report/report_renderer.h"
#include "core/report/report_spreadsheet_export.h"
#include "core/report/report_variables.h"
#include "core/report/report_window.h"

namespace {

// The benchmark's own list: personnel grouped by department, with group, page and grand totals.
const char PersonnelTemplate[] = R"fr3(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">
    <TfrxReportTitle Name="ReportTitle1" Top="0" Height="40">
      <TfrxMemoView Name="Baslik" Width="718" Height="26" HAlign="haCenter" Font.Size="14" Font.Style="1"
                    Text="PERSONEL LİSTESİ"/>
    </TfrxReportTitle>
    <TfrxHeader Name="Header1" Top="40" Height="22" ReprintOnNewPage="True">
      <TfrxMemoView Left="0" Width="70" Height="22" Font.Size="9" Font.Style="1" Frame.Typ="15" Text="Kart No"/>
      <TfrxMemoView Left="70" Width="230" Height="22" Font.Size="9" Font.Style="1" Frame.Typ="15" Text="Adı Soyadı"/>
      <TfrxMemoView Left="300" Width="170" Height="22" Font.Size="9" Font.Style="1" Frame.Typ="15" Text="Görevi"/>
      <TfrxMemoView Left="470" Width="100" Height="22" Font.Size="9" Font.Style="1" Frame.Typ="15" Text="İşe Giriş"/>
      <TfrxMemoView Left="570" Width="148" Height="22" HAlign="haRight" Font.Size="9" Font.Style="1" Frame.Typ="15"
                    Text="Maaş (TL)"/>
    </TfrxHeader>
    <TfrxGroupHeader Name="GroupHeader1" Top="80" Height="20" Condition="frxDBDataset1.&quot;BOLUM&quot;">
      <TfrxMemoView Width="718" Height="20" Font.Size="9" Font.Style="1" Fill.BackColor="#F2F2F2"
                    Text="Bölüm: [frxDBDataset1.&quot;BOLUM&quot;]"/>
    </TfrxGroupHeader>
    <TfrxMasterData Name="MasterData1" Top="120" Height="18" DataSet="frxDBDataset1">
      <TfrxMemoView Left="0" Width="70" Height="18" Font.Size="9" Text="[frxDBDataset1.&quot;PKNO&quot;]"/>
      <TfrxMemoView Left="70" Width="230" Height="18" Font.Size="9" WordWrap="False"
                    Text="[frxDBDataset1.&quot;AD&quot;] [frxDBDataset1.&quot;SOYAD&quot;]"/>
      <TfrxMemoView Left="300" Width="170" Height="18" Font.Size="9" Text="[frxDBDataset1.&quot;GOREV&quot;]"/>
      <TfrxMemoView Left="470" Width="100" Height="18" HAlign="haCenter" Font.Size="9"
                    DisplayFormat.Kind="fkDateTime" DisplayFormat.FormatStr="dd.mm.yyyy"
                    Text="[frxDBDataset1.&quot;IGTARIH&quot;]"/>
      <TfrxMemoView Left="570" Width="148" Height="18" HAlign="haRight" Font.Size="9"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                    Text="[frxDBDataset1.&quot;MAAS&quot;]"/>
    </TfrxMasterData>
    <TfrxGroupFooter Name="GroupFooter1" Top="160" Height="24">
      <TfrxMemoView Width="410" Height="20" Font.Size="9" Font.Style="1"
                    Text="Bölüm Toplamı ([COUNT(MasterData1)] kişi)"/>
      <TfrxMemoView Left="570" Width="148" Height="20" HAlign="haRight" Font.Size="9" Font.Style="1" Frame.Typ="4"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                    Text="[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]"/>
    </TfrxGroupFooter>
    <TfrxReportSummary Name="ReportSummary1" Top="200" Height="30">
      <TfrxMemoView Top="6" Width="410" Height="20" Font.Style="1" Text="GENEL TOPLAM ([COUNT(MasterData1)] kişi)"/>
      <TfrxMemoView Left="570" Top="6" Width="148" Height="20" HAlign="haRight" Font.Style="1"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                    Text="[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="PageFooter1" Top="240" Height="36">
      <TfrxLineView Top="2" Width="718" Height="0"/>
      <TfrxMemoView Left="330" Top="4" Width="388" Height="16" HAlign="haRight" Font.Size="8"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00"
                    Text="Sayfa Toplamı: [SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]"/>
      <TfrxMemoView Left="518" Top="20" Width="200" Height="16" HAlign="haRight" Font.Size="8"
                    Text="Sayfa [Page#] / [TotalPages#]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>
)fr3";

// The generators index these arrays with the literal moduli 7, 6, 4, 3 and 5, so a change in an
// array's length needs the matching modulus changed. As 7 and 6 share no factor, first and last
// names pair up in 42 ways before they repeat.
const char16_t* const FirstNames[] = {u"Ahmet", u"Ayşe", u"Çiğdem", u"Şükrü", u"İbrahim", u"Gülşen", u"Ömer"};
const char16_t* const LastNames[] = {u"Yılmaz", u"Öztürk", u"Çelik", u"Şahin", u"Ağaoğlu", u"Işıkçı"};
const char16_t* const Duties[] = {u"Uzman", u"Şef", u"Operatör", u"Müdür Yardımcısı"};
const char16_t* const Groups[] = {u"Merkez Gündüz", u"Üretim Vardiya", u"Depo Gece"};
const char16_t* const Departments[] = {u"İdari İşler", u"Muhasebe", u"Üretim", u"Sevkiyat",
                                       u"Kalite Güvence"};

// Row n belongs to person n % Persons on day n / Persons, counted from FirstDay. Row 2345 is
// person 345 on day 2, which is 2022-01-05.
constexpr int Persons = 1000;
const QDate FirstDay(2022, 1, 3);

// The day of row n at midnight, made once a day: a local date and time costs a time-zone
// lookup, which the rows would not repeat where they share a day's value.
QDateTime dayOf(int n)
{
    // One cached day per thread, so threads reading rows do not share it. It starts at -1, which
    // no row number from 0 up can give, so the first call builds the value. Rows in ascending
    // order rebuild it once in 1,000; a jump to another day costs a rebuild but still gives the
    // right date.
    thread_local int day = -1;
    thread_local QDateTime moment;
    if (n / Persons != day) {
        day = n / Persons;
        moment = QDateTime(FirstDay.addDays(day), QTime(0, 0));
    }
    return moment;
}

// Turns minutes into HH:MM with both parts padded to two digits: 450 becomes "07:30". Hours do not
// wrap at 24, so it serves for durations as well as times of day.
QString clock(int minutes)
{
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QChar(u'0'))
        .arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString firstName(int person)
{
    return QString::fromUtf16(FirstNames[person % 7]);
}

QString lastName(int person)
{
    return QString::fromUtf16(LastNames[person % 6]);
}

// Rows read as the report asks for them, made by `row` for 0 … rows-1: as the windows hand a
// statement's rows over, whose count they know from their counters.
ReportDataset generated(const QStringList& columns, int rows, std::function<QVariantList(int)> row)
{
    // The counter n lives in the lambda, which is why it is mutable, and it is not wound back. A
    // further pass from row 0 takes a new dataset. The row function is moved in, so the dataset
    // does not depend on the caller's copy.
    return ReportDataset::fromSource(
        columns,
        [n = 0, rows, row = std::move(row)](QVariantList& out) mutable {
            // Returning false marks the end and leaves `out` untouched; with rows at 0 that
            // happens on the first call.
            if (n >= rows)
                return false;
            out = row(n++);
            return true;
        },
        rows);
}

// Personnel sorted by department, 2,000 to a department.
ReportDataset personnel(int rows)
{
    // The values stand in the order of the column names, so a column added to one list must be
    // added at the same place in the other. Departments change at row 2000, which opens "Bölüm
    // 002", and keeping a department's rows together is what the template's group header relies
    // on. Salaries run from 20,000.00 to 21,503.00 in seven steps.
    return generated({"PKNO", "AD", "SOYAD", "BOLUM", "GOREV", "IGTARIH", "MAAS"}, rows, [](int n) {
        return QVariantList{QString::number(100000 + n),
                            firstName(n),
                            lastName(n),
                            QStringLiteral("Bölüm %1").arg(n / 2000 + 1, 3, 10, QChar(u'0')),
                            QString::fromUtf16(Duties[n % 4]),
                            QDateTime(QDate(2010, 1, 1).addDays(n % 5000), QTime(0, 0)),
                            20000.0 + 250.5 * (n % 7)};
    });
}

// The entry/exit list in the order "Tarih, Saat, Kart No": 1,000 persons a day, an entry and
// an exit each, with the columns and types of the list's query.
ReportDataset entryExit(int rows)
{
    // The times are computed from the row number, so a run can be repeated exactly. Entries fall
    // between 07:30 and 08:14, exits between 17:00 and 17:49. Row 10 enters at 07:55, as 70 % 45
    // is 25, and leaves at 17:30, as 130 % 50 is 30.
    return generated({"PKNO", "AD", "SOYAD", "GTARIH", "GSAAT", "GTUR", "TUS1", "CTARIH", "CSAAT", "CTUR",
                      "TUS2", "GRUBU", "BOLUMU"},
                     rows, [](int n) {
                         const int person = n % Persons;
                         const QDateTime day = dayOf(n);
                         return QVariantList{QString::number(1001 + person),
                                             firstName(person),
                                             lastName(person),
                                             day,
                                             clock(7 * 60 + 30 + (n * 7) % 45),
                                             QStringLiteral("G"),
                                             QStringLiteral("1"),
                                             day,
                                             clock(17 * 60 + (n * 13) % 50),
                                             QStringLiteral("C"),
                                             QStringLiteral("2"),
                                             QString::fromUtf16(Groups[person % 3]),
                                             QString::fromUtf16(Departments[person % 5])};
                     });
}

// A timesheet list by date and card: a day's row per person with its times; its payroll
// items (the detail rows) are "Normal" every day and "Mesai" every third.
ReportDataset timesheet(int rows)
{
    // Durations are handed over twice, as HH:MM text in the first group of columns and as whole
    // minutes in the last six. Both come from the same numbers and have to agree.
    return generated({"PKNO",       "AD",         "SOYAD",        "AD2",  "TARIH",  "GIRIS",  "CIKIS",
                      "CALSURSAAT", "TOPSURSAAT", "DEVAMSIZLIKS", "GECS", "ERKENS", "EKSIKS", "STATUS",
                      "CALSURDAK",  "TOPSURDAK",  "DEVAMSIZLIKD", "GECD", "ERKEND", "EKSIKD"},
                     rows, [](int n) {
                         const int person = n % Persons;
                         // One row in eleven comes 12 minutes late. Row 22 enters at 08:12, works
                         // 468 minutes or "07:48", and shows "00:12" as late and as missing; rows
                         // on time leave those texts empty. timesheetItems() repeats this rule, so
                         // change them together.
                         const int late = n % 11 == 0 ? 12 : 0;
                         const int worked = 480 - late;
                         return QVariantList{QString::number(1001 + person),
                                             firstName(person),
                                             lastName(person),
                                             QString::fromUtf16(Departments[person % 5]),
                                             dayOf(n),
                                             clock(480 + late),
                                             clock(1020),
                                             QStringLiteral("08:00"),
                                             clock(worked),
                                             QString(),
                                             late ? clock(late) : QString(),
                                             QString(),
                                             late ? clock(late) : QString(),
                                             QStringLiteral("Çalıştı"),
                                             480,
                                             worked,
                                             0,
                                             late,
                                             0,
                                             late};
                     });
}

ReportDataset timesheetItems(int rows)
{
    // Four items for every three days.
    const int items = rows + (rows + 2) / 3;
    return generated({"PKNO", "TARIH", "BASLIK", "SAAT"}, items, [](int i) {
        static constexpr int Day[] = {0, 0, 1, 2}; // of the three: Normal and Mesai, Normal, Normal
        // Maps an item back to its timesheet row; the integer division has to come before the
        // multiplication. Item 9 lies in group 2, so it gives 2 * 3 + 0 = row 6, and as 9 % 4 is 1
        // it is that row's "Mesai". Items therefore come in the same card and day sequence as the
        // master rows.
        const int n = i / 4 * 3 + Day[i % 4];
        const bool overtime = i % 4 == 1;
        // Same rule as in timesheet(), so the "Normal" item equals the time worked in the master
        // row: 07:48 on a late day, 08:00 otherwise.
        const int late = n % 11 == 0 ? 12 : 0;
        return QVariantList{QString::number(1001 + n % Persons), dayOf(n),
                            overtime ? QStringLiteral("Mesai") : QStringLiteral("Normal"),
                            overtime ? QStringLiteral("01:30") : clock(480 - late)};
    });
}

// Messages are printed, never shown; a file asked for is the one given.
class PrintedMessages : public MessageService {
public:
    explicit PrintedMessages(QString file = {}) : m_file(std::move(file)) {}
    void message(const QString&, const QString& text, Icon) override
    {
        // Cut to 300 characters, so a long message does not swamp the table of results.
        std::printf("  message: %s\n", qPrintable(text.left(300)));
    }
    // Answering at once keeps an unattended run from stopping at a question.
    Answer question(const QString&, const QString&, Buttons, Icon) override { return Answer::Yes; }
    // An empty name is what a cancelled file dialog gives, so nothing is opened. The folder
    // question below is answered the same way.
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return m_file; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    // Nothing is launched during a measurement; false tells the caller so, here and for documents.
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openDocument(const QString&) override { return false; }

private:
    QString m_file;
};

// Time until the preview has painted a page.
class FirstPaint : public QObject {
public:
    // The filter sits on the viewport because that is the widget a scroll area paints its contents
    // on. The preview is not owned and has to outlive the use of this object.
    FirstPaint(ReportPreview* preview) : m_preview(preview) { preview->viewport()->installEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Paints before the first page exists are ignored, since an empty preview does not count
        // as a page on screen. A filter sees the event before its target does, so the flag is set
        // just ahead of the drawing itself, and it stays set.
        if (event->type() == QEvent::Paint && m_preview->pageCount() > 0)
            m_painted = true;
        // False passes the event on; true would swallow it and leave the viewport unpainted.
        return false;
    }

private:
    ReportPreview* m_preview;
    bool m_painted = false;
};

// Wall and processor seconds of one step.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart()
    {
        m_wall.start();
        // cpuSeconds() is used as a running total, so cpu() subtracts this starting value.
        m_cpu = cpuSeconds();
    }
    double wall() const { return m_wall.nsecsElapsed() / 1e9; }
    double cpu() const { return cpuSeconds() - m_cpu; }

private:
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// The goals of the shipped lists: their PDF and printing at 300 pages a second at least, the
// entry/exit list of a million rows previewed, printed and written as PDF in under 500 MB.
struct Goals {
    // These flags choose which goals a step is judged by; with neither set it just prints its
    // figures. Callers fill them by position, as in {true, false}, so the order of the two members
    // matters.
    bool pagesPerSecond = false;
    bool memory = false;
};

void printStep(const char* step, const Stopwatch& watch, int rows, int pages, const Goals& goals,
               const QString& file = {})
{
    // Taken once at the start, so looking up the file and printing do not count towards the rates.
    // 24,000 pages in 60 s give 400 pages/s.
    const double seconds = watch.wall();
    const double rate = pages / seconds;
    std::printf("%-13s %7.2f s (cpu %6.2f s) %7d pages %8.0f rows/s %6.0f pages/s", step, seconds,
                watch.cpu(), pages, rows / seconds, rate);
    // The size is in units of 1,048,576 bytes. A file that does not exist has size 0 and shows as
    // 0.0 MB.
    if (!file.isEmpty())
        std::printf("  %6.1f MB file", QFileInfo(file).size() / 1048576.0);
    // The peak reaches back to the last resetPeak(). The window steps share one reset and so
    // include the memory of preparing, while the engine's exports reset it for themselves.
    const double peak = peakMegabytes();
    std::printf("  peak %5.0f MB", peak);
    if (goals.pagesPerSecond)
        std::printf("  [goal >= 300 pages/s: %s]", rate >= 300 ? "met" : "NOT met");
    if (goals.memory)
        std::printf("  [goal < 500 MB: %s]", peak < 500 ? "met" : "NOT met");
    std::printf("\n");
}

// A list to print: its template and where its rows come from, afresh for every step.
// The date range the shipped lists print under their title.
ReportVariables listedDays()
{
    // The span of hire dates personnel() can make: 2010-01-01 plus at most 4,999 days is
    // 2023-09-09. It goes to the report as variables; the row generators do not look at it.
    return ReportVariables::dateRange(QDate(2010, 1, 1), QDate(2023, 9, 9));
}

// Holds functions rather than datasets because a dataset's source runs through its rows once. The
// window and the engine each call them to start again at row 0.
struct List {
    QString templatePath;
    std::function<ReportDataset()> master;
    std::function<ReportDataset()> detail; // none without
    Goals goals;
};

List listOf(const QString& name, int rows, const QDir& folder)
{
    // The directory macro must be a string literal supplied by the build, since it is joined to
    // the file name pattern at compile time.
    const QString shipped = QStringLiteral(TULVANEX_REPORTS_DIR "/%1.fr3");
    // The memory goal applies from 1,000,000 rows up. With --rows 200000 the page rate is still
    // judged and the peak merely printed.
    if (name == QLatin1String("entryexit"))
        return {shipped.arg(QStringLiteral("GirisCikisTarih")),
                [rows] { return entryExit(rows); },
                {},
                {true, rows >= 1000000}};
    if (name == QLatin1String("timesheet"))
        return {shipped.arg(QStringLiteral("TPuantajGenel")),
                [rows] { return timesheet(rows); },
                [rows] { return timesheetItems(rows); },
                {true, false}};
    // A name other than the two above, unknown ones included, ends up here with the personnel
    // list. Its template is written to a file because the window and the engine load templates by
    // path. The file is closed when this function returns, so its contents are on disk before they
    // load it.
    const QString path = folder.filePath(QStringLiteral("Liste.fr3"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(PersonnelTemplate);
    return {path, [rows] { return personnel(rows); }, {}, {}};
}

// Runs the event loop, sleeping while no event comes, until `busy` answers false.
void waitWhile(const std::function<bool()>& busy)
{
    QTimer tick; // wakes the loop now and then where nothing else does
    tick.start(20);
    // The condition is asked before the first sleep, so work that is already finished returns at
    // once. It has to change through events handled here or work done elsewhere, as there is no
    // time limit.
    while (busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// As a clerk does: the report window until its first page shows and until the report is
// prepared, then its PDF and its printing (to a PDF file). The peak memory is that of the
// whole time the window is open.
void runWindow(const List& list, int rows, const QDir& folder, const QStringList& steps)
{
    resetPeak();
    const QString pdf = folder.filePath(QStringLiteral("pencere.pdf"));
    const QString printed = folder.filePath(QStringLiteral("yazdir.pdf"));
    PrintedMessages messages(pdf);
    Stopwatch watch;
    // The window is given the addresses of these datasets, so they are declared before it and
    // outlive it. The watch is already running, which puts their creation into the time measured.
    const ReportDataset master = list.master();
    const ReportDataset detail = list.detail ? list.detail() : ReportDataset();
    TfrmReportView window(messages, folder.path(), false);
    // Installed before show(), so the first paint cannot be missed.
    FirstPaint firstPaint(window.preview());
    window.bindData(&master, list.detail ? &detail : nullptr);
    window.report().loadFile(list.templatePath);
    window.setVariables(listedDays());
    // Comes after the data, the template and the variables are in place, since the report is
    // prepared from all three.
    window.showPreparedReport();
    // Clears a maximized or full-screen state so that the fixed size applies and the page is
    // painted at the same size from run to run.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 900);
    window.show();
    waitWhile([&] { return !firstPaint.painted(); });
    std::printf("window        first page on screen after %.2f s\n", watch.wall());
    waitWhile([&] { return window.isBusy(); });
    // The watch has run on since before the window was made, so this time includes the one to the
    // first page. Preparing has no page rate goal, hence the false.
    printStep("window", watch, rows, window.pageCount(), {false, list.goals.memory});
    // Scrolled to the end, as a clerk looks at the last page.
    window.bsSkinSpeedButton9Click();
    QApplication::processEvents();
    const int pages = window.pageCount();
    if (steps.contains(QLatin1String("pdf"))) {
        watch.restart();
        window.bsSkinSpeedButton12Click();
        // The click may return while the work is still going on; the step ends when the window is
        // no longer busy.
        waitWhile([&] { return window.isBusy(); });
        printStep("window pdf", watch, rows, pages, list.goals, pdf);
    }
    if (steps.contains(QLatin1String("print"))) {
        // Replaces the print dialog: output goes to a PDF file, and true stands for an accepted
        // dialog. The file name is captured by reference and has to live until printing is done.
        window.setPrintDialog([&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        watch.restart();
        window.bsSkinSpeedButton10Click();
        waitWhile([&] { return window.isBusy(); });
        printStep("window print", watch, rows, pages, list.goals, printed);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, because that is when the platform plugin is
    // chosen. Offscreen lets the benchmark run without a display; a platform set by the caller is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With a database given, the generated lists below are skipped altogether. "timesheet" and
    // "summary" go to the timesheet reports, and other names, or none, to the entry/exit reports.
    if (!textOption(args, "--database").isEmpty()) {
        const QString list = textOption(args, "--list");
        if (list == QLatin1String("timesheet") || list == QLatin1String("summary"))
            return runTimesheetReports(args);
        return runEntryExitReports(args);
    }
    const QString name =
        textOption(args, "--list").isEmpty() ? QStringLiteral("personnel") : textOption(args, "--list");
    const int rows = intOption(args, "--rows",
                               name == QLatin1String("entryexit")   ? 1000000
                               : name == QLatin1String("timesheet") ? 100000
                                                                    : 50000);
    const QStringList steps = (textOption(args, "--steps").isEmpty()
                                   ? QStringLiteral("window,pdf,print,prepare,engine-pdf,spreadsheet")
                                   : textOption(args, "--steps"))
                                  .split(u',');
    // Removed with its contents when main() returns, so the templates and output files stay behind
    // only where --folder names another place.
    QTemporaryDir temporary;
    const QDir folder(textOption(args, "--folder").isEmpty() ? temporary.path()
                                                             : textOption(args, "--folder"));
    const List list = listOf(name, rows, folder);
    // Returns freed heap memory to the system first, so the resident figure printed next does not
    // include what start-up has already let go.
    malloc_trim(0);
    std::printf("%s: %d rows through %s, read as the report is prepared; %.0f MB resident before\n",
                qPrintable(name), rows, qPrintable(QFileInfo(list.templatePath).fileName()),
                residentMegabytes());

    // The "pdf" and "print" steps take place inside the window run, so without "window" they do
    // nothing: --steps pdf alone measures nothing and exits with 0.
    if (steps.contains(QLatin1String("window")))
        runWindow(list, rows, folder, steps);

    // The engine alone, without a window.
    const bool engine = steps.contains(QLatin1String("prepare")) ||
                        steps.contains(QLatin1String("engine-pdf")) ||
                        steps.contains(QLatin1String("spreadsheet"));
    if (!engine)
        return 0;
    resetPeak();
    // New datasets, because the window run has used up its own. The report is given their
    // addresses, so they are declared before it and outlive it.
    const ReportDataset master = list.master();
    const ReportDataset detail = list.detail ? list.detail() : ReportDataset();
    Report report;
    report.loadFile(list.templatePath);
    report.bindMaster(&master);
    report.bindDetail(list.detail ? &detail : nullptr);
    report.setVariables(listedDays());
    // Started after loading and binding, so it times preparing alone, unlike the window step,
    // which includes both.
    Stopwatch watch;
    // A fixed date keeps the result independent of the day the benchmark is run. The prepared
    // report is held by reference, so `report` has to stay in scope until the exports below are
    // done.
    const PreparedReport& prepared = report.prepare(QDate(2026, 4, 15));
    const int pages = prepared.pageCount();
    if (!prepared.problems.isEmpty())
        std::printf("  problems: %s\n", qPrintable(prepared.problems.join(QStringLiteral("; "))));
    // Preparing happens for the two exports as well, as both need its result; without this step
    // just its line is left out.
    if (steps.contains(QLatin1String("prepare")))
        printStep("prepare", watch, rows, pages, {});

    QString error;
    if (steps.contains(QLatin1String("engine-pdf"))) {
        // The prepared report is still in memory, so even after the reset the export's peak
        // includes it.
        resetPeak();
        const QString pdf = folder.filePath(QStringLiteral("liste.pdf"));
        watch.restart();
        // A failure is printed and the run goes on; the step's line follows all the same, and the
        // exit code stays 0.
        if (!exportReportToPdf(prepared, pdf, QStringLiteral("Liste"), &error))
            std::printf("PDF failed: %s\n", qPrintable(error));
        // Judged by page rate alone: the memory goal is applied to the window run, not to the
        // engine on its own.
        printStep("pdf", watch, rows, pages, {list.goals.pagesPerSecond, false}, pdf);
    }

    if (steps.contains(QLatin1String("spreadsheet"))) {
        resetPeak();
        const QString xml = folder.filePath(QStringLiteral("liste.xml"));
        watch.restart();
        if (!exportReportToSpreadsheet(prepared, xml, QStringLiteral("Liste"), &error))
            std::printf("spreadsheet failed: %s\n", qPrintable(error));
        // No goal is set for the spreadsheet. The page count is that of the prepared report, so
        // its pages/s can be compared with the PDF's.
        printStep("spreadsheet", watch, rows, pages, {}, xml);
    }
    return 0;
}
