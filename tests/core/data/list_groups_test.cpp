#include "core/data/list_groups.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/temp_folder.h"

namespace {

// Persons P and their rows R: names shared by several persons (one with a trailing blank), a person
// without a name and one with an empty name, Turkish letters, rows of a card no person has and
// rows without a card; the days of the rows spread over a week.
class ListGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useEmbeddedEngine();
        db = std::make_unique<Database>(Database::create(tmp.file("g.gdb"), ConnectOptions()));
        run("create table P (PKNO varchar(20) not null unique, AD varchar(20) character set WIN1254)");
        run("create table R (N integer not null primary key, PKNO varchar(20), D date)");
        run("create index R_PKNO on R (PKNO)");
        run("create index R_D on R (D)");
        const QList<std::pair<const char*, const char*>> persons{{"1", "Ali"},   {"2", "Veli"}, {"3", "Ali"},
                                                                 {"4", nullptr}, {"5", "%1"},   {"6", "Ali"},
                                                                 {"7", "Can"}};
        Transaction t(*db);
        for (const auto& [card, name] : persons)
            Sql::execute(t, "insert into P (PKNO, AD) values (?, ?)",
                         {card, name ? QVariant(QString::fromUtf8(name)) : QVariant()});
        // No person has the cards 0 (before the first person's), 10 and 11 (between two), 8 and 9.
        const QList<QVariant> cards{"1", "2", "3", "4", "5", "6", "7", "8", "11", "9", "10", "0", QVariant()};
        for (int n = 1; n <= 60; ++n)
            Sql::execute(t, "insert into R (N, PKNO, D) values (?, ?, ?)",
                         {n, cards[(n * 7) % cards.size()], kMonday.addDays((n * 5) % 7)});
        t.commit();
    }
    void run(const QString& sql)
    {
        Transaction t(*db);
        Sql::execute(t, sql);
        t.commit();
    }
    QList<int> numbers(const QString& sql, const QVariantList& values)
    {
        Transaction t(*db, TransactionOptions::readOnly());
        const ResultSet rows = Sql::query(t, sql, values);
        QList<int> out;
        for (const QVariantList& row : rows.rows())
            out << row[0].toInt();
        return out;
    }
    // The rows group by group, and the "?" of each group's statement against its values.
    QList<int> listed(const std::shared_ptr<ListGroups>& groups)
    {
        Transaction t(*db, TransactionOptions::snapshot().readOnly(true));
        QList<int> out;
        while (const std::optional<GroupStatement> group = groups->next(t)) {
            EXPECT_EQ(group->text.count(u'?'), group->values.size()) << group->text.toStdString();
            const ResultSet rows = Sql::query(t, group->text, group->values);
            for (const QVariantList& row : rows.rows())
                out << row[0].toInt();
        }
        return out;
    }

    const QDate kMonday{2026, 3, 2};
    TempFolder tmp;
    std::unique_ptr<Database> db;
};

// Group by group, the rows come in the order of the one statement that sorts them all, whether
// a group is read by its cards or by its columns, and whatever the condition's text holds: a
// "%1" in it stays as it is and its values stay with their marks.
TEST_F(ListGroupsTest, PersonGroupsKeepTheOrderOfTheWholeStatement)
{
    const QString from = " from R left join P on P.PKNO = R.PKNO";
    struct Case {
        const char* name;
        SqlCondition persons;
        SqlCondition rows;
        int cardsPerGroup;
    };
    const QList<Case> cases{
        {"every row, groups by their cards", {}, {"R.N > ?", {0}}, 64},
        {"every row, groups by their names", {}, {"R.N > ?", {0}}, 1},
        {"a condition holding %1 and a value",
         {"P.AD <> '%1' and P.PKNO <> ?", {"2"}},
         {"R.N between ? and ?", {3, 50}},
         2},
        {"a name that is %1", {"P.AD = '%1'", {}}, {"R.N > ?", {0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SqlCondition where = allOf({c.persons, c.rows});
        const QList<int> expected = numbers("select R.N" + from + where.whereClause() +
                                                " order by P.AD collate PXW_TURK, R.PKNO, R.N",
                                            where.values);
        ASSERT_FALSE(expected.isEmpty());
        PersonGroupsQuery q;
        q.personsFrom = " from P";
        q.personCard = "P.PKNO";
        q.persons = c.persons;
        q.groupColumns = {"P.AD"};
        q.rowsOfPersons = {"select R.N", from, where, " order by R.PKNO, R.N"};
        q.cardColumn = "R.PKNO";
        q.rowsOfGroup = {"select R.N", from, where, " order by R.PKNO, R.N"};
        q.cardsPerGroup = c.cardsPerGroup;
        if (c.persons.isEmpty())
            q.orphans = OrphanCards{{"R", "PKNO"}, {"P", "PKNO"}};
        EXPECT_EQ(listed(std::make_shared<PersonGroups>(q)), expected);
    }
}

TEST_F(ListGroupsTest, DayGroupsKeepTheOrderOfTheWholeStatement)
{
    const SqlCondition where{"R.N <> ? and R.D + 0 between ? and ?",
                             {7, kMonday.addDays(1), kMonday.addDays(5)}};
    const QList<int> expected =
        numbers("select R.N from R" + where.whereClause() + " order by R.D, R.PKNO, R.N", where.values);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(listed(std::make_shared<DayGroups>(
                  DayGroupsQuery{{"R", "D"},
                                 kMonday.addDays(1),
                                 kMonday.addDays(5),
                                 {"select R.N", " from R", where, " order by R.PKNO, R.N"}})),
              expected);
}

TEST(CardsIn, FillsTheListUpToAPowerOfTwo)
{
    EXPECT_EQ(cardsIn("G.PKNO", {}), (SqlCondition{"1 = 0", {}}));
    EXPECT_EQ(cardsIn("G.PKNO", {"7"}), (SqlCondition{"G.PKNO in (?)", {"7"}}));
    EXPECT_EQ(cardsIn("G.PKNO", {"1", "2", "3"}),
              (SqlCondition{"G.PKNO in (?,?,?,?)", {"1", "2", "3", "3"}}));
}

} // namespace
