/*
 * Supplies the data of a person's printed reports: the template name, the main rows, the payroll
 * field times and the heading variables, each chosen by the report's kind. The three functions
 * that take a kind must agree on it, since a template can only print the columns and variables
 * delivered for it. Column aliases in the SQL are thus part of the contract with the templates.
 * All queries start from one person, identified by card number or, for the extras, by the card's
 * value.
 */
#include "personnel/register/personal_reports.h"

#include <QStringList>

#include "core/data/data_module.h"
#include "core/db/sql_name.h"
#include "personnel/register/personnel_card.h"

namespace PersonalReports {

namespace {

// The person's four columns and the department's name, from KIMLIK k and BOLUM b.
const QString kPersonColumns = QStringLiteral("k.AD, k.SOYAD, k.IGTARIH, k.ICTARIH, b.AD as BOLUM");

// Every unit table calls its name AD, so each one gets its own alias here. The text works only in
// a query that also contains kUnitJoins, which defines the letters used.
const QString kUnitNames =
    QStringLiteral("g.AD as GRUPAD, b.AD as BOLUMAD, r.AD as GOREVAD, d.AD as DURUMAD, "
                   "s.AD as SERVISAD, f.AD as FIRMAD");
// Left joins keep the person's row when a unit is not set or its code has no match; the name is
// then null. The query must name KIMLIK as k.
const QString kUnitJoins =
    QStringLiteral("left join GRUP g on g.KOD = k.GRUP left join BOLUM b on b.KOD = k.BOLUM left join GOREV "
                   "r on r.KOD = k.GOREV "
                   "left join DURUM d on d.KOD = k.DURUM left join SERVIS s on s.KOD = k.SERVIS "
                   "left join FIRMA f on f.KOD = k.SIRKET");

// The prefix ties each column to KIMLIK, because the joined unit tables have column names in
// common with it, such as AD.
QString cardColumns()
{
    QStringList columns;
    for (const QString& column : PersonnelCards::columns())
        columns << QStringLiteral("k.") + column;
    return columns.join(QStringLiteral(", "));
}

} // namespace

// Extras leaves the switch and takes the last return, and so would a new kind without its own
// case. There is no default, which lets a compiler warn about a kind that was forgotten.
QString templateName(Kind kind)
{
    switch (kind) {
    case Kind::Payroll:
        return QStringLiteral("Kisisel_Bordro");
    case Kind::Card:
        return QStringLiteral("PerBilgi");
    case Kind::BlankCard:
        return QStringLiteral("PerBilgiBos");
    case Kind::EntryExit:
        return QStringLiteral("KisiselGirisCikis");
    case Kind::Leave:
        return QStringLiteral("KisiselIzinKarti");
    case Kind::Extras:
        break;
    }
    return QStringLiteral("KisiselEKKKarti");
}

ResultSet rows(TDmod& dmod, Kind kind, const Person& person, const PersonPeriods::DateRange& range)
{
    switch (kind) {
    // The conditions on the wage row stand in the join and not in the where clause, which would
    // drop days without one. A wage row must lie wholly within the range: one for 1 to 31 March is
    // joined for that month but not for 10 to 20 March. The join comes first in the SQL, so its
    // two dates are bound before the card number.
    case Kind::Payroll:
        // The wage rows of the range are kept beside each day; a day before the wage run
        // prints with empty wages.
        return dmod.read(
            QStringLiteral("select p.*, u.*, k.AD, k.SOYAD, k.IGTARIH, k.ICTARIH, k.MAAS, k.NSUCRET, "
                           "%1 from PUANTAJ p "
                           "left join UCRETLER u on u.PKNO = p.PKNO and u.BASTAR >= ? and "
                           "u.BITTAR <= ? and u.DONEM > 0 "
                           "left join KIMLIK k on k.PKNO = p.PKNO %2 "
                           "where p.PKNO = ? and p.TARIH between ? and ? order by p.TARIH")
                .arg(kUnitNames, kUnitJoins),
            {range.from, range.to, person.cardNo, range.from, range.to});
    // The range plays no part in this kind; the result is the one card with its unit names.
    case Kind::Card:
        return dmod.read(QStringLiteral("select %1, %2 from KIMLIK k %3 where k.PKNO = ?")
                             .arg(cardColumns(), kUnitNames, kUnitJoins),
                         {person.cardNo});
    // No query is needed, as the blank form has no person.
    case Kind::BlankCard:
        return {};
    // Uses the same range test and order as PersonTabs::entryExitRecords, so the printed rows
    // follow the tab's list.
    case Kind::EntryExit:
        return dmod.read(
            QStringLiteral("select x.GTARIH, x.GSAAT, x.CTARIH, x.CSAAT, %1 from GIRCIK x "
                           "left join KIMLIK k on k.PKNO = x.PKNO left join BOLUM b on b.KOD = k.BOLUM "
                           "where x.PKNO = ? and (x.GTARIH between ? and ? or x.CTARIH between ? "
                           "and ?) order by x.GTARIH, x.GDAKIKA, x.CTARIH, x.CDAKIKA")
                .arg(kPersonColumns),
            {person.cardNo, range.from, range.to, range.from, range.to});
    case Kind::Leave:
        return dmod.read(
            QStringLiteral("select o.TARIH, o.BASSAAT, o.BITSAAT, o.SURESAAT, o.TIP, o.MAZERET, %1 "
                           "from OZELIZIN o left join KIMLIK k on k.PKNO = o.PKNO "
                           "left join BOLUM b on b.KOD = k.BOLUM "
                           "where o.PKNO = ? and o.TARIH between ? and ? order by o.TARIH")
                .arg(kPersonColumns),
            {person.cardNo, range.from, range.to});
    // The query after the switch serves this kind. It is the only one that looks the person up by
    // value: PERID is matched with person.value, and KIMLIK is joined through PS.
    case Kind::Extras:
        break;
    }
    return dmod.read(
        QStringLiteral("select t.EXTURID, t.AD as TURAD, x.VERTAR, x.ISTAR, x.MIKTAR, x.ACIKLAMA, %1 "
                       "from EXUCRET x left join EXTUR t on t.EXTURID = x.EXTURID "
                       "left join KIMLIK k on k.PS = x.PERID left join BOLUM b on b.KOD = k.BOLUM "
                       "where x.PERID = ? and x.ISTAR between ? and ? order by x.EXTURID, x.ISTAR")
            .arg(kPersonColumns),
        {person.value, range.from, range.to});
}

// Turns the timesheet on its side: instead of one row per day with a column per field, it returns
// one row per day and filled field. Two days with three fields each, one time being empty, give
// five rows.
ResultSet payrollFieldRows(TDmod& dmod, const QString& cardNo, const PersonPeriods::DateRange& range)
{
    const ResultSet fields = dmod.read(QStringLiteral("select KOD, KAD, AD from BORDRO order by KOD"));
    QStringList times;
    for (int f = 0; f < fields.rowCount(); ++f)
        times << SqlName::withCode(QStringLiteral("SAAT"), fields.value(f, 0).toLongLong());
    // Without any field the select list would end in a comma and the query would fail. The empty
    // result carries the same three columns as the normal one.
    if (times.isEmpty())
        return ResultSet({QStringLiteral("TARIH"), QStringLiteral("KAD"), QStringLiteral("SAAT")}, {});
    const ResultSet days = dmod.read(QStringLiteral("select TARIH, %1 from PUANTAJ where PKNO = ? and TARIH "
                                                    "between ? and ? order by TARIH")
                                         .arg(times.join(QStringLiteral(", "))),
                                     {cardNo, range.from, range.to});
    QList<QVariantList> out;
    for (int d = 0; d < days.rowCount(); ++d) {
        for (int f = 0; f < fields.rowCount(); ++f) {
            // Column 0 is TARIH, so field f is found at f + 1; this holds because times was built
            // in the order of fields.
            const QVariant time = days.value(d, f + 1);
            // Only null and empty texts are skipped. A day with no filled field adds no row at
            // all.
            if (time.isNull() || time.toString().isEmpty())
                continue;
            const QString shortName = fields.value(f, 1).toString();
            // A field without a short name (KAD) is printed under its full name (AD).
            out.append({days.value(d, 0), shortName.isEmpty() ? fields.value(f, 2) : shortName, time});
        }
    }
    return ResultSet({QStringLiteral("TARIH"), QStringLiteral("KAD"), QStringLiteral("SAAT")}, out);
}

ReportVariables variables(TDmod& dmod, Kind kind, const Person& person, const PersonPeriods::DateRange& range)
{
    // The two card forms get neither a date range nor a heading.
    if (kind == Kind::Card || kind == Kind::BlankCard)
        return {};
    ReportVariables out = ReportVariables::dateRange(range.from, range.to);
    // The names of the result's columns become the names of the variables, so renaming an alias
    // here also renames what the template must ask for.
    const ResultSet heading =
        dmod.read(QStringLiteral("select k.AD, k.SOYAD, b.AD as BOLUMAD, g.AD as GRUPAD, r.AD as GOREVAD, "
                                 "k.IGTARIH, k.ICTARIH, k.MAAS, k.NSUCRET from KIMLIK k "
                                 "left join BOLUM b on b.KOD = k.BOLUM left join GRUP g on g.KOD = k.GRUP "
                                 "left join GOREV r on r.KOD = k.GOREV where k.PKNO = ?"),
                  {person.cardNo});
    // Set for an unknown card too: its heading prints empty, not as a missing variable.
    for (int c = 0; c < heading.columnCount(); ++c)
        out.set(heading.columns()[c], heading.rowCount() > 0 ? heading.value(0, c) : QVariant());
    return out;
}

} // namespace PersonalReports
