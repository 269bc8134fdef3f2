/*
 * Checks the rules for a leave without any window: which times are accepted, which days a request
 * covers, and what entry and correction write to OZELIZIN. A request carries cards, times and a
 * range of days; hourly() and wholeDay() build the times, LeaveTest the request around them. The
 * tests read whole rows back as text, because a leave fills only the columns of its own length and
 * the others must be null. Failing writes are followed by a look at the table, which must be as it
 * was before.
 */
#include "payroll/items/leave_correction.h"
#include "payroll/items/leave_entry.h"

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "tests/payroll/items/items_fixture.h"

namespace {

using LeaveTimes::Focus;
using LeaveTimes::Length;
using LeaveTimes::Times;

const QDate kFirst(2026, 3, 1);

// Start and end are minutes since midnight, and -1 stands for a time not entered. The duration is
// not set, as an hourly leave has none.
Times hourly(int start, int end, const QString& field = QStringLiteral("İzin"))
{
    Times t;
    t.length = Length::Hourly;
    t.startMinutes = start;
    t.endMinutes = end;
    t.payrollFieldName = field;
    return t;
}

// Takes only a duration in minutes, where 0 counts as not entered. It may exceed a day: up to
// 99:59 is tried below.
Times wholeDay(int duration, const QString& field = QStringLiteral("İzin"))
{
    Times t;
    t.length = Length::WholeDay;
    t.durationMinutes = duration;
    t.payrollFieldName = field;
    return t;
}

// Adds ways to build a request, to store a row directly and to read rows back, so that corrections
// can be tested without going through the entry.
class LeaveTest : public ItemsTest {
protected:
    // A paid leave beginning on kFirst. Unless a last day is given it ends there too, so a
    // whole-day request covers exactly one day.
    LeaveEntry::Request request(const QStringList& cards, const Times& times, const QDate& last = kFirst)
    {
        LeaveEntry::Request r;
        r.cards = cards;
        r.times = times;
        r.firstDay = kFirst;
        r.lastDay = last;
        r.paid = true;
        r.reason = QStringLiteral("Yıllık İzin");
        return r;
    }
    // SIRA|PKNO|TARIH|BASSAAT|BITSAAT|BASDAKIKA|BITDAKIKA|SURESAAT|SUREDAKIKA|EBALAN|TIP|MAZERET|OTOCIK
    QStringList leaves()
    {
        // Ordered by key, which is also the order of writing because keys increase. Columns
        // without a value come out as <null>.
        return lines(
            "select SIRA, PKNO, TARIH, BASSAAT, BITSAAT, BASDAKIKA, BITDAKIKA, SURESAAT, SUREDAKIKA, "
            "EBALAN, TIP, MAZERET, OTOCIK from OZELIZIN order by SIRA");
    }
    // Stores a row past the code under test. The minute columns come from fixed values, not from
    // the texts: a start is 540 for "09:00" and 600 for anything else, an end is 720, a duration
    // 480. Use only 09:00 or 10:00, 12:00 and 08:00, or text and minutes will disagree. An empty
    // value stores null in both columns.
    void addLeave(qint64 sira, const QString& card, const QVariant& start, const QVariant& end,
                  const QVariant& duration, const QVariant& autoExit, const QString& type = "Ücretsiz")
    {
        run("insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BASDAKIKA, BITSAAT, BITDAKIKA, SURESAAT, "
            "SUREDAKIKA, EBALAN, TIP, MAZERET, OTOCIK) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, ?, 'Raporlu', "
            "?)",
            {sira, card, kFirst, start,
             start.isNull() ? QVariant() : QVariant(start.toString() == "09:00" ? 540 : 600), end,
             end.isNull() ? QVariant() : QVariant(720), duration,
             duration.isNull() ? QVariant() : QVariant(480), type, autoExit});
    }
};

// Several cases are wrong in more than one way, for instance with no times and no payroll field.
// They show that the times are checked before the payroll field and that only the first refusal is
// returned.
TEST(LeaveChecks, TheFirstFailingCheckRefusesWithItsMessageAndField)
{
    // Has no end time and is still accepted, because the leave ends with the working day.
    Times autoExit = hourly(600, -1);
    autoExit.autoExit = true;
    const struct {
        const char* name;
        Times times;
        std::optional<Focus> focus;
        const char* text;
    } cases[] = {
        {"whole day without a duration", wholeDay(0, ""), Focus::Duration, "Hakedilien süre alanını"},
        {"whole day with a duration", wholeDay(480), std::nullopt, ""},
        {"whole day of 99:59", wholeDay(99 * 60 + 59), std::nullopt, ""},
        {"hourly without a start", hourly(-1, -1, ""), Focus::StartTime, "İzin başlangıç saati alanını"},
        {"hourly without an end", hourly(540, -1, ""), Focus::EndTime, "İzin bitiş saati alanını"},
        {"hourly ending at its start", hourly(540, 540), Focus::EndTime, "başlangıç saatinden sonra"},
        {"hourly ending before its start", hourly(600, 540), Focus::EndTime, "başlangıç saatinden sonra"},
        {"hourly ending with the working day", autoExit, std::nullopt, ""},
        {"no payroll field", hourly(540, 600, " "), Focus::PayrollField, "bordro alanını boş"},
        {"hourly 00:00 to 23:59", hourly(0, 1439), std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const std::optional<LeaveTimes::Refusal> refusal = LeaveTimes::check(c.times);
        // Has to be an ASSERT: the lines below read both optionals, and the next one relies on
        // them agreeing.
        ASSERT_EQ(refusal.has_value(), c.focus.has_value()) << c.name;
        if (!refusal)
            continue;
        EXPECT_EQ(refusal->focus, *c.focus) << c.name;
        EXPECT_TRUE(refusal->text.startsWith(QString::fromUtf8(c.text)) ||
                    refusal->text.contains(QString::fromUtf8(c.text)))
            << c.name << ": " << refusal->text.toStdString();
    }
    EXPECT_EQ(LeaveTimes::check(wholeDay(0))->caption, "Eksik Alan Bilgisi");
}

// Both ends of the range count, so the 1st to the 3rd are three days. A last day before the first
// still gives the first day, and an hourly leave ignores the last day.
TEST(LeaveDays, WholeDaysRunToTheLastDayAndAnHourlyLeaveTakesTheFirstDayAlone)
{
    const struct {
        const char* name;
        Length length;
        QDate last;
        QList<QDate> days;
    } cases[] = {
        {"whole days 1st to 3rd",
         Length::WholeDay,
         QDate(2026, 3, 3),
         {kFirst, QDate(2026, 3, 2), QDate(2026, 3, 3)}},
        {"whole day, last before first", Length::WholeDay, QDate(2026, 2, 20), {kFirst}},
        {"whole day over a month end", Length::WholeDay, QDate(2026, 3, 1), {kFirst}},
        {"hourly, end three days later", Length::Hourly, QDate(2026, 3, 4), {kFirst}},
    };
    for (const auto& c : cases) {
        LeaveEntry::Request r;
        r.times.length = c.length;
        r.firstDay = kFirst;
        r.lastDay = c.last;
        EXPECT_EQ(LeaveEntry::days(r), c.days) << c.name;
    }
    // 28 and 29 February and 1 March 2028 make three days. In a year that is not a leap year there
    // would be two.
    LeaveEntry::Request february;
    february.times.length = Length::WholeDay;
    february.firstDay = QDate(2028, 2, 28);
    february.lastDay = QDate(2028, 3, 1);
    EXPECT_EQ(LeaveEntry::days(february).size(), 3); // 29 February of a leap year included
}

TEST_F(LeaveTest, ThePersonListFollowsTheOrganisationNamesAndTheEmployment)
{
    using LeaveEntry::Employment;
    // The six names are the organisation filters, and one left empty does not filter. {"Merkez"}
    // therefore sets the first and leaves five open.
    const auto cards = [&](const std::array<QString, 6>& names, Employment employment) {
        QStringList out;
        for (const PersonChoice::Person& p : LeaveEntry::persons(dmod(), names, employment))
            out << p.cardNo + u' ' + p.firstName;
        return out;
    };
    EXPECT_EQ(cards({}, Employment::All), QStringList({"10 Ali", "20 Ayşe", "30 Can"}));
    EXPECT_EQ(cards({}, Employment::Employed), QStringList({"10 Ali", "20 Ayşe"}));
    EXPECT_EQ(cards({}, Employment::Left), QStringList({"30 Can"}));
    EXPECT_EQ(cards({"Merkez"}, Employment::All), QStringList({"10 Ali", "20 Ayşe"}));
    // The unit and the employment have to match together, and nobody employed belongs to this one.
    EXPECT_EQ(cards({"Depo"}, Employment::Employed), QStringList());
    EXPECT_EQ(cards({"Yok"}, Employment::All), QStringList());
    // A name with a quote is a value, never statement text.
    EXPECT_EQ(cards({"x' or 1=1 --"}, Employment::All), QStringList());
}

// The table already holds key 7, so the new rows start at 8. All days of one person are written
// before the next person begins.
TEST_F(LeaveTest, WholeDaysAreWrittenPersonByPersonAndDayByDayWithIncreasingKeys)
{
    run("insert into OZELIZIN (SIRA, PKNO, TARIH) values (7, '30', ?)", {kFirst});
    // Two people on three days each give six rows, and the call returns that number.
    EXPECT_EQ(LeaveEntry::InsertLeaveRows(dmod(), request({"10", "20"}, wholeDay(450), QDate(2026, 3, 3))),
              6);
    // Skips the row inserted beforehand. 450 minutes are stored as 07:30 too, and the four clock
    // columns stay null.
    EXPECT_EQ(
        leaves().mid(1),
        QStringList({"8|10|01.03.2026|<null>|<null>|<null>|<null>|07:30|450|2|Ücretli|Yıllık İzin|0",
                     "9|10|02.03.2026|<null>|<null>|<null>|<null>|07:30|450|2|Ücretli|Yıllık İzin|0",
                     "10|10|03.03.2026|<null>|<null>|<null>|<null>|07:30|450|2|Ücretli|Yıllık İzin|0",
                     "11|20|01.03.2026|<null>|<null>|<null>|<null>|07:30|450|2|Ücretli|Yıllık İzin|0",
                     "12|20|02.03.2026|<null>|<null>|<null>|<null>|07:30|450|2|Ücretli|Yıllık İzin|0",
                     "13|20|03.03.2026|<null>|<null>|<null>|<null>|07:30|450|2|Ücretli|Yıllık İzin|0"}));
}

// The last day is 4 March, yet each person gets a single row on the 1st. 11:30 is stored as 11 *
// 60 + 30 = 690 minutes, the duration columns stay null, and in an empty table the keys begin at
// 1.
TEST_F(LeaveTest, AnHourlyLeaveIsOneRowPerPersonOnTheFirstDay)
{
    LeaveEntry::Request r = request({"10", "20"}, hourly(9 * 60, 11 * 60 + 30), QDate(2026, 3, 4));
    r.paid = false;
    r.reason = QStringLiteral("Belirtin");
    EXPECT_EQ(LeaveEntry::InsertLeaveRows(dmod(), r), 2);
    EXPECT_EQ(leaves(),
              QStringList({"1|10|01.03.2026|09:00|11:30|540|690|<null>|<null>|2|Ücretsiz|Belirtin|0",
                           "2|20|01.03.2026|09:00|11:30|540|690|<null>|<null>|2|Ücretsiz|Belirtin|0"}));
}

// 99 * 60 + 59 = 5999 minutes must give the text 99:59. A conversion through a time of day would
// not get past 23:59.
TEST_F(LeaveTest, AWholeDayLongerThanADayKeepsItsHoursInTheText)
{
    EXPECT_EQ(LeaveEntry::InsertLeaveRows(dmod(), request({"10"}, wholeDay(99 * 60 + 59))), 1);
    EXPECT_EQ(lines("select SURESAAT, SUREDAKIKA from OZELIZIN"), QStringList({"99:59|5999"}));
}

// Five days but no card: the result is 0 and not an error.
TEST_F(LeaveTest, AnEmptyChoiceWritesNothing)
{
    EXPECT_EQ(LeaveEntry::InsertLeaveRows(dmod(), request({}, wholeDay(480), QDate(2026, 3, 5))), 0);
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 0);
}

TEST_F(LeaveTest, AFailureOnAnyRowWritesNoneAndARetryWritesEachRowOnce)
{
    // The second card is longer than PKNO: its rows fail after the first card's were written.
    const QString tooLong = QStringLiteral("123456789012345678901");
    // Two days for each card, so two rows are already written when the long card fails. Finding
    // none afterwards shows that all rows of a request stand or fall together.
    LeaveEntry::Request r = request({"10", tooLong}, wholeDay(480), QDate(2026, 3, 2));
    EXPECT_THROW(LeaveEntry::InsertLeaveRows(dmod(), r), DbError);
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 0);

