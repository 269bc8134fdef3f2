// The period carry-over: the remainders carried, the counts, the periods at opening, the window.
#include <QApplication>
#include <QButtonGroup>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/db/db_error.h"
#include "core/ui/date_field.h"
#include "payroll/steps/carry_over.h"
#include "payroll/steps/carry_over_window.h"
#include "tests/core/ui/type_date.h"
#include "tests/payroll/steps/steps_fixture.h"

namespace {

using CarryOver::Remainder;

const CarryOver::Period kFebruary{QDate(2026, 2, 1), QDate(2026, 2, 28)};
const CarryOver::Period kMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

// February's wage rows of 4711 (600 normal and 200 overtime left), 4712 (500.55 normal left)
// and 4713; March's rows of 4711, 4712 and 4714 (carrying 77 already), none of 4713.
class CarryOverTest : public StepsTest {
protected:
    // The remainders follow from the columns set here: 4711 has 1000 - 400 = 600 normal and 300 -
    // 100 = 200 overtime left. For 4712 the overtime columns are not set, which gives the case of
    // an empty remainder. 4713 has no March row and so must be counted as without a wage row.
    CarryOverTest()
    {
        addPerson(4711, "4711", "Şükrü", "Öztürk");
        addPerson(4712, "4712", "Ayşe", "Çelik", 2);
        addPerson(4713, "4713", "İsmail", "Ünal");
        addPerson(4714, "4714", "Can", "Ak");
        wageRow("4711", kFebruary, "NCUCRET = 1000, NCODENEN = 400, FMUCRET = 300, FMODENEN = 100");
        wageRow("4712", kFebruary, "NCUCRET = 500.55");
        wageRow("4713", kFebruary, "NCUCRET = 10");
        for (const char* card : {"4711", "4712", "4714"})
            wageRow(card, kMarch, "DEVIR = 0");
        // No period is needed in the condition, as 4714 has just its March row. The 77 shows
        // whether a carry touches a row that its source list does not hold.
        run("update UCRETLER set DEVIR = 77 where PKNO = '4714'");
    }

    void wageRow(const QString& card, const CarryOver::Period& period, const QString& values)
    {
        // Inserts the key and then updates the row by card and start date, so the values must be a
        // list of assignments to UCRETLER columns.
        run("insert into UCRETLER (PKNO, BASTAR, BITTAR, DONEM) values (?, ?, ?, 1)",
            {card, period.start, period.end});
        run("update UCRETLER set " + values + " where PKNO = ? and BASTAR = ?", {card, period.start});
    }

