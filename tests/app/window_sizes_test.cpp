// Every window of the main program opens at a size that shows its content and fits a
// 1366×768 screen with a window manager's title bar.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "attendance/import/import_window.h"
#include "attendance/layouts/terminal_layout_window.h"
#include "attendance/records/entry_exit_add_window.h"
#include "attendance/records/entry_exit_correct_window.h"
#include "attendance/records/entry_exit_window.h"
#include "core/audit/user_info_window.h"
#include "core/data/app_context.h"
#include "core/platform/turkish_format.h"
#include "core/report/report_window.h"
#include "core/ui/amount_field.h"
#include "core/ui/list_rows_grid.h"
#include "core/ui/name_lookup.h"
#include "core/ui/row_grid.h"
#include "core/users/user_window.h"
#include "masterdata/organisation/definitions_window.h"
#include "masterdata/organisation/extra_kind_window.h"
#include "masterdata/organisation/payroll_field.h"
#include "masterdata/payrules/pass_card_window.h"
#include "masterdata/payrules/pay_period_window.h"
#include "masterdata/payrules/penalty_window.h"
#include "masterdata/payrules/rounding_window.h"
#include "masterdata/worktime/holidays_window.h"
#include "masterdata/worktime/personal_plan_window.h"
#include "masterdata/worktime/work_group_window.h"
#include "masterdata/worktime/working_hour_window.h"
#include "masterdata/worktime/yearly_plan_window.h"
#include "payroll/export/xml_transfer_window.h"
#include "payroll/items/bulk_extras_window.h"
#include "payroll/items/installment_window.h"
#include "payroll/items/leave_correction_window.h"
#include "payroll/items/leave_entry_window.h"
#include "payroll/items/payment_window.h"
#include "payroll/reports/extra_items_report_window.h"
#include "payroll/reports/general_payroll_window.h"
#include "payroll/reports/head_count_window.h"
#include "payroll/reports/leave_report_window.h"
#include "payroll/reports/pay_slip_window.h"
#include "payroll/reports/personnel_list_window.h"
#include "payroll/reports/report_select_window.h"
#include "payroll/reports/timesheet_browser.h"
#include "payroll/reports/timesheet_summary_window.h"
#include "payroll/steps/carry_over_window.h"
#include "payroll/steps/leave_entitlement_window.h"
#include "payroll/steps/living_allowance_window.h"
#include "payroll/steps/salary_raise_window.h"
#include "payroll/timesheet/timesheet_run_window.h"
#include "personnel/filters/org_filter_window.h"
#include "personnel/filters/personnel_filter_window.h"
#include "personnel/picker/personnel_picker.h"
#include "personnel/register/personnel_browser.h"
#include "personnel/register/personnel_card_window.h"
#include "personnel/register/place_name_picker.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

// The screen, less the title bar a window manager draws above a window.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
// Taken off the screen height in both height checks below, so a window may be at most 768 - 32 =
// 736 pixels high.
constexpr int kTitleBar = 32;

