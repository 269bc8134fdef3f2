/*
 * Turns the browser's filter, search and order into queries on KIMLIK and reads back the persons
 * and the status bar numbers. The filter and the search are joined into one condition that carries
 * its own bound values, and both the list and its count use it, so with the same arguments they
 * describe the same rows. The totals of active and left persons are read separately, without any
 * condition.
 */
#include "personnel/register/personnel_list.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace PersonnelList {

namespace {

// KIMLIK.AD and KIMLIK.SOYAD.
constexpr int kNameLength = 15;
constexpr int kSurnameLength = 20;

// The filter and the search joined with "and".
SqlCondition whereOf(const PersonnelFilter& filter, const std::optional<Search>& search)
{
    return allOf({personnelFilterCondition(filter), search ? searchCondition(*search) : SqlCondition{}});
}

QString orderBy(Order order)
{
    const QString name = SqlName::nameOrder(QStringLiteral("AD"));
    const QString surname = SqlName::nameOrder(QStringLiteral("SOYAD"));
    switch (order) {
    case Order::CardNo:
        return QStringLiteral("PKNO");
    case Order::NameSurname:
        return name + QStringLiteral(", ") + surname;
    case Order::SurnameName:
        break;
    }
    return surname + QStringLiteral(", ") + name;
}

} // namespace

SqlCondition searchCondition(const Search& search)
{
    switch (search.field) {
    case SearchField::Name:
        return prefixLike(QStringLiteral("AD"), kNameLength, search.text);
    case SearchField::Surname:
        return prefixLike(QStringLiteral("SOYAD"), kSurnameLength, search.text);
    case SearchField::CardNo:
        break;
    }
    // The whole text must match and is bound as a value: "1" finds card 1 but not 10.
    return {QStringLiteral("PKNO = ?"), {search.text}};
}

QList<Person> load(TDmod& dmod, const PersonnelFilter& filter, Order order,
                   const std::optional<Search>& search)
{
    const SqlCondition where = whereOf(filter, search);
    // Both placeholders are filled in one arg call, so a percent sign followed by a digit inside
    // the where clause is not replaced again.
    const ResultSet rows =
        dmod.read(QStringLiteral("select PKNO, PS, AD, SOYAD, ICTARIH from KIMLIK%1 order by %2")
                      .arg(where.whereClause(), orderBy(order)),
                  where.values);
    QList<Person> persons;
    persons.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        persons.append({rows.value(r, 0).toString(), rows.value(r, 1).toLongLong(),
                        rows.value(r, 2).toString(), rows.value(r, 3).toString(),
                        !rows.value(r, 4).isNull()});
    }
    return persons;
}

Counts counts(TDmod& dmod, const PersonnelFilter& filter, const std::optional<Search>& search)
{
    Counts c;
    // An aggregate without grouping yields one row even for an empty table; the sums are then null
    // and convert to 0. With three persons, one of them with ICTARIH set, they are 2 and 1.
    const ResultSet states = dmod.read(QStringLiteral(
        "select sum(iif(ICTARIH is null, 1, 0)), sum(iif(ICTARIH is null, 0, 1)) from KIMLIK"));
    c.active = states.value(0, 0).toLongLong();
    c.left = states.value(0, 1).toLongLong();
    const SqlCondition where = whereOf(filter, search);
    c.listed =
        dmod.readValue(QStringLiteral("select count(*) from KIMLIK") + where.whereClause(), where.values)
            .toLongLong();
    return c;
}

QStringList counterTexts(const Counts& c)
{
    return {QStringLiteral("  Aktif Çalışan Personel : ") + QString::number(c.active),
            QStringLiteral("  İşten Ayrılan Personel : ") + QString::number(c.left),
            QStringLiteral("  Toplam Personel : ") + QString::number(c.total()),
            QStringLiteral("  Listelenen Personel : ") + QString::number(c.listed)};
}

} // namespace PersonnelList
