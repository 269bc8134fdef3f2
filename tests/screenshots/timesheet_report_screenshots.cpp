// The timesheet browser and two timesheet report previews over a week of a few persons.
#include <QCursor>
#include <QDir>
#include <QFile>

#include "core/report/report_dataset_from_query.h"
#include "core/report/report_window.h"
#include "core/ui/date_field.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/reports/timesheet_browser.h"
#include "payroll/reports/timesheet_list_query.h"
#include "payroll/reports/timesheet_summary_query.h"
#include "tests/screenshots/screenshot_scene.h"
#include "tests/support/temp_folder.h"

namespace {

// Fills two departments, one group, two payroll fields and four persons, then one timesheet row
// per person and day: 4 persons over 3 days give 12 rows. The values follow from card number and
// day, so each run draws the same pictures.
void fillTimesheet(ScreenshotScene& scene)
{
    scene.run("insert into BOLUM (KOD, AD) values (1, 'Üretim')");
    scene.run("insert into BOLUM (KOD, AD) values (2, 'Paketleme')");
    scene.run("insert into GRUP (KOD, AD) values (1, 'Merkez')");
    for (const auto& [name, kind] : {std::pair{"Normal Çalışma", "N"}, std::pair{"Fazla Mesai", "M"}}) {
        PayrollField field;
        field.name = QString::fromUtf8(name);
        // Taken from the decoded QString, so left(3) counts characters and not UTF-8 bytes: "Nor"
        // and "Faz".
        field.shortName = field.name.left(3);
        field.kind = QLatin1String(kind);
        PayrollFields::insert(scene.db.dmod(), field);
    }
    const struct {
        int card;
        const char* name;
        const char* surname;
        int department;
    } persons[] = {{101, "Ayşe", "Yılmaz", 1},
                   {102, "Mehmet", "Öztürk", 1},
                   {103, "Şule", "Çınar", 2},
                   {104, "İbrahim", "Güneş", 2}};
    // The card number goes in twice, as the number PS and as the text PKNO; the timesheet rows
    // below carry the same text in their PKNO. GRUP is fixed at 1, the one group inserted above.
    for (const auto& p : persons)
        scene.run("insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, BOLUM, IGTARIH, ESDRM) values (?, ?, ?, ?, "
                  "1, ?, ?, -1)",
                  {p.card, QString::number(p.card), QString::fromUtf8(p.name), QString::fromUtf8(p.surname),
                   p.department, QDate(2024, 1, 2)});
    // Covers 2 to 4 March 2026, the same range shootTimesheetReports asks for; change both
    // together, or the pictures lose rows.
    for (int d = 0; d < 3; ++d) {
        const QDate day = QDate(2026, 3, 2).addDays(d);
        for (const auto& p : persons) {
            // One absence in the whole set: card 104 on the second day, 3 March.
            const bool absent = p.card == 104 && d == 1;
            // Late by 15 minutes when card + day divides by 3: card 102 on day 0 (102), 101 on day
            // 1 (102) and 103 on day 2 (105). Card 104 on day 1 also gives 105, but the absence
            // rules it out.
            const int late = !absent && (p.card + d) % 3 == 0 ? 15 : 0;
            // 90 minutes of overtime when card + day divides by 4: the sum 104 is reached by card
            // 104 on day 0, 103 on day 1 and 102 on day 2. No row is both late and with overtime.
            const int extra = !absent && (p.card + d) % 4 == 0 ? 90 : 0;
            // An absent day has null entry and exit times, 0 total minutes and 540 minutes of
            // absence. Otherwise the total is 540 - late + extra: 525 for a late row, 630 for one
            // with overtime, where 18:30 is 17:00 plus the 90 minutes.
            scene.run(
                "insert into PUANTAJ (PKNO, TARIH, GIRIS, CIKIS, STATUS, CALSURSAAT, CALSURDAK, TOPSURSAAT, "
                "TOPSURDAK, GECS, GECD, DEVAMSIZLIKS, DEVAMSIZLIKD, SAAT1, DAKIKA1, SAAT2, DAKIKA2, SSKD) "
                "values (?, ?, ?, ?, ?, '09:00', 540, ?, ?, ?, ?, ?, ?, '09:00', 540, ?, ?, 1)",
                {QString::number(p.card), day, absent ? QVariant() : QVariant(late ? "08:15" : "08:00"),
                 absent ? QVariant() : QVariant(extra ? "18:30" : "17:00"),
                 absent ? QVariant("Devamsız") : QVariant(), absent ? QVariant() : QVariant("09:00"),
                 absent ? 0 : 540 - late + extra, late ? QVariant("00:15") : QVariant(), late,
                 absent ? QVariant("09:00") : QVariant(), absent ? 540 : 0,
                 extra ? QVariant("01:30") : QVariant(), extra});
        }
    }
}

// Draws one report from a copy of its template in a temporary program root. The window is bound to
// the addresses of rows and items; callers may pass temporaries, since these live until the call
// has returned. Its own message service lets a failure name the picture it belongs to.
void shootPreview(ScreenshotFolder& folder, const QString& templateName, const ReportDataset& rows,
                  const ReportDataset& items, const ReportVariables& variables, const QString& name)
{
    TempFolder root;
    QDir(root.path()).mkpath(QStringLiteral("Report"));
    QFile::copy(QStringLiteral(TULVANEX_REPORTS_DIR "/") + templateName + QStringLiteral(".fr3"),
                root.file(QStringLiteral("Report/") + templateName + QStringLiteral(".fr3")));
    ScriptedMessageService messages;
    TfrmReportView window(messages, root.path(), false);
    window.bindData(&rows, &items);
    window.loadTemplate(templateName);
    window.setVariables(variables);
    window.showPreparedReport();
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 860);
    window.show();
    QCursor::setPos(window.mapToGlobal(QPoint(640, 600)));
    // Events must keep running while waiting, in slices of up to 50 ms, or the window could not
    // react to the worker's progress. Without the wait the grab could show an unfinished report.
    while (window.isBusy()) // prepared on a thread of its own
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // One more pass handles what was posted as the work ended, such as repaints.
    QCoreApplication::processEvents();
    folder.save(window, name);
    if (!messages.shown().isEmpty())
        folder.fail(name + QStringLiteral(" showed: ") + messages.texts().join(u'\n'));
}

} // namespace