// One parameter of the suite. It carries a factory and not a finished window, because GoogleTest
// makes the parameters when it registers the tests, before a fixture with its database and context
// exists.
struct Window {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores, as GoogleTest demands of parameter names.
    std::string name;
    // Builds the window but doesn't show it. The caller owns the result and deletes it through
    // QWidget, which works for dialogs and plain widgets alike.
    std::function<std::unique_ptr<QWidget>(AppContext&)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Window. Without it a failing case would print its parameter as raw bytes.
void PrintTo(const Window& w, std::ostream* out)
{
    *out << w.name;
}

template <typename T> Window window(const char* name)
{
    // Fits the classes that can be built from the context alone. A class that needs more, such as
    // a person or a page, gets its own lambda in the list at the end.
    return {name, [](AppContext& c) { return std::make_unique<T>(c); }};
}

// The members are built in the order of their declaration and destroyed in the reverse order. The
// context is made from the database, the messages and the session, so it must stay last.
class WindowSizesTest : public ::testing::TestWithParam<Window> {
protected:
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{db.dmod(), messages, session, db.folder().path(), {}};
};

// Two checks in one: the least size the window's layout asks for must fit the screen, and the size
// it opens at must lie between that least size and the screen.
TEST_P(WindowSizesTest, OpensShowingItsContentWithinTheScreen)
{
    // Nobody sits at the screen during a test, so a question a window asks while it opens is
    // answered with No.
    messages.answerUnscriptedQuestionsWith(MessageService::Answer::No);
    // Owned by the test body, so the window is gone before the fixture takes down the context and
    // the database it works on.
    const std::unique_ptr<QWidget> w = GetParam().open(context);
    w->show();
    // Showing a window posts layout and resize events. The sizes read below are settled only after
    // these have been handled.
    QApplication::processEvents();
    // A maximized window takes the screen it is on; what it needs must fit there too.
    const QSize least = w->minimumSizeHint();
    // Checked for maximized windows too: the screen of the test machine may be larger than
    // 1366×768 and would hide a content that is too wide.
    EXPECT_LE(least.width(), kScreenWidth);
    EXPECT_LE(least.height(), kScreenHeight - kTitleBar);
    if (!w->isMaximized()) {
        // The frame counts only where the platform draws one. The limit has the title bar taken
        // off in any case, so the check also holds on a platform without a window manager.
        const QSize opened = w->frameGeometry().size();
        EXPECT_LE(opened.width(), kScreenWidth);
        EXPECT_LE(opened.height(), kScreenHeight - kTitleBar);
        // The width and height without the frame, since the least size is that of the content and
        // knows nothing of a frame.
        EXPECT_GE(w->width(), least.width());
        EXPECT_GE(w->height(), least.height());
    }
    // Hiding sends no close event, so a handler that asks or saves on closing doesn't run here.
    w->hide();
}

// A run shows the window's progress bar for a while; afterwards the window and its buttons
// are where they were.
TEST(WindowSizes, ARunLeavesTheWindowAndItsButtonsWhereTheyWere)
{
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{db.dmod(), messages, session, db.folder().path(), {}};
    // TSAAT is in minutes: 10800 are 180 hours. The person below belongs to this group through its
    // code 1.
    db.dmod().RunStatement(QStringLiteral("insert into GRUP (KOD, AD, TSAAT) values (1, 'Merkez', 10800)"));
    // The salary of 1000 is the base of the raise checked below, and the hire date is bound as a
    // parameter, so no date format has to be spelled in the statement.
    db.dmod().RunStatement(
        QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, GRUP, IGTARIH, MAAS, ESDRM, MEDHAL) "
                       "values (1, '1', 'Ali', 'Kaya', 1, ?, 1000, 0, 'Evli')"),
        {QDate(2020, 1, 6)});
    db.dmod().RunStatement(QStringLiteral("insert into EXTUR (AD, TUR) values ('AGİ', '+')"));
    // Both runs may ask before they write, and a No would end them before the progress bar had
    // been shown.
    messages.answerUnscriptedQuestionsWith(MessageService::Answer::Yes);

    // Notes the window's size and the button's place, does the run and compares. The place is
    // mapped to the window, so a shift of a panel that holds the button is noticed as well as a
    // shift of the button inside it.
    const auto check = [](QDialog& w, QWidget* button, const std::function<void()>& run) {
        w.show();
        QApplication::processEvents();
        const QSize size = w.size();
        const QPoint place = button->mapTo(&w, QPoint());
        run();
        // Hiding the progress bar only posts a new layout. Without this the comparison could read
        // positions from before it.
        QApplication::processEvents();
        EXPECT_EQ(w.size(), size);
        EXPECT_EQ(button->mapTo(&w, QPoint()), place);
        w.hide();
    };
    TMaasArtirF raise(context);
    // Ten percent on the salary of 1000 makes the 1100 expected below.
    raise.MaskEdit4->setText(QStringLiteral("10"));
    check(raise, raise.dxButton1, [&] { raise.dxButton1Click(); });
    // Shows that the raise was really carried out. A run that stopped early would leave the window
    // where it was and pass the comparison for nothing.
    EXPECT_EQ(db.dmod().readValue(QStringLiteral("select MAAS from KIMLIK")).toDouble(), 1100);

    TfrmAgiHesapla allowance(context);
    allowance.Tur->setName(QStringLiteral("AGİ"));
    // Drops what the raise reported, so that the last expectation speaks of the allowance alone.
    messages.clear();
    // The button serves as the mark whose place is compared; the handler is called directly and
    // not through a click.
    check(allowance, allowance.bsSkinButton1, [&] { allowance.dxButton1Click(); });
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// The person grids of the windows that add records for chosen persons (entry/exit, leave)
// show their three columns whole and a good part of a department's persons at once.
TEST(WindowSizes, PersonGridsShowTheirColumnsWholeAndManyRows)
{
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{db.dmod(), messages, session, db.folder().path(), {}};
    // Shows the window and measures each grid given. The two traces name the window and the grid
    // in a failure, since the same lines serve four grids.
    const auto expectWhole = [](QDialog& w, std::initializer_list<QTableView*> grids) {
        w.show();
        QApplication::processEvents();
        for (QTableView* grid : grids) {
            SCOPED_TRACE(w.metaObject()->className());
            SCOPED_TRACE(grid->metaObject()->className());
            QHeaderView* header = grid->horizontalHeader();
            // A scroll bar whose maximum is 0 has nowhere to go: the columns together are no wider
            // than the grid.
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
            // The third column must hold a long surname, measured in the header's font.
            EXPECT_GE(header->sectionSize(2),
                      header->fontMetrics().horizontalAdvance(QStringLiteral("Karaosmanoğlu")));
            // Whole rows that fit, as the division drops the rest: a view 300 pixels high with
            // rows of 24 shows 12 and passes, one of 280 shows 11 and fails.
            EXPECT_GE(grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize(), 12);
        }
        w.hide();
    };
    Tgceklef entries(context);
    expectWhole(entries, {entries.DBGrid1, entries.bsSkinStringGrid1});
    TIzinEkleF leaves(context);
    expectWhole(leaves, {leaves.DBGrid1, leaves.bsSkinStringGrid1});

    // The bulk entry's person columns show their texts whole.
    db.dmod().RunStatement(QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) "
                                          "values (1, '1', 'Şükrü', 'Büyükkaraosmanoğulla', 0)"));
    // Built after the insert, so the person with the long surname is in the database whenever the
    // window reads its list.
    TAvansGirisF bulk(context);
    bulk.show();
    QApplication::processEvents();
    const QHeaderView* header = bulk.PerList->horizontalHeader();
    // An item's text is elided when it is wider than the column less the text margins.
    const int margin =
        bulk.PerList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, bulk.PerList) + 1;
    // The text needs its own width, the margin on both sides and one pixel more. With a focus
    // margin of 2 the margin is 3, and a text of 100 pixels asks for a column of 107.
    EXPECT_GE(header->sectionSize(TAvansGirisF::Surname),
              bulk.PerList->fontMetrics().horizontalAdvance(QStringLiteral("Büyükkaraosmanoğulla")) +
                  2 * margin + 1);
    EXPECT_EQ(bulk.PerList->horizontalScrollBar()->maximum(), 0);
}

