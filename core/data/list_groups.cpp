#include "core/data/list_groups.h"

#include <algorithm>

#include "core/db/sql_name.h"
#include "core/db/statement.h"

std::optional<QStringList> fewCards(Transaction& snapshot, const QString& persons, const QVariantList& values,
                                    int most)
{
    Statement statement(snapshot, persons);
    statement.bindAll(values);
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
GroupStatement cardsIn(const QString& column, const QStringList& cards)
{
    if (cards.isEmpty())
        return {QStringLiteral("1 = 0"), {}};
    qsizetype size = 1;
    while (size < cards.size())
        size *= 2;
    GroupStatement out;
    QStringList marks;
    for (qsizetype i = 0; i < size; ++i) {
        marks << QStringLiteral("?");
        out.values << cards.at(std::min(i, cards.size() - 1));
    }
    out.text = column + QStringLiteral(" in (") + marks.join(u',') + u')';
    return out;
}

PersonGroups::PersonGroups(PersonGroupsQuery query) : m_query(std::move(query)) {}

void PersonGroups::load(Transaction& snapshot)
{
    Statement persons(snapshot, m_query.persons);
    persons.bindAll(m_query.personValues);
    persons.execute();
    const int columns = persons.columnCount() - 2;
    QVariant rank;
    while (persons.fetch()) {
        const QVariant personRank = persons.value(columns + 1);
        if (m_groups.empty() || personRank != rank) {
            Group group;
            for (int c = 1; c <= columns; ++c)
                group.columns << persons.value(c);
            m_groups.push_back(group);
            rank = personRank;
        }
        m_groups.back().cards << persons.value(0).toString();
    }
    if (m_query.orphanTable.isEmpty())
        return;

    // The cards of the rows that no person has, each once, found along the card index: one
    // probe per card. The next card is the least above every text that begins with this one.
    const QString table = SqlName::identifier(m_query.orphanTable);
    const QString card = SqlName::identifier(m_query.cardColumn.section(u'.', -1));
    Statement orphans(
        snapshot,
        QStringLiteral(
            "execute block returns (CARD varchar(20)) as declare p varchar(20); begin "
            "if (exists (select 1 from %1 where %2 is null)) then begin CARD = null; suspend; end "
            "p = (select min(%2) from %1); "
            "while (p is not null) do begin "
            "if (not exists (select 1 from KIMLIK where PKNO = :p)) then begin CARD = p; suspend; end "
            "p = (select min(%2) from %1 where %2 >= :p || ascii_char(1)); end end")
            .arg(table, card));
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
    GroupStatement statement;
    statement.values = m_query.values;
    if (group.cards.size() + (group.nullCard ? 1 : 0) > m_query.cardsPerGroup) {
        statement.text = m_query.rowsOfGroup;
        statement.values += group.columns;
        return statement;
    }
    QString condition = m_query.cardColumn + QStringLiteral(" is null");
    if (!group.cards.isEmpty()) {
        const GroupStatement cards = cardsIn(m_query.cardColumn, group.cards);
        condition = cards.text;
        statement.values += cards.values;
        if (group.nullCard)
            condition =
                u'(' + condition + QStringLiteral(" or ") + m_query.cardColumn + QStringLiteral(" is null)");
    }
    statement.text = QString(m_query.rowsOfPersons).replace(QStringLiteral("%1"), condition);
    return statement;
}

DayGroups::DayGroups(DayGroupsQuery query) : m_query(std::move(query)), m_nextDay(m_query.from) {}

std::optional<GroupStatement> DayGroups::next(Transaction& snapshot)
{
    if (!m_nextDay.isValid() || m_nextDay > m_query.to)
        return std::nullopt;
    if (!m_probe) {
        const QString day = SqlName::identifier(m_query.dayColumn);
        m_probe = std::make_unique<Statement>(
            snapshot, QStringLiteral("select min(%1) from %2 where %1 >= ? and %1 < ?")
                          .arg(day, SqlName::identifier(m_query.table)));
    }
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
    GroupStatement statement{m_query.rowsOfDay, m_query.values};
    statement.values << *found << m_nextDay;
    return statement;
}
