/*
 * Converts a working-hour table between three forms: the database row, the struct with minutes on
 * the day's timeline, and the texts of the window's fields. fromRow and columnValues are the two
 * directions for the row, workingHourTableOf and entryOf the two for the window. The rules that
 * place a clock time on the timeline (onDay, dayEndOf, endAfter) serve both window directions:
 * saving applies them, and showing hands them to clockFieldText to find the text that gives the
 * stored minutes. A change to one of these rules therefore affects how rows already stored are
 * shown.
 */
#include "masterdata/worktime/working_hour_table.h"

#include "core/db/result_set.h"
#include "core/text/clock_field_text.h"
#include "core/text/time_text.h"

namespace {

// Must equal the default time text of WorkingHourEntry, since checkEntryTimes compares whole
// strings.
const QString kBlank = QStringLiteral("__:__");
// The flag columns hold text. fromRow takes just "-1" as true, so null or another value reads as
// false.
const QString kTrue = QStringLiteral("-1");
const QString kFalse = QStringLiteral("0");

// Column numbers start at 1 while the arrays start at 0: numbered("CSEBA", 3) gives "CSEBA3",
// which belongs to bands[2].
QString numbered(const char* stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

// Null becomes -1 because 0 is a real time, midnight.
int timeOrNone(const QVariant& v)
{
    return v.isNull() ? -1 : v.toInt();
}

// An unused slot is written as null, not as the struct's default of -1 or 0.
QVariant valueOr(bool used, int value)
{
    return used ? QVariant(value) : QVariant();
}

// The end of a band or break: plus a further 1440 when it is earlier than the start.
int endAfter(int start, int end)
{
    // The start is already on the timeline. A band from 22:00 (1320) to 06:00 (360) ends at 1800;
    // one that starts at 01:00 of the next day (1500) and ends at 02:00 (120) ends at 1560. An end
    // equal to the start is left as it is.
    return end < start ? end + 1440 : end;
}

// A clock time earlier than the day start lies on the next calendar day.
int onDay(int dayStart, const QString& text)
{
    // With a day start of 06:00 (360), 02:00 is 120 and becomes 1560, while 08:00 stays 480. The
    // day start itself stays 360.
    const int m = ClockTextToMinutes(text);
    return m < dayStart ? m + 1440 : m;
}

// The day end is always after the day start: equal to it makes a day of 24 hours.
int dayEndOf(int dayStart, const QString& text)
{
    const int m = ClockTextToMinutes(text);
    // Differs from onDay in the equal case: with a day start of 360, a day end of 06:00 becomes
    // 1800 instead of 360.
    return m <= dayStart ? m + 1440 : m;
}

} // namespace

WorkingHourTable WorkingHourTable::fromRow(const ResultSet& rows, int row)
{
    auto value = [&](const QString& column) { return rows.value(row, column); };
    WorkingHourTable w;
    w.code = value(QStringLiteral("KOD")).toLongLong();
    w.name = value(QStringLiteral("AD")).toString();
    w.dayStart = timeOrNone(value(QStringLiteral("GDSAAT")));
    w.dayEnd = timeOrNone(value(QStringLiteral("GUNBIT")));
    w.shiftStart = timeOrNone(value(QStringLiteral("IGIRISS")));
    w.lateEntryTolerance = timeOrNone(value(QStringLiteral("GGTOL")));
    w.earlyEntryTolerance = timeOrNone(value(QStringLiteral("EGTOL")));
    w.shiftEnd = timeOrNone(value(QStringLiteral("DCIKISS")));
    w.earlyExitTolerance = timeOrNone(value(QStringLiteral("ECTOL")));
    w.lateExitTolerance = timeOrNone(value(QStringLiteral("GCTOL")));
    for (int n = 1; n <= kBands; ++n) {
        const QVariant field = value(numbered("CSEBA", n));
        // The payroll field decides whether the band is in use; without it the band keeps its
        // defaults and its other columns are not read.
        if (field.isNull())
            continue;
        PayBand& b = w.bands[n - 1];
        b.field = field.toLongLong();
        b.start = timeOrNone(value(numbered("BASLAMAS", n)));
        b.end = timeOrNone(value(numbered("BITISS", n)));
        b.minimum = value(numbered("MINSURE", n)).toInt();
        b.maximum = value(numbered("MAKSURE", n)).toInt();
    }
    // A null column converts to 0, which stands for no threshold field.
    w.thresholdField = value(QStringLiteral("SSKBA")).toLongLong();
    w.thresholdMinutes = value(QStringLiteral("SSKSURE")).toInt();
    for (int n = 1; n <= kBreaks; ++n) {
        const QVariant name = value(numbered("MAD", n));
        if (name.isNull())
            continue;
        BreakTime& b = w.breaks[n - 1];
        b.name = name.toString();
        b.start = timeOrNone(value(numbered("MBAS", n)));
        b.end = timeOrNone(value(numbered("MBIT", n)));
    }
    w.requiredMinutes = value(QStringLiteral("DEVAMSIZLIK")).toInt();
    w.absencePenalty = value(QStringLiteral("DEVCEZA")).toInt();
    w.latePenaltyPercent = value(QStringLiteral("GECCEZA")).toInt();
    w.missingPenaltyPercent = value(QStringLiteral("EKSIKCEZA")).toInt();
    w.earlyExitPenaltyPercent = value(QStringLiteral("ERCEZA")).toInt();
    w.totalBased = value(QStringLiteral("HESTUR")).toString() == kTrue;
    w.countToNextDay = value(QStringLiteral("GUNKAY")).toString() == kTrue;
    return w;
}

// The counterpart of fromRow: a column added to one has to be added to the other, or its value is
// lost when a table is loaded and saved again.
ColumnValues WorkingHourTable::columnValues() const
{
    ColumnValues v{{QStringLiteral("AD"), name},
                   {QStringLiteral("IGIRISS"), shiftStart},
                   {QStringLiteral("GGTOL"), lateEntryTolerance},
                   {QStringLiteral("EGTOL"), earlyEntryTolerance},
                   {QStringLiteral("DCIKISS"), shiftEnd},
                   {QStringLiteral("ECTOL"), earlyExitTolerance},
                   {QStringLiteral("GCTOL"), lateExitTolerance}};
    for (int n = 1; n <= kBands; ++n) {
        const PayBand& b = bands[n - 1];
        const bool used = b.field.has_value();
        v.append({numbered("CSEBA", n), used ? QVariant(*b.field) : QVariant()});
        v.append({numbered("BASLAMAS", n), valueOr(used, b.start)});
        v.append({numbered("BITISS", n), valueOr(used, b.end)});
        v.append({numbered("MINSURE", n), valueOr(used, b.minimum)});
        v.append({numbered("MAKSURE", n), valueOr(used, b.maximum)});
    }
    // Unlike an unused band's field, a missing threshold field is written as 0 and not as null.
    v.append({QStringLiteral("SSKBA"), thresholdField});
    v.append({QStringLiteral("SSKSURE"), thresholdMinutes});
    for (int n = 1; n <= kBreaks; ++n) {
        const BreakTime& b = breaks[n - 1];
        const bool used = b.name.has_value();
        v.append({numbered("MAD", n), used ? QVariant(*b.name) : QVariant()});
        v.append({numbered("MBAS", n), valueOr(used, b.start)});
        v.append({numbered("MBIT", n), valueOr(used, b.end)});
    }
    v.append({QStringLiteral("GDSAAT"), dayStart});
    v.append({QStringLiteral("ERCEZA"), earlyExitPenaltyPercent});
    v.append({QStringLiteral("GECCEZA"), latePenaltyPercent});
    v.append({QStringLiteral("EKSIKCEZA"), missingPenaltyPercent});
    v.append({QStringLiteral("DEVAMSIZLIK"), requiredMinutes});
    v.append({QStringLiteral("DEVCEZA"), absencePenalty});
    v.append({QStringLiteral("HESTUR"), totalBased ? kTrue : kFalse});
    v.append({QStringLiteral("GUNBIT"), dayEnd});
    v.append({QStringLiteral("GUNKAY"), countToNextDay ? kTrue : kFalse});
    return v;
}

// The first failing check decides the answer. The day start and day end are not among the times
// looked at here.
WorkingHourCheck checkEntryTimes(const WorkingHourEntry& e)
{
    for (const QString* time : {&e.shiftStart, &e.lateEntryTolerance, &e.earlyEntryTolerance, &e.shiftEnd,
                                &e.lateExitTolerance, &e.earlyExitTolerance})
        if (*time == kBlank)
            return WorkingHourCheck::MissingEntryExit;
    // One band with a payroll field is enough; its times and limits are not examined.
    for (const WorkingHourEntry::Band& band : e.bands)
        if (!band.field.isEmpty())
            return WorkingHourCheck::Ok;
    return WorkingHourCheck::NoPayBand;
}

WorkingHourTable workingHourTableOf(const WorkingHourEntry& e,
                                    const std::function<qint64(const QString&)>& codeOfField)
{
    // Converted first, because the other clock times are placed relative to it.
    const int dayStart = ClockTextToMinutes(e.dayStart);
    auto timeOf = [dayStart](const QString& text) { return onDay(dayStart, text); };

    // The code stays 0 here; the store supplies KOD when it builds the row.
    WorkingHourTable w;
    w.name = e.name;
    w.dayStart = dayStart;
    w.dayEnd = dayEndOf(dayStart, e.dayEnd);
    w.shiftStart = timeOf(e.shiftStart);
    w.lateEntryTolerance = timeOf(e.lateEntryTolerance);
    w.earlyEntryTolerance = timeOf(e.earlyEntryTolerance);
    w.shiftEnd = timeOf(e.shiftEnd);
    w.earlyExitTolerance = timeOf(e.earlyExitTolerance);
    w.lateExitTolerance = timeOf(e.lateExitTolerance);
    for (int i = 0; i < WorkingHourTable::kBands; ++i) {
        const WorkingHourEntry::Band& in = e.bands[i];
        // Times and limits typed beside an empty payroll field are dropped, so the band is stored
        // as unused.
        if (in.field.isEmpty())
            continue;
        PayBand& b = w.bands[i];
        b.field = codeOfField(in.field);
        b.start = timeOf(in.start);
        // Needs b.start from the line before, already moved to the next day where that applies.
        b.end = endAfter(b.start, ClockTextToMinutes(in.end));
        b.minimum = in.minimum;
        b.maximum = in.maximum;
    }
    w.thresholdField = e.thresholdField.isEmpty() ? 0 : codeOfField(e.thresholdField);
    w.thresholdMinutes = e.thresholdMinutes;
    for (int i = 0; i < WorkingHourTable::kBreaks; ++i) {
        const WorkingHourEntry::Break& in = e.breaks[i];
        // A name made of spaces counts as no break, but a name that passes is stored with its
        // spaces untrimmed.
        if (in.name.trimmed().isEmpty())
            continue;
        BreakTime& b = w.breaks[i];
        b.name = in.name;
        b.start = timeOf(in.start);
        b.end = endAfter(b.start, ClockTextToMinutes(in.end));
    }
    w.requiredMinutes = e.requiredMinutes;
    w.absencePenalty = e.absencePenalty;
    w.latePenaltyPercent = e.latePenaltyPercent;
    w.missingPenaltyPercent = e.missingPenaltyPercent;
    w.earlyExitPenaltyPercent = e.earlyExitPenaltyPercent;
    w.totalBased = e.totalBased;
    w.countToNextDay = e.countToNextDay;
    return w;
}

WorkingHourEntry entryOf(const WorkingHourTable& w, const std::function<QString(qint64)>& nameOfField)
{
    // Each time as the text that saving turns back into the stored minutes.
    WorkingHourEntry e;
    e.name = w.name;
    e.dayStart = clockFieldText(w.dayStart, [](const QString& t) { return ClockTextToMinutes(t); });
    // Taken from the shown text and not from w.dayStart, because saving will measure the other
    // times from that text.
    const int dayStart = ClockTextToMinutes(e.dayStart);
    // With a day start of 360, stored minutes of 1560 correspond to 02:00, since onDay turns 120
    // back into 1560.
    const auto onDayText = [dayStart](int minutes) {
        return clockFieldText(minutes, [dayStart](const QString& t) { return onDay(dayStart, t); });
    };
    // A band or break end, read after its start.
    const auto endText = [dayStart](int minutes, const QString& start) {
        // Repeats the steps of saving: the start text is put on the timeline, then the candidate
        // end is placed after it. With a day start of 360 and a start of 22:00, 06:00 gives 1800.
        return clockFieldText(minutes, [dayStart, start](const QString& t) {
            return endAfter(onDay(dayStart, start), ClockTextToMinutes(t));
        });
    };
    // Uses dayEndOf so that a 24-hour day, 360 to 1800, is matched by 06:00.
    e.dayEnd = clockFieldText(w.dayEnd, [dayStart](const QString& t) { return dayEndOf(dayStart, t); });
    e.shiftStart = onDayText(w.shiftStart);
    e.lateEntryTolerance = onDayText(w.lateEntryTolerance);
    e.earlyEntryTolerance = onDayText(w.earlyEntryTolerance);
    e.shiftEnd = onDayText(w.shiftEnd);
    e.earlyExitTolerance = onDayText(w.earlyExitTolerance);
    e.lateExitTolerance = onDayText(w.lateExitTolerance);
    for (int i = 0; i < WorkingHourTable::kBands; ++i) {
        const PayBand& b = w.bands[i];
        // An unused band and a band whose code has no name both give an empty text here and leave
        // the entry's band at its blank defaults.
        const QString field = b.field ? nameOfField(*b.field) : QString();
        if (field.isEmpty())
            continue;
        const QString start = onDayText(b.start);
        e.bands[i] = {field, start, endText(b.end, start), b.minimum, b.maximum};
    }
    e.thresholdField = w.thresholdField == 0 ? QString() : nameOfField(w.thresholdField);
    e.thresholdMinutes = w.thresholdMinutes;
    for (int i = 0; i < WorkingHourTable::kBreaks; ++i) {
        const BreakTime& b = w.breaks[i];
        // A null name and an empty one are both shown as an unused break.
        if (b.name && !b.name->isEmpty()) {
            const QString start = onDayText(b.start);
            e.breaks[i] = {*b.name, start, endText(b.end, start)};
        }
    }
    e.requiredMinutes = w.requiredMinutes;
    e.absencePenalty = w.absencePenalty;
    e.latePenaltyPercent = w.latePenaltyPercent;
    e.missingPenaltyPercent = w.missingPenaltyPercent;
    e.earlyExitPenaltyPercent = w.earlyExitPenaltyPercent;
    e.totalBased = w.totalBased;
    e.countToNextDay = w.countToNextDay;
    return e;
}
