/*
 * Finds the persons that a set of organisation names selects, and keeps a separate list of chosen
 * persons. Each name is first turned into a code, and the codes become the conditions of one
 * query. The chosen list refuses blank and repeated cards when a person is added, and hands out
 * its card numbers trimmed.
 */
#include "attendance/records/person_choice.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "personnel/filters/org_units.h"
#include "personnel/filters/sql_condition.h"

namespace PersonChoice {

QList<Person> personsOfUnits(TDmod& dmod, const std::array<QString, 6>& names)
{
    QList<SqlCondition> parts;
    for (OrgUnit unit : kOrgUnits) {
        const QString& name = names[int(unit)];
        if (name.isEmpty())
            continue;
        const std::optional<qint64> code = orgCodeOfName(dmod, unit, name);
        // An unknown name must not simply drop its condition, or the query would widen to persons
        // outside the choice; 1 = 0 matches no row.
        parts << (code ? orgUnitCondition(unit, *code) : SqlCondition{QStringLiteral("1 = 0"), {}});
    }
    const SqlCondition where = allOf(parts);
    const ResultSet rows = dmod.read(QStringLiteral("select PKNO, AD, SOYAD from KIMLIK") +
                                         where.whereClause() + QStringLiteral(" order by PS"),
                                     where.values);
    QList<Person> out;
    out.reserve(rows.rowCount());
    for (const QVariantList& r : rows.rows())
        out.append({r[0].toString(), r[1].toString(), r[2].toString()});
    return out;
}

void ChosenPersons::add(const Person& person)
{
    if (person.cardNo.trimmed().isEmpty())
        return;
    for (const Person& p : m_persons)
        if (p.cardNo == person.cardNo)
            return;
    m_persons.append(person);
}

void ChosenPersons::removeAt(int index)
{
    if (index >= 0 && index < m_persons.size())
        m_persons.removeAt(index);
}

QStringList ChosenPersons::cards() const
{
    QStringList out;
    for (const Person& p : m_persons)
        out << p.cardNo.trimmed();
    return out;
}

} // namespace PersonChoice
