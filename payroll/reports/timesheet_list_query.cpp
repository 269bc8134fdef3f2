/*
 * Turns a filter into SQL for the timesheet rows, and an order and kind into a report template's
 * name. The filter is split into a condition on the person and one on the timesheet row, and the
 * list, its groups and the printed statements are put together from these two over one shared
 * join. A condition carries its text and its bound values together, so a statement must be run
 * with the values of the very condition it was built from. Captions, enum numbers and template
 * names are tied together by position alone.
 */
#include "payroll/reports/timesheet_list_query.h"

#include <QStringList>

#include <stdexcept>

#include "core/data/data_module.h"
#include "core/data/list_groups.h"
#include "core/data/row_identity.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/transaction.h"
#include "masterdata/organisation/payroll_field.h"
#include "personnel/filters/card_range.h"

namespace TimesheetList {

namespace {

SqlCondition above0(const char* column)
{
    // A column name cannot be bound as a value, so it goes into the text; the callers pass fixed
    // names.
    return {QStringLiteral("PUANTAJ.%1 > 0").arg(QLatin1String(column)), {}};
}

SqlCondition kindCondition(Kind kind, const OvertimeConditions& overtime)
{
    switch (kind) {
    case Kind::All:
        break;
    case Kind::Absent:
        return above0("DEVAMSIZLIKD");
    case Kind::Late:
        return above0("GECD");
    case Kind::EarlyLeave:
        return above0("ERKEND");
    case Kind::MissingTime:
        return above0("EKSIKD");
    case Kind::Short:
        // The brackets keep the "or" together when the condition is joined to others.
        return {QStringLiteral("(PUANTAJ.EKSIKD > 0 or PUANTAJ.GECD > 0 or PUANTAJ.ERKEND > 0)"), {}};
    case Kind::Overtime:
        return overtime.worked;
    case Kind::NoOvertime:
        return overtime.none;
    case Kind::Working:
        // A null time compared with '' is not true in SQL, so null and empty both count as no
        // time.
        return {QStringLiteral("(PUANTAJ.GIRIS <> '' or PUANTAJ.CIKIS <> '')"), {}};
    }
    return {};
}

SqlCondition prefix(const QString& column, const QString& text)
{
    // " Ah " becomes "Ah" and finds "Ahmet". Blank text must give an empty condition, because
    // listQuery tests whether the person is limited at all. "starting with" takes % and _ as
    // ordinary characters, unlike "like".
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    return {column + QStringLiteral(" starting with ?"), {trimmed}};
}

} // namespace

namespace {

// The persons alone: the conditions on the person are on KIMLIK's own columns.
const QString kPersonsFrom = QStringLiteral(" from KIMLIK");

} // namespace

namespace {

// The columns of "select *", table by table in join order, then the row's identity.
const QString kListColumns =
    QStringLiteral("select PUANTAJ.*, KIMLIK.*, GRUP.*, BOLUM.*, GOREV.*, DURUM.*, "
                   "SERVIS.*, FIRMA.*, PUANTAJ.RDB$DB_KEY, PUANTAJ.RDB$RECORD_VERSION");

} // namespace

const QString& fromTimesheetWithPersons()
{
    // Left joins keep a timesheet row whose card has no person; its person columns are then null.
    // The order of the joins is also the order of the columns in "select *", which decides which
    // of two equal names comes first.
    static const QString from = QStringLiteral(
        " from PUANTAJ left join KIMLIK on PUANTAJ.PKNO = KIMLIK.PKNO left join GRUP on KIMLIK.GRUP = "
        "GRUP.KOD "
        "left join BOLUM on KIMLIK.BOLUM = BOLUM.KOD left join GOREV on KIMLIK.GOREV = GOREV.KOD "
        "left join DURUM on KIMLIK.DURUM = DURUM.KOD left join SERVIS on KIMLIK.SERVIS = SERVIS.KOD "
        "left join FIRMA on KIMLIK.SIRKET = FIRMA.KOD");
    return from;
}

QStringList kindCaptions()
{
    // The position is the number of the Kind, and the names in reportTemplate follow the same
    // order, so an entry can only be moved together with them.
    return {QStringLiteral("Tümü"),
            QStringLiteral("Devamsız Olanlar"),
            QStringLiteral("Geç Kalanlar"),
            QStringLiteral("Erken Çıkanlar"),
            QStringLiteral("Eksik Süresi Olanlar"),
            QStringLiteral("Eksik Çalışanlar"),
            QStringLiteral("Mesaiye Kalanlar"),
            QStringLiteral("Mesaiye Gelmeyenler"),
            QStringLiteral("Çalışan Personeller")};
}

QStringList orderCaptions()
{
    // Position is the number of the Order here too, matching the prefixes in reportTemplate.
    return {QStringLiteral("Tarih, Saat, Kart No"), QStringLiteral("Ad Soyad, Tarih, Saat"),
            QStringLiteral("Bölüm, Tarih, Saat")};
}

OvertimeConditions overtimeConditions(const QList<PayrollField>& fields)
{
    // With minute columns a and b, worked becomes "(a > 0 or b > 0)" and none becomes "(a < 1 and
    // b < 1)": one item is enough for overtime, while none needs all of them below a minute.
    QStringList worked;
    QStringList none;
    for (const PayrollField& field : fields) {
        if (field.kind != QStringLiteral("M"))
            continue;
        const QString minutes =
            QStringLiteral("PUANTAJ.") + SqlName::withCode(QStringLiteral("DAKIKA"), field.code);
        worked << minutes + QStringLiteral(" > 0");
        none << minutes + QStringLiteral(" < 1");
    }
    OvertimeConditions out;
    // With no item of kind "M" both texts stay empty, since "()" is not valid SQL.
    if (!worked.isEmpty()) {
        out.worked.text = QLatin1Char('(') + worked.join(QStringLiteral(" or ")) + QLatin1Char(')');
        out.none.text = QLatin1Char('(') + none.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return out;
}

SqlCondition personCondition(const Filter& filter)
{
    // Names no table but KIMLIK, because listQuery and listedCondition also run it on the persons
    // alone, without the join. It is empty when neither card, name, surname nor panel sets a
    // limit.
    return allOf({singleCardCondition(filter.card.trimmed(), QStringLiteral("KIMLIK")),
                  prefix(QStringLiteral("KIMLIK.AD"), filter.name),
                  prefix(QStringLiteral("KIMLIK.SOYAD"), filter.surname), filter.persons});
}

SqlCondition rowCondition(const Filter& filter, const OvertimeConditions& overtime, DayIndex days)
{
    // "+ 0" keeps the engine off the day index where the rows of a few cards or of one day are read.
    const QString day =
        days == DayIndex::Used ? QStringLiteral("PUANTAJ.TARIH") : QStringLiteral("PUANTAJ.TARIH + 0");
    // Both ends are included: the same date twice gives that one day, and a start after the end
    // gives no rows.
    return allOf({{day + QStringLiteral(" between ? and ?"), {filter.from, filter.to}},
                  kindCondition(filter.kind, overtime)});
}

SqlCondition listCondition(const Filter& filter, const OvertimeConditions& overtime)
{
    // The person's values come before the dates, in the order of the question marks in the text.
    return allOf({personCondition(filter), rowCondition(filter, overtime)});
}

// The clause has to end in an open list of columns, since itemStatement appends one more to it.
// The card and the date are in each order, so rows that share a name or a department still come in
// a fixed order.
QString orderClause(Order order)
{
    switch (order) {
    case Order::DateCard:
        break;
    case Order::NameDate:
        // The card between the name and the date keeps the rows of two persons of one name apart.
        return QStringLiteral(" order by ") + SqlName::nameOrder(QStringLiteral("KIMLIK.AD")) +
               QStringLiteral(", ") + SqlName::nameOrder(QStringLiteral("KIMLIK.SOYAD")) +
               QStringLiteral(", PUANTAJ.PKNO, PUANTAJ.TARIH");
    case Order::DepartmentDate:
        // The date leads and the department sorts within the day, which is what lets listQuery
        // read this order one day at a time.
        return QStringLiteral(" order by PUANTAJ.TARIH, ") + SqlName::nameOrder(QStringLiteral("BOLUM.AD")) +
               QStringLiteral(", PUANTAJ.PKNO");
    }
    return QStringLiteral(" order by PUANTAJ.TARIH, PUANTAJ.PKNO");
}

QString listStatement(const SqlCondition& where, Order order)
{
    return QStringLiteral("select *") + fromTimesheetWithPersons() + where.whereClause() + orderClause(order);
}

// Gives the list in two forms: one statement for all rows, and for most orders also groups, which
// split the same rows into smaller reads. Both must yield the same rows in the same order, so they
// share the columns, the join and the conditions.
ListQuery listQuery(const Filter& filter, const OvertimeConditions& overtime)
{
    const QString& columns = kListColumns;
    const SqlCondition where = listCondition(filter, overtime);
    ListQuery query;
    query.rows = columns + fromTimesheetWithPersons() + where.whereClause() + orderClause(filter.order);
    query.values = where.values;
    query.columns = columns;
    query.from = fromTimesheetWithPersons();
    // The key of the PUANTAJ row stands for the whole joined row, as each row of the list comes
    // from one timesheet row.
    query.keyColumn = QStringLiteral("PUANTAJ.RDB$DB_KEY");

    const SqlCondition person = personCondition(filter);
    // The same rows as where, with the day index kept out of use.
    const SqlCondition byCardsOrDay = allOf({person, rowCondition(filter, overtime, DayIndex::NotUsed)});
    PersonGroupsQuery groups;
    groups.personsFrom = kPersonsFrom;
    groups.personCard = QStringLiteral("KIMLIK.PKNO");
    groups.persons = person;
    groups.cardColumn = QStringLiteral("PUANTAJ.PKNO");
    switch (filter.order) {
    case Order::DateCard:
        // Along the day index, unless the list is of a few persons: then their rows are read by
        // their cards and sorted.
        if (person.isEmpty())
            break;
        groups.rowsOfPersons = {columns, fromTimesheetWithPersons(), byCardsOrDay, orderClause(filter.order)};
        // Here the day index may be used, unlike in the statement for the rows of given persons
        // above.
        groups.rowsOfGroup = {columns, fromTimesheetWithPersons(), where, orderClause(filter.order)};
        groups.cardsPerGroup = PersonGroups::kFewPersons;
        query.groups = std::make_shared<PersonGroups>(groups);
        break;
    case Order::NameDate: {
        // Within persons of one name, the card first keeps their rows apart.
        const QString withinGroup = QStringLiteral(" order by PUANTAJ.PKNO, PUANTAJ.TARIH");
        groups.groupColumns = QStringList{QStringLiteral("KIMLIK.AD"), QStringLiteral("KIMLIK.SOYAD")};
        groups.rowsOfPersons = {columns, fromTimesheetWithPersons(), byCardsOrDay, withinGroup};
        groups.rowsOfGroup = {columns, fromTimesheetWithPersons(), where, withinGroup};
        // The groups are built from KIMLIK, so rows whose card is missing there have to be named
        // separately. With a limit on the person they cannot match, as their person columns are
        // null.
        if (person.isEmpty())
            groups.orphans = OrphanCards{{QStringLiteral("PUANTAJ"), QStringLiteral("PKNO")},
                                         {QStringLiteral("KIMLIK"), QStringLiteral("PKNO")}};
        query.groups = std::make_shared<PersonGroups>(groups);
        break;
    }
    case Order::DepartmentDate:
        // Going through the days from first to last gives the leading part of the order, and each
        // day's statement sorts the rest.
        query.groups = std::make_shared<DayGroups>(
            DayGroupsQuery{{QStringLiteral("PUANTAJ"), QStringLiteral("TARIH")},
                           filter.from,
                           filter.to,
                           {columns, fromTimesheetWithPersons(), byCardsOrDay, orderClause(filter.order)}});
        break;
    }
    return query;
}

SqlCondition listedCondition(Transaction& listed, const Filter& filter, const OvertimeConditions& overtime)
{
    const SqlCondition person = personCondition(filter);
    if (!person.isEmpty()) {
        // The cards are looked up in the transaction passed in, so that they agree with the rows
        // it sees. The list of cards only narrows the reading: the person condition stays in, and
        // the rows are the same as with listCondition below.
        if (const std::optional<QStringList> few =
                fewCards(listed, {QStringLiteral("select KIMLIK.PKNO"), kPersonsFrom, person, QString()},
                         PersonGroups::kFewPersons))
            return allOf({person, rowCondition(filter, overtime, DayIndex::NotUsed),
                          cardsIn(QStringLiteral("PUANTAJ.PKNO"), *few)});
    }
    return listCondition(filter, overtime);
}

ResultSet rows(TDmod& dmod, const Filter& filter, const OvertimeConditions& overtime)
{
    const SqlCondition where = listCondition(filter, overtime);
    // Text and values come from the same condition, so the question marks and the values match.
    return dmod.read(listStatement(where, filter.order), where.values);
}

QString itemStatement(Transaction& transaction, const SqlCondition& where, Order order)
{
    const ResultSet fields =
        Sql::query(transaction, QStringLiteral("select KOD, BKOD from BORDRO order by KOD"));
    const QString columns = QStringLiteral("select PUANTAJ.PKNO, PUANTAJ.TARIH, ");
    if (fields.isEmpty())
        return columns + QStringLiteral("cast(null as varchar(30)) BASLIK, cast(null as varchar(10)) SAAT, "
                                        "cast(null as integer) MESAIDAKIKA from RDB$DATABASE where 1 = 0");
    // With items 1 and 2, of which only 2 is marked "M", time gets a "when" for both and overtime
    // one for 2 alone, so item 1 has null in MESAIDAKIKA.
    QString time = QStringLiteral("case BI.KOD");
    QString overtime;
    for (const QVariantList& field : fields.rows()) {
        const qint64 code = field[0].toLongLong();
        time += QStringLiteral(" when %1 then PUANTAJ.%2")
                    .arg(code)
                    .arg(SqlName::withCode(QStringLiteral("SAAT"), code));
        if (field[1].toString() == QLatin1String("M"))
            overtime += QStringLiteral(" when %1 then PUANTAJ.%2")
                            .arg(code)
                            .arg(SqlName::withCode(QStringLiteral("DAKIKA"), code));
    }
    time += QStringLiteral(" end");
    // A "case" needs at least one "when"; the typed null keeps the column in the result when no
    // item has overtime.
    overtime = overtime.isEmpty() ? QStringLiteral("cast(null as integer)")
                                  : QStringLiteral("case BI.KOD") + overtime + QStringLiteral(" end");
    // The cross join pairs each timesheet row with each item, and the test on the time drops pairs
    // whose time is null or empty. That test has no question mark, so the values of where still
    // fit. The heading is KAD, or AD where KAD is null or empty.
    return columns + QStringLiteral("coalesce(nullif(BI.KAD, ''), BI.AD) BASLIK, ") + time +
           QStringLiteral(" SAAT, ") + overtime + QStringLiteral(" MESAIDAKIKA") +
           fromTimesheetWithPersons() + QStringLiteral(" cross join BORDRO BI") +
           allOf({where, {time + QStringLiteral(" <> ''"), {}}}).whereClause() + orderClause(order) +
           QStringLiteral(", BI.KOD");
}

QString rowsByKeys()
{
    // Same columns and join as listQuery, so rows read again by key have the layout of the listed
    // ones.
    return byListedKeys(kListColumns, fromTimesheetWithPersons(), QStringLiteral("PUANTAJ.RDB$DB_KEY"));
}

ResultSet itemRows(TDmod& dmod, const Filter& filter, const OvertimeConditions& overtime)
{
    const SqlCondition where = listCondition(filter, overtime);
    // The statement is built inside the action because itemStatement reads the items first, in the
    // same transaction the rows are then read in.
    return dmod.runAction(
        [&](Transaction& t) { return Sql::query(t, itemStatement(t, where, filter.order), where.values); },
        TransactionOptions::readOnly());
}

QString reportTemplate(Order order, Kind kind)
{
    static const char* const prefixes[] = {"T", "A", "B"};
    static const char* const names[] = {"PuantajGenel",      "PuantajDevamsizlik",   "PuantajGec",
                                        "PuantajErken",      "PuantajEksikSure",     "PuantajEksikCalisma",
                                        "PuantajMesaiKalan", "PuantajMesaiKalmayan", "PuantajCalisan"};
    // Both numbers index the arrays unchecked, so they must lie in 0 to 2 and 0 to 8. Order 1 with
    // kind 2 gives "A" + "PuantajGec" = "APuantajGec".
    return QLatin1String(prefixes[int(order)]) + QLatin1String(names[int(kind)]);
}

QStringList reportTemplates()
{
    // Goes through the nine kinds within each of the three orders, 3 x 9 = 27 names. The inner
    // loop relies on Working being the last kind.
    QStringList out;
    for (Order order : {Order::DateCard, Order::NameDate, Order::DepartmentDate})
        for (int kind = 0; kind <= int(Kind::Working); ++kind)
            out << reportTemplate(order, Kind(kind));
    return out;
}

} // namespace TimesheetList
