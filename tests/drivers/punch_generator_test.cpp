/*
 * Checks the punches generated for a roster over March 2025, with and without a shift plan. The
 * punches depend on the seed, so the tests do not compare fixed times: they walk each person's
 * punches in order, pair entries with exits and check the bounds a shift has to keep. What is
 * counted on that walk is then held against the summary returned with the punches. The result
 * lists persons in the order they were passed in, and the tests match them by index.
 */
#include "drivers/simulator/punch_generator.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

QDateTime timeOf(const TerminalSimulator::Punch& p)
{
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

// A person's punches read back as a clerk would: day shifts, night shifts, lone entries, double taps.
struct Reading {
    // Late and overtime days are counted among the day shifts only; a night shift or an entry
    // without its exit adds to neither.
    int dayShifts = 0;
    int late = 0;
    int overtime = 0;
    int nightShifts = 0;
    int loneEntries = 0;
    int doubleTaps = 0;
    QList<QDate> days; // the days that begin with an entry
    QString fault;     // the first thing a real month would not hold
};

// Each pass takes one shift off the list: an entry, its second tap if there is one, and its exit
// if there is one. Start and end are minutes from midnight. Reading stops after the pass that
// finds a fault, so the counts are complete only when fault is empty.
Reading read(const std::vector<TerminalSimulator::Punch>& punches, int start, int end)
{
    Reading r;
    for (size_t i = 0; i < punches.size() && r.fault.isEmpty(); ++i) {
        const QDateTime entry = timeOf(punches[i]);
        if (i > 0 && timeOf(punches[i - 1]) > entry)
            r.fault = QStringLiteral("out of time order at ") + entry.toString();
        if (punches[i].inOut != 0) {
            r.fault = QStringLiteral("an exit without an entry at ") + entry.toString();
            break;
        }
        r.days << entry.date();
        if (entry.date().dayOfWeek() > 5)
            r.fault = QStringLiteral("an entry on a weekend day: ") + entry.toString();
        // A second entry within 10 seconds belongs to the first. Stepping onto it makes the next
        // punch the possible exit, while entry keeps the time of the first tap. Without the step
        // the first tap would count as a lone entry.
        if (i + 1 < punches.size() && punches[i + 1].inOut == 0 &&
            entry.secsTo(timeOf(punches[i + 1])) <= 10) {
            ++r.doubleTaps;
            ++i;
        }
        // Followed by another entry or by nothing, this entry has no exit. It was added to days
        // above, so the day still counts as worked.
        if (i + 1 == punches.size() || punches[i + 1].inOut == 0) {
            ++r.loneEntries;
            continue;
        }
        const QDateTime exit = timeOf(punches[++i]);
        // Seconds are dropped: 08:00:59 gives 480 and is not late for a shift that starts at 480.
        const int in = entry.time().msecsSinceStartOfDay() / 60000;
        // An entry from 21:00 on is read as a night shift and must then lie at 21:50 or later,
        // with its exit between 06:00 and 06:11 the next morning. This works only for day shifts
        // that start well before 21:00.
        if (in >= 21 * 60) {
            ++r.nightShifts;
            if (in < 21 * 60 + 50 || exit.date() != entry.date().addDays(1) || exit.time() < QTime(6, 0) ||
                exit.time() > QTime(6, 11))
                r.fault = QStringLiteral("a night shift that is none: ") + entry.toString();
            continue;
        }
        ++r.dayShifts;
        const int out = exit.time().msecsSinceStartOfDay() / 60000;
        // Overtime begins more than 10 minutes after the end: with an end of 1020, leaving at
        // 17:10 is none and at 17:11 it is.
        r.late += in > start;
        r.overtime += out > end + 10;
        // For 480 to 1020 the entry may lie from 07:45 to 08:45 and the exit from 17:00 to 19:30.
        if (exit.date() != entry.date() || in < start - 15 || in > start + 45 || out < end || out > end + 150)
            r.fault = QStringLiteral("a day shift out of its bounds: ") + entry.toString() + " - " +
                      exit.toString();
    }
    return r;
}

GenerationRequest march(uint32_t seed = 1)
{
    GenerationRequest request;
    request.from = QDate(2025, 3, 1); // a Saturday; 21 working days to the 31st
    request.to = QDate(2025, 3, 31);
    request.seed = seed;
    return request;
}

} // namespace

