/*
 * Turns the list window's choices into one select over the register and reads it. Each choice
 * becomes a small condition that carries its own bound values; condition() joins them, and rows()
 * adds the joins and the sort order. What the user typed travels as bound values, while the SQL
 * text itself is put together from fixed pieces and the lookups' condition. The functions keep no
 * state, and today's date is passed in, so the same filter and date give the same statement.
 */
#include "payroll/reports/personnel_list_query.h"

#include <QStringList>

#include "core/data/data_module.h"
#include "core/db/sql_name.h"
#include "payroll/reports/month_of.h"

namespace PersonnelListQuery {

namespace {

// The six unit names stay last and in this order: the grid's column table refers to them as AD1 to
// AD6, counted after the person's own k.AD. Swapping two would put one unit's names under
// another's title.
const QString kColumns = QStringLiteral(
    "k.PS, k.PKNO, k.SICILNO, k.AD, k.SOYAD, k.GRUP, k.BOLUM, k.GOREV, k.SERVIS, k.DURUM, k.SIRKET, "
    "k.IGTARIH, "
    "k.MAAS, k.NSUCRET, k.MSUCRET, k.EMAAS, k.GYUCRET, k.GYEMUCRET, k.ICTARIH, k.ICIKSEBEB, k.UYRUK, k.UKNO, "
    "k.BABAAD, k.ANAAD, k.DTARIH, k.DYER, k.IL, k.ILCE, k.KGB, k.MEDHAL, k.CILTNO, k.KSIRANO, k.SAYFANO, "
    "k.KAYITNO, k.NCVTAR, k.NCVNED, k.VYER, k.CINSIYET, k.SSKNO, k.BHNO, k.EVTEL, k.GSM, k.UALAN, k.ESDRM, "
    "k.EGTDURUM, k.YDIL, k.ELBNO, k.AYNO, k.CCKSAY, k.KULIZIN, k.VKNO, k.ASDURUM, k.ADRES, k.EBELGENO, "
    "k.ESINIF, k.EVTAR, k.EVILILCE, k.EKC, k.FN1, k.FV1, k.FN2, k.FV2, "
    "g.AD, b.AD, go.AD, d.AD, s.AD, f.AD");

// Empty text gives an empty condition, so an unset field does not narrow the list. The text is not
// trimmed: a blank typed around it is part of the comparison.
SqlCondition equals(const QString& column, const QString& text)
{
    if (text.isEmpty())
        return {};
    return {column + QStringLiteral(" = ?"), {text}};
}

SqlCondition startsWith(const QString& column, const QString& text)
{
    // " Ali " searches for "Ali", and blanks alone count as no entry. With "starting with", a
    // typed % or _ is an ordinary character, which "like" would take as a wildcard.
    const QString prefix = text.trimmed();
    if (prefix.isEmpty())
        return {};
    return {column + QStringLiteral(" starting with ?"), {prefix}};
}

SqlCondition monthCondition(const std::optional<Month>& month)
{
    if (!month)
        return {};
    if (month->kind == Month::Kind::Hiring)
        return {QStringLiteral("k.IGTARIH between ? and ?"), {month->first, month->last}};
    return {QStringLiteral("k.ICTARIH between ? and ? and k.ICTARIH is not null"),
            {month->first, month->last}};
}

SqlCondition licenceCondition(Licence licence)
{
    switch (licence) {
    case Licence::Holders:
        return {QStringLiteral("(k.ESINIF is not null and k.ESINIF <> '')"), {}};
    case Licence::NonHolders:
        // The null test is needed beside the empty one, because in SQL a null compared with '' is
        // neither equal nor unequal and such persons would drop out.
        return {QStringLiteral("(k.ESINIF is null or k.ESINIF = '')"), {}};
    case Licence::All:
        break;
    }
    return {};
}

// The names use the table aliases of the join in rows(); an empty answer means no grouping.
QString groupingColumn(Grouping grouping)
{
    switch (grouping) {
    case Grouping::Department:
        return QStringLiteral("b.AD");
    case Grouping::Group:
        return QStringLiteral("g.AD");
    case Grouping::Service:
        return QStringLiteral("s.AD");
    case Grouping::Position:
        return QStringLiteral("go.AD");
    case Grouping::Status:
        return QStringLiteral("d.AD");
    case Grouping::Company:
        return QStringLiteral("f.AD");
    case Grouping::None:
        break;
    }
    return {};
}

QString sortKey(Order order)
{
    switch (order) {
    case Order::Name:
        // Persons of one name by surname, then by card, as the other lists order them.
        return SqlName::nameOrder(QStringLiteral("k.AD")) + QStringLiteral(", ") +
               SqlName::nameOrder(QStringLiteral("k.SOYAD")) + QStringLiteral(", k.PS, k.PKNO");
    case Order::HiringDate:
        return QStringLiteral("k.IGTARIH");
    case Order::RegistryNo:
        return QStringLiteral("k.SICILNO");
    case Order::CardNo:
        break;
    }
    return QStringLiteral("k.PS");
}

} // namespace

std::optional<Month> month(Month::Kind kind, int year, int monthNumber)
{
    // QDate rejects month 13, which is what the window's blank month entry (index 12, plus 1)
    // arrives as, and also year 0, which an empty year text becomes.
    const QDate first(year, monthNumber, 1);
    if (!first.isValid())
        return std::nullopt;
    const MonthRange range = monthOf(first);
    return Month{kind, range.first, range.last};
}

SqlCondition condition(const Filter& filter, const QDate& today)
{
    QList<SqlCondition> parts{monthCondition(filter.month)};
    if (filter.cardNo)
        parts << SqlCondition{QStringLiteral("k.PS = ?"), {*filter.cardNo}};
    parts << equals(QStringLiteral("k.SICILNO"), filter.registryNo)
          << startsWith(QStringLiteral("k.AD"), filter.name)
          << startsWith(QStringLiteral("k.SOYAD"), filter.surname);
    // The chosen age is a minimum, counted in years of 365 days. Age 20 on 15.06.2024 goes back
    // 7300 days to 20.06.2004, and persons born on that day or earlier are listed. A person
    // without a birth date fails the comparison and is left out.
    if (filter.age > 0)
        parts << SqlCondition{QStringLiteral("k.DTARIH <= ?"), {today.addDays(-365 * qint64(filter.age))}};
    parts << equals(QStringLiteral("k.CINSIYET"), filter.sex)
          << equals(QStringLiteral("k.ASDURUM"), filter.military) << licenceCondition(filter.licence)
          << equals(QStringLiteral("k.EGTDURUM"), filter.education)
          << equals(QStringLiteral("k.KGB"), filter.bloodGroup)
          << equals(QStringLiteral("k.MEDHAL"), filter.maritalStatus)
          << equals(QStringLiteral("k.YDIL"), filter.language) << filter.units;
    return allOf(parts);
}

ResultSet rows(TDmod& dmod, const Filter& filter, const QDate& today)
{
    const SqlCondition where = condition(filter, today);
    QStringList order;
    // The grouping name must come first in the order, so that a unit's persons stand together and
    // the chosen sort applies within the unit.
    const QString grouping = groupingColumn(filter.grouping);
    if (!grouping.isEmpty())
        order << SqlName::nameOrder(grouping);
    order << sortKey(filter.order);
    // The three texts go into one arg() call, which replaces the markers in a single pass; a %
    // inside an inserted text is not taken for another marker.
    return dmod.read(
        QStringLiteral("select %1 from KIMLIK k join GRUP g on k.GRUP = g.KOD "
                       "join BOLUM b on k.BOLUM = b.KOD left join GOREV go on k.GOREV = go.KOD "
                       "left join DURUM d on k.DURUM = d.KOD left join SERVIS s on k.SERVIS = s.KOD "
                       "left join FIRMA f on k.SIRKET = f.KOD%2 order by %3")
            .arg(kColumns, where.whereClause(), order.join(QStringLiteral(", "))),
        where.values);
}

const QList<ReportChoice>& reportChoices()
{
    static const QList<ReportChoice> choices{
        {QStringLiteral("Ad - Soyad"), QStringLiteral("PLAS")},
        {QStringLiteral("Kart No - Ad - Soyad"), QStringLiteral("PLKAS")},
        {QStringLiteral("Kart No - Ad - Soyad - Maaş"), QStringLiteral("PLKASM")},
        {QStringLiteral("Kart No - Ad - Soyad - Maaş - İşe Giriş Tarihi"), QStringLiteral("PLKASMIGT")},
        {QStringLiteral("Kart No - Ad - Soyad - Bolum"), QStringLiteral("PLKASB")},
    };
    return choices;
}

QString reportTemplate(int choice)
{
    const QList<ReportChoice>& choices = reportChoices();
    // An index of -1 or 5 falls back to the first entry.
    return choice >= 0 && choice < choices.size() ? choices[choice].templateName
                                                  : choices.first().templateName;
}

} // namespace PersonnelListQuery
