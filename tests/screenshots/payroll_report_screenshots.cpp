// Previews of the extra items report and the leave report by day over a few rows.
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>

#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/report_window.h"
#include "masterdata/organisation/extra_kind.h"
#include "payroll/reports/extra_items_report_query.h"
#include "payroll/reports/leave_report_query.h"
#include "tests/screenshots/screenshot_scene.h"
#include "tests/support/temp_folder.h"

namespace {

// Fills one database for both reports. A person's card number is stored twice in KIMLIK, as a
// number in PS and as text in PKNO: the extra items below refer to it as a number, the leaves as
// text. A new person needs both forms.
void addRows(ScreenshotScene& scene)
{
    scene.run("insert into GRUP (KOD, AD, TSAAT) values (1, 'Merkez', 9600)");
    scene.run("insert into BOLUM (KOD, AD) values (1, 'Üretim')");
    scene.run("insert into BOLUM (KOD, AD) values (2, 'Muhasebe')");
    const struct {
        int card;
        const char* name;
        const char* surname;
        int department;
    } persons[] = {{101, "Ayşe", "Yılmaz", 1},
                   {102, "Mehmet", "Demir", 1},
                   {103, "Zeynep", "Kaya", 2},
                   {104, "Ömer", "Şahin", 1}};
    for (const auto& p : persons)
        scene.run("insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, BOLUM, IGTARIH, MAAS, ESDRM) "
                  "values (?, ?, ?, ?, 1, ?, ?, 32000, -1)",
                  {p.card, QString::number(p.card), QString::fromUtf8(p.name), QString::fromUtf8(p.surname),
                   p.department, QDate(2021, 3, 1)});
    QList<qint64> kinds;
    for (const char* name : {"Yemek Yardımı", "Avans", "Prim"}) {
        ExtraKind kind;
        kind.name = QString::fromUtf8(name);
        // The id is read only after the insert and kept in the order of the names, so that items
        // can refer to a kind by its position.
        ExtraKinds::insert(scene.db.dmod(), kind);
        kinds << kind.id;
    }
    // The kind is an index into kinds, not a database id. {102, 12, 1, -5000} therefore becomes an
    // "Avans" row of 12 January 2026 for card 102. Advances are negative: the meals add up to
    // 3600, the advances to -7500 and the bonus is 3000, so the total is -900.
    const struct {
        int card;
        int day;
        int kind;
        double amount;
        const char* note;
    } items[] = {{101, 5, 0, 1200, "Ocak yemek"},    {102, 5, 0, 1200, "Ocak yemek"},
                 {103, 5, 0, 1200, "Ocak yemek"},    {102, 12, 1, -5000, "Maaş avansı"},
                 {104, 12, 1, -2500, "Maaş avansı"}, {103, 26, 2, 3000, "Yıl sonu primi"}};
    for (const auto& i : items)
        scene.run(
            "insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (?, ?, ?, ?, ?, ?)",
            {i.card, QDate(2026, 1, i.day), QDate(2026, 1, i.day), i.amount, kinds[i.kind],
             QString::fromUtf8(i.note)});
    // Either both times are set or both are null, and from alone decides which form is stored.
    // Card 101 gets null times and a SURESAAT of "08:00"; card 103 gets 09:00 and 11:30 with a
    // null SURESAAT.
    const struct {
        int card;
        int day;
        const char* from; // null: whole day
        const char* to;
        const char* pay;
        const char* reason;
    } leaves[] = {{101, 12, nullptr, nullptr, "Ücretli", "Yıllık İzin"},
                  {101, 13, nullptr, nullptr, "Ücretli", "Yıllık İzin"},
                  {103, 12, "09:00", "11:30", "Ücretli", "Görevli"},
                  {104, 14, nullptr, nullptr, "Ücretli", "Raporlu"},
                  {102, 15, "14:00", "17:00", "Ücretsiz", "Özel"}};
    // Incremented before use, so SIRA runs from 1 to 5 in the order of the array.
    int sequence = 0;
    for (const auto& l : leaves)
        scene.run("insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BITSAAT, SURESAAT, TIP, MAZERET) "
                  "values (?, ?, ?, ?, ?, ?, ?, ?)",
                  {++sequence, QString::number(l.card), QDate(2026, 1, l.day),
                   l.from ? QVariant(l.from) : QVariant(), l.to ? QVariant(l.to) : QVariant(),
                   l.from ? QVariant() : QVariant("08:00"), QString::fromUtf8(l.pay),
                   QString::fromUtf8(l.reason)});
}

// Builds a folder holding just the one template under Report, hands its path to the window as
// root, and saves the window once the report is ready. A template that cannot be copied is
// recorded as a failure and ends only this preview.
void shootPreview(ScreenshotScene& scene, const QString& templateName, const ResultSet& rows,
                  const ReportVariables& variables, const QString& name)
{
    TempFolder root;
    // QFile::copy does not create folders, so Report must exist before the copy.
    QDir(root.path()).mkpath(QStringLiteral("Report"));
    const QString file = templateName + QStringLiteral(".fr3");
    if (!QFile::copy(QStringLiteral(TULVANEX_REPORTS_DIR "/") + file,
                     root.file(QStringLiteral("Report/") + file))) {
        scene.folder.fail(name + QStringLiteral(": no template ") + file);
        return;
    }
    // The window gets only a pointer to this dataset. It is declared before the window so that it
    // is destroyed after it.
    const ReportDataset data = reportDatasetOf(rows);
    TfrmReportView window(scene.messages, root.path(), false);
    // Data, variables and template are all in place before showPreparedReport() is called.
    window.bindData(&data);
    window.setVariables(variables);
    window.loadTemplate(templateName);
    window.showPreparedReport();
    // Clears a maximised or full-screen state, so that the fixed size on the next line takes
    // effect.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 860);
    window.show();
    while (window.isBusy()) // the report is prepared on a thread of its own
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The point lies inside the 1280 by 860 window, which must already be shown for mapToGlobal to
    // give its real position. The events are processed once more so that a highlight left by the
    // old position is gone before saving.
    QCursor::setPos(window.mapToGlobal(QPoint(640, 600))); // no button under the pointer
    QCoreApplication::processEvents();
    scene.folder.save(window, name);
    window.hide();
}

} // namespace

// One scene serves both previews. The same two dates go to the query and to the report variables,
// so the printed range agrees with the rows. All items and leaves fall in January 2026; a row
// outside it would be missing from the range.
void shootPayrollReportWindows(ScreenshotFolder& folder)
{
    ScreenshotScene scene(folder);
    addRows(scene);
    const QDate from(2026, 1, 1);
    const QDate to(2026, 1, 31);
    shootPreview(scene, QStringLiteral("Avans"),
                 ExtraItemsReportQuery::rows(scene.db.dmod(), {.from = from, .to = to}),
                 ReportVariables::dateRange(from, to), QStringLiteral("extra_items_report"));
    shootPreview(scene, QStringLiteral("Izin_Genel"),
                 LeaveReportQuery::rows(scene.db.dmod(),
                                        {.from = from, .to = to, .layout = LeaveReportQuery::Layout::PerDay}),
                 ReportVariables::dateRange(from, to), QStringLiteral("leave_report_by_day"));
}
