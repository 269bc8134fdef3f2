/*
 * Checks how PersonnelList orders, narrows and counts people, and how PersonPeriods finds the
 * periods of a person's group. The fixture's constructor stores five people before each test, and
 * the expected lists follow from them. load and counts are given the same filter and search, so
 * their results have to agree. The period test adds its own rows, relative to today.
 */
#include "personnel/register/personnel_list.h"

#include <gtest/gtest.h>

#include "personnel/register/person_periods.h"
#include "tests/personnel/register/register_fixture.h"

namespace {

using PersonnelList::Order;
using PersonnelList::Search;
using PersonnelList::SearchField;

// The five people are chosen so that the three orders give different results and the Turkish
// letters Ç and Ş affect both names and surnames.
class PersonnelListTest : public RegisterTest {
protected:
    PersonnelListTest()
    {
        // The arguments are the value PS, the text PKNO, name, surname, group, department and, for
        // those who have left, the leaving date.
        addPerson(10, "10", "Ali", "Zeybek", 1, 1);
        addPerson(9, "9", "Çağrı", "Demir", 1, 2);
        addPerson(100, "100", "Şule", "Aksoy", 2, 1, QDate(2025, 12, 31));
        // The only person whose text "0050" and value 50 differ, which tells searches by text from
        // bounds by value.
        addPerson(50, "0050", "Ayşe", "Çelik", 1, 2);
        addPerson(7, "7", "Zeki", "Şahin", 2, 2, QDate(2026, 1, 15));
    }

