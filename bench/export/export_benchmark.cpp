// The spreadsheet export ("Aktar" of "XML İçin Transfer Modülü") of a month of many persons,
// every field of the three catalogues chosen:
//
//   bench_export [--persons N]
//       builds a scratch database (5,000 persons, eight payroll fields, a timesheet row for
//       every day of March 2026 and the month's wage row, unless told otherwise);
//   bench_export --database FILE --from dd.mm.yyyy --to dd.mm.yyyy [--root DIR]
//       uses the given database (it is only read);
//
// and writes the export once without a screen (XmlTransfer::write over an attachment of its
// own, as the window's worker does) and once by "Aktar" of the window, printing for each the
// time, rows per second, the file's size and the peak resident memory (VmHWM, restarted
// before each). Goal: under 200 MB.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <memory>

#include "bench/support/bench_options.h"
#include "bench/support/bench_timing.h"
#include "bench/support/peak_memory.h"
#include "bench/support/sample_definitions.h"
#include "bench/support/scratch_suite.h"
#include "bench/support/window_bench.h"
#include "core/data/data_module.h"
#include "core/db/database.h"
#include "core/db/firebird_client.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/platform/turkish_format.h"
#include "core/text/time_text.h"
#include "core/ui/date_field.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/export/transfer_fields.h"
#include "payroll/export/transfer_settings.h"
#include "payroll/export/xml_transfer.h"
#include "payroll/export/xml_transfer_window.h"

namespace {

constexpr double kGoalMegabytes = 200;
const QDate kFirstDay(2026, 3, 1);
const QDate kLastDay(2026, 3, 31);

// Eight payroll fields; persons with their personal data, a timesheet row for every day of the
// month (a pair on working days, now and then an absence) and the month's wage row.
void fillScratch(TDmod& dmod, int persons)
{
    addPayrollFields(dmod);
    dmod.runAction([&](Transaction& t) {
        Statement person(
            t, QStringLiteral("insert into KIMLIK (PS, PKNO, SICILNO, AD, SOYAD, ESDRM, GRUP, BOLUM, "
                              "IGTARIH, MAAS, ADRES, IL) "
                              "values (?, ?, ?, ?, ?, 0, 1, ?, ?, ?, ?, ?)"));
        Statement day(
            t, QStringLiteral("insert into PUANTAJ (PKNO, TARIH, GIRIS, CIKIS, STATUS, BOLUM, GIRCIK, "
                              "CALSURSAAT, CALSURDAK, TOPSURSAAT, TOPSURDAK, DEVAMSIZLIKS, "
                              "DEVAMSIZLIKD, SAAT1, DAKIKA1, GUN1, SAAT2, DAKIKA2) "
                              "values (?, ?, ?, ?, ?, ?, ?, '08:30', 510, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        Statement wage(t,
                       QStringLiteral("insert into UCRETLER (PKNO, BASTAR, BITTAR, NCSAAT, NCGUN, NCUCRET, "
                                      "FMSAAT, FMUCRET, CALSURSAAT, TOPSURSAAT) "
                                      "values (?, ?, ?, '221:00', 26, ?, '12:00', ?, '221:00', '230:00')"));
        const QStringList names{QStringLiteral("Ayşe"), QStringLiteral("Mehmet"), QStringLiteral("Şükrü"),
                                QStringLiteral("Gülşen"), QStringLiteral("İsmail")};
        const QStringList surnames{QStringLiteral("Öztürk"), QStringLiteral("Çelik"), QStringLiteral("Kaya"),
                                   QStringLiteral("Doğan & Oğl."), QStringLiteral("Yıldız")};
        for (int p = 0; p < persons; ++p) {
            const QString card = QStringLiteral("%1").arg(100000 + p);
            person.bindAll({p + 1, card, QStringLiteral("S-%1").arg(p), names[p % names.size()],
                            surnames[(p / 5) % surnames.size()], 1 + p % 7,
                            QDate(2015, 1, 1).addDays(p % 3000), 30000 + 17.5 * p,
                            QStringLiteral("Atatürk Caddesi No: %1").arg(p % 200), QStringLiteral("Ankara")});
            person.execute();
            for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1)) {
                const int seed = p * 37 + d.day() * 11;
                const bool sunday = d.dayOfWeek() == 7;
                const bool absent = !sunday && seed % 23 == 0;
                const int in = 480 - 15 + seed % 40;
                const int out = 1020 - 20 + (seed * 7) % 90;
                const bool worked = !sunday && !absent;
                const int present = worked ? out - in : 0;
                day.bindAll({card, d, worked ? QVariant(MinutesToClockText(in)) : QVariant(),
                             worked ? QVariant(MinutesToClockText(out)) : QVariant(),
                             absent ? QVariant(QStringLiteral("Devamsız")) : QVariant(), 1 + p % 7,
                             worked ? QVariant(1) : QVariant(),
                             worked ? QVariant(MinutesToClockText(present)) : QVariant(), present,
                             absent ? QVariant(QStringLiteral("08:30")) : QVariant(), absent ? 510 : 0,
                             worked ? QVariant(QStringLiteral("08:30")) : QVariant(), worked ? 510 : 0,
                             worked ? 1 : 0,
                             worked && seed % 5 == 0 ? QVariant(QStringLiteral("01:00")) : QVariant(),
                             worked && seed % 5 == 0 ? 60 : 0});
                day.execute();
            }
            wage.bindAll({card, kFirstDay, kLastDay, 25000 + 13.25 * p, 1500 + p % 300});
            wage.execute();
        }
    });
}

