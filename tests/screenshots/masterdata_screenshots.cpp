// The definition windows over the rows their window tests used to draw them with.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "core/data/app_context.h"
#include "core/ui/clock_field.h"
#include "core/ui/definition_grid.h"
#include "core/ui/duration_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/ui/row_grid.h"
#include "masterdata/organisation/company_page.h"
#include "masterdata/organisation/definitions_window.h"
#include "masterdata/organisation/extra_kind_window.h"
#include "masterdata/organisation/payroll_field.h"
#include "masterdata/organisation/payroll_field_page.h"
#include "masterdata/payrules/pass_card_window.h"
#include "masterdata/payrules/pay_period_window.h"
#include "masterdata/payrules/penalty_window.h"
#include "masterdata/payrules/rounding_window.h"
#include "masterdata/worktime/holidays_window.h"
#include "masterdata/worktime/plan_fill.h"
#include "masterdata/worktime/work_group_window.h"
#include "masterdata/worktime/working_hour_window.h"
#include "masterdata/worktime/yearly_plan_window.h"
#include "tests/screenshots/screenshot_folder.h"
#include "tests/screenshots/screenshot_scene.h"

namespace {

// The definition windows' scenes: a fresh database and the rows they look up.
struct Scene : ScreenshotScene {
    using ScreenshotScene::ScreenshotScene;

    void addPayrollField(int code, const QString& name)
    {
        run(QStringLiteral("insert into BORDRO (KOD, AD, BKOD) values (?, ?, 'N')"), {code, name});
    }
    // Binds seven values whatever the length of shifts, because the statement has seven
    // placeholders. Missing names become null and names after the fifth are ignored: {"Gündüz",
    // "Gece"} gives VAD1 and VAD2 a name and leaves VAD3 to VAD5 null.
    void addGroup(int code, const QString& name, const QStringList& shifts = {})
    {
        QVariantList values{code, name};
        for (int i = 0; i < 5; ++i)
            values << (i < shifts.size() ? QVariant(shifts[i]) : QVariant());
        run(QStringLiteral(
                "insert into GRUP (KOD, AD, VAD1, VAD2, VAD3, VAD4, VAD5) values (?, ?, ?, ?, ?, ?, ?)"),
            values);
    }
    void addHourTable(int code, const QString& name)
    {
        run(QStringLiteral("insert into PUANBILGI (KOD, AD) values (?, ?)"), {code, name});
    }
};

// Six windows share one database here. Each block adds the rows its window needs before
// constructing it, and the window is destroyed at the end of the block, before the next rows go
// in. Codes are written out by hand, so a new row must not reuse one already in the same table.
void shootSixWindows(ScreenshotFolder& folder)
{
    Scene s(folder);
    s.addPayrollField(1, QStringLiteral("Normal Çalışma"));
    s.addPayrollField(2, QStringLiteral("Fazla Mesai"));
    s.addPayrollField(3, QStringLiteral("Hafta Tatili"));
    s.addPayrollField(4, QStringLiteral("Yıllık İzin"));
    s.addGroup(1, QStringLiteral("Merkez"), {QStringLiteral("Gündüz"), QStringLiteral("Gece")});
    s.addGroup(2, QStringLiteral("Depo"));
    s.addHourTable(1, QStringLiteral("Normal Gün"));
    s.addHourTable(2, QStringLiteral("Cumartesi"));
    s.run(QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values "
                         "(1, 'Hafta Tatili', 450, 3, 1, '1')"));
    s.run(QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values "
                         "(2, 'Ulusal Bayram', 450, 3, 1, '4')"));
    s.run(QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values "
                         "(3, 'Yıllık İzin', 450, 4, 1, '2')"));
    {
        Ttatilf window(s.context);
        s.shoot(window, QStringLiteral("holidays"));
    }
    {
        // Only entry 6 gets a name, and it is spelled exactly like the TATIL row inserted above.
        // The range runs from 14 days before today to 28 days after it, so the rows, and with them
        // the picture, move with the day of the run. Group 1 is Merkez.
        WeekdayNames weekend;
        weekend[6] = QStringLiteral("Hafta Tatili");
        const QDate today = QDate::currentDate();
        fillGroupHolidays(s.db.dmod(), 1, today.addDays(-14), today.addDays(28), weekend);
        TPlanf window(s.context);
        window.holidayLookups[6]->setName(QStringLiteral("Hafta Tatili"));
        window.holidayLookups[5]->setName(QStringLiteral("Hafta Tatili"));
        s.shoot(window, QStringLiteral("yearly_plan"));
    }
    {
        // The names and amounts are literals while the two dates are bound as QDate, in the order
        // BASTAR, BITTAR. This period has non-zero amounts and the next has zeros in the same
        // columns, so the list shows both cases. Both belong to group 1.
        s.run(QStringLiteral("insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, EBALAN, ACFSAAT, "
                             "SSKACF, CBALAN, GRUP) values (1, 'Ocak 2026', ?, ?, 450, 1, 1, 120, 0, 2, 1)"),
              {QDate(2026, 1, 1), QDate(2026, 1, 31)});
        s.run(QStringLiteral("insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, EBALAN, ACFSAAT, "
                             "SSKACF, CBALAN, GRUP) values (2, 'Şubat 2026', ?, ?, 0, 0, 1, 0, 0, 2, 1)"),
              {QDate(2026, 2, 1), QDate(2026, 2, 28)});
        Tdonemf window(s.context);
        s.shoot(window, QStringLiteral("pay_periods"));
    }
    {
        // The two cards differ in MAK, ITUR, MAZERET, ISURE, ITIP and CIKIS, so the picture shows
        // two variants side by side rather than one row repeated.
        s.run(QStringLiteral(
            "insert into MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS) "
            "values ('90001', 5, 'İzin Kartı', 120, 4, 'Ücretli', 'Görevli', 120, 'S', '-1')"));
        s.run(QStringLiteral(
            "insert into MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS) "
            "values ('90002', 5, 'İzin Kartı', 450, 4, 'Ücretsiz', 'Hasta', 450, 'T', '0')"));
        TMKartF window(s.context);
        s.shoot(window, QStringLiteral("pass_cards"));
    }
    {
        // There is no column list, so the values must follow the table's own column order and
        // count. Each clock text is followed by the same time in minutes after midnight: '07:45'
        // is 7 * 60 + 45 = 465 and '08:01' is 481. Change both together.
        s.run(QStringLiteral(
            "insert into SAATYUV values (1, '07:45', 465, '08:15', 495, '08:00', 480, '08:01', 481, 'G')"));
        s.run(QStringLiteral("insert into SAATYUV values (2, '17:00', 1020, '17:20', 1040, '17:00', 1020, "
                             "'17:01', 1021, 'C')"));
        TYuvarlaF window(s.context);
        s.shoot(window, QStringLiteral("rounding_rules"));
        // The same window is drawn again on its second tab, so both pictures show the same rows.
        window.PageControl1->setCurrentIndex(1);
        s.shoot(window, QStringLiteral("rounding_rules_punches"));
    }
    {
        // Without a column list this statement too depends on the table's column order, and a new
        // column in GCEZA would need a value here.
        s.run(QStringLiteral("insert into GCEZA values (1, 2, 0, 1, 1)"));
        TDevcezaF window(s.context);
        s.shoot(window, QStringLiteral("penalty_deductions"));
    }
}