// The grids whose columns are sized for what they show: each column shows its longest text
// whole (bold in the timesheet's added columns) and its caption whole where the header shows.
TEST(WindowSizes, GridColumnsShowTheirTextsWhole)
{
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{db.dmod(), messages, session, db.folder().path(), {}};
    // Two payroll fields with short names are in the database before the windows below are built.
    for (const auto& [name, shortName] :
         {std::pair{"Normal Çalışma", "NC"}, std::pair{"Fazla Mesai", "FM"}}) {
        PayrollField field;
        field.name = QString::fromUtf8(name);
        field.shortName = QString::fromUtf8(shortName);
        PayrollFields::insert(db.dmod(), field);
    }
    // Collects 12 × 7 = 84 dates. Seven days in a row fall on all weekdays, so if the format
    // spells out the weekday or the month, each pairing of the two occurs and the widest is among
    // them.
    QStringList dates;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 7; ++day)
            dates << TurkishFormat::mediumDate(QDate(2026, month, day));
    }
    const QStringList durations{QStringLiteral("00:00")};
    TDegeF timesheet(context);
    Taktarf import(context);
    // A row gives columns of one grid that share their sample texts and font. A column whose
    // contents grow needs a longer sample here, or the check goes on measuring the old one.
    const struct {
        QTableView* grid;
        QList<int> columns;
        QStringList texts;
        bool bold;
    } cases[] = {
        {timesheet.DBGrid1, {0}, {QStringLiteral("9999999999")}, false},
        {timesheet.DBGrid1, {3}, dates, false},
        {timesheet.DBGrid1, {4, 5}, durations, false},
        {timesheet.DBGrid1, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, durations, true},
        {import.StringGrid1, {0}, {QStringLiteral("001,0000001001,1,2026/12/01,07:50:29")}, false},
        {import.StringGrid1,
         {1},
         {QStringLiteral("Tanımsız Kart"), QStringLiteral("Geçersiz M. Kartı"),
          QStringLiteral("Kart Tekrarı (M)"), QStringLiteral("M. Kartı Süre Aşımı")},
         false},
        {import.StringGrid1, {2}, {QStringLiteral("0000001001")}, false},
    };
    // Both windows are shown first, so one round of events lays out both grids.
    for (QDialog* w : std::initializer_list<QDialog*>{&timesheet, &import})
        w->show();
    QApplication::processEvents();
    for (const auto& c : cases) {
        // A copy of the grid's font, set to bold by the case, because a text is wider in bold and
        // a width measured in the normal font would let a cut text pass.
        QFont font = c.grid->font();
        font.setBold(c.bold);
        int widest = 0;
        for (const QString& text : c.texts)
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(text));
        // An item's text is elided when it is wider than the column less the text margins.
        const int margin = c.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, c.grid) + 1;
        const QHeaderView* header = c.grid->horizontalHeader();
        for (int column : c.columns) {
            SCOPED_TRACE(c.grid->window()->metaObject()->className());
            SCOPED_TRACE(column);
            EXPECT_GE(header->sectionSize(column), widest + 2 * margin + 1);
            // The size hint covers the caption. A hidden header shows none, so its columns need to
            // fit only their texts.
            if (!header->isHidden()) {
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
            }
        }
    }
    // The rows above name columns up to index 16, which makes 17. A column added to the grid fails
    // here and so gets its own sample text.
    EXPECT_EQ(timesheet.DBGrid1->model()->columnCount(), 17);
}

