/*
 * Builds the payments page of a person for one pay period as ready texts. captions() lays out the
 * lines, first the payroll fields of BORDRO and then the fixed items of kItems, and view() fills
 * them by position from a row of UCRETLER. Without a period or a matching row the captions remain,
 * the amounts stay empty and found is not set.
 */
#include "personnel/register/payments_view.h"

#include <iterator>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/platform/turkish_format.h"

namespace PaymentsView {

namespace {

const QChar kNoBreakSpace(0x00A0);

struct Field {
    qint64 code = 0;
    QString name;
    bool overtime = false; // BKOD "M": no days
};

// The order by KOD fixes the order of the lines.
QList<Field> payrollFields(TDmod& dmod)
{
    const ResultSet rows = dmod.read(QStringLiteral("select KOD, AD, BKOD from BORDRO order by KOD"));
    QList<Field> fields;
    for (int r = 0; r < rows.rowCount(); ++r)
        fields.append({rows.value(r, 0).toLongLong(), rows.value(r, 1).toString(),
                       rows.value(r, 2).toString() == QLatin1String("M")});
    return fields;
}

// One fixed line: its caption and the UCRETLER columns that feed it.
struct Item {
    const char* caption;
    const char* days; // null: no days
    const char* time;
    const char* wage;
};

const Item kItems[] = {
    {"Devamsızlık", "DEVG", "DEVS", "DEVU"},
    {"Geç Kalma", "GECG", "GECS", "GECU"},
    {"Eksik Süre", "EKG", "EKS", "EKU"},
    {"Erken Çıkma", "ERG", "ERS", "ERU"},
    {"Devamsızlık Ceza", nullptr, "DEVCEZAS", "DEVCEZAU"},
    {"Geç Kalma Ceza", nullptr, "GECCEZAS", "GECCEZAU"},
    {"Eksik Süre Ceza", nullptr, "EKCEZAS", "EKCEZAU"},
    {"Erken Çıkma Ceza", nullptr, "ERCEZAS", "ERCEZAU"},
};

// A money column of the group, as the data module shows amounts.
QString money(const QVariant& v)
{
    // A null column shows as empty, while a stored zero is still shown as an amount.
    return v.isNull() ? QString() : TurkishFormat::moneyWithZero(v.toDouble());
}

// view() relies on this order: the line of field i is i, the line of item i is fields.size() + i.
View captions(const QList<Field>& fields)
{
    View v;
    for (const Field& f : fields)
        v.lines.append({f.name, {}, {}, {}});
    for (const Item& item : kItems)
        v.lines.append({QString::fromUtf8(item.caption), {}, {}, {}});
    return v;
}

} // namespace

QString gridAmount(const QVariant& amount)
{
    if (amount.isNull())
        return {};
    // Takes out any no-break space the formatted amount contains and ends it with exactly one.
    return TurkishFormat::money(amount.toDouble()).remove(kNoBreakSpace) + kNoBreakSpace;
}

View emptyView(TDmod& dmod)
{
    return captions(payrollFields(dmod));
}

View view(TDmod& dmod, const QString& cardNo, const std::optional<PersonPeriods::Period>& period)
{
    // Read once and used for both the captions and the values, so that the positions agree even if
    // BORDRO changes meanwhile.
    const QList<Field> fields = payrollFields(dmod);
    View v = captions(fields);
    if (!period)
        return v;
    // All columns are read because the names of the wanted ones depend on the codes found in
    // BORDRO.
    const ResultSet rows =
        dmod.read(QStringLiteral("select * from UCRETLER where PKNO = ? and BASTAR = ? and BITTAR = ?"),
                  {cardNo, period->start, period->end});
    if (rows.isEmpty())
        return v;
    v.found = true;
    // Reads from the first row only; any further row for the same period is ignored.
    const auto value = [&](const QString& column) { return rows.value(0, column); };
    for (int i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        Line& line = v.lines[i];
        // An overtime field keeps its days empty, and its days column is not looked up.
        if (!f.overtime)
            line.days = value(SqlName::withCode(QStringLiteral("Gun"), f.code)).toString();
        line.time = value(SqlName::withCode(QStringLiteral("Saat"), f.code)).toString();
        line.wage = gridAmount(value(SqlName::withCode(QStringLiteral("Ucret"), f.code)));
    }
    for (int i = 0; i < int(std::size(kItems)); ++i) {
        const Item& item = kItems[i];
        Line& line = v.lines[fields.size() + i];
        // The penalty items have no days column, so the null pointer must not reach fromLatin1 as
        // a column name.
        if (item.days)
            line.days = value(QString::fromLatin1(item.days)).toString();
        line.time = value(QString::fromLatin1(item.time)).toString();
        line.wage = gridAmount(value(QString::fromLatin1(item.wage)));
    }
    // The totals do not depend on the lines; times and days are taken as stored, amounts go
    // through money().
    Totals& t = v.totals;
    t.normalTime = value(QStringLiteral("NCSAAT")).toString();
    t.normalDays = value(QStringLiteral("NCGUN")).toString();
    t.normalWage = money(value(QStringLiteral("NCUCRET")));
    t.extraDeductions = money(value(QStringLiteral("EKKES")));
    t.extraEarnings = money(value(QStringLiteral("EKKAZ")));
    t.travel = money(value(QStringLiteral("YOLU")));
    t.meal = money(value(QStringLiteral("YEMEKU")));
    t.carriedOver = money(value(QStringLiteral("DEVIR")));
    t.earned = money(value(QStringLiteral("NCMAAS")));
    t.paid = money(value(QStringLiteral("NCODENEN")));
    t.remaining = money(value(QStringLiteral("NCKALAN")));
    t.overtimeTime = value(QStringLiteral("FMSAAT")).toString();
    t.overtimeWage = money(value(QStringLiteral("FMUCRET")));
    t.overtimePaid = money(value(QStringLiteral("FMODENEN")));
    t.overtimeRemaining = money(value(QStringLiteral("FMKALAN")));
    v.netAmount =
        gridAmount(value(QStringLiteral("NCKALAN")).toDouble() + value(QStringLiteral("FMKALAN")).toDouble());
    return v;
}

} // namespace PaymentsView