// Every field of the three catalogues, as a clerk who wants all of them chooses them.
XmlTransferSettings everyField(TDmod& dmod, const QString& file)
{
    return {file, TransferFields::personnel(), TransferFields::timesheet(PayrollFields::list(dmod)),
            TransferFields::wage()};
}

void printStep(const char* step, const Timing& timing, int rows, const QString& file, double peak)
{
    std::printf("%-22s %8.3f s wall %8.3f s cpu %9.0f rows/s  %6.1f MB file  peak %5.0f MB\n", step,
                timing.wall, timing.cpu, timing.wall > 0 ? rows / timing.wall : 0.0,
                QFileInfo(file).size() / 1048576.0, peak);
    std::fflush(stdout);
}

// The export of the period without a screen and by the window; windowRoot is the window's
// program folder (its Transfer/xml.ini).
int compare(TDmod& dmod, const QDate& from, const QDate& to, const QString& windowRoot, const QString& folder)
{
    const QString headlessFile = QDir(folder).filePath(QStringLiteral("headless.xml"));
    const QString windowFile = QDir(folder).filePath(QStringLiteral("window.xml"));
    const XmlTransferSettings choice = everyField(dmod, windowFile);

    XmlTransfer::Request request;
    request.path = headlessFile;
    request.query = {from, to, {}, TransferQuery::Order::CardNo};
    request.sheet.personnel = choice.kimlik;
    request.sheet.timesheet = choice.puantaj;
    request.sheet.wage = choice.ucret;
    request.created = QDateTime::currentDateTime();
    int rows = 0;
    std::printf("%lld fields a day, %lld personnel and %lld wage fields, %s to %s\n",
                static_cast<long long>(choice.puantaj.size()), static_cast<long long>(choice.kimlik.size()),
                static_cast<long long>(choice.ucret.size()), qPrintable(TurkishFormat::shortDate(from)),
                qPrintable(TurkishFormat::shortDate(to)));

    resetPeak();
    const Timing headless = timed([&] {
        const std::unique_ptr<Database> own = dmod.attachAgain();
        XmlTransfer::write(*own, request, [&](int, int total) { rows = total; });
    });
    const double headlessPeak = peakMegabytes();
    printStep("without a screen:", headless, rows, headlessFile, headlessPeak);

    QDir(windowRoot).mkpath(QStringLiteral("Transfer"));
    saveXmlSettings(xmlSettingsPath(windowRoot), choice);
    BenchContext bench(dmod, windowRoot);
    TXmlTransferF window(bench.context);
    window.BaslaT->setDate(from);
    window.BitisT->setDate(to);
    showOnScreen(window);
    resetPeak();
    const Timing inWindow = timed([&] { window.dxButton2->click(); });
    const double windowPeak = peakMegabytes();
    printStep("by \"Aktar\" of its window:", inWindow, window.Gauge1->maximum(), windowFile, windowPeak);
    std::printf("peak memory: %.0f MB and %.0f MB; goal under %.0f MB (platform %s)\n", headlessPeak,
                windowPeak, kGoalMegabytes, qPrintable(QApplication::platformName()));
    return QFileInfo(windowFile).size() == QFileInfo(headlessFile).size() ? 0 : 1;
}

int scratchBenchmark(const QStringList& args)
{
    const int persons = intOption(args, "--persons", 5000);
    ScratchSuite scratch(QStringLiteral("bench_export"));
    std::printf("filling %d persons x %lld days ...\n", persons,
                static_cast<long long>(kFirstDay.daysTo(kLastDay) + 1));
    std::fflush(stdout);
    fillScratch(scratch.dmod, persons);
    return compare(scratch.dmod, kFirstDay, kLastDay, scratch.folder.path(), scratch.folder.path());
}

int givenDatabase(const QStringList& args)
{
    const QDate from = TurkishFormat::parseShortDate(textOption(args, "--from"));
    const QDate to = TurkishFormat::parseShortDate(textOption(args, "--to"));
    if (!from.isValid() || !to.isValid()) {
        std::fprintf(stderr, "bench_export --database FILE --from dd.mm.yyyy --to dd.mm.yyyy [--root DIR]\n");
        return 2;
    }
    GivenSuite given(args);
    QTemporaryDir windowRoot(scratchFolderTemplate(QStringLiteral("bench_export")));
    return compare(given.dmod, from, to, windowRoot.path(), windowRoot.path());
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        return args.contains(QStringLiteral("--database")) ? givenDatabase(args) : scratchBenchmark(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