// Stands outside the factory lambda because the window is used after the lambda has returned, when
// a local of it would be gone.
QString chosenTemplate;

// A new window class isn't found by itself: it is measured once it has an entry here. The entry's
// name ends the test's name, as in
// EveryWindow/WindowSizesTest.OpensShowingItsContentWithinTheScreen/TUserF.
INSTANTIATE_TEST_SUITE_P(
    EveryWindow, WindowSizesTest,
    ::testing::Values(
        window<TUserF>("TUserF"), window<Tavturf>("Tavturf"),
        Window{
            "Ttanimlamalarf",
            [](AppContext& c) { return std::make_unique<Ttanimlamalarf>(c, Ttanimlamalarf::Page::firma); }},
        window<TDevcezaF>("TDevcezaF"), window<TYuvarlaF>("TYuvarlaF"), window<Tdonemf>("Tdonemf"),
        window<TMKartF>("TMKartF"), window<Ttatilf>("Ttatilf"), window<TPlanf>("TPlanf"),
        window<Tgrupf>("Tgrupf"), window<Tpuanbilgif>("Tpuanbilgif"),
        Window{"TPerPlanF",
               [](AppContext& c) {
                   return std::make_unique<TPerPlanF>(c, PlanPerson{"1", "Ali", "Kaya"});
               }},
        Window{"TIlIlcekodF",
               [](AppContext& c) { return std::make_unique<TIlIlcekodF>(c, PlaceNames::everyPlace()); }},
        Window{"TPerEkDuzF", [](AppContext& c) { return std::make_unique<TPerEkDuzF>(c, true); }},
        window<TPersonelF>("TPersonelF"), window<TfOrganizasyonFilitre>("TfOrganizasyonFilitre"),
        Window{"TFilitreF", [](AppContext& c) { return std::make_unique<TFilitreF>(c, PersonnelFilter{}); }},
        window<TPerSecF>("TPerSecF"),
        Window{"Tgcduzeltf",
               [](AppContext& c) {
                   // The correction starts from an existing record: a card number, with entry and
                   // exit on the same day.
                   ManualEntry::CorrectionStart start;
                   start.original.cardNo = QStringLiteral("1");
                   start.entryDate = QDate(2026, 3, 2);
                   start.exitDate = QDate(2026, 3, 2);
                   return std::make_unique<Tgcduzeltf>(c, start);
               }},
        window<Tgceklef>("Tgceklef"), window<Tgiriscikisf>("Tgiriscikisf"), window<Tsaatayarf>("Tsaatayarf"),
        window<Taktarf>("Taktarf"), window<TXmlTransferF>("TXmlTransferF"), window<THesapF>("THesapF"),
        window<TAvansGirisF>("TAvansGirisF"),
        Window{"TOdemeF",
               [](AppContext& c) {
                   // Opened without a period here; writing_rights_test.cpp gives the same window
                   // one.
                   return std::make_unique<TOdemeF>(c, TOdemeF::Person{"1", "Ali", "Kaya"}, std::nullopt);
               }},
        window<TIzinEkleF>("TIzinEkleF"),
        Window{"TIzinDuzeltF",
               [](AppContext& c) {
                   return std::make_unique<TIzinDuzeltF>(c, TIzinDuzeltF::Person{"1", "Ali", "Kaya"}, 1);
               }},
        Window{"TAvansDuzeltF",
               [](AppContext& c) {
                   return std::make_unique<TAvansDuzeltF>(
                       c, TAvansDuzeltF::Person{"1", "Ali", "Kaya", "", ""}, std::nullopt);
               }},
        window<TPerKidemF>("TPerKidemF"), window<TfrmAgiHesapla>("TfrmAgiHesapla"),
        window<TDonemDevirF>("TDonemDevirF"), window<TMaasArtirF>("TMaasArtirF"),
        window<TAvansRAF>("TAvansRAF"), window<TPerSayF>("TPerSayF"), window<TfPuanOzet>("TfPuanOzet"),
        window<TDegeF>("TDegeF"), window<TPerListF>("TPerListF"), window<TPerIzinF>("TPerIzinF"),
        window<TGenelBordroAF>("TGenelBordroAF"), window<TPusulaAF>("TPusulaAF"),
        Window{"TfrmReportSelect",
               [](AppContext&) { return std::make_unique<TfrmReportSelect>(chosenTemplate); }},
        Window{
            "TfrmReportView",
            [](AppContext& c) { return std::make_unique<TfrmReportView>(c.messages, c.programRoot, false); }},
        Window{"TUserInfoF",
               [](AppContext& c) {
                   return std::make_unique<TUserInfoF>(c.messages, c.programRoot, QStringLiteral("KEPLA"));
               }}),
    [](const ::testing::TestParamInfo<Window>& info) { return info.param.name; });

} // namespace