void shootTimesheetReports(ScreenshotFolder& folder)
{
    ScreenshotScene scene(folder);
    fillTimesheet(scene);
    const QDate from(2026, 3, 2);
    const QDate to(2026, 3, 4);

    TDegeF browser(scene.context);
    browser.Bastarih->setDate(from);
    browser.Bittarih->setDate(to);
    browser.resize(1100, 560);
    scene.shoot(browser, QStringLiteral("timesheet_browser"));

    // Built from the payroll fields that fillTimesheet inserted, so the filling has to come first.
    const TimesheetList::OvertimeConditions overtime =
        TimesheetList::overtimeConditions(PayrollFields::list(scene.db.dmod()));
    // Read from the browser after its dates are set, and passed to both queries, so that the
    // report's rows and items cover the same selection.
    const TimesheetList::Filter listed = browser.listFilter();
    shootPreview(folder,
                 TimesheetList::reportTemplate(TimesheetList::Order::DateCard, TimesheetList::Kind::All),
                 reportDatasetOf(TimesheetList::rows(scene.db.dmod(), listed, overtime)),
                 reportDatasetOf(TimesheetList::itemRows(scene.db.dmod(), listed, overtime)),
                 ReportVariables::dateRange(from, to), QStringLiteral("timesheet_report"));

    const TimesheetSummary::Query summary{from, to, OrgUnit::Department, {}};
    // Kept in a variable because the item rows are derived from this result set, not from a second
    // run of the summary query.
    const ResultSet counts = TimesheetSummary::rows(scene.db.dmod(), summary);
    shootPreview(folder, QStringLiteral("OzetPuantaj"), reportDatasetOf(counts),
                 reportDatasetOf(TimesheetSummary::itemRows(scene.db.dmod(), counts)),
                 TimesheetSummary::variables(summary), QStringLiteral("timesheet_summary_report"));
}
