/*
 * Reads the pay periods of a person's work group and picks one of them by day or by code. The
 * lookups keep the order of the list they get, so with periods from ofPerson the earliest start
 * wins where two overlap.
 */
#include "personnel/register/person_periods.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"

namespace PersonPeriods {

// The inner join gives an empty list for an unknown card or one without a group.
QList<Period> ofPerson(TDmod& dmod, const QString& cardNo)
{
    const ResultSet rows = dmod.read(QStringLiteral("select d.KOD, d.AD, d.BASTAR, d.BITTAR from DONEM d "
                                                    "join KIMLIK k on k.GRUP = d.GRUP where k.PKNO = ? "
                                                    "order by d.BASTAR, d.KOD"),
                                     {cardNo});
    QList<Period> periods;
    periods.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        periods.append({rows.value(r, 0).toLongLong(), rows.value(r, 1).toString(), rows.value(r, 2).toDate(),
                        rows.value(r, 3).toDate()});
    }
    return periods;
}

std::optional<Period> containing(const QList<Period>& periods, const QDate& day)
{
    for (const Period& p : periods) {
        // Both ends belong to the period. The validity checks are needed because an invalid QDate
        // compares as earlier than every valid one, so a missing start would otherwise match.
        if (p.start.isValid() && p.end.isValid() && p.start <= day && day <= p.end)
            return p;
    }
    return std::nullopt;
}

std::optional<Period> withCode(const QList<Period>& periods, qint64 code)
{
    for (const Period& p : periods) {
        if (p.code == code)
            return p;
    }
    return std::nullopt;
}

DateRange rangeOf(const std::optional<Period>& period, const QDate& today)
{
    if (!period)
        return {today, today};
    return {period->start, period->end};
}

} // namespace PersonPeriods
