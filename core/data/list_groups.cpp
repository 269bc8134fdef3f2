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
    // The cards of the rows that no person has, each once, found along the card index: one
    // probe per card. The next card is the least above every text that begins with this one.
    const QString table = m_query.orphans->rows.table();
    const QString card = m_query.orphans->rows.column();
    const QString nextCard = QStringLiteral("(select min(") + card + QStringLiteral(") from ") + table;
    Statement orphans(
        snapshot, QStringLiteral("execute block returns (CARD varchar(20)) as declare p varchar(20); begin "
                                 "if (exists (select 1 from ") +
                      table + QStringLiteral(" where ") + card +
                      QStringLiteral(" is null)) then begin CARD = null; suspend; end p = ") + nextCard +
                      QStringLiteral("); while (p is not null) do begin if (not exists (select 1 from ") +
                      m_query.orphans->persons.table() + QStringLiteral(" where ") +
                      m_query.orphans->persons.column() +
                      QStringLiteral(" = :p)) then begin CARD = p; suspend; end p = ") + nextCard +
                      QStringLiteral(" where ") + card + QStringLiteral(" >= :p || ascii_char(1)); end end"));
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
    if (m_next >= m_groups.size())
        return std::nullopt;
    const Group& group = m_groups[m_next++];
    if (group.cards.size() + (group.nullCard ? 1 : 0) > m_query.cardsPerGroup) {
        QList<SqlCondition> same;
        for (qsizetype c = 0; c < m_query.groupColumns.size(); ++c)
            same << SqlCondition{m_query.groupColumns.at(c) + QStringLiteral(" is not distinct from ?"),
                                 {group.columns.at(c)}};
        return groupStatementOf(m_query.rowsOfGroup.narrowed(allOf(same)));
    }
    const SqlCondition noCard{m_query.cardColumn + QStringLiteral(" is null"), {}};
    const SqlCondition cards =
        group.cards.isEmpty()
            ? noCard
            : anyOf({cardsIn(m_query.cardColumn, group.cards), group.nullCard ? noCard : SqlCondition()});
    return groupStatementOf(m_query.rowsOfPersons.narrowed(cards));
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