    r.cards = QStringList{"10"};
    r.reason = QStringLiteral("1234567890123456"); // longer than MAZERET
    EXPECT_THROW(LeaveEntry::InsertLeaveRows(dmod(), r), DbError);
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 0);

    r.reason = QStringLiteral("Özel");
    // The same request with a reason that fits writes its two days, 1 and 2 March. Had a failed
    // attempt left anything behind, the count would be higher.
    EXPECT_EQ(LeaveEntry::InsertLeaveRows(dmod(), r), 2);
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 2);
}

// Entry says "Raporu" and correction "Raporlu". The two lists are separate, so a change to one
// does not carry over to the other.
TEST_F(LeaveTest, TheReasonListsSpellTheReportReasonTheirOwnWay)
{
    EXPECT_TRUE(LeaveEntry::reasons().contains("Raporu"));
    EXPECT_TRUE(LeaveCorrection::reasons().contains("Raporlu"));
    EXPECT_EQ(LeaveEntry::reasons().size(), 6);
    EXPECT_EQ(LeaveCorrection::reasons().size(), 6);
}

// Shows how the length is told from the stored columns: row 2 has only a duration and opens as a
// whole day, row 3 has a start without an end and opens as hourly with the end at -1.
TEST_F(LeaveTest, ACorrectionOpensWithTheStoredRow)
{
    addLeave(1, "10", "09:00", "12:00", {}, "-1", "Ücretli");
    addLeave(2, "10", {}, {}, "08:00", {});
    addLeave(3, "10", "10:00", {}, {}, "0");
    const struct {
        qint64 sira;
        Length length;
        int start, end, duration;
        bool autoExit, paid;
    } cases[] = {
        {1, Length::Hourly, 540, 720, 0, true, true},
        {2, Length::WholeDay, -1, -1, 480, false, false}, // OTOCIK empty: not checked
        {3, Length::Hourly, 600, -1, 0, false, false},
    };
    for (const auto& c : cases) {
        const std::optional<LeaveCorrection::Leave> leave = LeaveCorrection::load(dmod(), "10", c.sira);
        ASSERT_TRUE(leave) << c.sira;
        EXPECT_EQ(leave->date, kFirst);
        EXPECT_EQ(leave->times.length, c.length) << c.sira;
        EXPECT_EQ(leave->times.startMinutes, c.start) << c.sira;
        EXPECT_EQ(leave->times.endMinutes, c.end) << c.sira;
        EXPECT_EQ(leave->times.durationMinutes, c.duration) << c.sira;
        EXPECT_EQ(leave->times.autoExit, c.autoExit) << c.sira;
        EXPECT_EQ(leave->paid, c.paid) << c.sira;
        EXPECT_EQ(leave->times.payrollFieldName, "İzin");
        EXPECT_EQ(leave->reason, "Raporlu");
    }
    // The key exists but belongs to card 10. A row is found only when key and person both match.
    EXPECT_FALSE(LeaveCorrection::load(dmod(), "20", 1)); // another person's key
}