// Enters its rows through the window's own fields and click handlers instead of SQL. Each pass
// fills the fields between two clicks, dxButton30Click and dxButton31Click for companies,
// dxButton26Click and dxButton25Click for payroll fields, and that order must stay.
void shootDefinitions(ScreenshotFolder& folder)
{
    // Declared before the window because the window works on s.context; locals are destroyed in
    // reverse order, so the database outlives it.
    Scene s(folder);
    using Page = Ttanimlamalarf::Page;
    Ttanimlamalarf w(s.context, Page::firma);
    for (const char* name : {"Kepla Tekstil A.Ş.", "Kepla Lojistik Ltd.", "Vosku Gıda San."}) {
        w.dxButton30Click();
        w.firma->edFirmaKod->setText(QStringLiteral("F01"));
        w.firma->ComboBox1->setText(QString::fromUtf8(name));
        w.firma->Edit5->setText(QStringLiteral("Atatürk Cad. No: 12"));
        w.firma->Edit6->setText(QStringLiteral("Bursa"));
        w.firma->Edit7->setText(QStringLiteral("Nilüfer"));
        w.firma->Edit9->setText(QStringLiteral("0224 555 12 34"));
        w.firma->Edit8->setText(QStringLiteral("1234567"));
        // The longer prefix separates the two Kepla names: "Kepla Tekstil A.Ş." matches and is
        // ticked, "Kepla Lojistik Ltd." and "Vosku Gıda San." are not.
        w.firma->CheckBox1->setChecked(QString::fromUtf8(name).startsWith(QStringLiteral("Kepla T")));
        w.dxButton31Click();
    }
    w.show();
    folder.save(w, QStringLiteral("definitions"));
    // The enum value is used directly as a tab index, so the order of Page has to match the order
    // of the tabs.
    w.PageControl1->setCurrentIndex(int(Page::bordro));
    for (const char* name : {"Normal Çalışma", "Fazla Mesai", "Hafta Tatili"}) {
        w.dxButton26Click();
        w.bordro->Edit13->setText(QString::fromUtf8(name));
        // The short name is the first five characters, counted after decoding from UTF-8: "Normal
        // Çalışma" gives "Norma" and "Fazla Mesai" gives "Fazla".
        w.bordro->Edit14->setText(QString::fromUtf8(name).left(5));
        w.bordro->ComboBox2->setCurrentIndex(0);
        w.bordro->ComboBox3->setCurrentIndex(0);
        w.bordro->MaskEdit1->setValue(100);
        w.dxButton25Click();
    }
    folder.save(w, QStringLiteral("definitions_payroll_fields"));
}

