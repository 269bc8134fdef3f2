/*
 * Turns one person's records, leaves and holiday into the timesheet rows of a day. A whole-day
 * leave ends the day with a single row; otherwise each record goes through takeRecord, which picks
 * its table, tests whether it belongs to the day and adds it to the tally, and finishDay settles
 * leaves, holiday and penalties on the last row. The tally is a member used again for each day, so
 * computeDay resets it at the start and on both ways out, while DayState lives for one call. The
 * order of these steps matters, as later ones work on the minutes left by earlier ones.
 */
#include "payroll/timesheet/day_step.h"

#include <algorithm>

#include "core/platform/turkish_format.h"
#include "payroll/timesheet/day_model.h"

namespace {

const QString kExitMissing = QStringLiteral("Çıkış Eksik");
const QString kEntryMissing = QStringLiteral("Giriş Eksik");
// Leave reasons and holiday names are cut to this many characters; the two fixed texts above are
// shorter and are stored whole.
constexpr int kStatusLength = 30;

qint64 departmentOf(const TimesheetPerson& person)
{
    return person.department.value_or(0);
}

void setAbsence(TDayTally& t, const WorkingHourTable& table, int minutes)
{
    // Zero or less leaves the tally as it is. Otherwise, with an absencePenalty of 60, 450 minutes
    // give an absence of 450 and a penalty of 510.
    if (minutes <= 0)
        return;
    t.Absence = minutes;
    t.AbsencePenalty = table.absencePenalty + minutes;
}

void creditHoliday(TDayTally& t, const TimesheetHoliday& h)
{
    // The minutes are added to what the field already holds, but the day credit is set to 1 and
    // does not grow.
    t.addFieldMinutes(h.field, h.minutes);
    t.setFieldDay(h.field, 1);
}

} // namespace

bool ApplyFullDayLeave(TDayTally& t, const TimesheetLeave* leave, const TimesheetPerson& person)
{
    if (!leave)
        return false;
    const qint64 field = leave->field.value_or(0);
    // A leave without a duration gives 0 minutes but still earns the day credit below.
    t.setFieldMinutes(field, leave->durationMinutes.value_or(0));
    t.DayStatus = leave->reason.left(kStatusLength);
    t.setFieldDay(field, 1);
    t.Department = departmentOf(person);
    return true;
}

void ApplyHoliday(TDayTally& t, const TimesheetHoliday* h, const WorkingHourTable& table,
                  const TimesheetPerson& person)
{
    if (!h) {
        // A lone punch sets Worked as well, so it is enough to prevent an absence.
        if (!t.Worked)
            setAbsence(t, table, table.requiredMinutes);
        return;
    }
    if (h->kind == QLatin1String("1")) {
        // This kind replaces the row: minutes from records and hourly leaves are discarded, and
        // the department has to be set again after the reset.
        ResetDayState(t);
        t.setFieldMinutes(h->field, h->minutes);
        t.setFieldDay(h->field, 1);
        t.Department = departmentOf(person);
    } else if (h->kind == QLatin1String("2")) {
        // This kind is credited with or without work, and only the rest of the required time can
        // be an absence: 450 required and 300 from the holiday leave 150, while a holiday of 450
        // leaves none.
        creditHoliday(t, *h);
        if (!t.Worked)
            setAbsence(t, table, table.requiredMinutes - h->minutes);
    } else if (h->kind == QLatin1String("3")) {
        // Credited only on a day without work; work on such a day adds nothing here and no absence
        // arises.
        if (!t.Worked)
            creditHoliday(t, *h);
    } else if (t.Worked) {
        creditHoliday(t, *h);
    } else {
        setAbsence(t, table, table.requiredMinutes);
    }
    // Replaces an earlier status, including that of a missing entry or exit.
    t.DayStatus = h->name.left(kStatusLength);
}

// What one day carries from record to record and from row to row.
struct TimesheetDayStep::DayState {
    QDate day;
    QList<TimesheetRow>* rows = nullptr;
    QList<const TimesheetLeave*> leaves;        // the day's hourly leaves
    // May be null when the day's code names no table, while context.table is read in either case.
    // Rules therefore take their values from the context, and this pointer tells whether there is
    // a real table.
    const WorkingHourTable* current = nullptr;  // the table of the record in hand
    DayContext context;                         // of the current table
    // A later record can open another table and then turn out not to belong, so this one is
    // remembered for finishDay.
    const WorkingHourTable* endTable = nullptr; // of the last record that belonged to the day
    int rowsWritten = 0;
    bool entryExitWritten = false;
    int earlierRowMinutes = 0; // minutes of fields not of kind "M" in the rows written
    bool departmentTaken = false;
    bool rowPairMatched = false; // a pair of the current row belonged to the day
    int firstEntry = 0;          // of the current row's first pair, as placed
    int lastExit = 0;            // of its last pair
};

