// Every handler of the main program's windows that writes, with the right it needs. A user
// with the right writes; a user with every other right writes nothing and gets the rights
// message.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "attendance/records/entry_exit_window.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/ui/amount_field.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/definition_grid.h"
#include "core/ui/duration_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/users/user_rights.h"
#include "core/users/user_session.h"
#include "core/users/user_window.h"
#include "masterdata/organisation/code_table_page.h"
#include "masterdata/organisation/company_page.h"
#include "masterdata/organisation/definitions_window.h"
#include "masterdata/organisation/extra_kind.h"
#include "masterdata/organisation/extra_kind_window.h"
#include "masterdata/organisation/payroll_field.h"
#include "masterdata/organisation/payroll_field_page.h"
#include "masterdata/payrules/pass_card_window.h"
#include "masterdata/payrules/pay_period_window.h"
#include "masterdata/payrules/penalty_window.h"
#include "masterdata/payrules/rounding_window.h"
#include "masterdata/worktime/holidays_window.h"
#include "masterdata/worktime/personal_plan_window.h"
#include "masterdata/worktime/work_group_window.h"
#include "masterdata/worktime/working_hour_window.h"
#include "masterdata/worktime/yearly_plan_window.h"
#include "payroll/items/bulk_extras_window.h"
#include "payroll/items/installment_window.h"
#include "payroll/items/leave_correction_window.h"
#include "payroll/items/leave_entry_window.h"
#include "payroll/items/payment_window.h"
#include "payroll/steps/carry_over_window.h"
#include "payroll/steps/living_allowance_window.h"
#include "payroll/steps/salary_raise_window.h"
#include "payroll/timesheet/timesheet_run_window.h"
#include "personnel/register/personnel_browser.h"
#include "personnel/register/personnel_card_window.h"
#include "tests/core/users/user_rows.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"