void shootExtraKinds(ScreenshotFolder& folder)
{
    Scene s(folder);
    Tavturf window(s.context);
    // Called by hand because the window is not shown until all kinds are entered, and the click
    // handlers below run before that.
    window.FormShow();
    const struct {
        const char* name;
        bool deduction;
    } kinds[] = {
        {"Yemek Yardımı", false}, {"Yol Yardımı", false}, {"Avans", true}, {"Asgari Geçim İndirimi", false}};
    for (const auto& k : kinds) {
        window.dxButton3Click();
        window.Edit1->setText(QString::fromUtf8(k.name));
        // Set on every pass, for true and false alike, so the tick of "Avans" cannot carry over to
        // the kind entered after it.
        window.CheckBox2->setChecked(k.deduction);
        window.Bitbtn1Click();
    }
    window.show(); // shows the list
    // The row is selected after show(), since that call is what brings up the list.
    window.DBGrid1->setCurrentSourceRow(2);
    folder.save(window, QStringLiteral("extra_kinds"));
}

// Fills the general fields and shift slots 0 and 1, leaving the other slots as they are. It
// neither starts nor stores a record: the caller calls bsSkinButton2Click before it and
// bsSkinButton1Click after it. Only the night shift gets a day turn, as 22:00 to 06:00 runs past
// midnight.
void fillWorkGroup(Tgrupf& window, const QString& name, const QString& period, const QString& daily)
{
    window.Edit1->setText(name);
    window.MaskEdit11->setText(period);
    window.MaskEdit12->setText(daily);
    window.shiftNameFields[0]->setText(QStringLiteral("Gündüz"));
    window.startFields[0]->setText(QStringLiteral("08:00"));
    window.endFields[0]->setText(QStringLiteral("17:00"));
    window.shiftNameFields[1]->setText(QStringLiteral("Gece"));
    window.startFields[1]->setText(QStringLiteral("22:00"));
    window.endFields[1]->setText(QStringLiteral("06:00"));
    window.dayTurnFields[1]->setText(QStringLiteral("12:00"));
    window.eMKod->setText(QStringLiteral("12 "));
}

void shootWorkGroups(ScreenshotFolder& folder)
{
    Scene s(folder);
    Tgrupf window(s.context);
    window.FormShow();
    window.bsSkinButton2Click();
    fillWorkGroup(window, QStringLiteral("Merkez"), QStringLiteral("180:00"), QStringLiteral("07:30"));
    window.bsSkinButton1Click();
    window.bsSkinButton2Click();
    // Of this call only the name, the two totals and eMKod remain. The loop below overwrites both
    // shift slots and adds a third, so "Gündüz" becomes "Sabah" and "Gece" in slot 1 becomes
    // "Akşam".
    fillWorkGroup(window, QStringLiteral("Üç Vardiya"), QStringLiteral("225:00"), QStringLiteral("08:00"));
    // The columns are day turn, start, end and name. Each shift lasts eight hours, matching the
    // daily "08:00" above, starts where the previous one ends and has its day turn one hour before
    // its start, for example 05:00 for 06:00.
    const char* shifts[][4] = {{"05:00", "06:00", "14:00", "Sabah"},
                               {"13:00", "14:00", "22:00", "Akşam"},
                               {"21:00", "22:00", "06:00", "Gece"}};
    for (int i = 0; i < 3; ++i) {
        window.dayTurnFields[i]->setText(QString::fromUtf8(shifts[i][0]));
        window.startFields[i]->setText(QString::fromUtf8(shifts[i][1]));
        window.endFields[i]->setText(QString::fromUtf8(shifts[i][2]));
        window.shiftNameFields[i]->setText(QString::fromUtf8(shifts[i][3]));
    }
    window.bsSkinButton1Click();
    window.show(); // shows the list
    window.DBGrid1->setCurrentSourceRow(1);
    folder.save(window, QStringLiteral("work_groups"));
}