TEST(PunchGenerator, AMonthOfShiftsWithItsIncidents)
{
    // One person is there all month, one from the 10th, one until the 5th, and the last begins
    // only after the range ends.
    const std::vector<RosterPerson> persons = {
        {QStringLiteral("1"), {}, {}, {}},
        {QStringLiteral("0042"), QDate(2025, 3, 10), {}, {}},
        {QStringLiteral("77"), {}, QDate(2025, 3, 5), {}},
        {QStringLiteral("78"), QDate(2025, 4, 1), {}, {}},
    };
    const GeneratedPunches generated = generatePunches(persons, march());
    ASSERT_EQ(generated.byPerson.size(), 4u);
    EXPECT_TRUE(generated.skippedCards.isEmpty());

    // From the 10th to the 31st there are 16 working days. The cards are expected without leading
    // zeros, so 0042 becomes 42.
    const struct {
        std::string enrolment;
        QDate first;
        QDate last;
        int workdays; // that begin with an entry
        int doubleTaps;
    } expected[] = {
        // A night shift on a Friday leaves no working day off.
        {"1", QDate(2025, 3, 3), QDate(2025, 3, 31), 21, 1},
        {"42", QDate(2025, 3, 10), QDate(2025, 3, 31), 16, 1},
        // Three days: the night shift, the day off after it and the forgotten exit.
        {"77", QDate(2025, 3, 3), QDate(2025, 3, 5), 2, 0},
        {"78", {}, {}, 0, 0},
    };
    Reading total;
    for (size_t i = 0; i < persons.size(); ++i) {
        SCOPED_TRACE(expected[i].enrolment);
        const auto& punches = generated.byPerson[i];
        const Reading r = read(punches, 480, 1020);
        EXPECT_TRUE(r.fault.isEmpty()) << r.fault.toStdString();
        EXPECT_EQ(r.days.size(), expected[i].workdays);
        // Nothing below applies to a person without punches, and first() and last() need a list
        // that is not empty.
        if (punches.empty())
            continue;
        EXPECT_EQ(r.days.first(), expected[i].first);
        // Only an upper bound, since the last working day may be the day off after a night shift.
        EXPECT_LE(r.days.last(), expected[i].last);
        // The last punch can be the exit of a night shift, which must not fall after the person's
        // last day either.
        EXPECT_LE(timeOf(punches.back()).date(), expected[i].last);
        for (const auto& p : punches)
            EXPECT_EQ(p.enrolNumber, expected[i].enrolment);
        EXPECT_EQ(r.nightShifts, 1);
        EXPECT_EQ(r.loneEntries, 1);
        EXPECT_EQ(r.doubleTaps, expected[i].doubleTaps);
        // How many days are late or run over is left to the seed, so these are summed here and
        // compared with the summary instead of with fixed numbers.
        total.late += r.late;
        total.overtime += r.overtime;
    }
    // The summary counts what the punches hold.
    EXPECT_EQ(generated.nightShifts, 3);
    EXPECT_EQ(generated.forgottenExits, 3);
    EXPECT_EQ(generated.doubleTaps, 2);
    EXPECT_EQ(generated.lateDays, total.late);
    EXPECT_EQ(generated.overtimeDays, total.overtime);
    EXPECT_GT(generated.lateDays, 0);
    EXPECT_GT(generated.overtimeDays, 0);
}

TEST(PunchGenerator, TheSeedDecidesThePunches)
{
    const std::vector<RosterPerson> persons = {{QStringLiteral("5"), {}, {}, {}}};
    // Every call generates anew, so equal lists for one seed also show that nothing carries over
    // from one run to the next.
    const auto times = [&](uint32_t seed) {
        QList<QDateTime> out;
        const GeneratedPunches generated = generatePunches(persons, march(seed));
        for (const auto& p : generated.byPerson[0])
            out << timeOf(p);
        return out;
    };
    EXPECT_EQ(times(1), times(1));
    EXPECT_NE(times(1), times(2));
}

TEST(PunchGenerator, AShiftAcrossMidnightEndsTheNextDay)
{
    GenerationRequest request = march();
    // An end before the start means the next day: 20:00 to 04:00.
    request.shiftStart = 20 * 60;
    request.shiftEnd = 4 * 60;
    // The list is copied because the result it belongs to is a temporary that ends with this
    // statement; a reference would dangle.
    const auto punches = generatePunches({{QStringLiteral("9"), {}, {}, {}}}, request).byPerson[0];
    int overnight = 0;
    // Only neighbours of an entry and an exit count. A double tap therefore counts once, by its
    // second entry, and a forgotten exit not at all.
    for (size_t i = 0; i + 1 < punches.size(); ++i)
        if (punches[i].inOut == 0 && punches[i + 1].inOut == 1) {
            EXPECT_EQ(timeOf(punches[i]).date().addDays(1), timeOf(punches[i + 1]).date());
            ++overnight;
        }
    // 21 working days, less one for the forgotten exit and one for a day off after a night shift,
    // leave 19.
    EXPECT_GE(overnight, 19);
}