namespace {

using FixtureDatabase::kAdministrator;

// One case, played by both tests in the same order: seed fills the tables, a user is logged in,
// the database is noted, act runs, the database is noted again.
struct WritingHandler {
    std::string name;                     // window and handler
    // Compared with the column names of userRights() in logIn, so it must be spelled as there. A
    // name that matches none would grant nothing, and the case would fail in the test that expects
    // a write.
    QString right;                        // empty: the administrator's alone
    // Runs before the login and before the first look at the database, so its rows never count as
    // written by the handler.
    std::function<void(TDmod&)> seed;     // the rows the handler works on
    // The window is a local of this function and is destroyed on return, so the second look at the
    // database comes when no window is left.
    std::function<void(AppContext&)> act; // opens the window, fills it, runs the handler
};

// Makes a failing case print its name in place of the bytes of its strings and functions.
void PrintTo(const WritingHandler& h, std::ostream* out)
{
    *out << h.name;
}

// The parameters fill the question marks of the statement in their order. Dates are passed this
// way, numbers and texts mostly stand in the statement.
void run(TDmod& d, const QString& sql, const QVariantList& params = {})
{
    d.RunStatement(sql, params);
}

// Adds the field through PayrollFields::insert, as the program does, where other seeds below write
// a plain BORDRO row with just the columns they need.
void addPayrollField(TDmod& d, const QString& name)
{
    PayrollField field;
    field.name = name;
    field.kind = QStringLiteral("N");
    PayrollFields::insert(d, field);
}

// The times are minutes: 180 × 60 = 10800, 7 × 60 + 30 = 450, and the shift runs from 480 to 1020.
// The code 1 matters, as the periods, plans and persons seeded below refer to the group by it.
void addGroup(TDmod& d)
{
    // 180 hours a period, 7:30 a day, one shift from 08:00 to 17:00.
    run(d, "insert into GRUP (KOD, AD, VAD1, TSAAT, GSAAT, BASSAAT1, BITSAAT1) "
           "values (1, 'Merkez', 'Gündüz', 10800, 450, 480, 1020)");
}

// --- Çalışma Sistemleri: the four simple pages, the companies and the payroll fields ---

using Page = Ttanimlamalarf::Page;
using Handler = void (Ttanimlamalarf::*)();

// Opens the window on the page asked for, lets act work on it and destroys it on return. The
// window isn't shown, so act can count only on what the constructor has set up.
void onPage(AppContext& c, Page page, const std::function<void(Ttanimlamalarf&)>& act)
{
    Ttanimlamalarf w(c, page);
    act(w);
}

// The four simple pages take the same steps through differently numbered buttons. Pointers to
// members hold the differences, so one set of steps serves them all.
struct CodePage {
    const char* table;
    Page page;
    CodeTablePage* Ttanimlamalarf::*widget;
    // Five pointers of one type: a row that swaps two of them still compiles, so the order here
    // and in the table must be kept by hand. newCancel is a step of the saving case and no case of
    // its own.
    Handler save, newCancel, change, remove, removeAll;
    // A pointer to a member can't be printed, so the handlers' names are repeated as text for the
    // case names. Each must name the pointer in the same row.
    const char* saveName;
    const char* changeName;
    const char* removeName;
    const char* removeAllName;
};

// Within a row the buttons count down from save to removeAll, as in 6, 5, 4, 3, 2 for BOLUM.
// newCancel has no text in the row, which is why the names skip a number.
const CodePage kCodePages[] = {
    {"BOLUM", Page::bolum, &Ttanimlamalarf::bolum, &Ttanimlamalarf::dxButton6Click,
     &Ttanimlamalarf::dxButton5Click, &Ttanimlamalarf::dxButton4Click, &Ttanimlamalarf::dxButton3Click,
     &Ttanimlamalarf::dxButton2Click, "dxButton6Click", "dxButton4Click", "dxButton3Click", "dxButton2Click"},
    {"GOREV", Page::gorev, &Ttanimlamalarf::gorev, &Ttanimlamalarf::dxButton21Click,
     &Ttanimlamalarf::dxButton20Click, &Ttanimlamalarf::dxButton19Click, &Ttanimlamalarf::dxButton18Click,
     &Ttanimlamalarf::dxButton17Click, "dxButton21Click", "dxButton19Click", "dxButton18Click",
     "dxButton17Click"},
    {"DURUM", Page::durum, &Ttanimlamalarf::durum, &Ttanimlamalarf::dxButton16Click,
     &Ttanimlamalarf::dxButton15Click, &Ttanimlamalarf::dxButton14Click, &Ttanimlamalarf::dxButton13Click,
     &Ttanimlamalarf::dxButton12Click, "dxButton16Click", "dxButton14Click", "dxButton13Click",
     "dxButton12Click"},
    {"SERVIS", Page::servis, &Ttanimlamalarf::servis, &Ttanimlamalarf::dxButton11Click,
     &Ttanimlamalarf::dxButton10Click, &Ttanimlamalarf::dxButton9Click, &Ttanimlamalarf::dxButton8Click,
     &Ttanimlamalarf::dxButton7Click, "dxButton11Click", "dxButton9Click", "dxButton8Click",
     "dxButton7Click"},
};

// Adds four cases for each page, 16 in all.
void addCodePageHandlers(std::vector<WritingHandler>& out)
{
    for (const CodePage& p : kCodePages) {
        const QString table = QString::fromLatin1(p.table);
        // The table is part of the name because the four pages share one window class:
        // Ttanimlamalarf_BOLUM_dxButton6Click.
        const std::string prefix = std::string("Ttanimlamalarf_") + p.table + "_";
        // Captures the table's name by value, since the seed runs long after this loop has ended.
        // The one row gives the changing and removing cases something to work on.
        auto seed = [table](TDmod& d) {
            run(d, QStringLiteral("insert into %1 (KOD, AD) values (1, 'Birinci')").arg(table));
        };
        // Turns steps on a page into steps on a context. The inner function keeps its own copies
        // of the row and the steps, because it is stored in the case and called later.
        auto onIt = [p](const std::function<void(Ttanimlamalarf&, CodeTablePage&)>& act) {
            return [p, act](AppContext& c) {
                // The pointer to member is applied to the window just built and gives that
                // window's page.
                onPage(c, p.page, [&](Ttanimlamalarf& w) { act(w, *(w.*p.widget)); });
            };
        };
        // The clerk's order for a new record: new, type the name, save. The name goes in after
        // newCancel, so that starting a new record can't replace what was typed.
        out.push_back({prefix + p.saveName, "CS", seed, onIt([p](Ttanimlamalarf& w, CodeTablePage& page) {
                           (w.*p.newCancel)();
                           page.nameEdit->setText("Yeni");
                           (w.*p.save)();
                       })});
        // No row is picked first. The case relies on the page standing on its single seeded row
        // when it opens, and on a new name that differs from the seeded one.
        out.push_back({prefix + p.changeName, "CS", seed, onIt([p](Ttanimlamalarf& w, CodeTablePage& page) {
                           page.nameEdit->setText("Değişen");
                           (w.*p.change)();
                       })});
        out.push_back({prefix + p.removeName, "CS", seed,
                       onIt([p](Ttanimlamalarf& w, CodeTablePage&) { (w.*p.remove)(); })});
        // Removing everything is a case of its own with the same right as removing one row. A
        // question it asks is answered with Yes by the fixture.
        out.push_back({prefix + p.removeAllName, "CS", seed,
                       onIt([p](Ttanimlamalarf& w, CodeTablePage&) { (w.*p.removeAll)(); })});
    }
}

void addCompanyAndPayrollFieldHandlers(std::vector<WritingHandler>& out)
{
    // One company, so changing and removing have a record without a choice being made.
    auto company = [](TDmod& d) { run(d, "insert into FIRMA (KOD, AD, AKTIF) values (1, 'Eski Ltd.', '')"); };
    // Takes a plain function pointer, so the steps passed in can't capture anything. The pointer
    // is copied into the stored function and stays valid.
    auto onCompanies = [](void (*act)(Ttanimlamalarf&)) {
        return [act](AppContext& c) { onPage(c, Page::firma, act); };
    };
    // dxButton30Click comes before the name is typed and dxButton31Click saves it, the same order
    // as on the simple pages.
    out.push_back({"Ttanimlamalarf_FIRMA_dxButton31Click", "CS", company, onCompanies([](Ttanimlamalarf& w) {
                       w.dxButton30Click();
                       w.firma->ComboBox1->setText("Yeni Ltd.");
                       w.dxButton31Click();
                   })});
    out.push_back({"Ttanimlamalarf_FIRMA_dxButton29Click", "CS", company, onCompanies([](Ttanimlamalarf& w) {
                       w.firma->ComboBox1->setText("Değişen Ltd.");
                       w.dxButton29Click();
                   })});
    out.push_back({"Ttanimlamalarf_FIRMA_dxButton28Click", "CS", company,
                   onCompanies([](Ttanimlamalarf& w) { w.dxButton28Click(); })});
    out.push_back({"Ttanimlamalarf_FIRMA_dxButton27Click", "CS", company,
                   onCompanies([](Ttanimlamalarf& w) { w.dxButton27Click(); })});

    // The payroll fields are a page of the same window, but their handlers need BORDRO where the
    // other pages need CS.
    auto field = [](TDmod& d) { addPayrollField(d, "Normal Çalışma"); };
    auto onFields = [](void (*act)(Ttanimlamalarf&)) {
        return [act](AppContext& c) { onPage(c, Page::bordro, act); };
    };
    // A new field is filled in completely: name, short name, both choices and a value. The name
    // and short name differ from those of the seeded field.
    out.push_back({"Ttanimlamalarf_BORDRO_dxButton25Click", "BORDRO", field, onFields([](Ttanimlamalarf& w) {
                       w.dxButton26Click();
                       w.bordro->Edit13->setText("Fazla Mesai");
                       w.bordro->Edit14->setText("FM");
                       w.bordro->ComboBox2->setCurrentIndex(0);
                       w.bordro->ComboBox3->setCurrentIndex(0);
                       w.bordro->MaskEdit1->setValue(100);
                       w.dxButton25Click();
                   })});
    // Only the name is typed over; the other inputs stay as the page shows them for the seeded
    // field.
    out.push_back({"Ttanimlamalarf_BORDRO_dxButton24Click", "BORDRO", field, onFields([](Ttanimlamalarf& w) {
                       w.bordro->Edit13->setText("Değişen");
                       w.dxButton24Click();
                   })});
    out.push_back({"Ttanimlamalarf_BORDRO_dxButton23Click", "BORDRO", field,
                   onFields([](Ttanimlamalarf& w) { w.dxButton23Click(); })});
}

// --- the other definition windows ---

template <typename Window> std::function<void(AppContext&)> onWindow(void (*act)(Window&))
{
    // Builds a window from the context alone, shows it and runs the steps. The window class must
    // be given explicitly, since it can't be deduced from a lambda.
    return [act](AppContext& c) {
        Window w(c);
        // Shown first, unlike in onPage, so a window that reads its rows when it appears has them
        // before the steps begin.
        w.show();
        act(w);
    };
}

void addExtraKindHandlers(std::vector<WritingHandler>& out)
{
    // The kind is added through ExtraKinds::insert, so its row is one that the program itself
    // would write.
    auto seed = [](TDmod& d) {
        ExtraKind kind;
        kind.name = QStringLiteral("Yemek");
        ExtraKinds::insert(d, kind);
    };
    // dxButton3Click starts the new kind before its name is typed, and Bitbtn1Click saves it. The
    // name differs from the seeded one, so a second row appears.
    out.push_back({"Tavturf_Bitbtn1Click", "BORDRO", seed, onWindow<Tavturf>([](Tavturf& w) {
                       w.dxButton3Click();
                       w.Edit1->setText("Yol");
                       w.Bitbtn1Click();
                   })});
    out.push_back({"Tavturf_Bitbtn2Click", "BORDRO", seed, onWindow<Tavturf>([](Tavturf& w) {
                       w.Edit1->setText("Yemek Yardımı");
                       w.Bitbtn2Click();
                   })});
    out.push_back(
        {"Tavturf_Bitbtn6Click", "BORDRO", seed, onWindow<Tavturf>([](Tavturf& w) { w.Bitbtn6Click(); })});
}

void addPassCardHandlers(std::vector<WritingHandler>& out)
{
    // The BORDRO row comes with the card because the saving case picks the field by its name,
    // \"Mazeret İzni\".
    auto seed = [](TDmod& d) {
        run(d, "insert into BORDRO (KOD, AD, BKOD) values (1, 'Mazeret İzni', 'N')");
        run(d, "insert into MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS) "
               "values ('90001', 5, 'İzin Kartı', 120, 1, 'Ücretli', 'Görevli', 120, 'S', '-1')");
    };
    // A complete card with a number other than the seeded 90001, so that saving adds a row and
    // doesn't meet an existing card.
    out.push_back({"TMKartF_bKaydetClick", "GIRCIK", seed, onWindow<TMKartF>([](TMKartF& w) {
                       w.bEkleClick();
                       w.Edit1->setText("0099");
                       w.MaskEdit1->setText("00:05");
                       w.lBordro->setName("Mazeret İzni");
                       w.ComboBox2->setCurrentText("Hasta");
                       w.MaskEdit2->setText("02:00");
                       w.RadioButton2->setChecked(true);
                       w.RadioButton4->setChecked(true);
                       w.bKaydetClick();
                   })});
    // The seeded durations are 120 minutes, 02:00. The new value must differ from them, or the
    // change would leave the database as it was and the test that expects a write would fail.
    out.push_back({"TMKartF_bDegistirClick", "GIRCIK", seed, onWindow<TMKartF>([](TMKartF& w) {
                       w.MaskEdit2->setText("03:00");
                       w.bDegistirClick();
                   })});
    out.push_back(
        {"TMKartF_bSilClick", "GIRCIK", seed, onWindow<TMKartF>([](TMKartF& w) { w.bSilClick(); })});
    out.push_back({"TMKartF_bTumunuSilClick", "GIRCIK", seed,
                   onWindow<TMKartF>([](TMKartF& w) { w.bTumunuSilClick(); })});
}

void addPayPeriodHandlers(std::vector<WritingHandler>& out)
{
    // The group and the payroll field go in first, as the period refers to both by the code 1. The
    // 450 and 120 are minutes, 7:30 and 2:00.
    auto seed = [](TDmod& d) {
        addGroup(d);
        run(d, "insert into BORDRO (KOD, AD, BKOD) values (1, 'Normal Çalışma', 'N')");
        run(d,
            "insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, EBALAN, ACFSAAT, SSKACF, CBALAN, "
            "GRUP) "
            "values (1, 'Ocak 2026', ?, ?, 450, 1, 1, 120, 0, 1, 1)",
            {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    };
    // February follows the seeded January without overlapping it. The fields and the group are
    // picked by name, so these names must be those of the seed.
    out.push_back({"Tdonemf_dxButton1Click", "BORDRO", seed, onWindow<Tdonemf>([](Tdonemf& w) {
                       w.dxButton6Click();
                       w.Edit1->setText("Şubat 2026");
                       w.DateTimePicker1->setDate(QDate(2026, 2, 1));
                       w.DateTimePicker2->setDate(QDate(2026, 2, 28));
                       w.Combobox1->setName("Normal Çalışma");
                       w.Combobox2->setName("Normal Çalışma");
                       w.ComboBox6->setName("Merkez");
                       w.dxButton1Click();
                   })});
    // Changes the name alone; the dates and the group stay those of the seeded period.
    out.push_back({"Tdonemf_dxButton2Click", "BORDRO", seed, onWindow<Tdonemf>([](Tdonemf& w) {
                       w.Edit1->setText("Ocak");
                       w.dxButton2Click();
                   })});
    out.push_back({"Tdonemf_dxButton3Click", "BORDRO", seed,
                   onWindow<Tdonemf>([](Tdonemf& w) { w.dxButton3Click(); })});
    out.push_back({"Tdonemf_dxButton4Click", "BORDRO", seed,
                   onWindow<Tdonemf>([](Tdonemf& w) { w.dxButton4Click(); })});
}

void addPenaltyAndRoundingHandlers(std::vector<WritingHandler>& out)
{
    // The seed is a single payroll field, which the window then picks by its name. The penalty
    // itself is what the handler has to write.
    out.push_back({"TDevcezaF_bsSkinButton1Click", "TABLO",
                   [](TDmod& d) { run(d, "insert into BORDRO (KOD, AD, BKOD) values (1, 'Ceza', 'N')"); },
                   onWindow<TDevcezaF>([](TDevcezaF& w) {
                       w.DBLookupComboBox5->setName("Ceza");
                       w.bsSkinButton1Click();
                   })});

    // Holds each time twice, as text and in minutes: 07:45 is 7 × 60 + 45 = 465 and 08:15 is 495.
    // The statement names no columns, so its values must follow the order of the table.
    auto rule = [](TDmod& d) {
        run(d, "insert into SAATYUV values (1, '07:45', 465, '08:15', 495, '08:00', 480, '08:01', 481, 'G')");
    };
    // The amount is typed with a decimal comma, as a clerk writes it in Turkish.
    out.push_back({"TYuvarlaF_dxButton1Click", "TABLO", rule, onWindow<TYuvarlaF>([](TYuvarlaF& w) {
                       w.eUcret->setText("0,5");
                       w.MaskEdit2->setText("15");
                       w.dxButton1Click();
                   })});
    // A second rule for 16:50 to 17:20, clear of the seeded one from 07:45 to 08:15.
    out.push_back({"TYuvarlaF_bKaydetClick", "TABLO", rule, onWindow<TYuvarlaF>([](TYuvarlaF& w) {
                       w.mskGiris->setText("16:50");
                       w.mskCikis->setText("17:20");
                       w.mskYuv->setText("17:00");
                       w.mskYuvBit->setText("17:01");
                       w.RadioButton2->setChecked(true);
                       w.bKaydetClick();
                   })});
    // Moves the seeded 08:01 to 08:05, so the row differs after the change.
    out.push_back({"TYuvarlaF_bDegistirClick", "TABLO", rule, onWindow<TYuvarlaF>([](TYuvarlaF& w) {
                       w.mskYuvBit->setText("08:05");
                       w.bDegistirClick();
                   })});
    out.push_back(
        {"TYuvarlaF_bSilClick", "TABLO", rule, onWindow<TYuvarlaF>([](TYuvarlaF& w) { w.bSilClick(); })});
    out.push_back({"TYuvarlaF_bTunubuSilClick", "TABLO", rule,
                   onWindow<TYuvarlaF>([](TYuvarlaF& w) { w.bTunubuSilClick(); })});
}

void addHolidayHandlers(std::vector<WritingHandler>& out)
{
    // The payroll field is there for the new holiday to pick by name. The seeded holiday has 450
    // minutes, 7:30, the same length that the saving case types.
    auto seed = [](TDmod& d) {
        run(d, "insert into BORDRO (KOD, AD, BKOD) values (1, 'Tatil Ücreti', 'N')");
        run(d, "insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values (1, 'Bayram', 450, 1, 1, "
               "'1')");
    };
    // dxButton5Click starts a new holiday, then the inputs are filled, and dxButton6Click saves.
    // The deleting and changing cases work on the seeded one.
    out.push_back({"Ttatilf_dxButton6Click", "TABLO", seed, onWindow<Ttatilf>([](Ttatilf& w) {
                       w.dxButton5Click();
                       w.Edit1->setText("Yılbaşı");
                       w.MaskEdit2->setText("07:30");
                       w.ComboBox2->setName("Tatil Ücreti");
                       w.RadioButton4->setChecked(true);
                       w.dxButton6Click();
                   })});
    out.push_back({"Ttatilf_dxButton4Click", "TABLO", seed, onWindow<Ttatilf>([](Ttatilf& w) {
                       w.Edit1->setText("Kurban Bayramı");
                       w.dxButton4Click();
                   })});
    out.push_back(
        {"Ttatilf_dxButton3Click", "TABLO", seed, onWindow<Ttatilf>([](Ttatilf& w) { w.dxButton3Click(); })});
    out.push_back(
        {"Ttatilf_dxButton2Click", "TABLO", seed, onWindow<Ttatilf>([](Ttatilf& w) { w.dxButton2Click(); })});
}

void addWorkGroupHandlers(std::vector<WritingHandler>& out)
{
    // addGroup has the signature of a seed and is passed as it is. The new group repeats its hours
    // and shift, 180:00, 07:30 and 08:00 to 17:00, under another name.
    out.push_back({"Tgrupf_bsSkinButton1Click", "GRUP", addGroup, onWindow<Tgrupf>([](Tgrupf& w) {
                       w.bsSkinButton2Click();
                       w.Edit1->setText("Depo");
                       w.MaskEdit11->setText("180:00");
                       w.MaskEdit12->setText("07:30");
                       // The three arrays run in parallel: index 0 is the name, the start and the
                       // end of the first shift. The other shifts stay empty.
                       w.shiftNameFields[0]->setText("Gündüz");
                       w.startFields[0]->setText("08:00");
                       w.endFields[0]->setText("17:00");
                       w.bsSkinButton1Click();
                   })});
    out.push_back({"Tgrupf_bsSkinButton3Click", "GRUP", addGroup, onWindow<Tgrupf>([](Tgrupf& w) {
                       w.Edit1->setText("Merkez Şube");
                       w.bsSkinButton3Click();
                   })});
    out.push_back({"Tgrupf_bsSkinButton4Click", "GRUP", addGroup,
                   onWindow<Tgrupf>([](Tgrupf& w) { w.bsSkinButton4Click(); })});
}

void addWorkingHourHandlers(std::vector<WritingHandler>& out)
{
    // Times are minutes from midnight, and the day's end passes 24 hours: 1800 is 24 × 60 + 360,
    // 06:00 on the next day. The tolerances are 08:10 and 07:30 around the entry, 16:50 and 17:30
    // around the exit, and the band's 540 minutes are the nine hours from 480 to 1020.
    auto seed = [](TDmod& d) {
        addPayrollField(d, "Normal Çalışma");
        // 06:00 to 06:00, 08:00 to 17:00 with tolerances, one band of normal work.
        run(d,
            "insert into PUANBILGI (KOD, AD, GDSAAT, GUNBIT, IGIRISS, GGTOL, EGTOL, DCIKISS, ECTOL, GCTOL, "
            "CSEBA1, BASLAMAS1, BITISS1, MAKSURE1) "
            "values (1, 'Normal', 360, 1800, 480, 490, 450, 1020, 1010, 1050, 1, 480, 1020, 540)");
    };
    // Types the seeded table's times under a new name. The end of the day is typed as plain 06:00,
    // although the row holds 1800.
    out.push_back({"Tpuanbilgif_dxButton1Click", "TABLO", seed, onWindow<Tpuanbilgif>([](Tpuanbilgif& w) {
                       w.dxButton2Click();
                       w.Edit1->setText("Gece");
                       w.Gdsaat->setText("06:00");
                       w.meGunBit->setText("06:00");
                       w.igs->setText("08:00");
                       w.ggt->setText("08:10");
                       w.egt->setText("07:30");
                       w.dcs->setText("17:00");
                       w.ect->setText("16:50");
                       w.gct->setText("17:30");
                       // Index 0 of these arrays is the first band. Its field is picked by name,
                       // which is why the seed adds \"Normal Çalışma\".
                       w.csb[0]->setName("Normal Çalışma");
                       w.bs[0]->setText("08:00");
                       w.bts[0]->setText("17:00");
                       w.makFields[0]->setText("09:00");
                       w.dxButton1Click();
                   })});
    out.push_back({"Tpuanbilgif_dxButton3Click", "TABLO", seed, onWindow<Tpuanbilgif>([](Tpuanbilgif& w) {
                       w.Edit1->setText("Normal Gün");
                       w.dxButton3Click();
                   })});
    out.push_back({"Tpuanbilgif_dxButton4Click", "TABLO", seed,
                   onWindow<Tpuanbilgif>([](Tpuanbilgif& w) { w.dxButton4Click(); })});
    out.push_back({"Tpuanbilgif_dxButton5Click", "TABLO", seed,
                   onWindow<Tpuanbilgif>([](Tpuanbilgif& w) { w.dxButton5Click(); })});
}

void addYearlyPlanHandlers(std::vector<WritingHandler>& out)
{
    // The planned rows come last, as they refer to the group, the holiday and the working-hour
    // table by the code 1.
    auto seed = [](TDmod& d) {
        addGroup(d);
        run(d,
            "insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values (1, 'Bayram', 0, 0, 0, '1')");
        run(d, "insert into PUANBILGI (KOD, AD) values (1, 'Normal')");
        // Read when the seed runs and not when the cases are listed. The deleting cases rely on
        // the window opening on a range that holds today, as they set no dates.
        const QDate today = QDate::currentDate();
        run(d, "insert into PLANG (TARIH, GKOD, TTKOD) values (?, 1, 1)", {today});
        run(d, "insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values (?, 1, 1, 1)", {today});
    };
    // Every lookup gets the holiday, so the case doesn't depend on which of them the planned dates
    // use. The range ends three days after the date at which the window opens, which adds rows
    // beside the seeded one.
    out.push_back({"TPlanf_dxButton3Click", "YPLAN", seed, onWindow<TPlanf>([](TPlanf& w) {
                       for (NameLookup* lookup : w.holidayLookups)
                           lookup->setName("Bayram");
                       w.DateTimePicker2->setDate(w.DateTimePicker1->date().addDays(3));
                       w.dxButton3Click();
                   })});
    // The counterpart for the working-hour tables, with its own lookups and its own pair of dates.
    out.push_back({"TPlanf_dxButton4Click", "YPLAN", seed, onWindow<TPlanf>([](TPlanf& w) {
                       for (NameLookup* lookup : w.workLookups)
                           lookup->setName("Normal");
                       w.DateTimePicker4->setDate(w.DateTimePicker3->date().addDays(3));
                       w.dxButton4Click();
                   })});
    out.push_back(
        {"TPlanf_dxButton1Click", "YPLAN", seed, onWindow<TPlanf>([](TPlanf& w) { w.dxButton1Click(); })});
    out.push_back(
        {"TPlanf_dxButton2Click", "YPLAN", seed, onWindow<TPlanf>([](TPlanf& w) { w.dxButton2Click(); })});
    out.push_back({"TPlanf_bsSkinButton2Click", "YPLAN", seed,
                   onWindow<TPlanf>([](TPlanf& w) { w.bsSkinButton2Click(); })});
    out.push_back({"TPlanf_bsSkinButton1Click", "YPLAN", seed,
                   onWindow<TPlanf>([](TPlanf& w) { w.bsSkinButton1Click(); })});
}

void addPersonalPlanHandlers(std::vector<WritingHandler>& out)
{
    // Like the yearly plan, but the rows belong to a person. The number 1001 must be the same in
    // KIMLIK, in both plan tables and in the person handed to the window.
    auto seed = [](TDmod& d) {
        run(d,
            "insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values (1, 'Bayram', 0, 0, 0, '1')");
        run(d, "insert into PUANBILGI (KOD, AD) values (1, 'Normal')");
        run(d, "insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (1001, '1001', 'Ada', 'Kaya', 0)");
        const QDate today = QDate::currentDate();
        run(d, "insert into PERPLANTAT (TARIH, PKNO, TATILKOD) values (?, '1001', 1)", {today});
        run(d, "insert into PERPLANMES (TARIH, PKNO, MESAIKOD) values (?, '1001', 1)", {today});
    };
    // This window needs a person besides the context, so onWindow can't build it. It isn't shown,
    // and it is destroyed when the steps are done.
    auto onPlan = [](void (*act)(TPerPlanF&)) {
        return [act](AppContext& c) {
            TPerPlanF w(c, {"1001", "Ada", "Kaya"});
            act(w);
        };
    };
    // The same steps as on the yearly plan, now for the one person. The holiday is picked by the
    // name the seed has given it.
    out.push_back({"TPerPlanF_dxButton3Click", "YPLAN", seed, onPlan([](TPerPlanF& w) {
                       for (NameLookup* lookup : w.holidayLookups)
                           lookup->setName("Bayram");
                       w.DateTimePicker2->setDate(w.DateTimePicker1->date().addDays(3));
                       w.dxButton3Click();
                   })});
    out.push_back({"TPerPlanF_dxButton4Click", "YPLAN", seed, onPlan([](TPerPlanF& w) {
                       for (NameLookup* lookup : w.workLookups)
                           lookup->setName("Normal");
                       w.DateTimePicker4->setDate(w.DateTimePicker3->date().addDays(3));
                       w.dxButton4Click();
                   })});
    // This and the next three cases press nothing but the button, so each depends on the row of
    // today that the seed has planned for the person.
    out.push_back({"TPerPlanF_tSilClick", "YPLAN", seed, onPlan([](TPerPlanF& w) { w.tSilClick(); })});
    out.push_back({"TPerPlanF_ttSilClick", "YPLAN", seed, onPlan([](TPerPlanF& w) { w.ttSilClick(); })});
    out.push_back({"TPerPlanF_pSilClick", "YPLAN", seed, onPlan([](TPerPlanF& w) { w.pSilClick(); })});
    out.push_back({"TPerPlanF_ptSilClick", "YPLAN", seed, onPlan([](TPerPlanF& w) { w.ptSilClick(); })});
}

// --- the daily timesheet run ---

void addTimesheetHandlers(std::vector<WritingHandler>& out)
{
    // A person in a group is all the run gets; there is no plan and no punch. What the run writes
    // for such a person is enough to change the database.
    auto seed = [](TDmod& d) {
        addGroup(d);
        run(d,
            "insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP) values (1, '100', 'Ada', 'Kaya', 0, 1)");
    };
    // The click returns while the run goes on. The loop keeps the window alive and hands out
    // events until the run has ended; leaving earlier would destroy the window in the middle of
    // the run and compare a half-written database. When no run was started, the loop ends at once.
    out.push_back({"THesapF_dxButton1Click", "PUANTAJ", seed, onWindow<THesapF>([](THesapF& w) {
                       w.dxButton1Click();
                       while (w.isRunning())
                           QApplication::processEvents();
                   })});
}

// --- the users: the administrator's alone ---

void selectUser(TUserF& w, const QString& name)
{
    // Looks for the name in the first column. Selecting a row from code sends no click, so the
    // click handler is called here as well. When the name isn't listed, nothing is selected.
    QAbstractItemModel* model = w.DBGrid1->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == name) {
            w.DBGrid1->selectRow(r);
            w.DBGrid1CellClick();
        }
    }
}

void addUserHandlers(std::vector<WritingHandler>& out)
{
    // The user to be deleted has a name of its own. logIn adds another user after this seed, so
    // the row must be found by name and not by its position.
    auto seed = [](TDmod& d) { addUser(d, "SILINECEK", "parola1"); };
    // The password is typed twice, as the window has a second field to confirm it. The empty right
    // sends the case through the administrator's branch of logIn.
    out.push_back({"TUserF_dxButton5Click", "", seed, onWindow<TUserF>([](TUserF& w) {
                       w.KAd->setText("YENI");
                       w.Parola->setText("parola1");
                       w.Parolaonay->setText("parola1");
                       w.dxButton5Click();
                   })});
    out.push_back({"TUserF_dxButton2Click", "", seed, onWindow<TUserF>([](TUserF& w) {
                       selectUser(w, "SILINECEK");
                       w.dxButton2Click();
                   })});
}

// --- the personnel register: the card and the browser ---

// One person with a record of today in each tab the browser deletes from.
void addPersonWithRecords(TDmod& d)
{
    // The group and the department come before the person, who refers to both by the code 1.
    addGroup(d);
    run(d, "insert into BOLUM (KOD, AD) values (1, 'Üretim')");
    const QDate today = QDate::currentDate();
    run(d,
        "insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, BOLUM, IGTARIH, ESDRM) values (100, '100', 'Ali', "
        "'Kaya', 1, "
        "1, ?, -1)",
        {QDate(2020, 1, 6)});
    // An entry at 08:00, held as text and as 480 minutes, with no exit.
    run(d, "insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA) values (1, '100', ?, '08:00', 480)",
        {today});
    run(d, "insert into OZELIZIN (SIRA, PKNO, TARIH, TIP) values (1, '100', ?, 'Ücretli')", {today});
    run(d, "insert into EXTUR (EXTURID, AD, TUR) values (1, 'Avans', 'K')");
    // The extra refers to the person by PERID, which is KIMLIK's PS, while the entry and the leave
    // refer to PKNO. Both are 100 here, so either way leads to the same person. EXTURID must be
    // that of the kind added just before.
    run(d, "insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID) values (100, ?, ?, 150, 1)",
        {today, today});
}

void addRegisterHandlers(std::vector<WritingHandler>& out)
{
    // Opens the card on an existing person: a list of numbers that holds just 100, and the index 0
    // into it. The new surname differs from the seeded one, so saving changes the row.
    out.push_back({"TPerEkDuzF_dxButton1Click", "PERBILGI", addPersonWithRecords, [](AppContext& c) {
                       TPerEkDuzF w(c, false, {{QStringLiteral("100")}, 0});
                       w.show();
                       w.soyadi->setText("Kayalı");
                       w.dxButton1Click();
                   }});
    // The browser deletes records of several sorts, and the right follows the sort: PERBILGI,
    // GIRCIK, IZIN or EKKK. A row ties a handler to its name and its right.
    const struct {
        const char* name;
        const char* right;
        void (TPersonelF::*handler)();
    } browserHandlers[] = {
        {"TPersonelF_dxButton3Click", "PERBILGI", &TPersonelF::dxButton3Click},
        {"TPersonelF_dxButton6Click", "GIRCIK", &TPersonelF::dxButton6Click},
        {"TPersonelF_dxButton8Click", "GIRCIK", &TPersonelF::dxButton8Click},
        {"TPersonelF_dxButton10Click", "IZIN", &TPersonelF::dxButton10Click},
        {"TPersonelF_dxButton11Click", "IZIN", &TPersonelF::dxButton11Click},
        {"TPersonelF_dxButton17Click", "EKKK", &TPersonelF::dxButton17Click},
        {"TPersonelF_dxButton18Click", "EKKK", &TPersonelF::dxButton18Click},
    };
    // The table is a local array and gone when the cases run. The capture copies the handler's
    // pointer out of the row and keeps no reference to it.
    for (const auto& h : browserHandlers) {
        out.push_back({h.name, QString::fromLatin1(h.right), addPersonWithRecords,
                       [handler = h.handler](AppContext& c) {
                           TPersonelF w(c);
                           w.show();
                           (w.*handler)();
                       }});
    }
}

// --- leave, extra items and payments ---

void addItemsHandlers(std::vector<WritingHandler>& out)
{
    // The person comes with a leave and an extra of today. The field added here is the one the two
    // leave windows pick by name.
    auto seed = [](TDmod& d) {
        addPersonWithRecords(d);
        addPayrollField(d, QStringLiteral("İzin"));
    };
    // A leave of one hour, 09:00 to 10:00. dxButton4Click comes before the inputs are filled and
    // dxButton1Click saves.
    out.push_back({"TIzinEkleF_dxButton1Click", "IZIN", seed, [](AppContext& c) {
                       TIzinEkleF w(c);
                       w.dxButton4Click();
                       w.DBLookupComboBox1->setName(QStringLiteral("İzin"));
                       w.MaskEdit1->setClockText(QStringLiteral("09:00"));
                       w.MaskEdit2->setClockText(QStringLiteral("10:00"));
                       w.dxButton1Click();
                   }});
    out.push_back(
        {"TIzinDuzeltF_dxButton1Click", "IZIN", seed, [](AppContext& c) {
             // The 1 is the SIRA of the seeded leave, and 100 its person. Both must match the
             // seed, or there is no record to correct.
             TIzinDuzeltF w(c, {QStringLiteral("100"), QStringLiteral("Ali"), QStringLiteral("Kaya")}, 1);
             w.DBLookupComboBox1->setName(QStringLiteral("İzin"));
             w.MaskEdit1->setClockText(QStringLiteral("09:00"));
             w.MaskEdit2->setClockText(QStringLiteral("10:00"));
             w.dxButton1Click();
         }});
    out.push_back({"TAvansGirisF_dxButton7Click", "EKKK", seed, [](AppContext& c) {
                       TAvansGirisF w(c);
                       w.DBLookupComboBox2->setName(QStringLiteral("Avans"));
                       // Row 0 exists because the seed has added a person. Without one, item()
                       // would return null and the call would crash.
                       w.PerList->item(0, TAvansGirisF::Amount)->setText(QStringLiteral("5"));
                       w.dxButton7Click();
                   }});
    out.push_back({"TAvansDuzeltF_bsSkinButton1Click", "EKKK", seed, [](AppContext& c) {
                       // Only the person's number is given, the names stay empty. With
                       // std::nullopt no existing extra is named, so saving adds one of the kind
                       // \"Avans\".
                       TAvansDuzeltF w(c, {QStringLiteral("100"), {}, {}, {}, {}}, std::nullopt);
                       w.eMiktar->setText(QStringLiteral("5"));
                       w.DBLookupComboBox1->setName(QStringLiteral("Avans"));
                       w.bsSkinButton1Click();
                   }});
    out.push_back({"TOdemeF_dxButton1Click", "EKKK", seed, [](AppContext& c) {
                       // The period is fixed to March 2026 and doesn't move with today's date,
                       // unlike the seeded records.
                       TOdemeF w(c, {QStringLiteral("100"), {}, {}},
                                 Payments::Period{QDate(2026, 3, 1), QDate(2026, 3, 31)});
                       w.dxButton1Click();
                   }});
}

void addEntryExitListHandlers(std::vector<WritingHandler>& out)
{
    // Deleting one entry or the list shown needs GIRCIK. Deleting all has an empty right and so is
    // left to the administrator, even against a user who holds every right.
    const struct {
        const char* name;
        const char* right;
        void (Tgiriscikisf::*handler)();
    } handlers[] = {
        {"Tgiriscikisf_btnSilClick", "GIRCIK", &Tgiriscikisf::btnSilClick},
        {"Tgiriscikisf_btnListeSilClick", "GIRCIK", &Tgiriscikisf::btnListeSilClick},
        {"Tgiriscikisf_btnTumunuSilClick", "", &Tgiriscikisf::btnTumunuSilClick},
    };
    for (const auto& h : handlers) {
        out.push_back({h.name, QString::fromLatin1(h.right), addPersonWithRecords,
                       [handler = h.handler](AppContext& c) {
                           Tgiriscikisf w(c);
                           w.show();
                           (w.*handler)();
                       }});
    }
}

// --- the payroll steps: the salary raise, the carry-over, the minimum living allowance ---

void addPayrollStepHandlers(std::vector<WritingHandler>& out)
{
    // A salary of 1000 in the group with the code 1. The raise and, through the two seeds below,
    // the other steps start from this person.
    auto person = [](TDmod& d) {
        addGroup(d);
        run(d,
            "insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, IGTARIH, MAAS, ESDRM) "
            "values (100, '100', 'Ali', 'Kaya', 1, ?, 1000, -1)",
            {QDate(2020, 1, 6)});
    };
    // Ten percent raises the salary from 1000 to 1100, so the row changes.
    out.push_back(
        {"TMaasArtirF_dxButton1Click", "PERBILGI", person, onWindow<TMaasArtirF>([](TMaasArtirF& w) {
             w.MaskEdit4->setText("10");
             w.dxButton1Click();
         })});
    // Builds on the person seed, which it keeps as a copy, and adds the wages of two months in a
    // row.
    auto wageRows = [person](TDmod& d) {
        person(d);
        // The end is the day before the next month starts: 1 February plus a month is 1 March,
        // less a day 28 February.
        for (const QDate& start : {QDate(2026, 2, 1), QDate(2026, 3, 1)})
            run(d, "insert into UCRETLER (PKNO, BASTAR, BITTAR, DONEM, NCUCRET) values ('100', ?, ?, 1, 500)",
                {start, start.addMonths(1).addDays(-1)});
    };
    out.push_back(
        {"TDonemDevirF_dxButton2Click", "PUANTAJ", wageRows, onWindow<TDonemDevirF>([](TDonemDevirF& w) {
             // The order counts: February is set and listed first, then March is set as the second
             // period, and only then are the amounts carried.
             w.DateTimePicker1->setDate(QDate(2026, 2, 1));
             w.DateTimePicker2->setDate(QDate(2026, 2, 28));
             w.dxButton1Click(); // "Aktar" carries the list shown
             w.DateTimePicker3->setDate(QDate(2026, 3, 1));
             w.DateTimePicker4->setDate(QDate(2026, 3, 31));
             w.dxButton2Click();
         })});
    // The kind must exist under the name the window picks, \"AGİ\", before the allowance can be
    // written for anyone.
    auto kind = [person](TDmod& d) {
        person(d);
        run(d, "insert into EXTUR (EXTURID, AD, TUR) values (1, 'AGİ', '+')");
    };
    out.push_back(
        {"TfrmAgiHesapla_dxButton1Click", "EKKK", kind, onWindow<TfrmAgiHesapla>([](TfrmAgiHesapla& w) {
             w.Tur->setName("AGİ");
             w.dxButton1Click();
         })});
}

// Joins the groups into one list for the suite. A new group of cases is run only when it is called
// here.
std::vector<WritingHandler> writingHandlers()
{
    std::vector<WritingHandler> out;
    addCodePageHandlers(out);
    addCompanyAndPayrollFieldHandlers(out);
    addExtraKindHandlers(out);
    addPassCardHandlers(out);
    addPayPeriodHandlers(out);
    addPenaltyAndRoundingHandlers(out);
    addHolidayHandlers(out);
    addWorkGroupHandlers(out);
    addWorkingHourHandlers(out);
    addYearlyPlanHandlers(out);
    addPersonalPlanHandlers(out);
    addTimesheetHandlers(out);
    addUserHandlers(out);
    addRegisterHandlers(out);
    addEntryExitListHandlers(out);
    addItemsHandlers(out);
    addPayrollStepHandlers(out);
    return out;
}

// GoogleTest builds this anew for each test, so a case has its own database, messages and session,
// and what one handler deletes is still there for the next.
class WritingRightsTest : public ::testing::TestWithParam<WritingHandler> {
protected:
    // Yes lets the deletions go on past their questions. In the refusing test a question asked
    // before the rights check would be answered too, but it would count as a message shown and
    // fail the case.
    WritingRightsTest() { messages.answerUnscriptedQuestionsWith(MessageService::Answer::Yes); }

