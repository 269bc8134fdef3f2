#include "core/data/list_groups.h"

#include <algorithm>

#include "core/db/statement.h"

std::optional<QStringList> fewCards(Transaction& snapshot, const SqlSelect& persons, int most)
{
    Statement statement(snapshot, persons.text());
    statement.bindAll(persons.values());
    statement.execute();
    QStringList cards;
    while (statement.fetch()) {
        if (cards.size() == most)
            return std::nullopt;
        cards << statement.value(0).toString();
    }
    return cards;
}

// A few sizes of card lists, each prepared once.
SqlCondition cardsIn(const QString& column, const QStringList& cards)
{
    if (cards.isEmpty())
        return {QStringLiteral("1 = 0"), {}};
    qsizetype size = 1;
    while (size < cards.size())
        size *= 2;
    SqlCondition out;
    QStringList marks;
    for (qsizetype i = 0; i < size; ++i) {
        marks << QStringLiteral("?");
        out.values << cards.at(std::min(i, cards.size() - 1));
    }
    out.text = column + QStringLiteral(" in (") + marks.join(u',') + u')';
    return out;
}

GroupStatement groupStatementOf(const SqlSelect& select)
{
    return {select.text(), select.values()};
}

PersonGroups::PersonGroups(PersonGroupsQuery query) : m_query(std::move(query)) {}

SqlSelect PersonGroups::personsSelect() const
{
    QStringList columns{m_query.personCard};
    QStringList order;
    for (const QString& column : m_query.groupColumns) {
        columns << column;
        order << SqlName::nameOrder(column);
    }
    return {QStringLiteral("select ") + columns.join(QStringLiteral(", ")), m_query.personsFrom,
            m_query.persons,
            order.isEmpty() ? QString() : QStringLiteral(" order by ") + order.join(QStringLiteral(", "))};
}

namespace {

// Texts the same for the engine: trailing blanks do not count; a null is none of them.
bool sameColumns(const QVariantList& a, const QVariantList& b)
{
    const auto trimmed = [](const QVariant& v) {
        QString text = v.toString();
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    };
    for (qsizetype c = 0; c < a.size(); ++c)
        if (a.at(c).isNull() != b.at(c).isNull() || trimmed(a.at(c)) != trimmed(b.at(c)))
            return false;
    return true;
}

} // namespace

// The groups are made here rather than ranked by the engine: a window function over the persons
// took four times their ordered read.
void PersonGroups::load(Transaction& snapshot)
{
    const SqlSelect select = personsSelect();
    Statement persons(snapshot, select.text());
    persons.bindAll(select.values());
    persons.execute();
    const int columns = int(m_query.groupColumns.size());
    while (persons.fetch()) {
        QVariantList values;
        for (int c = 1; c <= columns; ++c)
            values << persons.value(c);
        if (m_groups.empty() || !sameColumns(m_groups.back().columns, values))
            m_groups.push_back(Group{values, {}});
        m_groups.back().cards << persons.value(0).toString();
    }
    if (m_query.orphans)
        addOrphans(snapshot, columns);
}

void PersonGroups::addOrphans(Transaction& snapshot, int columns)
{
    // The cards of the rows that no person has, each once. The persons' cards are walked in the
    // order of their index, and the card index of the rows is asked once for each gap between
    // two of them, "is there a card from just above the one to below the other": an index range
    // that holds nothing ends without a row read. Only a gap that holds cards is walked card by
    // card, the next card being the least above every text that begins with this one.
    const QString rows = m_query.orphans->rows.table();
    const QString card = m_query.orphans->rows.column();
    const QString persons = m_query.orphans->persons.table();
    const QString personCard = m_query.orphans->persons.column();
    const QString least = QStringLiteral("(select min(%1) from %2 where %1 >= ").arg(card, rows);
    const QString walk =
        QStringLiteral("p = %1:FROM_CARD); while (p IS_BELOW) do begin CARD = p; suspend; p = %1:p || "
                       "ascii_char(1)); end ")
            .arg(least);
    Statement orphans(
        snapshot,
        QStringLiteral(
            "execute block returns (CARD varchar(20)) as declare b varchar(20); declare p "
            "varchar(20); declare FROM_CARD varchar(21) = ''; begin if (exists (select 1 from %1 "
            "where %2 is null)) then begin CARD = null; suspend; end for select %4 from %3 where %4 "
            "is not null order by %4 into :b do begin if (exists (select 1 from %1 where %2 >= "
            ":FROM_CARD and %2 < :b)) then begin ")
                .arg(rows, card, persons, personCard) +
            QString(walk).replace(QStringLiteral("IS_BELOW"), QStringLiteral("< b")) +
            QStringLiteral("end FROM_CARD = b || ascii_char(1); end ") +
            QString(walk).replace(QStringLiteral("IS_BELOW"), QStringLiteral("is not null")) +
            QStringLiteral("end"));
    orphans.execute();
    Group orphanGroup;
    while (orphans.fetch()) {
        if (orphans.isNull(0))
            orphanGroup.nullCard = true;
        else
            orphanGroup.cards << *orphans.getText(0);
    }
    if (orphanGroup.cards.isEmpty() && !orphanGroup.nullCard)
        return;
    // Their names are empty: they come first, with the persons whose names are empty too.
    if (!m_groups.empty() && std::all_of(m_groups.front().columns.begin(), m_groups.front().columns.end(),
                                         [](const QVariant& v) { return v.isNull(); })) {
        m_groups.front().cards += orphanGroup.cards;
        m_groups.front().nullCard = orphanGroup.nullCard;
        return;
    }
    for (int c = 0; c < columns; ++c)
        orphanGroup.columns << QVariant();
    m_groups.insert(m_groups.begin(), orphanGroup);
}