TimesheetDayStep::TimesheetDayStep(const TimesheetRunData& run, const TimesheetPersonData& person)
    : m_run(run), m_person(person), m_group(run.group(person.person.group.value_or(0))), m_rows(person),
      m_tally(run.fields)
{
}

void TimesheetDayStep::computeDay(const QDate& day, QList<TimesheetRow>& rows, QStringList& log)
{
    TDayTally& t = m_tally;
    DayState state;
    state.day = day;
    state.rows = &rows;

    ResetDayState(t);
    const QList<const TimesheetRecord*> records = m_rows.records(day);
    if (ApplyFullDayLeave(t, m_rows.wholeDayLeave(day), m_person.person)) {
        emitRow(state, t);
        ResetDayState(t);
        return;
    }
    // Must be filled before the first openTable, which builds the context from these leaves.
    state.leaves = m_rows.hourlyLeaves(day);
    // A day without records still needs a table for its absence and holiday; that of shift 1
    // serves until a record calls for another.
    openTable(state, shiftTable(day, 1));
    state.endTable = state.current;
    t.CALSUR = qint16(state.context.table->requiredMinutes);
    t.TOPSUR = 0;
    t.FirstPair = true;

    for (const TimesheetRecord* record : records)
        takeRecord(state, *record, log);
    // No record belonged to the day. The department is 0 if none was found near it either, and the
    // person's own if there were only records that belong to other days.
    if (!state.departmentTaken)
        t.Department = records.isEmpty() ? 0 : departmentOf(m_person.person);
    // Has to come before finishDay: the recount clears the fields, and would wipe out leave and
    // holiday credits.
    if (m_run.recount && state.rowPairMatched)
        recountRow(state);
    finishDay(state);
}

const WorkingHourTable* TimesheetDayStep::shiftTable(const QDate& day, int shift) const
{
    return m_run.table(ShiftCodeForDay(m_run, m_person, day, shift));
}

void TimesheetDayStep::openTable(DayState& state, const WorkingHourTable* table) const
{
    state.current = table;
    state.context = MakeDayContext(table, m_run.fields, state.day, state.leaves);
}

void TimesheetDayStep::takeRecord(DayState& state, const TimesheetRecord& r, QStringList& log)
{
    TDayTally& t = m_tally;
    const TimesheetPerson& person = m_person.person;
    const QDate& day = state.day;
    const bool hasEntry = r.entryText.has_value();
    const bool hasExit = r.exitText.has_value();
    const int entry = r.entryMinute.value_or(0);
    const int exit = r.exitMinute.value_or(0);
    // The shift follows from the entry, or from the exit when there is no entry. Tables are
    // compared by code, with 0 for none, so the context is rebuilt only on a change.
    const WorkingHourTable* table = shiftTable(day, ShiftWindowIndex(m_group, hasEntry ? entry : exit));
    if ((table ? table->code : 0) != (state.current ? state.current->code : 0))
        openTable(state, table);

    std::optional<PlacedSpan> pair;
    bool belongs = false;
    if (hasEntry && hasExit) {
        pair = PairBelongsToDay(*state.context.table, day, r.entryDate, entry, r.exitDate, exit);
        belongs = pair.has_value();
    } else if (hasEntry) {
        belongs = PunchBelongsToDay(*state.context.table, day, r.entryDate, entry);
    } else if (hasExit) {
        belongs = PunchBelongsToDay(*state.context.table, day, r.exitDate, exit);
    }
    // A record of another day changes neither the row nor its department.
    if (!belongs)
        return;

    state.endTable = state.current;
    if (!state.departmentTaken) {
        // The first record that belongs names the row's department. Later, a record without a
        // department stays in the row in hand.
        t.Department = r.department.value_or(departmentOf(person));
        state.departmentTaken = true;
    } else if (r.department && *r.department != t.Department) {
        startNextRow(state, *r.department);
    }

    if (pair) {
        state.rowPairMatched = true;
        // The entry is taken while FirstPair holds and the exit from each pair, so 480 to 720
        // followed by 780 to 1080 shows the first pair's entry and the second one's exit.
        if (t.FirstPair) {
            t.EntryText = *r.entryText;
            state.firstEntry = pair->start;
        }
        t.ExitText = *r.exitText;
        state.lastExit = pair->end;
        t.Department = r.department.value_or(departmentOf(person));
        t.Worked = true;
        // Without a table the pair still counts as work and shows its texts, but no minutes are
        // accounted.
        if (state.current) {
            t.EntryMinute = pair->start;
            t.ExitMinute = pair->end;
            AccountPair(t, state.context);
        }
    } else if (hasEntry) {
        // A lone entry adds no minutes; it leaves a log line and a status, and marks the day as
        // worked.
        log << person.card + u' ' + TurkishFormat::shortDate(r.entryDate) + u' ' + kExitMissing;
        t.EntryText = *r.entryText;
        t.DayStatus = kExitMissing;
        t.Worked = true;
    } else {
        log << person.card + u' ' + TurkishFormat::shortDate(r.exitDate) + u' ' + kEntryMissing;
        t.ExitText = *r.exitText;
        t.DayStatus = kEntryMissing;
        t.Worked = true;
    }
}

