// The database of a large installation, for the benchmarks and for trying the windows at scale:
//
//   bench_database FILE [--persons N] [--records N] [--timesheet-days N] [--to dd.mm.yyyy]
//                  [--password PASSWORD] [--root DIR]
//
// makes FILE (which must not exist) with 5,000 persons (or N) in four companies, twelve departments,
// four work groups and their positions, statuses and services; the working-hour tables, the yearly
// plan, holidays and monthly pay periods of every group; 1,000,000 entry/exit records (or N) that
// end on --to (31.03.2026 by default), imported day by day as the terminals give them; and the
// timesheet rows of every person for the 365 days (or N) up to that day. The same arguments
// always give the same rows. The administrator KEPLA gets the password given, else one printed once.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

#include "bench/support/bench_options.h"
#include "bench/support/bench_timing.h"
#include "bench/support/sample_definitions.h"
#include "bench/support/scratch_suite.h"
#include "core/data/administrator_account.h"
#include "core/data/data_module.h"
#include "core/data/database_creation.h"
#include "core/db/database.h"
#include "core/db/firebird_client.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/platform/turkish_format.h"
#include "core/text/time_text.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/timesheet/payroll_field_set.h"
#include "payroll/timesheet/timesheet_row.h"

namespace {

void print(const char* format, auto... values)
{
    // The flush brings each progress line out at once, even when the output goes to a pipe or a
    // file and would otherwise be held back in the buffer.
    std::printf(format, values...);
    std::fflush(stdout);
}

// The same number for the same arguments, on every machine.
quint64 hashOf(quint64 a, quint64 b = 0, quint64 c = 0)
{
    // Unsigned arithmetic wraps at 64 bits by definition, so the overflow of these products is
    // intended and the same everywhere. Each argument is treated differently, so swapping two of
    // them generally gives another number.
    quint64 x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full ^
                (c + 0x165667B19E3779F9ull);
    // The shifts carry high bits down and the multiplications carry low bits up. Callers depend on
    // this mixing, because they take remainders and shifted slices of one hash as if these were
    // separate draws.
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

int pick(quint64 hash, int count)
{
    // The remainder is taken before the cast to int; the other way round, a large hash could turn
    // negative and give an index below 0. The count must be above 0, as it is the divisor.
    return int(hash % quint64(count));
}

// Names are chosen by remainder of the array length, so adding, removing or moving an entry
// changes the persons that the same arguments produce.
const char* const kFirstNames[] = {"Ahmet",    "Mehmet", "Mustafa", "Ali",    "Hüseyin", "Hasan",   "İbrahim",
                                   "İsmail",   "Osman",  "Yusuf",   "Murat",  "Ömer",    "Ramazan", "Halil",
                                   "Süleyman", "Emre",   "Burak",   "Çağlar", "Şükrü",   "Ümit",    "Özgür",
                                   "Gökhan",   "Ayşe",   "Fatma",   "Emine",  "Hatice",  "Zeynep",  "Elif",
                                   "Meryem",   "Şerife", "Zehra",   "Sultan", "Hanife",  "Merve",   "Özlem",
                                   "Çiğdem",   "Gülşen", "İlknur",  "Ülkü",   "Şeyma",   "Büşra",   "Ece"};
const char* const kSurnames[] = {
    "Yılmaz", "Kaya",  "Demir", "Şahin",   "Çelik",   "Yıldız", "Yıldırım", "Öztürk", "Aydın", "Özdemir",
    "Arslan", "Doğan", "Kılıç", "Aslan",   "Çetin",   "Kara",   "Koç",      "Kurt",   "Özkan", "Şimşek",
    "Polat",  "Özer",  "Güneş", "Erdoğan", "Ağaoğlu", "Ünal",   "İnce",     "Işık",   "Uçar",  "Çakır",
    "Bulut",  "Türk",  "Güler", "Sarı",    "Aksoy",   "Keskin", "Ekinci",   "Acar",   "Tekin", "Ateş"};

// The position in this and the following organisation lists, counted from 1, is the code stored in
// the tables and in the persons' rows.
const char* const kCompanies[] = {"Tulvan Tekstil A.Ş.", "Tulvan Lojistik Ltd. Şti.",
                                  "Merkez Ofis Hizmetleri", "Çağ Gıda Sanayi A.Ş."};
const char* const kDepartments[] = {
    "Muhasebe ve Finans", "İnsan Kaynakları", "Üretim",  "Kalite Kontrol", "Satın Alma",    "Satış",
    "Lojistik",           "Bilgi İşlem",      "Şantiye", "Güvenlik",       "Çağrı Merkezi", "Ar-Ge"};
const char* const kPositions[] = {"Müdür",    "Şef",  "Mühendis", "Uzman",    "Teknisyen",
                                  "Operatör", "İşçi", "Şoför",    "Sekreter", "Güvenlik Görevlisi"};
const char* const kStatuses[] = {"Kadrolu", "Sözleşmeli", "Stajyer"};
const char* const kServices[] = {"Kadıköy Servisi", "Üsküdar Servisi", "Gebze Servisi", "Servis Yok"};
// Work groups: day work in every group; the factory also has a night shift.
const char* const kGroups[] = {"Merkez", "Fabrika", "Depo", "Mağaza"};
// Counted from 1 like the codes: it stands for the second entry of kGroups, and has to change if
// that list is reordered.
constexpr int kFactory = 2;

struct Options {
    QString path;
    int persons = 5000;
    qint64 records = 1000000;
    int timesheetDays = 365;
    QDate lastDay{2026, 3, 31};
};

// A person as the register holds him.
struct Person {
    int value = 0; // PS
    QString card;  // PKNO
    QString name;
    QString surname;
    int group = 1;
    int department = 1;
    int company = 1;
    // Not final until makePersons has finished: the walk back through the records may move it to
    // an earlier day.
    QDate hired;
    QDate left; // invalid while employed
    QDate firstRecordDay;
};

// What a person does on a day.
struct Day {
    enum Kind { Off, Holiday, Absent, Leave, Work } kind = Off;
    int entry = 0; // minutes from the day's midnight; past 1440 on the next day
    int exit = 0;
    bool night = false;
    bool noExit = false;  // the exit was not punched
    bool noEntry = false; // the entry was not punched
    bool manual = false;  // typed by a clerk
};

bool isPublicHoliday(const QDate& d)
{
    // Month and day become one number, so 23 April is 4 * 100 + 23 = 423. The year plays no part,
    // hence only holidays with a fixed date can be listed here.
    const int md = d.month() * 100 + d.day();
    return md == 101 || md == 423 || md == 501 || md == 519 || md == 715 || md == 830 || md == 1029;
}

// Answers from the person and the date alone, without any stored state. This is why makePersons,
// addRecords and addTimesheet can each ask again and get the same day, so that the records and the
// timesheet rows tell the same story. Moving the hiring date back doesn't alter the days that were
// already within the employment.
Day dayOf(const Person& p, const QDate& date)
{
    Day day;
    if (date < p.hired || (p.left.isValid() && date > p.left))
        return day;
    // Sunday is tested before the holidays, so a public holiday that falls on a Sunday stays Off.
    if (date.dayOfWeek() == 7)
        return day;
    if (isPublicHoliday(date)) {
        day.kind = Day::Holiday;
        return day;
    }
    const quint64 h = hashOf(quint64(p.value), quint64(date.toJulianDay()));
    // About one remaining day in 41 becomes an absence, and about one in 37 of the others a leave.
    // The order matters, since a hash could meet both conditions.
    if (h % 41 == 0) {
        day.kind = Day::Absent;
        return day;
    }
    if (h % 37 == 1) {
        day.kind = Day::Leave;
        return day;
    }
    day.kind = Day::Work;
    // The factory's second half works nights every other week.
    day.night = p.group == kFactory && (p.value + date.weekNumber()) % 2 == 0;
    const bool saturday = date.dayOfWeek() == 6;
    // Each trait takes its own shifted part of the hash. The jitter is 0 to 39 minutes; about one
    // day in nine adds a delay of 10 to 59, and about one in six an overtime of 60 to 179. Leaving
    // early, by 30 to 89 minutes, is possible only without overtime.
    const int jitter = int((h >> 8) % 40);
    const int late = (h >> 16) % 9 == 0 ? 10 + int((h >> 20) % 50) : 0;
    const int overtime = (h >> 24) % 6 == 0 ? 60 + int((h >> 28) % 120) : 0;
    const int early = overtime == 0 && (h >> 32) % 17 == 0 ? 30 + int((h >> 36) % 60) : 0;
    // Day work starts between 460 (07:40) and 499 (08:19), or up to 558 with a delay. Night work
    // starts at 1300 at the earliest and at 1398 at the latest, so an entry stays below 1440 and
    // on its own date.
    day.entry = (day.night ? 1320 : 480) - 20 + jitter + late;
    // Night work ends around 1800, which is 06:00 on the next day; even 89 minutes earlier it is
    // 1711 and still past midnight. Day work ends at 1020 + 24 + 179 = 1223 at the latest. The
    // test against 1440 in addRecords therefore separates the two.
    day.exit = (day.night ? 1800 : (saturday ? 780 : 1020)) + int((h >> 40) % 25) + overtime - early;
    day.noExit = (h >> 44) % 47 == 0;
    // Looks at noExit first so that the two are never both set: a record keeps at least one side.
    day.noEntry = !day.noExit && (h >> 48) % 97 == 0;
    day.manual = (h >> 52) % 199 == 0;
    return day;
}

bool hasRecord(const Day& day)
{
    // The one rule for which days give a record. The quota in makePersons and the writing in
    // addRecords both use it, and they would count differently if either had a test of its own.
    return day.kind == Day::Work;
}

// Codes and names of one organisation table.
void fillNames(Transaction& t, const QString& table, const char* const* names, int count)
{
    // A table name can't be a bound parameter, so it is put into the text; the callers pass fixed
    // names only.
    Statement insert(t, QStringLiteral("insert into %1 (KOD, AD) values (?, ?)").arg(table));
    for (int i = 0; i < count; ++i) {
        // Codes start at 1, matching the 1 + pick(...) with which makePersons and addPersons
        // choose them.
        insert.setInt(0, i + 1).setText(1, QString::fromUtf8(names[i]));
        insert.execute();
    }
}

// Organisation, working-hour tables, holidays, the yearly plan and the pay periods from `first`
// to `last`.
void addDefinitions(TDmod& dmod, const QDate& first, const QDate& last)
{
    dmod.runAction([&](Transaction& t) {
        fillNames(t, QStringLiteral("BOLUM"), kDepartments, int(std::size(kDepartments)));
        fillNames(t, QStringLiteral("GOREV"), kPositions, int(std::size(kPositions)));
        fillNames(t, QStringLiteral("DURUM"), kStatuses, int(std::size(kStatuses)));
        fillNames(t, QStringLiteral("SERVIS"), kServices, int(std::size(kServices)));
        fillNames(t, QStringLiteral("FIRMA"), kCompanies, int(std::size(kCompanies)));

        addWorkingHourTables(t);
        addHolidayKinds(t);
        Sql::execute(t, QStringLiteral("insert into GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) "
                                       "values (1, 2, 0, 1, 8)"));

        // The first range, 300 to 1200, holds the day entries that dayOf makes (460 to 558), and
        // the second, 1201 to 1739, the night ones (1300 to 1398). Only the factory fills the
        // second; the other groups leave it null.
        Statement group(t, QStringLiteral("insert into GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, VAD2, "
                                          "BASSAAT2, BITSAAT2, TSAAT, GSAAT) values (?, ?, 'Gündüz', 300, "
                                          "1200, ?, ?, ?, 13500, 510)"));
        Statement dayPlan(
            t, QStringLiteral("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values (?, ?, ?, ?)"));
        Statement holiday(t, QStringLiteral("insert into PLANG (TARIH, GKOD, TTKOD) values (?, ?, ?)"));
        Statement period(t, QStringLiteral("insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, "
                                           "EBALAN, ACFSAAT, SSKACF, CBALAN, GRUP) "
                                           "values (?, ?, ?, ?, 0, 0, 1, 0, 0, 1, ?)"));
        // Lives outside the group loop, so the codes run on from one group to the next and no two
        // periods share one.
        int periodCode = 0;
        for (int g = 1; g <= int(std::size(kGroups)); ++g) {
            const bool factory = g == kFactory;
            group.bindAll({g, QString::fromUtf8(kGroups[g - 1]), factory ? QVariant("Gece") : QVariant(),
                           factory ? QVariant(1201) : QVariant(), factory ? QVariant(1739) : QVariant()});
            group.execute();
            // The plan reaches a week beyond both ends. A night shift that starts on the last day
            // ends on the day after, which is thereby still planned.
            for (QDate d = first.addDays(-7); d <= last.addDays(7); d = d.addDays(1)) {
                // Saturdays use working-hour table 3 and all other days table 1. Sundays get a
                // plan row too; the holiday row below marks them as well.
                dayPlan.bindAll({d, g, 1, d.dayOfWeek() == 6 ? 3 : 1});
                dayPlan.execute();
                if (factory) {
                    dayPlan.bindAll({d, g, 2, 2});
                    dayPlan.execute();
                }
                if (d.dayOfWeek() == 7 || isPublicHoliday(d)) {
                    // One row per date and group: a Sunday gets kind 2 even when it is also a
                    // public holiday, in the same order of precedence as in dayOf.
                    holiday.bindAll({d, g, d.dayOfWeek() == 7 ? 2 : 1});
                    holiday.execute();
                }
            }
            // Starts on the first of the month, so the first period may begin before `first` and
            // the last may end after `last`. Adding a month and taking off a day finds the month's
            // end whatever its length: 1 February 2026 gives 28 February.
            for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
                period.bindAll({++periodCode,
                                TurkishFormat::locale().standaloneMonthName(m.month()) + u' ' +
                                    QString::number(m.year()),
                                m, m.addMonths(1).addDays(-1), g});
                period.execute();
            }
        }
    });
}

// The register; each person's first day with a record makes his quota of `records`.
std::vector<Person> makePersons(const Options& o)
{
    std::vector<Person> persons(size_t(o.persons));
    for (int i = 0; i < o.persons; ++i) {
        Person& p = persons[size_t(i)];
        // The 7 here and the 11 in addPersons keep these hashes apart from those of dayOf, whose
        // first argument is a person's number and starts at 1001.
        const quint64 h = hashOf(7, quint64(i));
        p.value = 1001 + i;
        p.card = QString::number(p.value);
        p.name = QString::fromUtf8(kFirstNames[pick(h, int(std::size(kFirstNames)))]);
        p.surname = QString::fromUtf8(kSurnames[pick(h >> 12, int(std::size(kSurnames)))]);
        p.group = 1 + pick(h >> 24, int(std::size(kGroups)));
        p.department = 1 + pick(h >> 28, int(std::size(kDepartments)));
        p.company = 1 + pick(h >> 34, int(std::size(kCompanies)));
        // Hiring dates run from 1 January 2010 over 4000 days, so the latest is 13 December 2020.
        p.hired = QDate(2010, 1, 1).addDays(pick(h >> 40, 4000));
        // About one person in 25 has left, at most 119 days before the last day.
        if ((h >> 52) % 25 == 0)
            p.left = o.lastDay.addDays(-pick(h >> 56, 120));
        p.firstRecordDay = p.hired;
    }
    // Walk back from the last day until each person has his share of the records.
    for (int i = 0; i < o.persons; ++i) {
        Person& p = persons[size_t(i)];
        // The remainder of the division goes to the first persons, one record each: 7 records for
        // 3 persons make 3, 2 and 2. With the defaults everyone gets 200.
        qint64 quota = o.records / o.persons + (i < o.records % o.persons ? 1 : 0);
        QDate d = o.lastDay;
        while (quota > 0) {
            // Has to come before the call of dayOf, which answers Off for days before the hiring
            // date. Without it the quota would stop falling there and the loop would not end.
            if (d < p.hired)
                p.hired = d; // records older than the hiring date move it back
            if (hasRecord(dayOf(p, d)))
                --quota;
            // Noted on every step, so after the loop it is the day whose record used up the quota.
            // Days without a record are passed over at no cost to the quota.
            p.firstRecordDay = d;
            d = d.addDays(-1);
        }
        if (p.firstRecordDay < p.hired)
            p.hired = p.firstRecordDay;
    }
    return persons;
}

void addPersons(TDmod& dmod, const std::vector<Person>& persons)
{
    dmod.runAction([&](Transaction& t) {
        Statement insert(
            t, QStringLiteral("insert into KIMLIK (PS, PKNO, SICILNO, AD, SOYAD, GRUP, BOLUM, GOREV, "
                              "SERVIS, DURUM, SIRKET, IGTARIH, ICTARIH, MAAS, NSUCRET, MSUCRET, "
                              "GYUCRET, GYEMUCRET, ESDRM, CINSIYET, UYRUK) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'T.C.')"));
        for (const Person& p : persons) {
            const quint64 h = hashOf(11, quint64(p.value));
            const double salary = 22104.67 + double(h % 60000);
            // The values stand in the order of the column list above; the last column, UYRUK, is a
            // literal and has no parameter. The SICILNO is padded to six digits, so 1001 becomes
            // S001001.
            insert.bindAll({p.value,
                            p.card,
                            QStringLiteral("S%1").arg(p.value, 6, 10, QLatin1Char('0')),
                            p.name,
                            p.surname,
                            p.group,
                            p.department,
                            1 + pick(h >> 8, int(std::size(kPositions))),
                            1 + pick(h >> 12, int(std::size(kServices))),
                            1 + pick(h >> 16, int(std::size(kStatuses))),
                            p.company,
                            p.hired,
                            p.left.isValid() ? QVariant(p.left) : QVariant(),
                            salary,
                            salary / 225.0,
                            salary / 225.0 * 1.5,
                            40.0,
                            120.0,
                            int((h >> 20) % 2),
                            (h >> 21) % 2 ? "E" : "K"});
            insert.execute();
        }
    });
}

// Day by day, as the terminals' files are imported: SIRA grows with the days.
qint64 addRecords(TDmod& dmod, const std::vector<Person>& persons, const Options& o, QDate first)
{
    qint64 written = 0;
    // Leave rows have a key sequence of their own, apart from the SIRA of the entry/exit records.
    int leaveKey = 0;
    dmod.runAction(
        [&](Transaction& t) {
            Statement record(
                t, QStringLiteral("insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, CTARIH, "
                                  "CSAAT, CDAKIKA, CTUR, MKOD, BOLUM) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // The leave length is stored twice, as text and in minutes: 08:30 is 8 * 60 + 30 =
            // 510. Both have to change together.
            Statement leave(
                t, QStringLiteral("insert into OZELIZIN (SIRA, PKNO, TARIH, SURESAAT, SUREDAKIKA, "
                                  "EBALAN, TIP, MAZERET, OTOCIK) "
                                  "values (?, ?, ?, '08:30', 510, 5, 'Ücretli', 'Yıllık İzin', '0')"));
            const QVariant none;
            for (QDate d = first; d <= o.lastDay; d = d.addDays(1)) {
                for (const Person& p : persons) {
                    // Older days are left out even if the person was already employed, because
                    // makePersons stopped counting at firstRecordDay; without this test he would
                    // get more records than his quota.
                    if (d < p.firstRecordDay)
                        continue;
                    const Day day = dayOf(p, d);
                    if (day.kind == Day::Leave) {
                        leave.bindAll({++leaveKey, p.card, d});
                        leave.execute();
                    }
                    if (!hasRecord(day))
                        continue;
                    // An exit at 1800 minutes belongs to the next date, where it is stored as 1800
                    // % 1440 = 360, that is 06:00.
                    const QDate exitDay = day.exit >= 1440 ? d.addDays(1) : d;
                    // The E is also the mark that readManualMark falls back to, so these rows look
                    // like typed ones under the default setting.
                    const QVariant kind = day.manual ? QVariant("E") : none;
                    // A side that was not punched has its date, clock text, minutes and mark left
                    // empty together. The MKOD comes from the person's number: 1001 % 4 is 1, plus
                    // 1 gives 002.
                    record.bindAll({++written, p.card, day.noEntry ? none : QVariant(d),
                                    day.noEntry ? none : QVariant(MinutesToClockText(day.entry)),
                                    day.noEntry ? none : QVariant(day.entry % 1440),
                                    day.noEntry ? none : kind, day.noExit ? none : QVariant(exitDay),
                                    day.noExit ? none : QVariant(MinutesToClockText(day.exit)),
                                    day.noExit ? none : QVariant(day.exit % 1440), day.noExit ? none : kind,
                                    QStringLiteral("%1").arg(1 + p.value % 4, 3, 10, QLatin1Char('0')),
                                    p.department});
                    record.execute();
                }
            }
        },
        TransactionOptions::snapshot());
    return written;
}

// The daily run's rows of the last `timesheetDays` days, in the run's columns.
qint64 addTimesheet(TDmod& dmod, const std::vector<Person>& persons, const QList<PayrollField>& fieldList,
                    const Options& o)
{
    const PayrollFieldSet fields(fieldList);
    const QStringList columns = TimesheetRow::columns(fields);
    QStringList marks;
    // One question mark per column, so the insert follows the field list however long it is.
    marks.fill(QStringLiteral("?"), columns.size());
    qint64 written = 0;
    dmod.runAction(
        [&](Transaction& t) {
            Statement insert(t, QStringLiteral("insert into PUANTAJ (%1) values (%2)")
                                    .arg(columns.join(u','), marks.join(u',')));
            // Both ends count: 365 days up to 31.03.2026 begin on 01.04.2025. With 0 days the
            // start lies after the last day and no row is written.
            const QDate first = o.lastDay.addDays(1 - o.timesheetDays);
            for (QDate d = first; d <= o.lastDay; d = d.addDays(1)) {
                for (const Person& p : persons) {
                    // The employment is tested here because dayOf answers Off both for a Sunday
                    // and for a day outside the employment, and only the Sunday gets a row.
                    if (d < p.hired || (p.left.isValid() && d > p.left))
                        continue;
                    const Day day = dayOf(p, d);
                    const bool saturday = d.dayOfWeek() == 6;
                    // Off days need nothing, Saturdays 300 minutes and other days 510. Holidays,
                    // leaves and absences keep their required time.
                    const int required = day.kind == Day::Off ? 0 : (saturday ? 300 : 510);
                    TimesheetRow row;
                    row.card = p.card;
                    row.date = d;
                    row.department = p.department;
                    row.required = MinutesValuePairOf(required);
                    row.sskDays = day.kind == Day::Absent ? 0 : 1;
                    // One number per payroll field, in the order of the list. The fixed positions
                    // used below go up to 6, so the list must have at least seven fields.
                    QList<int> minutes(fields.size(), 0);
                    if (day.kind == Day::Work) {
                        const int start = day.night ? 1320 : 480;
                        const int end = day.night ? 1800 : (saturday ? 780 : 1020);
                        // Ten minutes of delay are forgiven, as are thirty of overtime two lines
                        // below. A day entry at 495 counts 495 - 480 - 10 = 5 minutes late, and an
                        // exit at 1130 gives 1130 - 1020 - 30 = 80 minutes of overtime.
                        const int late = std::max(0, day.entry - start - 10);
                        const int early = std::max(0, end - day.exit);
                        const int over = std::max(0, day.exit - end - 30);
                        row.entry = day.noEntry ? QString() : MinutesToClockText(day.entry);
                        row.exit = day.noExit ? QString() : MinutesToClockText(day.exit);
                        row.entryExit = 1;
                        row.late = MinutesValuePairOf(late);
                        row.lateFlag = late > 0 ? 1 : 0;
                        row.early = MinutesValuePairOf(early);
                        row.earlyFlag = early > 0 ? 1 : 0;
                        // A single punch can't prove any time worked, so the whole required time
                        // counts as missing when either side is absent.
                        const int missing = day.noEntry || day.noExit ? required : 0;
                        row.missing = MinutesValuePairOf(missing);
                        row.missingFlag = missing > 0 ? 1 : 0;
                        row.latePenalty = MinutesValuePairOf(late / 2);
                        row.presence = MinutesValuePairOf(day.exit - day.entry);
                        // The floor of 0 is needed because a missing punch already takes away
                        // everything: with 5 minutes of delay the sum would be 510 - 5 - 510 = -5.
                        minutes[0] = std::max(0, required - late - early - missing);
                        minutes[1] = over;
                        minutes[6] = day.night ? 480 : 0;
                    } else if (day.kind == Day::Absent) {
                        row.absence = MinutesValuePairOf(required);
                        row.absenceFlag = 1;
                        row.absencePenalty = MinutesValuePairOf(60);
                    } else if (day.kind == Day::Leave) {
                        minutes[4] = required;
                    } else if (day.kind == Day::Holiday) {
                        minutes[3] = 510;
                    } else if (d.dayOfWeek() == 7) {
                        // Days outside the employment were skipped above, so an Off day that
                        // arrives here is a Sunday.
                        minutes[2] = 510;
                    }
                    // Appends one entry per field, in the order of the set from which the columns
                    // were made. Overtime fields carry no day count; the others get 1 when they
                    // have minutes and 0 otherwise.
                    for (int i = 0; i < fields.size(); ++i)
                        row.fields.append({MinutesValuePairOf(minutes[i]),
                                           fields.isOvertimeAt(i)
                                               ? std::nullopt
                                               : std::optional<int>(minutes[i] > 0 ? 1 : 0)});
                    insert.bindAll(row.values());
                    insert.execute();
                    ++written;
                }
            }
        },
        TransactionOptions::snapshot());
    return written;
}

int run(const QStringList& args)
{
    Options o;
    // The file has to be the first argument; an option in its place is taken as a missing file
    // name.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "bench_database FILE [--persons N] [--records N] [--timesheet-days N] "
                             "[--to dd.mm.yyyy] [--password PASSWORD] [--root DIR]\n");
        return 2;
    }
    o.path = QFileInfo(args.first()).absoluteFilePath();
    // At least one person, because makePersons divides the records by this number.
    o.persons = std::max(1, intOption(args, "--persons", o.persons));
    o.records =
        std::max(0LL, textOption(args, "--records").isEmpty() ? o.records
                                                              : textOption(args, "--records").toLongLong());
    o.timesheetDays = std::max(0, intOption(args, "--timesheet-days", o.timesheetDays));
    // Only a given text replaces the default day. One that can't be read leaves an invalid date,
    // which the next test turns into the usage answer 2.
    if (const QString to = textOption(args, "--to"); !to.isEmpty())
        o.lastDay = TurkishFormat::parseShortDate(to);
    if (!o.lastDay.isValid()) {
        std::fprintf(stderr, "--to dd.mm.yyyy\n");
        return 2;
    }
    // Tested before any work is done, so that a long build doesn't end at a file that is already
    // there.
    if (QFileInfo::exists(o.path)) {
        std::fprintf(stderr, "%s already exists.\n", qPrintable(o.path));
        return 1;
    }
    const EngineRoot root(args);
    const ConnectOptions login = root.login();
    // An empty password counts as none given, and one is generated.
    const bool generated = textOption(args, "--password").isEmpty();
    const QString password = generated ? generatedAdministratorPassword() : textOption(args, "--password");

    // Built in memory where it can be (the engine waits for the disk at each of its writes),
    // then copied into place under a temporary name.
    QTemporaryDir scratch(scratchFolderTemplate(QStringLiteral("bench_database")));
    const QString work = scratch.filePath(QStringLiteral("bench.gdb"));
    const Timing total = timed([&] {
        createSuiteDatabase(work, login, administratorAccountName(), password);
        TDmod dmod;
        dmod.connect(work, login);
        // The persons are made in memory first, since their records decide how far back the
        // definitions must reach.
        const std::vector<Person> persons = makePersons(o);
        QDate first = o.lastDay.addDays(1 - o.timesheetDays);
        // The earliest day wins, be it the start of the timesheet or some person's first record
        // day, so the plan and the periods cover both.
        for (const Person& p : persons)
            first = std::min(first, p.firstRecordDay);
        const QList<PayrollField> fields = addPayrollFields(dmod);
        addDefinitions(dmod, first, o.lastDay);
        addPersons(dmod, persons);
        print("%d persons, definitions from %s to %s\n", o.persons,
              qPrintable(TurkishFormat::shortDate(first)), qPrintable(TurkishFormat::shortDate(o.lastDay)));
        qint64 records = 0;
        const Timing recordTime = timed([&] { records = addRecords(dmod, persons, o, first); });
        print("%lld entry/exit records in %.1f s (%.0f rows/s)\n", records, recordTime.wall,
              double(records) / recordTime.wall);
        qint64 rows = 0;
        const Timing sheetTime = timed([&] { rows = addTimesheet(dmod, persons, fields, o); });
        print("%lld timesheet rows in %.1f s (%.0f rows/s)\n", rows, sheetTime.wall,
              double(rows) / sheetTime.wall);
        // The connection is closed before the copy, so that the file is no longer in use by this
        // program while it is read.
        dmod.disconnect();
        const QString part = o.path + QStringLiteral(".part");
        // QFile::copy doesn't overwrite, so a partial file left by a stopped run would make it
        // fail.
        QFile::remove(part);
        // The partial file lies beside the target, so the rename stays within one folder and the
        // final name appears only after the copy is complete. A failure removes the partial file
        // and reaches main as an exception, which gives exit code 1.
        if (!QFile::copy(work, part) || !QFile::rename(part, o.path)) {
            QFile::remove(part);
            throw std::runtime_error("The database could not be written to " + o.path.toStdString());
        }
    });
    print("%s made in %.1f s\n", qPrintable(o.path), total.wall);
    // A password that was given is not repeated; a generated one has to be shown, as this is the
    // only place that prints it.
    if (generated)
        print("Administrator %s, password %s\n", qPrintable(administratorAccountName()),
              qPrintable(password));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Catching the exception here also makes sure that the stack is unwound, so the temporary
    // folder in run is removed after a failure too.
    try {
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