    // Logs in as a user who holds the handler's right, or every right but that one.
    void logIn(bool withTheRight)
    {
        const QString right = GetParam().right;
        // An empty right belongs to no column that could be given or taken. The refused user
        // therefore gets all the rights and is still not the administrator, which shows that the
        // rights alone don't open the handler.
        if (right.isEmpty()) {
            QStringList all;
            for (const UserRight& r : userRights())
                all << r.column;
            addUser(db.dmod(), "KULLANICI1", "parola1", all);
            // The ordinary user is added in both tests, though only the refusing one logs in with
            // it.
            session.setCurrentUserName(withTheRight ? kAdministrator : QStringLiteral("KULLANICI1"));
            return;
        }
        QStringList granted;
        for (const UserRight& r : userRights()) {
            // Both sides are truth values. With the right CS, a true argument grants CS alone, and
            // a false one grants every column but CS.
            if ((r.column == right) == withTheRight)
                granted << r.column;
        }
        addUser(db.dmod(), "KULLANICI1", "parola1", granted);
        // Set after the user's row has been added, so the session can find the rights that go with
        // the name.
        session.setCurrentUserName(QStringLiteral("KULLANICI1"));
    }

    // Every row of every table of the database, and its columns.
    QStringList contents()
    {
        // The result is a flat list, compared as a whole: first a line TABLE.COLUMN for each
        // column, then the rows, table by table, as TABLE:value|value.
        QStringList out;
        // Firebird keeps its names padded with blanks, hence the trim. The system flag can be
        // null, which coalesce reads as 0, an ordinary table.
        const ResultSet columns = db.dmod().read(
            "select trim(rdb$relation_name) T, trim(rdb$field_name) C from rdb$relation_fields "
            "where coalesce(rdb$system_flag, 0) = 0 order by 1, 2");
        QStringList tables;
        for (int r = 0; r < columns.rowCount(); ++r) {
            const QString table = columns.value(r, "T").toString();
            out << table + u'.' + columns.value(r, "C").toString();
            if (!tables.contains(table))
                tables << table;
        }
        for (const QString& table : tables) {
            // A table's name can't be bound as a parameter, so it goes into the text. It comes
            // from the database's own catalogue and from no input.
            const ResultSet rows = db.dmod().read(QStringLiteral("select * from %1").arg(table));
            QStringList lines;
            for (const QVariantList& row : rows.rows()) {
                QStringList values;
                // Marks a null, which toString() would turn into an empty text. A handler that
                // replaces one with the other would otherwise go unnoticed.
                for (const QVariant& v : row)
                    values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                lines << table + u':' + values.join(u'|');
            }
            // Without an order by, the database may return the same rows in another order the
            // second time. Sorting keeps that from looking like a change.
            lines.sort();
            out << lines;
        }
        return out;
    }

