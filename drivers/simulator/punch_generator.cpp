/*
 * Makes up punches for a list of persons over a date range, from a seeded random sequence per
 * person. For each person the range is first cut to his employment and filled with shifts. The
 * special days (night shift, forgotten exit, double tap) are then drawn, before the workdays are
 * walked in date order to write entries and exits. Each step draws from the same sequence, so the
 * order of the draws is part of the result: moving one changes the punches that a given seed
 * produces.
 */
#include "drivers/simulator/punch_generator.h"

#include <algorithm>
#include <limits>
#include <random>
#include <tuple>

namespace {

constexpr int kNightStart = 22 * 60;
constexpr int kNightEnd = 6 * 60;

// The enrolment number a terminal holds for a card, or empty.
std::string enrolmentOf(const QString& card)
{
    const QString text = card.trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // toLongLong() also accepts a sign, so the characters are checked apart: "-5" and "+5" are
    // refused, while "0042" gives "42".
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!ok || !digits || value > std::numeric_limits<int32_t>::max())
        return {};
    return std::to_string(value);
}

// One person's random sequence and the punches made from it. The seed is mixed with his position
// in the list, so a change in how many draws one person takes leaves the punches of the others as
// they were.
class PersonDays {
public:
    PersonDays(std::string enrolment, uint32_t seed, int person) : m_enrolment(std::move(enrolment))
    {
        std::seed_seq sequence{seed, uint32_t(person)};
        m_random.seed(sequence);
    }

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    template <typename T> T pick(const std::vector<T>& from)
    {
        // The list must not be empty: the upper bound would fall below the lower one.
        return from[size_t(between(0, int(from.size()) - 1))];
    }

    // A punch on a day at minutes after its midnight (less than 0 or past the day moves the date).
    void punch(const QDate& day, int minutes, int second, bool exit)
    {
        // Integer division rounds toward zero, so negative minutes need a formula of their own:
        // -10 gives a shift of -1 and 1430 minutes, 23:50 on the day before. On the other side
        // 1805 gives 1 and 365 minutes, 06:05 on the next day.
        const int dayShift = minutes >= 0 ? minutes / 1440 : -((1439 - minutes) / 1440);
        minutes -= dayShift * 1440;
        const QDate date = day.addDays(dayShift);
        TerminalSimulator::Punch p;
        p.enrolNumber = m_enrolment;
        p.inOut = exit ? 1 : 0;
        p.year = date.year();
        p.month = date.month();
        p.day = date.day();
        p.hour = minutes / 60;
        p.minute = minutes % 60;
        p.second = second;
        punches.push_back(p);
    }

    std::vector<TerminalSimulator::Punch> punches;

private:
    std::string m_enrolment;
    std::mt19937 m_random;
};

} // namespace

