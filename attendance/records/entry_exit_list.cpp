/*
 * Turns the window's filter into SQL over GIRCIK and its persons, reads the rows and deletes them.
 * listingOf looks up the organisation codes once and freezes the filter as a Listing; listQuery
 * and listedRows then choose how to read it, by date index, by person groups or by cards. The same
 * Listing serves the list and the delete of listed rows, so both work from the same conditions.
 * Each SqlCondition pairs its "?" marks with values in the same order, and that order must survive
 * every combination.
 */
#include "attendance/records/entry_exit_list.h"

#include "attendance/records/listed_rows_delete.h"
#include "core/data/data_module.h"
#include "core/data/list_cursor.h"
#include "core/data/list_groups.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/platform/turkish_format.h"
#include "core/text/time_text.h"
#include "personnel/filters/card_range.h"

namespace EntryExitList {

namespace {

// The alias KIMLIK has in fromClause and in the person queries; the shared filter helpers prefix
// their columns with it.
const QString kPerson = QStringLiteral("K");
// The list's order after the person's columns: along the date-order index.
const QString kDateOrder = QStringLiteral("G.GTARIH, G.CTARIH, G.GDAKIKA, G.CDAKIKA, G.PKNO, G.SIRA");

bool chosen(const QString& name)
{
    return !name.isEmpty() && name != kAllChoice;
}

std::optional<int> optionalInt(const QVariant& v)
{
    // Keeps a null minute apart from minute 0, which is a real time; the row key delete depends on
    // the difference.
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

QDate dateOf(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

SqlCondition timeCondition(const QString& clockText, const QString& column, bool before)
{
    const int minutes = ClockTextToMinutes(clockText);
    // A negative result means no usable time, so the empty condition adds no restriction.
    // Otherwise the bound itself is included: with 510 minutes and before set, the column must be
    // <= 510. A null minute satisfies neither comparison.
    if (minutes < 0)
        return {};
    return {column + (before ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?")), {minutes}};
}

SqlCondition missingCondition(MissingSide missing)
{
    switch (missing) {
    case MissingSide::All:
        return {};
    case MissingSide::NoEntry:
        return {QStringLiteral("G.GTARIH is null"), {}};
    case MissingSide::NoExit:
        return {QStringLiteral("G.CTARIH is null"), {}};
    case MissingSide::EntryOrExit:
        return {QStringLiteral("(G.GTARIH is null or G.CTARIH is null)"), {}};
    }
    return {};
}

} // namespace

SqlCondition personCondition(const Filter& filter, const OrgCodes& codes)
{
    QList<SqlCondition> parts;
    if (!filter.name.isEmpty())
        parts << SqlCondition{QStringLiteral("K.AD starting with ?"), {filter.name}};
    parts << cardRangeCondition(filter.cardStart.trimmed(), filter.cardEnd.trimmed(), CardColumn::Value,
                                kPerson);
    for (OrgUnit unit : kOrgUnits) {
        const int i = int(unit);
        if (!chosen(filter.orgNames[i]))
            continue;
        // An unknown group or department yields a condition that is never true rather than an
        // empty one. An empty one would make listQuery treat the list as having no person filter.
        const bool strict = unit == OrgUnit::Group || unit == OrgUnit::Department;
        if (codes[i])
            parts << orgUnitCondition(unit, *codes[i], kPerson);
        else if (strict)
            parts << SqlCondition{QStringLiteral("1 = 0"), {}};
    }
    return allOf(parts);
}

namespace {

// The conditions on a record other than its dates.
QList<SqlCondition> timesAndMissing(const Filter& filter)
{
    return {timeCondition(filter.entryTime, QStringLiteral("G.GDAKIKA"), filter.entryBefore),
            timeCondition(filter.exitTime, QStringLiteral("G.CDAKIKA"), filter.exitBefore),
            missingCondition(filter.missing)};
}

} // namespace

QList<SqlCondition> recordParts(const Filter& filter)
{
    QList<SqlCondition> parts;
    // With NoExit this part could hold nothing, as it asks for an exit day in the range.
    // EntryOrExit keeps both parts, and its missing condition narrows the second to rows without
    // an exit. The parts never share a row, since one needs a null entry date and the other a
    // dated entry.
    if (filter.missing != MissingSide::NoExit)
        parts << allOf(QList<SqlCondition>{{QStringLiteral("G.GTARIH is null and G.CTARIH between ? and ?"),
                                            {filter.from, filter.to}}} +
                       timesAndMissing(filter));
    if (filter.missing != MissingSide::NoEntry)
        parts << allOf(
            QList<SqlCondition>{{QStringLiteral("G.GTARIH between ? and ?"), {filter.from, filter.to}}} +
            timesAndMissing(filter));
    return parts;
}

SqlCondition recordCondition(const Filter& filter, DateIndex dates)
{
    // "+ 0" keeps the engine off the date index where a group of cards is read by the card index.
    const QString day = dates == DateIndex::Used ? QString() : QStringLiteral(" + 0");
    QList<SqlCondition> parts;
    // A record belongs to its entry day, and to its exit day only when it has no entry. An entry
    // on 31 March with an exit on 1 April is listed for March but not for April. The range is
    // bound twice because the text holds two "between" pairs.
    parts << SqlCondition{QStringLiteral("(G.GTARIH%1 between ? and ? or (G.GTARIH%1 is null and G.CTARIH%1 "
                                         "between ? and ?))")
                              .arg(day),
                          {filter.from, filter.to, filter.from, filter.to}};
    return allOf(parts + timesAndMissing(filter));
}

namespace {

// The person's columns the order begins with.
QStringList personColumns(Order order)
{
    // Bare column names, used directly as group columns by listQuery; personOrder wraps them for
    // sorting. An empty list marks the date order, which listQuery tests for.
    switch (order) {
    case Order::DateTimeCard:
        break;
    case Order::NameDateTime:
        return {QStringLiteral("K.AD"), QStringLiteral("K.SOYAD")};
    case Order::DepartmentDateTime:
        return {QStringLiteral("B.AD")};
    }
    return {};
}

} // namespace

QStringList personOrder(Order order)
{
    QStringList out;
    for (const QString& column : personColumns(order))
        out << SqlName::nameOrder(column);
    return out;
}

// The order among the rows of persons who share the columns personOrder gives: in name order
// the card comes first, so that two persons of one name keep their rows apart.
QString rowOrder(Order order)
{
    return order == Order::NameDateTime ? QStringLiteral("G.PKNO, ") + kDateOrder : kDateOrder;
}

QString orderClause(Order order)
{
    // In name order this gives the wrapped K.AD and K.SOYAD, then G.PKNO, then the date order. In
    // date order personOrder is empty and only the date columns remain.
    return QStringLiteral(" order by ") + (personOrder(order) << rowOrder(order)).join(QStringLiteral(", "));
}

OrgCodes chosenOrgCodes(TDmod& dmod, const Filter& filter)
{
    // An empty slot means either no choice or a name without a code. personCondition tells them
    // apart by checking the name again, so it needs the same filter these codes were read for.
    OrgCodes codes;
    for (OrgUnit unit : kOrgUnits) {
        const int i = int(unit);
        if (chosen(filter.orgNames[i]))
            codes[i] = orgCodeOfName(dmod, unit, filter.orgNames[i]);
    }
    return codes;
}

const QString& fromClause()
{
    // Every column list, condition and order here relies on the aliases G, K, GR and B. The left
    // joins keep a record whose person is missing, unless a condition on K then drops it.
    static const QString from =
        QStringLiteral(" from GIRCIK G left join KIMLIK K on K.PKNO = G.PKNO "
                       "left join GRUP GR on GR.KOD = K.GRUP left join BOLUM B on B.KOD = K.BOLUM");
    return from;
}

Listing listingOf(TDmod& dmod, const Filter& filter)
{
    // Read once here, so a later rename of a unit does not change which codes this listing uses.
    const OrgCodes codes = chosenOrgCodes(dmod, filter);
    Listing listing;
    listing.person = personCondition(filter, codes);
    listing.record = recordCondition(filter);
    listing.recordByCards = recordCondition(filter, DateIndex::NotUsed);
    listing.recordParts = recordParts(filter);
    listing.where = allOf({listing.person, listing.record});
    listing.order = filter.order;
    return listing;
}

namespace {

// The order is a contract with rowOf, which reads positions 0 to 15. The record's key and version
// follow at 16 and 17 and are not part of a Row.
const QString kColumns = QStringLiteral(
    "select G.SIRA, G.PKNO, K.AD, K.SOYAD, G.GTARIH, G.GSAAT, G.GDAKIKA, G.GTUR, G.TUS1, G.CTARIH, G.CSAAT, "
    "G.CDAKIKA, G.CTUR, G.TUS2, GR.AD, B.AD, G.RDB$DB_KEY, G.RDB$RECORD_VERSION");

// The row keys of GIRCIK, one prepared statement each for a row with and without an entry.
class RowKeyDelete {
public:
    // Two statements are needed because "GTARIH = ?" can never match a null entry date. Card and
    // minute use "is not distinct from", so a null value bound there matches a null column.
    explicit RowKeyDelete(Transaction& t)
        : m_byEntry(t, QStringLiteral("delete from GIRCIK where PKNO is not distinct from ? and SIRA = ? "
                                      "and GTARIH = ? and GDAKIKA is not distinct from ? returning SIRA")),
          m_byExit(t, QStringLiteral("delete from GIRCIK where PKNO is not distinct from ? and SIRA = ? "
                                     "and GTARIH is null and CTARIH = ? and CDAKIKA is not distinct from ? "
                                     "returning SIRA"))
    {
    }

    // A missing minute matches a null one. Answers whether the row was there to delete (SIRA is
    // the table's key: one row at most).
    bool remove(const QVariant& card, qint64 sequence, const QDate& entryDay, const QVariant& entryMinute,
                const QDate& exitDay, const QVariant& exitMinute)
    {
        // An invalid entry date, which dateOf gives for null, selects the statement keyed by the
        // exit.
        const bool entry = entryDay.isValid();
        Statement& remove = entry ? m_byEntry : m_byExit;
        remove.setValue(0, card);
        remove.setInt(1, sequence);
        remove.setDay(2, entry ? entryDay : exitDay);
        remove.setValue(3, entry ? entryMinute : exitMinute);
        remove.execute();
        // A returned row whose SIRA is null counts as nothing deleted, so both an empty result and
        // a row of nulls answer false.
        return remove.fetch() && !remove.isNull(0);
    }

private:
    Statement m_byEntry;
    Statement m_byExit;
};

QVariant minuteValue(const std::optional<int>& minute)
{
    return minute ? QVariant(*minute) : QVariant();
}

// The persons alone: the person conditions are on KIMLIK's own columns.
const QString kPersonsFrom = QStringLiteral(" from KIMLIK K");
// Needed only when the persons are grouped by B.AD; the other orders use columns of KIMLIK alone.
const QString kPersonsWithDepartmentFrom =
    QStringLiteral(" from KIMLIK K left join BOLUM B on B.KOD = K.BOLUM");
const QString kCard = QStringLiteral("G.PKNO");

// The persons the listing's person condition selects.
SqlSelect personsOf(const Listing& listing)
{
    return {QStringLiteral("select K.PKNO"), kPersonsFrom, listing.person, QString()};
}

// The listing's rows of some cards, their dates off the date index: the cards' condition joins
// this one.
SqlCondition byCards(const Listing& listing)
{
    // Uses recordByCards, whose "+ 0" leaves the card index as the natural path once the caller
    // adds the cards.
    return allOf({listing.person, listing.recordByCards});
}

} // namespace

ListQuery listQuery(const Listing& listing)
{
    ListQuery query;
    // The complete single statement is filled in for every listing, also when groups are set
    // below.
    query.rows = kColumns + fromClause() + listing.where.whereClause() + orderClause(listing.order);
    query.values = listing.where.values;
    query.columns = kColumns;
    query.from = fromClause();
    query.keyColumn = QStringLiteral("G.RDB$DB_KEY");
    const QStringList person = personOrder(listing.order);
    // In date order the list runs along the date index, in parts, unless it is of a few persons:
    // then their records are read by their cards and sorted.
    if (person.isEmpty() && listing.person.isEmpty()) {
        // The parts carry the whole record condition, so the select itself has none.
        query.groups = std::make_shared<ListParts>(
            SqlSelect{kColumns, fromClause(), {}, orderClause(listing.order)}, listing.recordParts);
        return query;
    }
    // By names or departments: group by group of persons. A group is read by its cards, or
    // along the date index filtered by its columns.
    const QString withinGroup = QStringLiteral(" order by ") + rowOrder(listing.order);
    PersonGroupsQuery groups;
    groups.personsFrom =
        listing.order == Order::DepartmentDateTime ? kPersonsWithDepartmentFrom : kPersonsFrom;
    groups.personCard = QStringLiteral("K.PKNO");
    groups.persons = listing.person;
    groups.groupColumns = personColumns(listing.order);
    groups.rowsOfPersons = {kColumns, fromClause(), byCards(listing), withinGroup};
    groups.cardColumn = kCard;
    // In parts along the date index where a group's rows are in date order; by name they are by
    // card first.
    if (listing.order == Order::NameDateTime) {
        // Name order sorts by card before date, so the date parts cannot supply its rows in order;
        // the full condition goes into one statement instead.
        groups.rowsOfGroup = {kColumns, fromClause(), listing.where, withinGroup};
    } else {
        // Only the person condition goes here, because the parts bring the dates, times and
        // missing side.
        groups.rowsOfGroup = {kColumns, fromClause(), listing.person, withinGroup};
        groups.parts = listing.recordParts;
    }
    // Reached in date order with a person condition. No group columns exist to split the persons,
    // so the group size is set by a number of cards.
    if (person.isEmpty())
        groups.cardsPerGroup = PersonGroups::kFewPersons;
    // Records whose card has no KIMLIK row belong to no person group and must be named separately.
    // With a person condition they could not match anyway.
    if (listing.person.isEmpty())
        groups.orphans = OrphanCards{{QStringLiteral("GIRCIK"), QStringLiteral("PKNO")},
                                     {QStringLiteral("KIMLIK"), QStringLiteral("PKNO")}};
    query.groups = std::make_shared<PersonGroups>(groups);
    return query;
}

GroupStatement listedRows(Transaction& listed, const Listing& listing, const QString& columns,
                          const QString& order)
{
    // Without a person condition the cards are not looked up at all. When fewCards gives no list,
    // the full condition is used, so both paths select the same rows and differ only in how they
    // are read. The columns and order passed in must use the aliases of fromClause.
    if (!listing.person.isEmpty()) {
        if (const std::optional<QStringList> few =
                fewCards(listed, personsOf(listing), PersonGroups::kFewPersons))
            return groupStatementOf(
                SqlSelect{columns, fromClause(), byCards(listing), order}.narrowed(cardsIn(kCard, *few)));
    }
    return groupStatementOf({columns, fromClause(), listing.where, order});
}

Row rowOf(const QVariantList& r)
{
    // Nulls survive the conversion: a null date becomes an invalid QDate and a null minute an
    // empty optional. deleteRow needs both to rebuild the row key.
    Row row;
    row.sequence = r[0].toLongLong();
    row.cardNo = r[1].toString();
    row.firstName = r[2].toString();
    row.surname = r[3].toString();
    row.entryDate = dateOf(r[4]);
    row.entryTime = r[5].toString();
    row.entryMinute = optionalInt(r[6]);
    row.entryKind = r[7].toString();
    row.entryKey = r[8].toString();
    row.exitDate = dateOf(r[9]);
    row.exitTime = r[10].toString();
    row.exitMinute = optionalInt(r[11]);
    row.exitKind = r[12].toString();
    row.exitKey = r[13].toString();
    row.groupName = r[14].toString();
    row.departmentName = r[15].toString();
    return row;
}

std::unique_ptr<ListCursor> BuildEntryExitList(TDmod& dmod, const Listing& listing)
{
    return std::make_unique<ListCursor>(dmod.database(), listQuery(listing));
}

bool deleteRow(TDmod& dmod, const Row& row)
{
    return dmod.runAction([&](Transaction& t) {
        // A null card is bound as SQL null to match a null PKNO, while an empty but non-null card
        // is bound as text. The result is false when the key no longer finds the row.
        return RowKeyDelete(t).remove(row.cardNo.isNull() ? QVariant() : QVariant(row.cardNo), row.sequence,
                                      row.entryDate, minuteValue(row.entryMinute), row.exitDate,
                                      minuteValue(row.exitMinute));
    });
}

void DeleteListedRows(TDmod& dmod, ListCursor& list, const Listing& listing)
{
    ListedRowsDelete remove(dmod, list, listing);
    // Runs the steps without a pause until the commit is due, then commits separately. The
    // comparison depends on Stage listing its working stages before Committing.
    while (remove.stage() < ListedRowsDelete::Stage::Committing)
        remove.step();
    remove.commit();
}

void deleteAllRows(TDmod& dmod)
{
    // Has no condition, so it ignores the filter and also removes records that are not listed.
    dmod.runAction([](Transaction& t) { Statement(t, QStringLiteral("delete from GIRCIK")).execute(); });
}

QString deleteAuditText(const Row& row)
{
    return QStringLiteral("Giriş Çıkış Silme. Kart No : ") + row.cardNo + QStringLiteral(" Tarih : ") +
           TurkishFormat::shortDate(row.date());
}

QString deleteListedAuditText(const QDate& from, const QDate& to)
{
    return QStringLiteral("Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : ") +
           TurkishFormat::shortDate(from) + QStringLiteral("Bitiş Tarihi : ") + TurkishFormat::shortDate(to);
}

QString reportTemplate(Order order)
{
    // DateTimeCard leaves the switch and takes the final return, which is also the fallback for a
    // value outside the enum.
    switch (order) {
    case Order::DateTimeCard:
        break;
    case Order::NameDateTime:
        return QStringLiteral("GirisCikisADSOYAD");
    case Order::DepartmentDateTime:
        return QStringLiteral("GirisCikisBOLUM");
    }
    return QStringLiteral("GirisCikisTarih");
}

} // namespace EntryExitList