    // Reads March's row, the target in most tests; a card without one, such as 4713, has nothing
    // to read here.
    QVariant carried(const QString& card)
    {
        return value("select DEVIR from UCRETLER where PKNO = ? and BASTAR = ?", {card, kMarch.start});
    }
};

TEST(CarryOverAmounts, AnEmptyRemainderCountsAsZero)
{
    // These rows are built by hand, without a database, to set each remainder on its own or leave
    // it empty.
    CarryOver::Row both;
    both.normalLeft = 600.1;
    both.overtimeLeft = 200.2;
    CarryOver::Row normalOnly;
    normalOnly.normalLeft = 500.55;
    CarryOver::Row overtimeOnly;
    overtimeOnly.overtimeLeft = -20.5;
    const CarryOver::Row none;
    const struct {
        const char* what;
        // The cases refer to the rows above, which must therefore stay alive through the loop.
        const CarryOver::Row& row;
        double normal;
        double overtime;
        double total;
    } cases[] = {
        {"both", both, 600.1, 200.2, 800.3},
        {"normal only", normalOnly, 500.55, 0, 500.55},
        {"overtime only", overtimeOnly, 0, -20.5, -20.5},
        {"none", none, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty part adds nothing to the total, and a negative one is kept: -20.5 overtime
        // alone carries -20.5, not 0.
        EXPECT_DOUBLE_EQ(CarryOver::carriedAmount(c.row, Remainder::Normal), c.normal);
        EXPECT_DOUBLE_EQ(CarryOver::carriedAmount(c.row, Remainder::Overtime), c.overtime);
        EXPECT_DOUBLE_EQ(CarryOver::carriedAmount(c.row, Remainder::Total), c.total);
    }
    // The row's own total stays empty when both parts are, while carriedAmount turns the same row
    // into 0.
    EXPECT_FALSE(none.total().has_value());
}

TEST_F(CarryOverTest, TheSourceListHoldsThePeriodsRowsByCard)
{
    const QList<CarryOver::Row> rows = CarryOver::LoadCarryOverRows(dmod(), kFebruary);
    // Card 4714 is not among them, having no February row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].card, "4711");
    EXPECT_EQ(rows[0].name, "Şükrü");
    EXPECT_EQ(rows[0].normalDue, 1000);
    EXPECT_EQ(rows[0].normalLeft, 600);
    EXPECT_EQ(rows[0].overtimeLeft, 200);
    EXPECT_EQ(rows[0].total(), 800);
    EXPECT_EQ(rows[1].card, "4712");
    EXPECT_EQ(rows[1].group, 2);
    // Both ends of the period must match: ending on the 27th it finds no row, although the start
    // is right. A period without dates gives an empty list too.
    EXPECT_TRUE(CarryOver::LoadCarryOverRows(dmod(), {QDate(2026, 2, 1), QDate(2026, 2, 27)}).isEmpty());
    EXPECT_TRUE(CarryOver::LoadCarryOverRows(dmod(), {}).isEmpty());
}

TEST_F(CarryOverTest, EachRemainderIsWrittenIntoTheTargetRowsAndCounted)
{
    // The cases run one after another on the same rows, so each has to replace what the one before
    // wrote. Card 4712 shows it: 500.55 after the normal remainder, back to 0 after its empty
    // overtime, then 500.55 again with the total.
    const struct {
        Remainder remainder;
        double first;
        double second;
    } cases[] = {
        {Remainder::Normal, 600, 500.55},
        {Remainder::Overtime, 200, 0},
        {Remainder::Total, 800, 500.55},
    };
    // Loaded once for all cases, since the carry writes March's rows and leaves February's
    // remainders as they are.
    const QList<CarryOver::Row> february = CarryOver::LoadCarryOverRows(dmod(), kFebruary);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.remainder));
        // Twice: the same values again, nothing added up.
        for (int time = 0; time < 2; ++time) {
            QList<int> steps;
            // Progress is reported once for each source row, also for the one without a target: 2
            // updated + 1 without a wage row = 3 steps.
            const CarryOver::Outcome outcome =
                CarryOver::run(dmod(), february, kMarch, c.remainder, [&](int done, int total) {
                    EXPECT_EQ(total, 3);
                    steps << done;
                });
            EXPECT_EQ(outcome.updated, 2);
            EXPECT_EQ(outcome.withoutWageRow, 1);
            EXPECT_EQ(steps, QList<int>({1, 2, 3}));
            EXPECT_DOUBLE_EQ(carried("4711").toDouble(), c.first);
            EXPECT_DOUBLE_EQ(carried("4712").toDouble(), c.second);
            EXPECT_DOUBLE_EQ(carried("4714").toDouble(), 77);
        }
    }
    // The one row is February's: a missing target row is counted, not created.
    EXPECT_EQ(count("select count(*) from UCRETLER where PKNO = '4713'"), 1);
}

TEST_F(CarryOverTest, AnEmptyListWritesNothingAndAFailureLeavesEveryRow)
{
    const CarryOver::Outcome none = CarryOver::run(dmod(), {}, kMarch, Remainder::Total);
    EXPECT_EQ(none.updated, 0);
    EXPECT_EQ(none.withoutWageRow, 0);
    EXPECT_DOUBLE_EQ(carried("4711").toDouble(), 0);

    // The exception has to exist before the trigger can name it.
    dmod().runSchemaChanges({"create exception E_REFUSED 'refused'"});
    dmod().runSchemaChanges({"create trigger T_REFUSE for UCRETLER before update as begin "
                             "if (new.PKNO = '4712') then exception E_REFUSED; end"});
    // The trigger refuses card 4712, which comes after 4711 in the list. 4711 would have received
    // 800, so the 0 read afterwards shows that a failed carry keeps none of its writes.
    EXPECT_THROW(
        CarryOver::run(dmod(), CarryOver::LoadCarryOverRows(dmod(), kFebruary), kMarch, Remainder::Total),
        DbError);
    EXPECT_DOUBLE_EQ(carried("4711").toDouble(), 0);
}