    // Gives only the card numbers, in the order load returned them, so comparing the list checks
    // the selection and the order at once.
    QStringList cards(const PersonnelFilter& filter, Order order,
                      const std::optional<Search>& search = std::nullopt)
    {
        QStringList out;
        for (const PersonnelList::Person& p : PersonnelList::load(dmod(), filter, order, search))
            out << p.cardNo;
        return out;
    }
};

TEST_F(PersonnelListTest, ThreeOrdersTheCardsAsTextAndNamesInTheTurkishAlphabet)
{
    // Text is compared character by character, so "100" comes before "7" and "0050" comes first.
    EXPECT_EQ(cards({}, Order::CardNo), (QStringList{"0050", "10", "100", "7", "9"}));
    // Ali, Ayşe, Çağrı, Şule, Zeki. By plain character codes Ç and Ş would come after Z and put
    // Zeki before Çağrı.
    EXPECT_EQ(cards({}, Order::NameSurname), (QStringList{"10", "0050", "9", "100", "7"}));
    EXPECT_EQ(cards({}, Order::SurnameName), (QStringList{"100", "0050", "9", "7", "10"}));

    const QList<PersonnelList::Person> persons = PersonnelList::load(dmod(), {}, Order::CardNo, std::nullopt);
    EXPECT_EQ(persons[0], (PersonnelList::Person{"0050", 50, "Ayşe", "Çelik", false}));
    // Index 2 in card order is card 100, which was given a leaving date.
    EXPECT_TRUE(persons[2].left);
}

TEST_F(PersonnelListTest, SearchesAndTheFilter)
{
    // Filter fields that are not named do not narrow anything. A name or surname is matched from
    // its beginning, a card number as a whole.
    const struct {
        PersonnelFilter filter;
        std::optional<Search> search;
        QStringList cards;
    } cases[] = {
        {{}, Search{SearchField::Name, "A"}, {"0050", "10"}},
        {{}, Search{SearchField::Name, "a"}, {}}, // with case
        {{}, Search{SearchField::Name, "Ay"}, {"0050"}},
        {{}, Search{SearchField::Surname, "Ş"}, {"7"}},
        {{}, Search{SearchField::CardNo, "10"}, {"10"}}, // exactly, not 100
        {{}, Search{SearchField::CardNo, "50"}, {}},     // the text, not the value
        {{}, Search{SearchField::Name, ""}, {"0050", "10", "100", "7", "9"}},
        // As long as the field takes: longer than the column with its wildcard, and a letter
        // Windows-1254 lacks, find nobody.
        {{}, Search{SearchField::Name, "Abcdefghijklmno"}, {}},
        {{}, Search{SearchField::Surname, "Abcdefghijklmnopqrst"}, {}},
        {{}, Search{SearchField::Name, QStringLiteral("Ə")}, {}},
        {{.department = 2}, std::nullopt, {"0050", "7", "9"}},
        {{.department = 2}, Search{SearchField::Name, "Ç"}, {"9"}}, // the search narrows the filter
        {{.group = 2}, Search{SearchField::Name, "Ş"}, {"100"}},
        {{.group = 2}, Search{SearchField::Surname, "Ş"}, {"7"}},
        {{.employment = Employment::Active}, std::nullopt, {"0050", "10", "9"}},
        {{.employment = Employment::Left}, std::nullopt, {"100", "7"}},
        {{.department = 2, .employment = Employment::Active}, std::nullopt, {"0050", "9"}},
        {{.group = 1, .employment = Employment::Left}, std::nullopt, {}},
        // Card bounds by the value PS, inclusive.
        {{.cardStart = 10}, std::nullopt, {"0050", "10", "100"}},
        {{.cardEnd = 10}, std::nullopt, {"10", "7", "9"}},
        {{.cardStart = 9, .cardEnd = 50}, std::nullopt, {"0050", "10", "9"}},
        {{.cardStart = 10}, Search{SearchField::CardNo, "0050"}, {"0050"}},
        {{.department = 2, .cardStart = 9}, Search{SearchField::Name, "Ç"}, {"9"}}, // values in mark order
        {{.department = 2, .cardStart = 9}, Search{SearchField::Name, "A"}, {"0050"}},
    };
    for (const auto& c : cases) {
        // Built only for the trace, so that a failing case shows its condition and search text.
        const SqlCondition condition = personnelFilterCondition(c.filter);
        SCOPED_TRACE((condition.text + " / " + (c.search ? c.search->text : QString("-"))).toStdString());
        EXPECT_EQ(cards(c.filter, Order::CardNo, c.search), c.cards);
        // The counter has to agree with the list in each case, or the window would show a number
        // that does not fit its rows.
        EXPECT_EQ(PersonnelList::counts(dmod(), c.filter, c.search).listed, c.cards.size());
    }
}

TEST_F(PersonnelListTest, CountersIgnoreFilterAndSearchButTheListedOne)
{
    // Department 1 holds Ali and Şule, and only Ali begins with A, so listed is 1. The other
    // counters still cover all five people: three active and two who have left.
    const PersonnelList::Counts counts =
        PersonnelList::counts(dmod(), {.department = 1}, Search{SearchField::Name, "A"});
    EXPECT_EQ(counts.active, 3);
    EXPECT_EQ(counts.left, 2);
    EXPECT_EQ(counts.total(), 5);
    EXPECT_EQ(counts.listed, 1);
    EXPECT_EQ(PersonnelList::counterTexts(counts),
              (QStringList{"  Aktif Çalışan Personel : 3", "  İşten Ayrılan Personel : 2",
                           "  Toplam Personel : 5", "  Listelenen Personel : 1"}));
}

TEST_F(PersonnelListTest, PeriodsOfThePersonsGroupAndTheOneOfToday)
{
    // Taken once, so that the stored periods and the expected ranges are built from the same day.
    const QDate today = QDate::currentDate();
    const auto addPeriod = [&](int code, const QString& name, const QDate& start, const QDate& end,
                               int group) {
        run("insert into DONEM (KOD, AD, BASTAR, BITTAR, GRUP) values (?, ?, ?, ?, ?)",
            {code, name, start, end, group});
    };
    addPeriod(1, "Bu Dönem", today.addDays(-5), today.addDays(20), 1);
    // Ends on the day before period 1 begins, so the two do not overlap. Its higher code but
    // earlier start tells sorting by date from sorting by code.
    addPeriod(2, "Geçen Dönem", today.addDays(-40), today.addDays(-6), 1);
    addPeriod(3, "Bu Dönem", today.addDays(-1), today.addDays(1), 2); // another group, the same name

    // Card 10 is in group 1, so period 3 must be missing although it contains today as well.
    const QList<PersonPeriods::Period> periods = PersonPeriods::ofPerson(dmod(), "10");
    ASSERT_EQ(periods.size(), 2);
    EXPECT_EQ(periods[0].code, 2); // by start date
    const std::optional<PersonPeriods::Period> current = PersonPeriods::containing(periods, today);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->code, 1);
    // The range is the whole period, from its first to its last day, not just the part up to
    // today.
    EXPECT_EQ(PersonPeriods::rangeOf(current, today),
              (PersonPeriods::DateRange{today.addDays(-5), today.addDays(20)}));
    EXPECT_EQ(PersonPeriods::withCode(periods, 2)->name, "Geçen Dönem");
    EXPECT_FALSE(PersonPeriods::withCode(periods, 3)); // not of the person's group

    // No period of the group contains today: every range is today.
    EXPECT_FALSE(PersonPeriods::containing(periods, today.addDays(30)));
    EXPECT_EQ(PersonPeriods::rangeOf(std::nullopt, today), (PersonPeriods::DateRange{today, today}));
    // A person without a group gets an empty list, not an error.
    run("update KIMLIK set GRUP = null where PKNO = '10'");
    EXPECT_TRUE(PersonPeriods::ofPerson(dmod(), "10").isEmpty());
}

} // namespace