    // The lines one of the two contents has and the other lacks, for a failure's message.
    static std::string difference(const QStringList& before, const QStringList& after)
    {
        QStringList lines;
        // A minus marks a line that is gone and a plus one that is new, so a changed row appears
        // once with each.
        for (const QString& line : before)
            if (!after.contains(line))
                lines << u'-' + line;
        for (const QString& line : after)
            if (!before.contains(line))
                lines << u'+' + line;
        // Shows at most 20 lines, the lost ones first, to keep the message readable when a whole
        // table was emptied.
        return lines.mid(0, 20).join(u'\n').toStdString();
    }

    int rightsMessages() const
    {
        // Counts by caption and text together, so another message under the same caption isn't
        // taken for a refusal. Each comparison adds 0 or 1.
        int n = 0;
        for (const ScriptedMessageService::Shown& s : messages.shown())
            n += s.caption == rightsMessageCaption() && s.text == rightsMessageText();
        return n;
    }

    // The session is built from the database and the messages, and the context from all three, so
    // the members must stay in this order.
    FixtureTest db;
    ScriptedMessageService messages;
    // Starts as the administrator; logIn changes the name before a handler runs.
    UserSession session{db.dmod(), messages, kAdministrator};
    AppContext context{db.dmod(), messages, session, db.folder().path()};
};

// The other half of each case: the same steps do write when the right is there.
TEST_P(WritingRightsTest, WritesWithTheRight)
{
    GetParam().seed(db.dmod());
    logIn(true);
    // Taken after the login, which itself adds a user to the database. Taken earlier, that row
    // alone would look like a write of the handler.
    const QStringList before = contents();
    GetParam().act(context);
    // EXPECT_TRUE and not EXPECT_NE, which would print both copies of the whole database. The
    // messages shown are more use here, as they may say why nothing was written.
    EXPECT_TRUE(contents() != before) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(rightsMessages(), 0);
}

// The steps are those of the test above and only the user differs. Since they are known to write
// with the right, an unchanged database here is owed to the refusal and not to steps that do
// nothing.
TEST_P(WritingRightsTest, ARefusedRightWritesNothingAndShowsTheRightsMessage)
{
    GetParam().seed(db.dmod());
    logIn(false);
    // Again after the login, so the refused user's own row is in both lists.
    const QStringList before = contents();
    GetParam().act(context);
    const QStringList after = contents();
    // Here the difference is printed in place of the two lists, and it names the rows a handler
    // wrote in spite of the refusal.
    EXPECT_TRUE(after == before) << difference(before, after);
    // The rights message alone: no question comes before it.
    EXPECT_EQ(messages.shown().size(), 1) << messages.texts().join('\n').toStdString();
    // Together with the count above, this says that the one message shown is the rights message.
    EXPECT_EQ(rightsMessages(), 1);
}

// The list is built when the tests are registered, before a database exists; that is why the cases
// hold functions and no finished rows or windows. Each name becomes part of a test's name and must
// be unique, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryWritingHandler, WritingRightsTest, ::testing::ValuesIn(writingHandlers()),
                         [](const ::testing::TestParamInfo<WritingHandler>& info) {
                             return info.param.name;
                         });

} // namespace