TEST_F(CarryOverTest, ThePeriodsAtOpening)
{
    run("insert into DONEM (KOD, AD, BASTAR, BITTAR) values (1, 'Şubat', ?, ?)",
        {kFebruary.start, kFebruary.end});
    run("insert into DONEM (KOD, AD, BASTAR, BITTAR) values (2, 'Şubat 2028', ?, ?)",
        {QDate(2028, 2, 1), QDate(2028, 2, 29)});
    // Overlaps the period with code 2, so that 14 February 2028 lies in both and the lower code
    // has to win.
    run("insert into DONEM (KOD, AD, BASTAR, BITTAR) values (3, 'Yarım', ?, ?)",
        {QDate(2028, 2, 14), QDate(2028, 2, 20)});
    // The expected sources fit a look 30 days back, not a calendar month back. From 31 March 2026
    // that is 1 March, which no period holds, whereas a calendar month would end at 28 February
    // and find one. From 10 February 2028 it is 11 January, again in no period.
    const struct {
        QDate today;
        std::optional<QDate> sourceStart;
        QDate targetStart;
        QDate targetEnd;
    } cases[] = {
        {QDate(2026, 3, 15), QDate(2026, 2, 1), QDate(2026, 3, 1), QDate(2026, 3, 31)},
        {QDate(2026, 3, 31), std::nullopt, QDate(2026, 3, 1), QDate(2026, 3, 31)},
        // 14 February in a leap year; the first period by code.
        {QDate(2028, 3, 15), QDate(2028, 2, 1), QDate(2028, 3, 1), QDate(2028, 3, 31)},
        {QDate(2028, 2, 10), std::nullopt, QDate(2028, 2, 1), QDate(2028, 2, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString("dd.MM.yyyy").toStdString());
        const std::optional<CarryOver::Period> source = CarryOver::sourcePeriodFor(dmod(), c.today);
        // Compares presence first, so that a missing or an unexpected period fails here and the
        // dates are read when both exist.
        EXPECT_EQ(source.has_value(), c.sourceStart.has_value());
        if (source && c.sourceStart) {
            EXPECT_EQ(source->start, *c.sourceStart);
        }
        // The target needs no database: it is the whole calendar month of the given day, with 29
        // days for February 2028.
        const CarryOver::Period target = CarryOver::targetPeriodFor(c.today);
        EXPECT_EQ(target.start, c.targetStart);
        EXPECT_EQ(target.end, c.targetEnd);
    }
}

// --- the window ---

class CarryOverWindowTest : public CarryOverTest {
protected:
    CarryOverWindowTest()
    {
        // The window has to be active for the focus check further down, and the events are
        // processed so that showing and activating it can take effect before a test starts.
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    // Types the source and the target period as a clerk does.
    void typePeriods(const char* sourceStart, const char* sourceEnd, const char* targetStart = "01032026",
                     const char* targetEnd = "31032026")
    {
        // The digits are day, month and year without separators: "01022026" is 1 February 2026.
        typeDate(window.DateTimePicker1, sourceStart);
        typeDate(window.DateTimePicker2, sourceEnd);
        typeDate(window.DateTimePicker3, targetStart);
        typeDate(window.DateTimePicker4, targetEnd);
    }
    void press(QPushButton* button)
    {
        // Sends real mouse events to the button, then lets queued events run, so that the outcome
        // is there when the test looks.
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Constructed after the base class has written its rows and before this class's constructor
    // body shows it. Whatever a test adds itself comes after the window has been built.
    TDonemDevirF window{context};
};

TEST_F(CarryOverWindowTest, OpensOnTheOvertimeRemainderAndTheCurrentMonth)
{
    EXPECT_EQ(window.windowTitle(), "Dönem Devir İşlemi");
    EXPECT_EQ(window.remainder(), Remainder::Overtime);
    // The expected month is worked out from the current date, as the window opens on the real day
    // and not on the fixture's March.
    const CarryOver::Period month = CarryOver::targetPeriodFor(QDate::currentDate());
    EXPECT_EQ(window.DateTimePicker3->date(), month.start);
    EXPECT_EQ(window.DateTimePicker4->date(), month.end);
    // No pay period holds the day a month ago: no source dates, no list.
    EXPECT_FALSE(window.DateTimePicker1->date().isValid());
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(CarryOverWindowTest, CarryWritesTheListShownAndTwiceTheSameValues)
{
    ASSERT_TRUE(window.isActiveWindow());
    typePeriods("01022026", "28022026");
    // Fills the grid for the typed source period; the carry itself is started by dxButton2.
    press(window.dxButton1);
    ASSERT_EQ(window.DBGrid1->rowCount(), 3);
    const QAbstractItemModel* model = window.DBGrid1->model();
    EXPECT_EQ(model->headerData(9, Qt::Horizontal).toString(), "Toplam Kalan");
    // Row 0 is card 4711 with 600 + 200; row 1 is 4712, whose column 5 holds the normal remainder.
    // Amounts are shown with a decimal comma.
    EXPECT_EQ(model->index(0, 9).data().toString(), "800,00");
    EXPECT_EQ(model->index(1, 5).data().toString(), "500,55");

    // Other source dates typed but not listed: "Aktar" carries the list shown, and a second
    // press writes the same values again.
    typeDate(window.DateTimePicker1, "01032026");
    // The source fields now show the same period as the target, yet the carry must go through:
    // what counts is the period of the list shown, February, and not the dates typed since.
    typeDate(window.DateTimePicker2, "31032026");
    // Button 2 is the total remainder, hence 800 for card 4711 below; the window opened on
    // overtime, which would give 200.
    window.Secenek->button(2)->click();
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        // Shown messages add up, so each round starts empty and can expect exactly one.
        messages.clear();
        press(window.dxButton2);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].caption, "İşlem Sonucu");
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Information);
        EXPECT_EQ(messages.shown()[0].text, "Dönem devir işlemi başarıyla tamamlandı...\n"
                                            "Devir yazılan kayıt sayısı: 2\n"
                                            "Devredilecek dönemde ücret kaydı olmayan personel: 1");
        EXPECT_DOUBLE_EQ(carried("4711").toDouble(), 800);
        EXPECT_DOUBLE_EQ(carried("4712").toDouble(), 500.55);
        EXPECT_DOUBLE_EQ(carried("4714").toDouble(), 77);
        EXPECT_EQ(window.DBGrid1->rowCount(), 3);
        // The gauge ends at the number of rows in the list, counting the card without a target
        // row.
        EXPECT_EQ(window.Gauge1->value(), 3);
    }
}