// Day start 06:00, start 08:00, end 17:00, late tolerance 08:10, early tolerance 07:30.
void fillWorkingDay(Tpuanbilgif& w, const QString& name)
{
    w.Edit1->setText(name);
    w.Gdsaat->setText(QStringLiteral("06:00"));
    w.meGunBit->setText(QStringLiteral("06:00"));
    w.igs->setText(QStringLiteral("08:00"));
    w.ggt->setText(QStringLiteral("08:10"));
    w.egt->setText(QStringLiteral("07:30"));
    w.dcs->setText(QStringLiteral("17:00"));
    w.ect->setText(QStringLiteral("16:50"));
    w.gct->setText(QStringLiteral("17:30"));
    // The name has to be one of the payroll fields that shootWorkingHourTables inserts before it
    // makes the window. The slot runs from 08:00 to 17:00, and the 09:00 set below equals that
    // length.
    w.csb[0]->setName(QStringLiteral("Normal Çalışma"));
    w.bs[0]->setText(QStringLiteral("08:00"));
    w.bts[0]->setText(QStringLiteral("17:00"));
    w.makFields[0]->setText(QStringLiteral("09:00"));
}

void shootWorkingHourTables(ScreenshotFolder& folder)
{
    Scene s(folder);
    // These rows go in through PayrollFields before the window exists, because the lookups set
    // below refer to them by name.
    for (const char* name : {"Normal Çalışma", "Fazla Mesai", "Gece Zammı"}) {
        PayrollField f;
        f.name = QString::fromUtf8(name);
        PayrollFields::insert(s.db.dmod(), f);
    }
    Tpuanbilgif w(s.context);
    w.dxButton2Click();
    fillWorkingDay(w, QStringLiteral("Gündüz Vardiyası"));
    w.csb[1]->setName(QStringLiteral("Fazla Mesai"));
    // Slot 1 follows slot 0 without a gap and ends after midnight, nine hours later. Its 05:00 in
    // makFields is shorter than that span, unlike slot 0, where the two agree.
    w.bs[1]->setText(QStringLiteral("17:00"));
    w.bts[1]->setText(QStringLiteral("02:00"));
    w.minFields[1]->setText(QStringLiteral("00:30"));
    w.makFields[1]->setText(QStringLiteral("05:00"));
    w.sskbalan->setName(QStringLiteral("Fazla Mesai"));
    w.sskesure->setText(QStringLiteral("04:00"));
    w.mad[0]->setText(QStringLiteral("Öğle"));
    w.mbas[0]->setText(QStringLiteral("12:00"));
    w.mbit[0]->setText(QStringLiteral("12:45"));
    // Slot 7 is used next to slot 0, with 1 to 6 left alone, so the breaks tab shows entries that
    // are not adjacent. The first break lasts 45 minutes and this one 10.
    w.mad[7]->setText(QStringLiteral("Gece çayı"));
    w.mbas[7]->setText(QStringLiteral("03:00"));
    w.mbit[7]->setText(QStringLiteral("03:10"));
    w.Devamsizlik->setText(QStringLiteral("07:30"));
    w.DevCeza->setText(QStringLiteral("01:00"));
    w.Gceza->setValue(150);
    w.Eksikceza->setValue(100);
    w.ErCeza->setValue(5);
    w.HesaplamaTuru->setChecked(true);
    w.chGunKay->setChecked(false);
    w.dxButton1Click();
    // The other two tables take only the shared values, so they differ from each other by name
    // alone. They give the list more than one row.
    for (const char* name : {"Gece Vardiyası", "Cumartesi"}) {
        w.dxButton2Click();
        fillWorkingDay(w, QString::fromUtf8(name));
        w.dxButton1Click();
    }
    // A fixed size keeps the picture's dimensions independent of the layout's own preference.
    w.resize(900, 640);
    w.show();
    w.DBGrid1->setCurrentSourceRow(0);
    folder.save(w, QStringLiteral("working_hour_tables"));
    w.PageControl1->setCurrentIndex(1);
    folder.save(w, QStringLiteral("working_hour_tables_breaks"));
}

} // namespace

// Each call opens its own Scene, so the calls do not depend on each other's rows and the same
// codes can be used again in each.
void shootMasterdataWindows(ScreenshotFolder& folder)
{
    shootSixWindows(folder);
    shootDefinitions(folder);
    shootExtraKinds(folder);
    shootWorkGroups(folder);
    shootWorkingHourTables(folder);
}