TEST(PunchGenerator, CardsATerminalCannotHoldArePassedOver)
{
    // A letter, a number one above the largest signed 32-bit value, a minus sign and an empty card
    // are refused; the largest value itself passes, with the blanks around it removed.
    const std::vector<RosterPerson> persons = {
        {QStringLiteral("12A"), {}, {}, {}},          {QStringLiteral("2147483648"), {}, {}, {}},
        {QStringLiteral("-5"), {}, {}, {}},           {QStringLiteral(""), {}, {}, {}},
        {QStringLiteral(" 2147483647 "), {}, {}, {}},
    };
    const GeneratedPunches generated = generatePunches(persons, march());
    // Skipped cards are listed as the roster wrote them, in its order. Their persons keep an empty
    // place in byPerson, so the index of the last one is still 4.
    EXPECT_EQ(generated.skippedCards, (QStringList{"12A", "2147483648", "-5", ""}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(generated.byPerson[size_t(i)].empty()) << i;
    ASSERT_FALSE(generated.byPerson[4].empty());
    EXPECT_EQ(generated.byPerson[4][0].enrolNumber, "2147483647");
}

TEST(PunchGenerator, APlannedPersonWorksHisPlannedDaysAtTheirShifts)
{
    // Monday to Friday of March 2025: a night 22:00-06:00, or one counted into the next day
    // (22:00 of the day before to 06:00); nobody gets a night shift of his own on top.
    const auto weekdays = [](const PlannedShift& shift) {
        // The key is the day the shift counts for, and the minutes run from that day's midnight:
        // 1800 is 06:00 the next day, -120 is 22:00 the day before.
        QMap<QDate, PlannedShift> days;
        for (QDate d(2025, 3, 1); d <= QDate(2025, 3, 31); d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                days.insert(d, shift);
        return days;
    };
    const struct {
        const char* name;
        PlannedShift shift;
    } cases[] = {{"a night", {1320, 1800}}, {"a night counted into the next day", {-120, 360}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QMap<QDate, PlannedShift> planned = weekdays(c.shift);
        const GeneratedPunches generated = generatePunches({{QStringLiteral("3"), {}, {}, planned}}, march());
        const auto& punches = generated.byPerson[0];
        QList<QDate> worked;
        int loneEntries = 0;
        for (size_t i = 0; i < punches.size(); ++i) {
            // The pairing below relies on each pass beginning at an entry, so the test ends here
            // if one does not.
            ASSERT_EQ(punches[i].inOut, 0) << timeOf(punches[i]).toString().toStdString();
            const QDateTime entry = timeOf(punches[i]);
            if (i > 0) {
                EXPECT_LE(timeOf(punches[i - 1]), entry);
            }
            // The planned day whose shift this entry begins, 15 minutes early to 45 late.
            QDate day = entry.date();
            // With a start of -120, an entry on Sunday the 2nd at 22:05 passes over the unplanned
            // Sunday and stops at Monday, whose limit is Sunday 22:45. If no day fits, the loop
            // ends one day after the last planned one, and the comparison of worked fails.
            while (day <= planned.lastKey() &&
                   (!planned.contains(day) ||
                    QDateTime(day, QTime(0, 0)).addSecs(c.shift.start * 60 + 2700) < entry))
                day = day.addDays(1);
            const QDateTime start = QDateTime(day, QTime(0, 0)).addSecs(c.shift.start * 60);
            EXPECT_GE(entry, start.addSecs(-15 * 60)) << entry.toString().toStdString();
            // Noted before the exit is looked for, so the day with the forgotten exit counts as
            // worked too.
            worked << day;
            if (i + 1 < punches.size() && punches[i + 1].inOut == 0 &&
                entry.secsTo(timeOf(punches[i + 1])) <= 10)
                ++i;
            if (i + 1 == punches.size() || punches[i + 1].inOut == 0) {
                ++loneEntries;
                continue;
            }
            const QDateTime exit = timeOf(punches[++i]);
            const QDateTime end = QDateTime(day, QTime(0, 0)).addSecs(c.shift.end * 60);
            EXPECT_GE(exit, end) << exit.toString().toStdString();
            EXPECT_LE(exit, end.addSecs(150 * 60)) << exit.toString().toStdString();
        }
        // Every planned day must appear exactly once and in order, and no other day may.
        EXPECT_EQ(worked, QList<QDate>(planned.keyBegin(), planned.keyEnd()));
        EXPECT_EQ(loneEntries, 1);
        EXPECT_EQ(generated.forgottenExits, 1);
        EXPECT_EQ(generated.doubleTaps, 1);
        // The planned shifts are nights themselves, yet the summary does not count them as night
        // shifts.
        EXPECT_EQ(generated.nightShifts, 0);
    }

    // A plan whose days are all off gives no punch; the request's shift is only for a person
    // without a plan.
    EXPECT_TRUE(generatePunches({{QStringLiteral("4"), {}, {}, QMap<QDate, PlannedShift>()}}, march())
                    .byPerson[0]
                    .empty());
}