void TimesheetDayStep::startNextRow(DayState& state, qint64 department)
{
    TDayTally& t = m_tally;
    // The day's lateness, early leaving and missing time go on its last row only.
    TDayTally written = t;
    // Cleared in a copy, because the tally's own lateness and early leaving are carried on below.
    written.Late = written.LatePenalty = written.Early = written.EarlyPenalty = 0;
    written.Missing = written.MissingPenalty = 0;
    emitRow(state, written);
    // Read before the reset empties the fields; finishDay passes the sum to ComputeMissingTime so
    // that the earlier rows' work is taken into account.
    state.earlierRowMinutes += NonOvertimeMinutes(t);

    const int late = t.Late;
    const int early = t.Early;
    const bool dayFirstPair = t.DayFirstPair;
    ResetDayState(t);
    // Only the minutes are carried over; finishDay derives their penalties from them on the last
    // row.
    t.Late = late;
    t.Early = early;
    t.DayFirstPair = dayFirstPair;
    t.Department = department;
    state.rowPairMatched = false;
    state.firstEntry = state.lastExit = 0;
}

void TimesheetDayStep::recountRow(DayState& state)
{
    // The row's pairs as one span from its first entry to its last exit; a split day keeps
    // the lateness of its first pair.
    TDayTally& t = m_tally;
    // Rows already written mean that this row does not hold the day's first pair, so its span must
    // not replace the lateness.
    const bool split = state.rowsWritten > 0;
    // Pairs of 480 to 720 and 780 to 1080 are accounted again as one span of 480 to 1080, which is
    // why the results of the single pairs are cleared first.
    t.EntryMinute = state.firstEntry;
    t.ExitMinute = state.lastExit;
    t.Early = t.EarlyPenalty = t.Missing = t.MissingPenalty = t.LatePenalty = 0;
    if (!split)
        t.Late = 0;
    t.TOPSUR = 0;
    std::fill(t.FieldMinutes.begin(), t.FieldMinutes.end(), 0);
    std::fill(t.FieldDay.begin(), t.FieldDay.end(), 0);
    openTable(state, shiftTable(state.day, ShiftWindowIndex(m_group, t.EntryMinute)));
    // Without this, finishDay would go back to the table of the last record.
    state.endTable = state.current;
    if (state.current)
        AccountPair(t, state.context, split ? LateRule::Keep : LateRule::Span);
}

void TimesheetDayStep::finishDay(DayState& state)
{
    TDayTally& t = m_tally;
    // Done before the table reference is taken below, since openTable replaces the context it
    // comes from.
    if (state.endTable != state.current)
        openTable(state, state.endTable);
    const DayContext& context = state.context;
    const WorkingHourTable& table = *context.table;
    // Leaves come before the holiday, so a holiday of kind "1" also clears what they credited.
    ApplyHourlyLeaves(t, context);
    ApplyHoliday(t, m_run.holiday(HolidayCodeForDay(m_run, m_person, state.day)), table, m_person.person);
    // Worked out after the holiday, which may have reset the tally; a negative value becomes 0.
    if (t.Late > 0)
        t.LatePenalty = PenaltyMinutes(t.Late, table.latePenaltyPercent);
    else
        t.Late = 0;
    if (t.Early > 0)
        t.EarlyPenalty = PenaltyMinutes(t.Early, table.earlyExitPenaltyPercent);
    else
        t.Early = 0;
    if (table.totalBased)
        RedistributeTotalMinutes(t, table);
    ComputeMissingTime(t, context, state.earlierRowMinutes);
    // Tested after the redistribution, so it sees the final minutes. The limit itself is not
    // enough: with thresholdMinutes 240, 240 earns no day and 241 does.
    if (t.fieldMinutes(table.thresholdField) > table.thresholdMinutes)
        t.setFieldDay(table.thresholdField, 1);
    emitRow(state, t);
    ResetDayState(t);
}

void TimesheetDayStep::emitRow(DayState& state, TDayTally& tally)
{
    TimesheetRow row = WriteTimesheetRow(tally, m_person.person.card, state.day, m_run.rounding);
    if (row.entryExit) {
        // Only the first row of the day with an entry or exit keeps this mark, so a split day is
        // not counted twice.
        if (state.entryExitWritten)
            row.entryExit.reset();
        state.entryExitWritten = true;
    }
    state.rows->append(row);
    // recountRow reads this count to tell whether the day has been split.
    ++state.rowsWritten;
}
