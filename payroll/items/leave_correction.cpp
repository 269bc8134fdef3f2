/*
 * Reads one OZELIZIN row by card and SIRA into a Leave and writes a changed Leave back to the same
 * row. load accepts rows that carry a time as minutes or as text only, while save binds both forms
 * through LeaveTimes::bindTimes. Both report a row that is gone through their result: load with no
 * value, save with false.
 */
#include "payroll/items/leave_correction.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/text/time_text.h"
#include "masterdata/organisation/payroll_field.h"

namespace LeaveCorrection {

namespace {

// The minutes column, or the text's minutes when a writer left the column empty.
int minutesOf(const QVariant& minutes, const QVariant& text, int none)
{
    if (!minutes.isNull())
        return minutes.toInt();
    if (text.isNull())
        return none;
    const int read = ClockTextToMinutes(text.toString());
    // Text that cannot be read as a time counts as no time, like an empty column.
    return read < 0 ? none : read;
}

} // namespace

const QStringList& reasons()
{
    static const QStringList list{QStringLiteral("Hasta"),   QStringLiteral("Yıllık İzin"),
                                  QStringLiteral("Görevli"), QStringLiteral("Raporlu"),
                                  QStringLiteral("Özel"),    QStringLiteral("SSK Vizite")};
    return list;
}

std::optional<Leave> load(TDmod& dmod, const QString& cardNo, qint64 sequence)
{
    // The left join keeps a leave whose EBALAN has no row in BORDRO; the field name then comes
    // back empty.
    const ResultSet rows = dmod.read(
        QStringLiteral("select O.TARIH, O.BASSAAT, O.BASDAKIKA, O.BITSAAT, O.BITDAKIKA, O.SURESAAT, "
                       "O.SUREDAKIKA, O.TIP, O.MAZERET, O.OTOCIK, B.AD from OZELIZIN O "
                       "left join BORDRO B on B.KOD = O.EBALAN where O.PKNO = ? and O.SIRA = ?"),
        {cardNo, sequence});
    if (rows.rowCount() == 0)
        return std::nullopt;
    const QVariantList r = rows.rows().first();
    Leave leave;
    leave.date = r[0].toDate();
    // The length has no column of its own here: a filled SURESAAT marks a whole-day leave.
    leave.times.length = r[5].isNull() ? LeaveTimes::Length::Hourly : LeaveTimes::Length::WholeDay;
    leave.times.startMinutes = minutesOf(r[2], r[1], -1);
    leave.times.endMinutes = minutesOf(r[4], r[3], -1);
    leave.times.durationMinutes = r[6].isNull() ? DurationTextToMinutes(r[5].toString()) : r[6].toInt();
    // Another text or a null in TIP reads as unpaid.
    leave.paid = r[7].toString() == LeaveTimes::payText(true);
    leave.reason = r[8].toString();
    leave.times.autoExit = r[9].toString().trimmed() == LeaveTimes::autoExitText(true);
    leave.times.payrollFieldName = r[10].toString();
    return leave;
}

bool save(TDmod& dmod, const QString& cardNo, qint64 sequence, const Leave& leave)
{
    return dmod.runAction([&](Transaction& t) {
        const qint64 field = PayrollFieldCodeOfName(t, leave.times.payrollFieldName);
        Statement update(
            t, QStringLiteral("update OZELIZIN set TARIH = ?, BASSAAT = ?, BITSAAT = ?, BASDAKIKA = ?, "
                              "BITDAKIKA = ?, SURESAAT = ?, SUREDAKIKA = ?, EBALAN = ?, MAZERET = ?, "
                              "TIP = ?, OTOCIK = ? where PKNO = ? and SIRA = ? returning SIRA"));
        update.setDay(0, leave.date);
        // Fills the six placeholders 1 to 6, BASSAAT to SUREDAKIKA, so the payroll field follows
        // at 7. A change to the column list has to keep these numbers in step.
        LeaveTimes::bindTimes(update, 1, leave.times);
        update.setInt(7, field);
        update.setText(8, leave.reason);
        update.setText(9, LeaveTimes::payText(leave.paid));
        update.setText(10, LeaveTimes::autoExitText(leave.times.autoExit));
        update.setText(11, cardNo);
        update.setInt(12, sequence);
        update.execute();
        // The statement returns SIRA for the row it changed; a null here means that no row matched
        // the card and the key.
        return !update.isNull(0);
    });
}

} // namespace LeaveCorrection