bool punchEarlier(const TerminalSimulator::Punch& a, const TerminalSimulator::Punch& b)
{
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

GeneratedPunches generatePunches(const std::vector<RosterPerson>& persons, const GenerationRequest& request)
{
    GeneratedPunches result;
    // A shift that ends at or before its start ends the next day.
    const PlannedShift requested{request.shiftStart, request.shiftEnd > request.shiftStart
                                                         ? request.shiftEnd
                                                         : request.shiftEnd + 1440};
    for (size_t i = 0; i < persons.size(); ++i) {
        const RosterPerson& person = persons[i];
        // The slot is added before the card is checked, so byPerson keeps the indexes of persons;
        // a skipped card leaves an empty list.
        result.byPerson.emplace_back();
        const std::string enrolment = enrolmentOf(person.card);
        if (enrolment.empty()) {
            result.skippedCards << person.card;
            continue;
        }
        PersonDays days(enrolment, request.seed, int(i));
        // When the employment misses the range, first lies after last, no shift is collected and
        // the person's list stays empty.
        const QDate first = person.hired.isValid() ? std::max(request.from, person.hired) : request.from;
        const QDate last = person.left.isValid() ? std::min(request.to, person.left) : request.to;
        QMap<QDate, PlannedShift> shifts;
        if (person.plannedDays) {
            for (auto it = person.plannedDays->lowerBound(first);
                 it != person.plannedDays->end() && it.key() <= last; ++it)
                shifts.insert(it.key(), it.value());
        } else {
            for (QDate d = first; d <= last; d = d.addDays(1))
                if (d.dayOfWeek() <= 5)
                    shifts.insert(d, requested);
        }
        const std::vector<QDate> workdays(shifts.keyBegin(), shifts.keyEnd());

        // The night shift ends the next morning, inside the person's days; a Friday when one fits.
        // A person whose shifts already run past midnight (or begin the day before) gets none.
        const bool dayShifts = std::all_of(shifts.begin(), shifts.end(), [](const PlannedShift& s) {
            // A requested shift of 22:00-06:00 arrives here as 1320 to 1800 and fails this test.
            return s.start >= 0 && s.end <= 1440;
        });
        std::vector<QDate> nights;
        if (dayShifts)
            std::copy_if(workdays.begin(), workdays.end(), std::back_inserter(nights),
                         [&](const QDate& d) { return d < last; });
        std::vector<QDate> fridays;
        std::copy_if(nights.begin(), nights.end(), std::back_inserter(fridays),
                     [](const QDate& d) { return d.dayOfWeek() == 5; });
        const QDate night = !fridays.empty()  ? days.pick(fridays)
                            : !nights.empty() ? days.pick(nights)
                                              : QDate();
        std::vector<QDate> ordinary;
        std::copy_if(workdays.begin(), workdays.end(), std::back_inserter(ordinary), [&](const QDate& d) {
            return d != night && (!night.isValid() || d != night.addDays(1));
        });
        const QDate forgotten = !ordinary.empty() ? days.pick(ordinary) : QDate();
        // Removing the forgotten day puts the double tap on a different one; a person with a
        // single ordinary day gets no double tap.
        std::erase(ordinary, forgotten);
        const QDate doubleTap = !ordinary.empty() ? days.pick(ordinary) : QDate();

        for (const QDate& d : workdays) {
            if (night.isValid() && d == night.addDays(1))
                continue;
            if (d == night) {
                days.punch(d, kNightStart - days.between(0, 10), days.between(0, 59), false);
                days.punch(d, 1440 + kNightEnd + days.between(0, 10), days.between(0, 59), true);
                ++result.nightShifts;
                continue;
            }
            const int start = shifts[d].start;
            const int end = shifts[d].end;
            // 99 lies outside both bands, so the two special days are neither late nor overtime.
            // On other days 0 to 14 means late and 15 to 29 overtime, 15 in 100 each.
            const int kind = d == forgotten || d == doubleTap ? 99 : days.between(0, 99);
            const bool late = kind < 15;
            const bool overtime = kind >= 15 && kind < 30;
            // For a start of 480 a late entry falls between 08:10 and 08:45, any other between
            // 07:45 and 07:58.
            const int entry = late ? start + days.between(10, 45) : start - days.between(2, 15);
            const int entrySecond = days.between(0, 50);
            days.punch(d, entry, entrySecond, false);
            if (d == doubleTap) {
                // entrySecond is at most 50 and the gap at most 8, so the sum stays below 60 and
                // needs no carry into the minutes.
                days.punch(d, entry, entrySecond + days.between(2, 8), false);
                ++result.doubleTaps;
            }
            if (d == forgotten) {
                ++result.forgottenExits;
                continue;
            }
            // For an end of 1020 overtime leaves between 17:45 and 19:30, an ordinary day between
            // 17:00 and 17:10.
            days.punch(d, overtime ? end + days.between(45, 150) : end + days.between(0, 10),
                       days.between(0, 59), true);
            result.lateDays += late;
            result.overtimeDays += overtime;
        }
        // Overtime may run past the next day's entry of a plan that turns shifts.
        std::stable_sort(days.punches.begin(), days.punches.end(), punchEarlier);
        result.byPerson.back() = std::move(days.punches);
    }
    return result;
}