// March's remainder holds its own DEVIR: carried into itself it would grow with every press.
TEST_F(CarryOverWindowTest, APeriodIsNotCarriedIntoItself)
{
    // A field in an inactive window does not report focus, so the check at the end of the loop
    // depends on this.
    ASSERT_TRUE(window.isActiveWindow());
    // Gives 4711 a remainder in March itself; without it a carry that wrongly went through would
    // write 0 and look like none.
    run("update UCRETLER set NCUCRET = 375 where PKNO = '4711' and BASTAR = ?", {kMarch.start});
    // The target is left at its default, March, which makes both periods the same.
    typePeriods("01032026", "31032026");
    press(window.dxButton1);
    ASSERT_EQ(window.DBGrid1->rowCount(), 3);
    window.Secenek->button(2)->click();
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        messages.clear();
        press(window.dxButton2);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].caption, "Tarih Hatası");
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
        EXPECT_EQ(messages.shown()[0].text, "Devir bilgilerinin alınacağı dönem ile devredilecek dönem aynı "
                                            "olamaz. Lütfen tarih bilgilerini düzeltiniz..!");
        EXPECT_DOUBLE_EQ(carried("4711").toDouble(), 0);
        EXPECT_DOUBLE_EQ(carried("4714").toDouble(), 77);
    }
    // After the refusal the cursor waits in the start date of the target period.
    EXPECT_TRUE(window.DateTimePicker3->hasFocus());

    // Another target takes the list shown.
    messages.clear();
    // Card 4714 alone gets an April row, so it is the one card of the March list with somewhere to
    // carry to.
    run("insert into UCRETLER (PKNO, BASTAR, BITTAR) values ('4714', ?, ?)",
        {QDate(2026, 4, 1), QDate(2026, 4, 30)});
    typeDate(window.DateTimePicker3, "01042026");
    typeDate(window.DateTimePicker4, "30042026");
    // The list is not loaded again; changing the target is enough. 4714 has no wages in March,
    // just the 77 carried into it, so the 77 arriving in April shows that an earlier carry is part
    // of the remainder and moves on.
    press(window.dxButton2);
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_DOUBLE_EQ(
        value("select DEVIR from UCRETLER where PKNO = '4714' and BASTAR = ?", {QDate(2026, 4, 1)})
            .toDouble(),
        77);
}

TEST_F(CarryOverWindowTest, WithoutTheRightNothingIsCarried)
{
    // Denied after the window was built, so the right must be looked up when a button is pressed.
    session.deny("PUANTAJ");
    typePeriods("01022026", "28022026");
    press(window.dxButton1);
    press(window.dxButton2);
    // Two presses give one message between them. With the right, 4711 would have received its 200
    // overtime, the choice the window opens on.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Yetki Kısıtlaması");
    EXPECT_DOUBLE_EQ(carried("4711").toDouble(), 0);
}

} // namespace
