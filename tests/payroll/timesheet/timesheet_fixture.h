#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

#include "core/text/time_text.h"
#include "payroll/timesheet/day_step.h"
#include "payroll/timesheet/timesheet_row.h"
#include "payroll/timesheet/timesheet_view.h"
#include "tests/core/report/qt_test_printers.h"

// Readable values in test failures.
inline void PrintTo(const PlacedSpan& span, std::ostream* os)
{
    *os << span.start << "-" << span.end;
}

inline void PrintTo(const MinutesValuePair& pair, std::ostream* os)
{
    *os << (pair.text ? pair.text->toStdString() : std::string("null")) << "/" << pair.minutes;
}

inline void PrintTo(const QDate& date, std::ostream* os)
{
    *os << date.toString(Qt::ISODate).toStdString();
}

// Builders for in-memory runs: the day under test, the tables of the worked examples and a
// person whose records, leaves, plans and holidays a test adds one by one.
namespace TimesheetTest {

inline const QDate kDay(2024, 3, 13);

inline int at(const char* clock)
{
    return ClockTextToMinutes(QString::fromLatin1(clock));
}

inline PayrollField field(qint64 code, const char* kind)
{
    PayrollField f;
    f.code = code;
    f.kind = QString::fromLatin1(kind);
    return f;
}

// 1 normal work, 2 overtime, 3 and 5 normal (leaves), 6 "B", 9 normal (holidays).
inline PayrollFieldSet exampleFields()
{
    return PayrollFieldSet(
        {field(1, "N"), field(2, "M"), field(3, "N"), field(5, "N"), field(6, "B"), field(9, "N")});
}

inline BreakTime breakTime(int start, int end)
{
    return {QStringLiteral("Mola"), start, end};
}

inline PayBand band(qint64 payrollField, int start, int end, int minimum, int maximum)
{
    return {payrollField, start, end, minimum, maximum};
}

// Shift 08:00-17:00, entry tolerance 07:30-08:10, exit tolerance 16:50-17:30; band 1 to
// field 1 from 08:00 to 17:00 (0 to 600 minutes), band 2 to field 2 from 17:00 to 22:00
// (30 to 240); a break 12:00-12:30; 510 minutes required; lateness penalty 50 %. The day
// runs from 06:00 to 06:00 of the next day.
inline WorkingHourTable exampleTable(qint64 code = 1)
{
    WorkingHourTable t;
    t.code = code;
    t.name = QStringLiteral("Gündüz");
    t.dayStart = 360;
    t.dayEnd = 1800;
    t.shiftStart = 480;
    t.earlyEntryTolerance = 450;
    t.lateEntryTolerance = 490;
    t.shiftEnd = 1020;
    t.earlyExitTolerance = 1010;
    t.lateExitTolerance = 1050;
    t.bands[0] = band(1, 480, 1020, 0, 600);
    t.bands[1] = band(2, 1020, 1320, 30, 240);
    t.breaks[0] = breakTime(720, 750);
    t.requiredMinutes = 510;
    t.latePenaltyPercent = 50;
    return t;
}

// A run of one day and one person (card "100", group 1, department 2) whose day is planned
// with table 1 for shift 1.
class TimesheetFixture : public ::testing::Test {
public:
    TimesheetFixture()
    {
        run.startDate = run.endDate = kDay;
        run.fields = exampleFields();
        data.person.card = QStringLiteral("100");
        data.person.group = 1;
        data.person.department = 2;
        addTable(exampleTable(1));
        planTable(kDay, 1, 1);
    }

    void addTable(const WorkingHourTable& table) { run.tables.insert(table.code, table); }
    void planTable(const QDate& day, int shift, std::optional<qint64> code)
    {
        run.groupPlans[1].tables.add(day, shift, code);
    }
    void addHoliday(qint64 code, const QString& name, int minutes, qint64 payrollField, const QString& kind)
    {
        run.holidays.insert(code, {code, name, minutes, payrollField, kind});
    }
    void planHoliday(const QDate& day, std::optional<qint64> code)
    {
        run.groupPlans[1].holidays.add(day, 0, code);
    }

    // A record; a clock text of nullptr leaves that side missing (with its date).
    TimesheetRecord& addRecord(const QDate& entryDate, const char* entry, const QDate& exitDate,
                               const char* exit, std::optional<qint64> department = std::nullopt)
    {
        TimesheetRecord r;
        r.sira = ++m_sira;
        r.entryDate = entryDate;
        if (entry) {
            r.entryText = QString::fromLatin1(entry);
            r.entryMinute = at(entry);
        }
        r.exitDate = exitDate;
        if (exit) {
            r.exitText = QString::fromLatin1(exit);
            r.exitMinute = at(exit);
        }
        r.department = department;
        data.records.append(r);
        return data.records.last();
    }
    TimesheetRecord& addPair(const char* entry, const char* exit,
                             std::optional<qint64> department = std::nullopt)
    {
        return addRecord(kDay, entry, kDay, exit, department);
    }

    TimesheetLeave& addHourlyLeave(const QDate& day, const char* start, const char* end, qint64 payrollField,
                                   const QString& reason, bool endsWithShift = false)
    {
        TimesheetLeave l;
        l.sira = ++m_sira;
        l.date = day;
        l.startMinute = at(start);
        l.endMinute = at(end);
        l.field = payrollField;
        l.reason = reason;
        l.autoEnd = endsWithShift ? QStringLiteral("-1") : QStringLiteral("0");
        data.leaves.append(l);
        return data.leaves.last();
    }
    TimesheetLeave& addWholeDayLeave(const QDate& day, int minutes, qint64 payrollField,
                                     const QString& reason)
    {
        TimesheetLeave l;
        l.sira = ++m_sira;
        l.date = day;
        l.durationText = MinutesToDurationText(minutes);
        l.durationMinutes = minutes;
        l.field = payrollField;
        l.reason = reason;
        data.leaves.append(l);
        return data.leaves.last();
    }

    QList<TimesheetRow> computeDay(const QDate& day = kDay)
    {
        QList<TimesheetRow> rows;
        log.clear();
        TimesheetDayStep step(run, data);
        step.computeDay(day, rows, log);
        return rows;
    }
    TimesheetRow computeOneRow(const QDate& day = kDay)
    {
        const QList<TimesheetRow> rows = computeDay(day);
        EXPECT_EQ(rows.size(), 1);
        return rows.isEmpty() ? TimesheetRow() : rows.first();
    }

    // DAKIKA<k> and GUN<k> of a row.
    int minutesOf(const TimesheetRow& row, qint64 code) const
    {
        return row.fields.value(run.fields.indexOf(code)).minutes.minutes;
    }
    std::optional<int> dayOf(const TimesheetRow& row, qint64 code) const
    {
        return row.fields.value(run.fields.indexOf(code)).day;
    }

    TimesheetRunData run;
    TimesheetPersonData data;
    QStringList log;

private:
    qint64 m_sira = 0;
};

} // namespace TimesheetTest
