#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

#include "core/data/list_cursor.h"

// The two ways a long list in an order by names or by days is read group by group, and the
// rows of a few persons read by their cards.

// The cards of the persons the statement gives (their PKNO first), when there are no more than
// `most`; none otherwise (read no further than that).
std::optional<QStringList> fewCards(Transaction& snapshot, const QString& persons, const QVariantList& values,
                                    int most);
// "<column> in (?, ?, ...)" of the cards with the cards as its values: the list filled up to a power
// of two with the last card, so that a few texts serve every count. "1 = 0" for no card.
GroupStatement cardsIn(const QString& column, const QStringList& cards);

// An order that begins with columns of the person (his names, his department's name): the
// persons that may be listed are read once, in that order, and each group of persons that share
// those columns gives its rows sorted apart. A group of a few persons is read by their cards
// (the card index, a small sort); a larger one along the list's own index, filtered by the
// group's columns.
struct PersonGroupsQuery {
    // The persons that may be listed: their card, the columns the order begins with, and last
    // the rank of those columns (dense_rank() over the order), ordered by that rank. Without
    // columns (the card and a constant rank), one group: a list of a few persons by their cards.
    QString persons;
    QVariantList personValues;
    // The rows of a few persons in their order within a group, with "%1" where the condition on
    // their cards goes; `values` go before the cards.
    QString rowsOfPersons;
    QVariantList values;
    QString cardColumn; // of the rows, "G.PKNO"
    // The rows of a larger group in their order within a group: the group's columns are bound
    // after `values`, one "?" each (compared with "is not distinct from"). With no column, one
    // group of every person: the list's own statement.
    QString rowsOfGroup;
    // Groups of more persons than this are read along the list's index.
    int cardsPerGroup = 64;
    // Where the list can hold rows whose card no person has (they come first, their names
    // empty), the table of the rows and its card column; empty when the list's conditions keep
    // such rows out.
    QString orphanTable;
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

private:
    struct Group {
        QVariantList columns;
        QStringList cards;
        bool nullCard = false; // rows without a card belong here too
    };
    void load(Transaction& snapshot);

    PersonGroupsQuery m_query;
    std::vector<Group> m_groups;
    size_t m_next = 0;
    bool m_loaded = false;
};

// An order that begins with the day (TARIH): one group per day that has rows, found one by one
// along the day's index; each day's rows sorted apart.
struct DayGroupsQuery {
    QString table;     // "PUANTAJ"
    QString dayColumn; // "TARIH"
    QDate from;
    QDate to;
    // The rows of one day in their order, the day's start and the next day's start bound after
    // `values` (">= ? and < ?").
    QString rowsOfDay;
    QVariantList values;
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
