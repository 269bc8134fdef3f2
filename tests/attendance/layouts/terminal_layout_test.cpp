/*
 * Checks the record of where the fields stand in a terminal's transfer line, first in memory and
 * then in the database. The in-memory tests start from driverLineLayout(), cut a sample line with
 * its spans, and run checkLayout on copies with one thing changed. The store tests pass such
 * layouts through TerminalLayouts and read the table back through names(), so that a call's effect
 * on other rows shows as well as its NameCheck result.
 */
#include <gtest/gtest.h>

#include "attendance/layouts/terminal_layout.h"
#include "attendance/layouts/terminal_layout_store.h"
#include "tests/support/fixture_database.h"

namespace {

TerminalLayout driverType(const QString& name, bool isDefault = false)
{
    TerminalLayout l = driverLineLayout();
    l.name = name;
    l.isDefault = isDefault;
    l.driverProgram = QStringLiteral("/opt/tulvanex/Pendrake/Pendrake");
    l.transferFile = QStringLiteral("/opt/tulvanex/Pendrake/AccessFile.txt");
    return l;
}

TEST(FieldSpan, SlicesFromTheOneBasedStartUntrimmed)
{
    // Counted from 1, the line has the terminal at 1 to 3, the card at 5 to 14, the key at 16, the
    // date from 18 and the time from 29. Columns 4, 15 and 17 are commas.
    const QString line = QStringLiteral("001,0000000101,1,2026/03/02,08:00:00");
    EXPECT_EQ(line.size(), 36);
    const TerminalLayout l = driverLineLayout();
    EXPECT_EQ(l.card.of(line), QStringLiteral("0000000101"));
    EXPECT_EQ(l.terminal.of(line), QStringLiteral("001"));
    EXPECT_EQ(l.key.of(line), QStringLiteral("1"));
    EXPECT_EQ(l.year.of(line), QStringLiteral("2026"));
    EXPECT_EQ(l.month.of(line), QStringLiteral("03"));
    EXPECT_EQ(l.day.of(line), QStringLiteral("02"));
    EXPECT_EQ(l.hour.of(line), QStringLiteral("08"));
    EXPECT_EQ(l.minute.of(line), QStringLiteral("00"));
    // A span that runs past the end gives what is there: from column 35 of 36 just two characters
    // are left. A start beyond the end or a length of 0 gives an empty string.
    EXPECT_EQ((FieldSpan{35, 5}.of(line)), QStringLiteral("00"));
    EXPECT_EQ((FieldSpan{40, 2}.of(line)), QString());
    EXPECT_EQ((FieldSpan{5, 0}.of(line)), QString());
    EXPECT_EQ((FieldSpan{1, 4}.of(QStringLiteral(" 01 "))), QStringLiteral(" 01 "));
}

TEST(TerminalLayout, EntryKeysAreExactlyTheEntryCodes)
{
    TerminalLayout l = driverLineLayout();
    EXPECT_TRUE(l.isEntryKey(QStringLiteral("1")));
    EXPECT_FALSE(l.isEntryKey(QStringLiteral("2")));
    // The key is compared whole and untrimmed, so a trailing blank makes it another key.
    EXPECT_FALSE(l.isEntryKey(QStringLiteral("1 ")));
    // An unset entry code makes the empty key an entry.
    EXPECT_TRUE(l.isEntryKey(QString()));
    l.entryCodes = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    EXPECT_FALSE(l.isEntryKey(QString()));
    EXPECT_TRUE(l.isEntryKey(QStringLiteral("5")));
}

TEST(CheckLayout, EveryFieldMustFitItsColumn)
{
    // Each case changes one thing in a layout that passes, so the expected problem can come from
    // nothing else. Spans are not checked against each other: a card of 20 covers columns 5 to 24,
    // over the key at 16 and the year at 18, and still passes.
    const struct {
        const char* name;
        std::function<void(TerminalLayout&)> change;
        LayoutProblem expected;
    } cases[] = {
        {"drivers' layout", [](TerminalLayout&) {}, LayoutProblem::None},
        {"card of 20", [](TerminalLayout& l) { l.card.length = 20; }, LayoutProblem::None},
        {"card of 21", [](TerminalLayout& l) { l.card.length = 21; }, LayoutProblem::CardSpan},
        {"card at 0", [](TerminalLayout& l) { l.card.start = 0; }, LayoutProblem::CardSpan},
        {"two-digit year", [](TerminalLayout& l) { l.year.length = 2; }, LayoutProblem::YearSpan},
        {"month of 3", [](TerminalLayout& l) { l.month.length = 3; }, LayoutProblem::MonthSpan},
        {"day of 0", [](TerminalLayout& l) { l.day.length = 0; }, LayoutProblem::DaySpan},
        {"key of 2", [](TerminalLayout& l) { l.key.length = 2; }, LayoutProblem::KeySpan},
        {"hour of 5 (the new type's placeholder)", [](TerminalLayout& l) { l.hour.length = 5; },
         LayoutProblem::HourSpan},
        {"minute of 1", [](TerminalLayout& l) { l.minute.length = 1; }, LayoutProblem::MinuteSpan},
        {"terminal of 11", [](TerminalLayout& l) { l.terminal.length = 11; }, LayoutProblem::TerminalSpan},
        {"two-character code", [](TerminalLayout& l) { l.exitCodes[2] = QStringLiteral("12"); },
         LayoutProblem::KeyCode},
        {"path of 76", [](TerminalLayout& l) { l.transferFile = QString(76, u'a'); }, LayoutProblem::Path},
    };
    for (const auto& c : cases) {
        TerminalLayout l = driverType(QStringLiteral("T"));
        c.change(l);
        EXPECT_EQ(checkLayout(l), c.expected) << c.name;
        EXPECT_EQ(layoutProblemText(c.expected).isEmpty(), c.expected == LayoutProblem::None) << c.name;
    }
}

class TerminalLayoutStoreTest : public ::testing::Test {
protected:
    // Names in the order the store lists them, with a star after the default, so one comparison
    // shows both the order and where the mark stands.
    QStringList names()
    {
        QStringList out;
        for (const TerminalLayout& l : TerminalLayouts::list(db.dmod()))
            out << l.name + (l.isDefault ? QStringLiteral("*") : QString());
        return out;
    }
    FixtureTest db;
};

TEST_F(TerminalLayoutStoreTest, EveryColumnIsStoredAndReadBack)
{
    TerminalLayout l = driverType(QStringLiteral("PENDRAKE"), true);
    // The unset codes stand at different places in the two lists, so a store that closed the gaps
    // or swapped the lists would fail the comparison.
    l.entryCodes = {QStringLiteral("1"), QStringLiteral("3"), {}, QStringLiteral("5")};
    l.exitCodes = {QStringLiteral("2"), {}, QStringLiteral("4"), {}};
    ASSERT_EQ(TerminalLayouts::insert(db.dmod(), l), NameCheck::Ok);
    EXPECT_EQ(TerminalLayouts::find(db.dmod(), QStringLiteral("PENDRAKE")), l);
    EXPECT_EQ(TerminalLayouts::list(db.dmod()), QList<TerminalLayout>{l});
}

TEST_F(TerminalLayoutStoreTest, OneDefaultAndNamesComparedExactly)
{
    EXPECT_EQ(TerminalLayouts::insert(db.dmod(), driverType(QStringLiteral("B"), true)), NameCheck::Ok);
    EXPECT_EQ(TerminalLayouts::insert(db.dmod(), driverType(QStringLiteral("A"), true)), NameCheck::Ok);
    // A was inserted second yet is listed first, and its insert took the default mark from B.
    EXPECT_EQ(names(), (QStringList{"A*", "B"}));
    EXPECT_EQ(TerminalLayouts::insert(db.dmod(), driverType(QStringLiteral("A"))), NameCheck::Taken);
    EXPECT_EQ(TerminalLayouts::insert(db.dmod(), driverType(QStringLiteral("  "))), NameCheck::Empty);
    // The engine holds "A " equal to "A": taken, never a second row.
    EXPECT_EQ(TerminalLayouts::insert(db.dmod(), driverType(QStringLiteral("A "))), NameCheck::Taken);
    EXPECT_FALSE(TerminalLayouts::find(db.dmod(), QStringLiteral("A ")));

    // Renaming: to another type's name is refused, keeping its own is not.
    EXPECT_EQ(TerminalLayouts::update(db.dmod(), QStringLiteral("B"), driverType(QStringLiteral("A"))),
              NameCheck::Taken);
    // Saving B under its own name as the default moves the mark off A.
    EXPECT_EQ(TerminalLayouts::update(db.dmod(), QStringLiteral("B"), driverType(QStringLiteral("B"), true)),
              NameCheck::Ok);
    EXPECT_EQ(names(), (QStringList{"A", "B*"}));
    // B is replaced by a C without the mark, which leaves no default at all: the store does not
    // hand the mark to another type.
    EXPECT_EQ(TerminalLayouts::update(db.dmod(), QStringLiteral("B"), driverType(QStringLiteral("C"))),
              NameCheck::Ok);
    EXPECT_EQ(names(), (QStringList{"A", "C"}));
    TerminalLayouts::remove(db.dmod(), QStringLiteral("A"));
    EXPECT_EQ(names(), QStringList{"C"});

    // Trailing blanks are kept.
    EXPECT_EQ(TerminalLayouts::insert(db.dmod(), driverType(QStringLiteral("X "))), NameCheck::Ok);
    ASSERT_TRUE(TerminalLayouts::find(db.dmod(), QStringLiteral("X ")));
    EXPECT_FALSE(TerminalLayouts::find(db.dmod(), QStringLiteral("X")));
}

} // namespace
