#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

#include "core/data/list_cursor.h"
#include "core/db/sql_condition.h"
#include "core/db/sql_name.h"
#include "core/db/sql_select.h"

// The two ways a long list in an order by names or by days is read group by group, and the
// rows of a few persons read by their cards.

// The cards the select gives (its first column), when there are no more than `most`; none
// otherwise (read no further than that).
std::optional<QStringList> fewCards(Transaction& snapshot, const SqlSelect& persons, int most);
// "<column> in (?, ?, ...)" of the cards with the cards as its values: the list filled up to a
// power of two with the last card, so that a few texts serve every count. "1 = 0" for no card.
SqlCondition cardsIn(const QString& column, const QStringList& cards);

// Where a list can hold rows whose card no person has: the card column of the list's table and
// that of the persons' table. Such rows come first in an order by names (their names empty).
struct OrphanCards {
    SqlName::TableColumn rows;    // ("GIRCIK", "PKNO")
    SqlName::TableColumn persons; // ("KIMLIK", "PKNO")
};

// An order that begins with columns of the person (his names, his department's name): the
// persons that may be listed are read once, in that order, and each group of persons that share
// those columns gives its rows sorted apart. A group of a few persons is read by their cards
// (the card index, a small sort); a larger one along the list's own index, filtered by the
// group's columns.
struct PersonGroupsQuery {
    // The persons that may be listed: " from <persons> ...", their card and the condition on them.
    QString personsFrom;
    QString personCard; // "K.PKNO"
    SqlCondition persons;
    // The columns the order begins with ("K.AD", "B.AD"), each in Turkish alphabetical order
    // (SqlName::nameOrder). Persons whose columns hold the same texts (trailing blanks aside) form
    // a group. None: one group of every person, a list of a few persons read by their cards.
    QStringList groupColumns;
    // The rows of a few persons in their order within a group: the condition on their cards
    // joins its condition.
    SqlSelect rowsOfPersons;
    QString cardColumn; // of the rows, "G.PKNO"
    // The rows of a larger group in their order within a group: "<column> is not distinct from ?"
    // of each group column joins its condition. Without group columns, the list's own statement.
    SqlSelect rowsOfGroup;
    // rowsOfGroup in parts read one after the other, each part's condition joining it (ListParts);
    // none: in one.
    QList<SqlCondition> parts;
    // Groups of more persons than this are read along the list's index.
    int cardsPerGroup = 64;
    // Where the list's conditions let in rows whose card no person has.
    std::optional<OrphanCards> orphans;
};

class PersonGroups : public ListGroups {
public:
    // The persons of a group read by their cards when they are not more; a list of up to
    // kFewPersons persons in an order by day is read by their cards too (its dates off the date
    // index, the cards' rows picked from the card index as the engine goes along the date index).
    static constexpr int kCardsPerGroup = 64;
    static constexpr int kFewPersons = 1024;

    explicit PersonGroups(PersonGroupsQuery query);
    std::optional<GroupStatement> next(Transaction& snapshot) override;

    // The persons' statement: their card and the group columns, in the order of those columns.
    SqlSelect personsSelect() const;

private:
    struct Group {
        QVariantList columns;
        QStringList cards;
        bool nullCard = false; // rows without a card belong here too
    };
    void load(Transaction& snapshot);
    void addOrphans(Transaction& snapshot, int columns);

    PersonGroupsQuery m_query;
    std::vector<Group> m_groups;
    size_t m_next = 0;
    // The next part of the group before m_next, read along the list's index; none once done.
    std::optional<qsizetype> m_part;
    bool m_loaded = false;
};

// A list read in parts one after the other, each its own statement in the list's order: a
// condition of several ranges of the list's index joined by "or" (the records without an entry
// by their exit day, those with one by their entry day) makes the engine first mark every row of
// the ranges, all of a million-row list before its first row, where a part runs along the index
// from where it begins.
class ListParts : public ListGroups {
public:
    // The select of the whole list, and the conditions of its parts in list order.
    ListParts(SqlSelect rows, QList<SqlCondition> parts);
    std::optional<GroupStatement> next(Transaction& snapshot) override;

private:
    SqlSelect m_rows;
    QList<SqlCondition> m_parts;
    qsizetype m_next = 0;
};

// An order that begins with the day: one group per day that has rows, found one by one along
// the day's index; each day's rows sorted apart.
struct DayGroupsQuery {
    SqlName::TableColumn day; // ("PUANTAJ", "TARIH"), qualified so in the rows' statement
    QDate from;
    QDate to;
    // The rows in their order within a day: "<day> >= ? and <day> < ?" of the day joins its
    // condition.
    SqlSelect rowsOfDay;
};

class DayGroups : public ListGroups {
public:
    explicit DayGroups(DayGroupsQuery query);
    std::optional<GroupStatement> next(Transaction& snapshot) override;

private:
    DayGroupsQuery m_query;
    QDate m_nextDay;
    std::unique_ptr<Statement> m_probe;
};

// A select's statement as a group gives it.
GroupStatement groupStatementOf(const SqlSelect& select);
