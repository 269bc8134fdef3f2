/*
 * Checks the layout of the shipped report templates against the widest values their columns have
 * to print. The fixture's constructor fills the database, units and payroll fields first because
 * the other rows refer to their codes. For the template named by the test's parameter, rowsFor
 * runs the matching query, bulked stretches a list past 10,000 rows in memory, and
 * TemplateLayoutCheck::faults returns the faults it finds as texts, which must be none. A separate
 * test compares the Shipped array with the .fr3 files in the reports folder, so a template cannot
 * be added without a layout check.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "attendance/records/entry_exit_list.h"
#include "attendance/records/entry_exit_report.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/report/report.h"
#include "core/report/report_dataset_from_query.h"
#include "masterdata/organisation/extra_kind.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/reports/extra_items_report_query.h"
#include "payroll/reports/head_count_query.h"
#include "payroll/reports/leave_report_query.h"
#include "payroll/reports/payroll_item_rows.h"
#include "payroll/reports/payroll_list_query.h"
#include "payroll/reports/personnel_list_query.h"
#include "payroll/reports/timesheet_list_query.h"
#include "payroll/reports/timesheet_summary_query.h"
#include "payroll/steps/leave_entitlement.h"
#include "payroll/steps/salary_raise.h"
#include "personnel/register/personal_reports.h"
#include "tests/core/report/template_layout_check.h"
#include "tests/personnel/register/register_fixture.h"

namespace {

// A week from Monday to Sunday, so that every day name prints, in the month of the wage rows.
const QDate WeekFrom(2026, 3, 2);
const QDate WeekTo(2026, 3, 8);
const QDate MonthFrom(2026, 3, 1);
const QDate MonthTo(2026, 3, 31);
// Handed to the queries and the check that need a current date, so that results do not shift with
// the day the tests run.
const QDate Today(2026, 4, 15);

// Two persons of one name with the longest names the register holds, and one whose rows are
// repeated until a list holds more than 10,000 of them.
const QString WideName = QStringLiteral("Muhammed Mümtaz");         // KIMLIK.AD, 15
const QString WideSurname = QStringLiteral("Gümüşoğlu Karamehmet"); // KIMLIK.SOYAD, 20
// The cards must be digits only: person() and extraItem() also use them as the numbers PS and
// PERID.
const QStringList WideCards{QStringLiteral("2000000261"), QStringLiteral("2000000262")};
const QString BulkCard = QStringLiteral("2000000300");
// The smallest count above 10,000; bulked() brings shorter lists to exactly this many rows.
constexpr int Bulk = 10001;

// Realistic words cut to a column's length.
QString filler(int length)
{
    // The result has exactly `length` characters even when the cut falls after a blank, which
    // trimmed() removes and an M replaces: filler(10) cuts "Gümüşsuyu " and returns "GümüşsuyuM".
    // The M matters because a trailing blank would not show up as width in print.
    const QString words = QStringLiteral("Gümüşsuyu Mah. Çağlayan Sok. Kağıthane Şişli Büyükçekmece Ömerli ");
    QString out;
    while (out.size() < length)
        out += words;
    return out.left(length).trimmed().leftJustified(length, QLatin1Char('M'));
}

// What one template is printed from. The flags decide whether the check gets a dataset or a null
// pointer; without a master its row count is not asserted either.
struct Rows {
    ReportDataset master;
    ReportDataset detail;
    bool hasMaster = true;
    bool hasDetail = false;
    ReportVariables variables;
    bool bulk = true; // a list: repeated until it holds more than 10,000 rows
    // The payroll's figures a clerk adds up by hand: each row gives its net as printed.
    QList<TemplateLayoutCheck::RowSum> sums;
};

// The wage row's figures as the payroll templates caption them.
QList<TemplateLayoutCheck::RowSum> payrollSums(const QString& name)
{
    using Sum = TemplateLayoutCheck::RowSum;
    // A sum names the caption of a total and the captions that make it up, each with its sign.
    // With N.Ç. Ücret at 1000, Ödenen at 300 and the rest at zero, Net has to print 700.
    if (name == "GenelBordro")
        return {Sum{"Net",
                    {{"N.Ç. Ücret", 1},
                     {"F.M. Ücret", 1},
                     {"Ek Kazanç", 1},
                     {"Ek Kesinti", 1},
                     {"Yol", 1},
                     {"Yemek", 1},
                     {"Devir", 1},
                     {"Ödenen", -1}}}};
    // The two sums are chained: the total of the first, Hakedilen, is a term of the second.
    if (name == "MaasBordro")
        return {Sum{"Hakedilen",
                    {{"N.Ç. Ücret", 1},
                     {"Ek Kazanç", 1},
                     {"Ek Kesinti", 1},
                     {"Yol", 1},
                     {"Yemek", 1},
                     {"Devir", 1}}},
                Sum{"Kalan", {{"Hakedilen", 1}, {"Ödenen", -1}}}};
    if (name == "MesaiBordro")
        return {Sum{"Kalan", {{"F.M. Ücret", 1}, {"Ödenen", -1}}}};
    if (name == "Pusula")
        // The payments print as what they take off.
        return {Sum{"NET ÖDENECEK",
                    {{"Normal Çalışma Ücreti", 1},
                     {"Fazla Mesai Ücreti", 1},
                     {"Ek Kazançlar", 1},
                     {"Ek Kesintiler", 1},
                     {"Yol Ücreti", 1},
                     {"Yemek Ücreti", 1},
                     {"Devreden", 1},
                     {"Maaştan Ödenen", 1},
                     {"Mesaiden Ödenen", 1}}}};
    if (name == "Kisisel_Bordro")
        return {Sum{"Hakedilen",
                    {{"Normal Çalışma Ücreti", 1},
                     {"Ek Kazanç", 1},
                     {"Ek Kesinti", 1},
                     {"Yol Ücreti", 1},
                     {"Yemek Ücreti", 1},
                     {"Devreden", 1}}},
                Sum{"Kalan", {{"Hakedilen", 1}, {"Ödenen", -1}}},
                Sum{"Kalan Mesai", {{"Fazla Mesai Ücreti", 1}, {"Ödenen Mesai", -1}}}};
    // Other templates have no figures to add up, so no sum is checked for them.
    return {};
}

// The widest values every column of the register and the records can hold: names at their
// full length, six-digit negative amounts, 23:59 in every time of a day.
class TemplateLayoutTest : public RegisterTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The order of the calls matters. person() writes code 3 of each unit, which units() creates,
    // and the day, wage, leave and extra rows use the codes that fields() collects; with those
    // lists still empty, fieldCodes[2] and kinds[0] would be out of range.
    TemplateLayoutTest()
    {
        units();
        fields();
        // The second of them in the group "Merkez".
        for (qsizetype i = 0; i < WideCards.size(); ++i)
            person(WideCards[i], WideName, WideSurname, true, i == 0 ? 3 : 1);
        person(BulkCard, QStringLiteral("Ali"), QStringLiteral("Kaya"), false);
        for (const QString& card : WideCards) {
            for (QDate d = WeekFrom; d <= WeekTo; d = d.addDays(1)) {
                entryExit(card, d);
                // dayOfWeek() is 1 on Monday, so the 2nd to the 5th carry overtime and the 6th to
                // the 8th do not. Each wide person thus has days of both sorts for the lists that
                // select by overtime.
                timesheetDay(card, d, d.dayOfWeek() <= 4, true);
            }
            wageRow(card, true);
            // Monday's leave is given in hours and Thursday's as a whole day, so both forms of the
            // row reach the leave reports.
            leave(card, WeekFrom, false);
            leave(card, WeekFrom.addDays(3), true);
            // One item of each kind, one negative and one positive, on Tuesday and Saturday, both
            // inside the week the reports ask for.
            extraItem(card, WeekFrom.addDays(1), kinds[0], -99999.99);
            extraItem(card, WeekFrom.addDays(5), kinds[1], 99999.99);
        }
        // The bulk person gets just a few rows here. The repetition happens later in bulked(), in
        // memory, which spares the database thousands of inserts for each test.
        entryExit(BulkCard, WeekFrom);
        timesheetDay(BulkCard, WeekFrom, true, false);
        timesheetDay(BulkCard, WeekFrom.addDays(1), false, false);
        wageRow(BulkCard, false);
        leave(BulkCard, WeekFrom.addDays(2), true);
        extraItem(BulkCard, WeekFrom.addDays(2), kinds[0], -9999.99);
    }

    void units()
    {
        // The base constructor has already run and inserted codes 1 and 2, so the rows here take
        // 3, the code person() writes.
        run("insert into GRUP (KOD, AD, TSAAT) values (3, 'Üç Vardiya Gece ve Hafta Sonu', 9600)");
        run("insert into BOLUM (KOD, AD) values (3, 'İnsan Kaynakları ve Eğitim Md.')");
        run("insert into GOREV (KOD, AD) values (3, 'Kalite Güvence Başmühendisi Y.')");
        run("insert into DURUM (KOD, AD) values (3, 'Belirli Süreli İş Sözleşmeli')");
        run("insert into SERVIS (KOD, AD) values (3, 'Büyükçekmece Gümüşyaka Servisi')");
        run("insert into FIRMA (KOD, AD, AKTIF) values (3, 'Kepla Tekstil Sanayi ve Ticaret Anonim Şirketi', "
            "'1')");
    }

    // A normal field with a short caption, an overtime field with the longest, one without a
    // short caption (its name stands for it) and two extra kinds of the longest names.
    void fields()
    {
        // The order fixes the indexes used elsewhere: fieldCodes[1] is the overtime field that
        // timesheetDay() can leave empty, and fieldCodes[2] is the field without a short name,
        // used by leave() and the IzinHakedis rows.
        const struct {
            const char* name;
            const char* shortName;
            const char* kind;
        } list[] = {{"Normal Çalışma", "N.Ç.", "N"},
                    {"Hafta Tatili Fazla Mesaisi %50", "H.T.F.M", "M"},
                    {"Ulusal Egemenlik ve Çocuk Bay.", "", "N"}};
        for (const auto& f : list) {
            PayrollField field;
            field.name = QString::fromUtf8(f.name);
            field.shortName = QString::fromUtf8(f.shortName);
            field.kind = QLatin1String(f.kind);
            PayrollFields::insert(dmod(), field);
            // Read after the insert, since nothing here sets the code beforehand; the same goes
            // for the id of an extra kind below.
            fieldCodes << field.code;
        }
        for (const char* name : {"Kıdem Tazminatı Avansı Kesinti", "Bayram İkramiyesi ve Yakacak Y"}) {
            ExtraKind kind;
            kind.name = QString::fromUtf8(name);
            ExtraKinds::insert(dmod(), kind);
            kinds << kind.id;
        }
    }

    // Every text column of the card at its full length, but the group: one of a short name keeps
    // a cell of one line beside the department, which wraps.
    void person(const QString& card, const QString& name, const QString& surname, bool wide, int group = 3)
    {
        // PS is the card read as a number, which is how extraItem() finds the person again through
        // PERID. Of the amounts only MAAS depends on `wide`: 999999.99 against 9999.99.
        run("insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, BOLUM, GOREV, DURUM, SERVIS, SIRKET, IGTARIH, "
            "DTARIH, MAAS, NSUCRET, MSUCRET, EMAAS, GYUCRET, GYEMUCRET, ESDRM) "
            "values (?, ?, ?, ?, ?, 3, 3, 3, 3, 3, ?, ?, ?, ?, ?, ?, ?, ?, -1)",
            {card.toLongLong(), card, name, surname, group, QDate(1996, 2, 29), QDate(1966, 12, 31),
             wide ? 999999.99 : 9999.99, 9999.99, 9999.99, 999999.99, 9999.99, 9999.99});
        if (!wide)
            return;
        // Asks Firebird's system tables for the text columns, so one added to KIMLIK later is
        // filled without a change here. Field type 37 is VARCHAR, and the length is counted in
        // characters, not bytes, as the Turkish letters need. The names are trimmed because system
        // tables pad them with blanks.
        const ResultSet columns =
            dmod().read("select trim(f.RDB$FIELD_NAME), s.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS f "
                        "join RDB$FIELDS s on s.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE "
                        "where f.RDB$RELATION_NAME = 'KIMLIK' and s.RDB$FIELD_TYPE = 37");
        for (int c = 0; c < columns.rowCount(); ++c) {
            const QString column = columns.value(c, 0).toString();
            // PKNO is the key of the update below: once overwritten, the later updates would find
            // no row. The names already have their full length.
            if (column == "PKNO" || column == "AD" || column == "SOYAD")
                continue;
            run(QStringLiteral("update KIMLIK set %1 = ? where PKNO = ?").arg(column),
                {filler(columns.value(c, 1).toInt()), card});
        }
        run("update KIMLIK set ICTARIH = null, NCVTAR = ?, EVTAR = ? where PKNO = ?",
            {QDate(2016, 10, 30), QDate(2020, 12, 31), card});
    }

    void entryExit(const QString& card, const QDate& day)
    {
        // GIRCIK and OZELIZIN draw their SIRA from this one counter, so no number comes twice
        // within a test; the first row gets 1.
        ++m_sequence;
        // The minutes follow from the times: 23 × 60 + 58 = 1438, and one more for 23:59.
        run("insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, CTARIH, CSAAT, CDAKIKA, "
            "CTUR, "
            "TUS2) values (?, ?, ?, '23:58', 1438, 'G', '8', ?, '23:59', 1439, 'Ç', '8')",
            {m_sequence, card, day, day});
    }

    // Every time of the day at 23:59; the overtime field only when `overtime`.
    void timesheetDay(const QString& card, const QDate& day, bool overtime, bool wide)
    {
        // These are pieces of SQL text, quotes included, because they are put into the statement
        // and not bound. Time and minutes have to agree: 23:59 is 1439 minutes and 09:00 is 540.
        const QString t = wide ? QStringLiteral("'23:59'") : QStringLiteral("'09:00'");
        const QString m = wide ? QStringLiteral("1439") : QStringLiteral("540");
        QString values =
            QStringLiteral("GIRIS = '23:58', CIKIS = '23:59', STATUS = '%1', BOLUM = 3, GIRCIK = 1")
                .arg(wide ? QStringLiteral("Ulusal Egemenlik ve Çocuk Bay.") : QString());
        // One pattern fills three columns of a stem, as arg() replaces each %1 in it. On a wide
        // day GEC gives GECS = '23:59', GECD = 1439, GECG = 1.
        for (const char* stem : {"DEVAMSIZLIK", "GEC", "EKSIK", "ERKEN"})
            values += QStringLiteral(", %1S = %2, %1D = %3, %1G = 1").arg(QLatin1String(stem), t, m);
        for (const char* stem : {"DEVCEZA", "GECCEZA", "EKCEZA", "ERCEZA"})
            values += QStringLiteral(", %1S = %2, %1D = %3").arg(QLatin1String(stem), t, m);
        values +=
            QStringLiteral(", TOPSURSAAT = %1, TOPSURDAK = %2, CALSURSAAT = %1, CALSURDAK = %2").arg(t, m);
        // The columns are named after the field's code, so code 5 would fill SAAT5 and DAKIKA5.
        // Index 1 is the overtime field: without overtime its time is null and its minutes are 0,
        // while the other fields are filled on each day.
        for (qsizetype i = 0; i < fieldCodes.size(); ++i) {
            const bool on = i != 1 || overtime;
            values += QStringLiteral(", SAAT%1 = %2, DAKIKA%1 = %3")
                          .arg(fieldCodes[i])
                          .arg(on ? t : QStringLiteral("null"), on ? m : QStringLiteral("0"));
        }
        // The insert creates the row with its key and the update fills it, so the columns can be
        // collected above as plain "name = value" pairs.
        run("insert into PUANTAJ (PKNO, TARIH, SSKD) values (?, ?, 1)", {card, day});
        run("update PUANTAJ set " + values + " where PKNO = ? and TARIH = ?", {card, day});
    }

    // The month's wage row: six-digit negative amounts (the net and the totals grow from them).
    void wageRow(const QString& card, bool wide)
    {
        // A wide row's 743:59 is one minute less than the 31 × 24 = 744 hours of March, and 743 ×
        // 60 + 59 gives the 44639 minutes further down.
        const QString amount = wide ? QStringLiteral("-99999.99") : QStringLiteral("-9999.99");
        // The payment has the opposite sign of the amounts, so taking it off moves a total further
        // from zero: -99999.99 less 99999.99 is -199999.98, the wider figure to print.
        const QString paid = wide ? QStringLiteral("99999.99") : QStringLiteral("9999.99");
        const QString time = wide ? QStringLiteral("'743:59'") : QStringLiteral("'160:00'");
        QStringList values;
        // The stem EK, for example, fills EKS, EKU and EKG with the first line and EKCEZAS and
        // EKCEZAU with the second.
        for (const char* stem : {"DEV", "GEC", "EK", "ER"}) {
            values << QStringLiteral("%1S = %2, %1U = %3, %1G = 31").arg(QLatin1String(stem), time, amount);
            values << QStringLiteral("%1CEZAS = %2, %1CEZAU = %3").arg(QLatin1String(stem), time, amount);
        }
        // TOPEKS is four times 743:59: 2972 hours and 236 minutes, which make 2975:56.
        values << QStringLiteral("NCSAAT = %1, NCGUN = 31, NCUCRET = %2, FMSAAT = %1, FMUCRET = %2")
                      .arg(time, amount)
               << QStringLiteral("EKKES = %1, EKKAZ = %2, AYS = '-743:59', AYU = %1, YOLU = %1, YEMEKU = %1")
                      .arg(amount, paid)
               << QStringLiteral("NCODENEN = %1, FMODENEN = %1, SSKG = 31, TOPEKS = '2975:56', DEVIR = %2")
                      .arg(paid, amount)
               << QStringLiteral("CALSURSAAT = %1, CALSURDAK = 44639, TOPSURSAAT = %1, TOPSURDAK = 44639")
                      .arg(time);
        // Here too the column names end in the codes from fields(): a field has SAAT, GUN and
        // UCRET columns, an extra kind a single EX column.
        for (const qint64 code : fieldCodes)
            values << QStringLiteral("SAAT%1 = %2, GUN%1 = 31, UCRET%1 = %3").arg(code).arg(time, amount);
        for (const qint64 kind : kinds)
            values << QStringLiteral("EX%1 = %2").arg(kind).arg(amount);
        run("insert into UCRETLER (PKNO, BASTAR, BITTAR, DONEM) values (?, ?, ?, 1)",
            {card, MonthFrom, MonthTo});
        // The update goes by the card alone, so a card may have one wage row only; a second call
        // for the same card would overwrite the first month as well.
        run("update UCRETLER set " + values.join(", ") + " where PKNO = ?", {card});
    }

    // The two forms exclude each other. Leave in hours has a start and an end and no duration; a
    // whole day has the duration 23:59, or 1439 minutes, and neither start nor end.
    void leave(const QString& card, const QDate& day, bool wholeDay)
    {
        ++m_sequence;
        run("insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BITSAAT, SURESAAT, SUREDAKIKA, EBALAN, TIP, "
            "MAZERET) values (?, ?, ?, ?, ?, ?, ?, ?, 'Ücretsiz', 'Evlilik İzni Öz')",
            {m_sequence, card, day, wholeDay ? QVariant() : QVariant("23:58"),
             wholeDay ? QVariant() : QVariant("23:59"), wholeDay ? QVariant("23:59") : QVariant(),
             wholeDay ? QVariant(1439) : QVariant(), fieldCodes[2]});
    }

    // VERTAR lies one day after ISTAR, so the two dates of a row differ and a mix-up of their
    // columns would show in the data.
    void extraItem(const QString& card, const QDate& day, qint64 kind, double amount)
    {
        run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (?, ?, ?, ?, ?, ?)",
            {card.toLongLong(), day, day.addDays(1), amount, kind, filler(30)});
    }

    // The rows, detail rows and variables the template's window hands it.
    Rows rowsFor(const QString& name)
    {
        // The branches are tried in turn and the first that knows the name returns. A name no
        // branch knows records a failure and comes back without rows, so a template added to
        // Shipped needs a branch here as well.
        Rows r;
        const auto of = [](const ResultSet& rows) { return reportDatasetOf(rows); };
        if (name.startsWith("GirisCikis")) {
            EntryExitList::Filter filter;
            filter.from = WeekFrom;
            filter.to = WeekTo;
            // The order is found by asking the list itself which template belongs to each one, so
            // the pairing of names and orders is not repeated here.
            for (const auto order : {EntryExitList::Order::DateTimeCard, EntryExitList::Order::NameDateTime,
                                     EntryExitList::Order::DepartmentDateTime})
                if (EntryExitList::reportTemplate(order) == name)
                    filter.order = order;
            Transaction t(dmod().database(), TransactionOptions::readOnly());
            const GroupStatement listed =
                entryExitReportStatement(t, EntryExitList::listingOf(dmod(), filter));
            Statement statement(t, listed.text);
            statement.bindAll(listed.values);
            statement.execute();
            r.master = reportDatasetOf(statement);
            r.master.rowCount(); // read whole while the statement lives
            r.variables = ReportVariables::dateRange(filter.from, filter.to);
            return r;
        }
        if (TimesheetList::reportTemplates().contains(name)) {
            TimesheetList::Filter filter;
            filter.from = WeekFrom;
            filter.to = WeekTo;
            // The search goes through three orders and the kinds up to Working. A kind placed
            // after Working would not be tried, and the filter would keep its defaults for that
            // kind's template.
            for (int order = 0; order < 3; ++order)
                for (int kind = 0; kind <= int(TimesheetList::Kind::Working); ++kind)
                    if (TimesheetList::reportTemplate(TimesheetList::Order(order),
                                                      TimesheetList::Kind(kind)) == name) {
                        filter.order = TimesheetList::Order(order);
                        filter.kind = TimesheetList::Kind(kind);
                    }
            const TimesheetList::OvertimeConditions overtime =
                TimesheetList::overtimeConditions(PayrollFields::list(dmod()));
            // Master and detail take the same filter and the same overtime conditions; if these
            // differed, the detail rows would belong to another list of days.
            r.master = of(TimesheetList::rows(dmod(), filter, overtime));
            r.detail = of(TimesheetList::itemRows(dmod(), filter, overtime));
            r.hasDetail = true;
            r.variables = ReportVariables::dateRange(filter.from, filter.to);
            return r;
        }
        if (name == "OzetPuantaj") {
            const TimesheetSummary::Query query{WeekFrom, WeekTo, OrgUnit::Department, {}};
            const ResultSet rows = TimesheetSummary::rows(dmod(), query);
            r.master = of(rows);
            // The detail is derived from the master's result set, so that one is read first and
            // kept; the payroll templates below work the same way.
            r.detail = of(TimesheetSummary::itemRows(dmod(), rows));
            r.hasDetail = true;
            r.variables = TimesheetSummary::variables(query);
            return r;
        }
        if (QStringList{"GenelBordro", "MaasBordro", "MesaiBordro", "Pusula"}.contains(name)) {
            const ResultSet rows = PayrollListQuery::rows(
                dmod(), {MonthFrom, MonthTo, {}, PayrollListQuery::Order::NameSurname});
            r.master = of(rows);
            r.detail = of(PayrollItemRows::of(dmod(), rows));
            r.hasDetail = true;
            r.variables = PayrollListQuery::variables(MonthFrom, MonthTo);
            // The slip is checked with the rows as read, while the three payroll lists are
            // stretched to 10,001.
            r.bulk = name != "Pusula";
            return r;
        }
        if (name == "Avans") {
            r.master = of(ExtraItemsReportQuery::rows(dmod(), {WeekFrom, WeekTo, {}, {}, {}}));
            r.variables = ReportVariables::dateRange(WeekFrom, WeekTo);
            return r;
        }
        if (name == "Kisisel_Izin" || name == "Izin_Genel") {
            // Both leave templates share one query and differ in its layout.
            LeaveReportQuery::Query query{WeekFrom, WeekTo};
            query.layout =
                name == "Izin_Genel" ? LeaveReportQuery::Layout::PerDay : LeaveReportQuery::Layout::PerPerson;
            r.master = of(LeaveReportQuery::rows(dmod(), query));
            r.variables = ReportVariables::dateRange(WeekFrom, WeekTo);
            return r;
        }
        for (const OrgUnit unit : kOrgUnits) {
            if (HeadCountQuery::templateName(unit) == name) {
                r.master = of(HeadCountQuery::rows(dmod(), unit, HeadCountQuery::Employment::All));
                r.variables = HeadCountQuery::variables(HeadCountQuery::Employment::Left);
                return r;
            }
        }
        for (const auto& choice : PersonnelListQuery::reportChoices()) {
            if (choice.templateName == name) {
                r.master = of(PersonnelListQuery::rows(dmod(), {}, Today));
                return r;
            }
        }
        if (name == "MaasZammi") {
            // The rate goes in twice, to the query that computes the rows and as the variable ORAN
            // below. The two must stay equal, or the printed rate would not fit the amounts.
            r.master = of(SalaryRaise::previewRows(dmod(), {{}, Today}, 99));
            r.variables.set("ORAN", 99);
            return r;
        }
        if (name == "IzinHakedis") {
            LeaveEntitlement::Rule rule;
            rule.bands = {{0, 99, 999}};
            r.master =
                LeaveEntitlement::reportRows(LeaveEntitlement::compute(dmod(), rule, fieldCodes[2], Today));
            r.variables.set("TARIH", Today);
            return r;
        }
        // `list` becomes Rows::bulk, so the two card forms keep their rows as read while the
        // others are repeated.
        const struct {
            const char* name;
            PersonalReports::Kind kind;
            bool list;
        } personal[] = {{"Kisisel_Bordro", PersonalReports::Kind::Payroll, true},
                        {"PerBilgi", PersonalReports::Kind::Card, false},
                        {"PerBilgiBos", PersonalReports::Kind::BlankCard, false},
                        {"KisiselGirisCikis", PersonalReports::Kind::EntryExit, true},
                        {"KisiselIzinKarti", PersonalReports::Kind::Leave, true},
                        {"KisiselEKKKarti", PersonalReports::Kind::Extras, true}};
        for (const auto& p : personal) {
            if (name != QLatin1String(p.name))
                continue;
            // These reports are about one person, the first wide one. The range is the whole
            // month, which takes in both the week's rows and the wage row.
            const PersonalReports::Person who{WideCards[0], WideCards[0].toLongLong()};
            const PersonPeriods::DateRange range{MonthFrom, MonthTo};
            r.master = of(PersonalReports::rows(dmod(), p.kind, who, range));
            r.hasMaster = p.kind != PersonalReports::Kind::BlankCard;
            if (p.kind == PersonalReports::Kind::Payroll) {
                r.detail = of(PersonalReports::payrollFieldRows(dmod(), who.cardNo, range));
                r.hasDetail = true;
            }
            r.variables = PersonalReports::variables(dmod(), p.kind, who, range);
            r.bulk = p.list;
            return r;
        }
        ADD_FAILURE() << "no rows for " << name.toStdString();
        return r;
    }

    QList<qint64> fieldCodes;
    QList<qint64> kinds;

private:
    int m_sequence = 0;
};

// The rows with the first row of the bulk person (or, where no row names a card, the last
// row) repeated in its place, so that the order and the groups stay as they were.
ReportDataset bulked(const ReportDataset& rows)
{
    // An empty dataset has no row to repeat, and the index of its last row below would be -1.
    if (rows.rowCount() == 0 || rows.rowCount() >= Bulk)
        return rows;
    // The last row is the fallback. It stays chosen when there is no PKNO column, where a negative
    // index skips the search, and when no row carries the bulk card, as in a report on one wide
    // person.
    int repeated = rows.rowCount() - 1;
    const int card = rows.columnIndex("PKNO");
    for (int r = 0; card >= 0 && r < rows.rowCount(); ++r) {
        if (rows.value(r, card).toString() == BulkCard) {
            repeated = r;
            break;
        }
    }
    QList<QVariantList> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < rows.columnCount(); ++c)
            row << rows.value(r, c);
        // The chosen row fills the gap: of 12 rows, 11 are copied once and one 10,001 - 12 + 1 =
        // 9,990 times, which makes 10,001 in all.
        const int times = r == repeated ? Bulk - rows.rowCount() + 1 : 1;
        for (int i = 0; i < times; ++i)
            out << row;
    }
    return ReportDataset(rows.columns(), out);
}

QString reportsFolder()
{
    return qEnvironmentVariable("TULVANEX_SOURCE") + "/reports";
}

// Each name serves three times: as the file name without .fr3, as the key for rowsFor() and as the
// name of the test instance. GoogleTest accepts only letters, digits and underscores there and
// wants no duplicates.
const char* const Shipped[] = {"APuantajCalisan",
                               "APuantajDevamsizlik",
                               "APuantajEksikCalisma",
                               "APuantajEksikSure",
                               "APuantajErken",
                               "APuantajGec",
                               "APuantajGenel",
                               "APuantajMesaiKalan",
                               "APuantajMesaiKalmayan",
                               "Avans",
                               "BOLUMS",
                               "BPuantajCalisan",
                               "BPuantajDevamsizlik",
                               "BPuantajEksikCalisma",
                               "BPuantajEksikSure",
                               "BPuantajErken",
                               "BPuantajGec",
                               "BPuantajGenel",
                               "BPuantajMesaiKalan",
                               "BPuantajMesaiKalmayan",
                               "DURUMS",
                               "FIRMAS",
                               "GOREVS",
                               "GRUPS",
                               "GenelBordro",
                               "GirisCikisADSOYAD",
                               "GirisCikisBOLUM",
                               "GirisCikisTarih",
                               "IzinHakedis",
                               "Izin_Genel",
                               "KisiselEKKKarti",
                               "KisiselGirisCikis",
                               "KisiselIzinKarti",
                               "Kisisel_Bordro",
                               "Kisisel_Izin",
                               "MaasBordro",
                               "MaasZammi",
                               "MesaiBordro",
                               "OzetPuantaj",
                               "PLAS",
                               "PLKAS",
                               "PLKASB",
                               "PLKASM",
                               "PLKASMIGT",
                               "PerBilgi",
                               "PerBilgiBos",
                               "Pusula",
                               "SERVISS",
                               "TPuantajCalisan",
                               "TPuantajDevamsizlik",
                               "TPuantajEksikCalisma",
                               "TPuantajEksikSure",
                               "TPuantajErken",
                               "TPuantajGec",
                               "TPuantajGenel",
                               "TPuantajMesaiKalan",
                               "TPuantajMesaiKalmayan"};

TEST(ShippedTemplates, EveryTemplateIsLaidOutBelow)
{
    QStringList shipped;
    for (const char* name : Shipped)
        shipped << QString::fromLatin1(name) + ".fr3";
    const QStringList files = QDir(reportsFolder()).entryList({"*.fr3"}, QDir::Files, QDir::Name);
    // Both lists are sorted the same way before they are compared, because the folder's sorting by
    // name may treat upper and lower case differently from QString's own order.
    shipped.sort();
    QStringList sorted = files;
    sorted.sort();
    EXPECT_EQ(sorted, shipped);
}

TEST_P(TemplateLayoutTest, PrintsEveryFigureWholeAndEveryLineBesideItsRow)
{
    const QString name = QString::fromLatin1(GetParam());
    const Rows rows = rowsFor(name);
    // bulked() returns an empty master unchanged, so without this stop the check could find no
    // fault simply because there was nothing to print.
    ASSERT_TRUE(!rows.hasMaster || rows.master.rowCount() > 0) << "the fixture gives no rows";
    // Only the master is stretched; the detail rows go to the check as the query gave them.
    const ReportDataset master = rows.bulk ? bulked(rows.master) : rows.master;
    Report report;
    report.loadFile(reportsFolder() + "/" + name + ".fr3");
    // The timesheet lists' grand totals over the whole range: about 1.8 million rows, taken as
    // two million of the longest times.
    const qint64 grandTotalRows = TimesheetList::reportTemplates().contains(name) ? 2000000 : 0;
    // A null pointer tells the check that the template has no such dataset. The pointers refer to
    // locals of this test, which outlive the call.
    const QStringList faults = TemplateLayoutCheck::faults(
        report.reportTemplate(), rows.hasMaster ? &master : nullptr, rows.hasDetail ? &rows.detail : nullptr,
        rows.variables, Today, QStringLiteral("PKNO"), grandTotalRows, payrollSums(name));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The function names each instance after its template instead of a running number, so a failure
// shows the template at once and a test filter can pick a single one.
INSTANTIATE_TEST_SUITE_P(Shipped, TemplateLayoutTest, ::testing::ValuesIn(Shipped),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