std::optional<GroupStatement> PersonGroups::next(Transaction& snapshot)
{
    if (!m_loaded) {
        load(snapshot);
        m_loaded = true;
    }
    const QList<SqlCondition> parts = m_query.parts.isEmpty() ? QList<SqlCondition>{{}} : m_query.parts;
    if (m_part) {
        // The next part of a larger group.
        const Group& group = m_groups[m_next - 1];
        const qsizetype part = (*m_part)++;
        if (*m_part == parts.size())
            m_part.reset();
        QList<SqlCondition> same;
        for (qsizetype c = 0; c < m_query.groupColumns.size(); ++c)
            same << SqlCondition{m_query.groupColumns.at(c) + QStringLiteral(" is not distinct from ?"),
                                 {group.columns.at(c)}};
        return groupStatementOf(m_query.rowsOfGroup.narrowed(allOf({allOf(same), parts.at(part)})));
    }
    if (m_next >= m_groups.size())
        return std::nullopt;
    const Group& group = m_groups[m_next++];
    if (group.cards.size() + (group.nullCard ? 1 : 0) > m_query.cardsPerGroup) {
        m_part = 0;
        return next(snapshot);
    }
    const SqlCondition noCard{m_query.cardColumn + QStringLiteral(" is null"), {}};
    const SqlCondition cards =
        group.cards.isEmpty()
            ? noCard
            : anyOf({cardsIn(m_query.cardColumn, group.cards), group.nullCard ? noCard : SqlCondition()});
    return groupStatementOf(m_query.rowsOfPersons.narrowed(cards));
}

ListParts::ListParts(SqlSelect rows, QList<SqlCondition> parts)
    : m_rows(std::move(rows)), m_parts(std::move(parts))
{
}

std::optional<GroupStatement> ListParts::next(Transaction&)
{
    if (m_next >= m_parts.size())
        return std::nullopt;
    return groupStatementOf(m_rows.narrowed(m_parts.at(m_next++)));
}

DayGroups::DayGroups(DayGroupsQuery query) : m_query(std::move(query)), m_nextDay(m_query.from) {}

std::optional<GroupStatement> DayGroups::next(Transaction& snapshot)
{
    if (!m_nextDay.isValid() || m_nextDay > m_query.to)
        return std::nullopt;
    const QString& day = m_query.day.column();
    if (!m_probe)
        m_probe = std::make_unique<Statement>(
            snapshot, QStringLiteral("select min(") + day + QStringLiteral(") from ") + m_query.day.table() +
                          QStringLiteral(" where ") + day + QStringLiteral(" >= ? and ") + day +
                          QStringLiteral(" < ?"));
    m_probe->setDay(0, m_nextDay).setDay(1, m_query.to.addDays(1));
    m_probe->execute();
    const std::optional<QDate> found = m_probe->fetch() ? m_probe->getDate(0) : std::nullopt;
    while (m_probe->fetch()) {
    }
    if (!found) {
        m_nextDay = {};
        return std::nullopt;
    }
    m_nextDay = found->addDays(1);
    const QString qualified = m_query.day.qualified();
    return groupStatementOf(m_query.rowsOfDay.narrowed(
        {qualified + QStringLiteral(" >= ? and ") + qualified + QStringLiteral(" < ?"),
         {*found, m_nextDay}}));
}
