/*
 * Turns the tally of one day into a PUANTAJ row and the row into a flat list of values for an
 * insert. WriteTimesheetRow copies the counters of a TDayTally into a TimesheetRow, making
 * duration pairs and 0 or 1 flags on the way. columns() and values() then lay out names and values
 * in the same order. Only the position links a value to its column, so a change in one needs the
 * same change in the other.
 */
#include "payroll/timesheet/timesheet_row.h"

#include "core/text/time_text.h"
#include "masterdata/organisation/run_time_columns.h"

namespace {

const QString kAbsent = QStringLiteral("Devamsız");

QVariant nullable(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

QVariant nullable(const std::optional<int>& value)
{
    return value ? QVariant(*value) : QVariant();
}

// A text column that is never null: the empty text when there is none.
QVariant text(const QString& value)
{
    // The literal is empty but not null, unlike a default QString, so the column gets a text even
    // when the tally had none.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Text first, then minutes, as in the column pairs such as GECS, GECD.
void append(QVariantList& values, const MinutesValuePair& pair)
{
    values << nullable(pair.text) << pair.minutes;
}

int flagOf(int minutes)
{
    return minutes > 0 ? 1 : 0;
}

} // namespace

MinutesValuePair MinutesValuePairOf(int minutes)
{
    if (minutes < 1)
        return {};
    return {MinutesToDurationText(minutes), minutes};
}

QStringList TimesheetRow::columns(const PayrollFieldSet& fields)
{
    QStringList names =
        QStringLiteral("PKNO,TARIH,GIRIS,CIKIS,STATUS,SSKD,BOLUM,DEVAMSIZLIKS,DEVAMSIZLIKD,"
                       "DEVAMSIZLIKG,GECS,GECD,GECG,EKSIKS,EKSIKD,EKSIKG,ERKENS,ERKEND,ERKENG,"
                       "DEVCEZAS,DEVCEZAD,GECCEZAS,GECCEZAD,EKCEZAS,EKCEZAD,ERCEZAS,ERCEZAD,"
                       "GIRCIK,TOPSURSAAT,TOPSURDAK,CALSURSAAT,CALSURDAK")
            .split(u',');
    // A payroll field may have run-time columns in other tables too; only those of PUANTAJ belong
    // in this insert.
    for (int i = 0; i < fields.size(); ++i)
        for (const RunTimeColumn& column : RunTimeColumns::ofPayrollField(fields.codeAt(i)))
            if (column.table == QLatin1String("PUANTAJ"))
                names << column.column;
    return names;
}

QVariantList TimesheetRow::values() const
{
    QVariantList v;
    // 32 fixed values and three for each payroll field: with 10 fields the list holds 62.
    v.reserve(32 + 3 * fields.size());
    v << card << date << text(entry) << text(exit) << text(status) << sskDays << department;
    append(v, absence);
    v << absenceFlag;
    append(v, late);
    v << lateFlag;
    append(v, missing);
    v << missingFlag;
    append(v, early);
    v << earlyFlag;
    append(v, absencePenalty);
    append(v, latePenalty);
    append(v, missingPenalty);
    append(v, earlyPenalty);
    v << nullable(entryExit);
    append(v, presence);
    append(v, required);
    for (const TimesheetFieldValue& field : fields) {
        append(v, field.minutes);
        v << nullable(field.day);
    }
    return v;
}

TimesheetRow WriteTimesheetRow(TDayTally& t, const QString& card, const QDate& day,
                               const std::optional<ResultRounding>& rounding)
{
    // Absence overrides the status in the tally itself, so the caller's tally changes too. It has
    // to come before the status is copied into the row.
    if (t.Absence > 0)
        t.DayStatus = kAbsent;
    TimesheetRow row;
    row.card = card;
    row.date = day;
    row.entry = t.EntryText;
    row.exit = t.ExitText;
    row.status = t.DayStatus;
    row.sskDays = t.SskDays;
    row.department = t.Department;
    row.absence = MinutesValuePairOf(t.Absence);
    row.absenceFlag = flagOf(t.Absence);
    row.late = MinutesValuePairOf(t.Late);
    row.lateFlag = flagOf(t.Late);
    row.missing = MinutesValuePairOf(t.Missing);
    row.missingFlag = flagOf(t.Missing);
    row.early = MinutesValuePairOf(t.Early);
    row.earlyFlag = flagOf(t.Early);
    row.absencePenalty = MinutesValuePairOf(t.AbsencePenalty);
    row.latePenalty = MinutesValuePairOf(t.LatePenalty);
    row.missingPenalty = MinutesValuePairOf(t.MissingPenalty);
    row.earlyPenalty = MinutesValuePairOf(t.EarlyPenalty);
    // One of the two texts is enough for the 1; with neither, the value stays null and does not
    // become 0.
    if (!t.EntryText.isEmpty() || !t.ExitText.isEmpty())
        row.entryExit = 1;
    row.presence = MinutesValuePairOf(t.TOPSUR);
    row.required = MinutesValuePairOf(t.CALSUR);
    const PayrollFieldSet& fields = t.fields();
    row.fields.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        // Overtime minutes are rounded before the pair is made, so an amount that rounds to 0 is
        // stored with a null text. One entry is appended for each payroll field in either branch,
        // which keeps values() in step with columns().
        if (fields.isOvertimeAt(i)) {
            const qint64 rounded =
                rounding ? rounding->roundOvertimeMinutes(t.FieldMinutes[i]) : t.FieldMinutes[i];
            row.fields.append({MinutesValuePairOf(int(rounded)), std::nullopt});
        } else {
            row.fields.append({MinutesValuePairOf(t.FieldMinutes[i]), t.FieldDay[i]});
        }
    }
    return row;
}