// Row 6 belongs to another person and must come through unchanged. In row 5 the clock columns are
// emptied, 420 minutes become 07:00, and EBALAN turns from 2 to 1 with the payroll field "Normal".
TEST_F(LeaveTest, ACorrectionRewritesTheColumnsOfTheNewLengthAndKeepsKeyAndPerson)
{
    addLeave(5, "10", "09:00", "12:00", {}, "0");
    addLeave(6, "20", "09:00", "12:00", {}, "0");
    LeaveCorrection::Leave leave;
    leave.date = QDate(2026, 3, 9);
    leave.times = wholeDay(420, "Normal");
    leave.paid = true;
    leave.reason = "Hasta";
    ASSERT_TRUE(LeaveCorrection::save(dmod(), "10", 5, leave));
    EXPECT_EQ(leaves(),
              QStringList({"5|10|09.03.2026|<null>|<null>|<null>|<null>|07:00|420|1|Ücretli|Hasta|0",
                           "6|20|01.03.2026|09:00|12:00|540|720|<null>|<null>|2|Ücretsiz|Raporlu|0"}));

    // Back to hourly, ending with the working day: a typed end is not stored.
    leave.times = hourly(8 * 60, 10 * 60, "İzin");
    leave.times.autoExit = true;
    leave.paid = false;
    ASSERT_TRUE(LeaveCorrection::save(dmod(), "10", 5, leave));
    EXPECT_EQ(leaves().first(), "5|10|09.03.2026|08:00|<null>|480|<null>|<null>|<null>|2|Ücretsiz|Hasta|-1");
}

// Tries an unknown key, a key under the wrong person and a reason of 16 characters, too long for
// its column. The first two return false, the last throws, and the stored row stays the same each
// time.
TEST_F(LeaveTest, ACorrectionOfAGoneRowOrAFailingOneChangesNothing)
{
    addLeave(5, "10", "09:00", "12:00", {}, "0");
    const QStringList before = leaves();
    LeaveCorrection::Leave leave;
    leave.date = kFirst;
    leave.times = hourly(600, 660);
    EXPECT_FALSE(LeaveCorrection::save(dmod(), "10", 99, leave));
    EXPECT_FALSE(LeaveCorrection::save(dmod(), "20", 5, leave));
    leave.reason = QStringLiteral("1234567890123456");
    EXPECT_THROW(LeaveCorrection::save(dmod(), "10", 5, leave), DbError);
    EXPECT_EQ(leaves(), before);
}

} // namespace
