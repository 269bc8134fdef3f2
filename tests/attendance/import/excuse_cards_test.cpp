/*
 * Sends department and leave cards through complete imports and checks what they leave in the
 * database beside the ordinary punches. The fixture's constructor stores the card rows, the tests
 * pass punch lines to transfer(), and the results come back as the text of stays() and leaves()
 * and as the observer's rejects. Line order is part of the cases, because a special card's line
 * names no person: it goes to the one whose punch was read before it. Rows stay between two
 * transfers of one test.
 */
#include "tests/attendance/import/import_fixture.h"

namespace {

// One person of a day group, a department card and five leave cards: whole-day with and
// without a length, hourly with and without a length, hourly with a 15-minute time-out.
class SpecialCardsTest : public ImportTest {
protected:
    SpecialCardsTest()
    {
        addGroup(1, 6 * 60, 18 * 60, 0);
        addPerson(1, QStringLiteral("0000000101"), 1);
        addDepartmentCard(QStringLiteral("0000000900"), 4);
        addLeaveCard(QStringLiteral("0000000910"), QStringLiteral("T"), 480);
        addLeaveCard(QStringLiteral("0000000911"), QStringLiteral("T"), std::nullopt);
        // Length 0 is stored as a zero, not as a null. In automatic mode such a card needs a
        // second reading to end its leave, while the 60 minutes of the next card end it at once.
        addLeaveCard(QStringLiteral("0000000920"), QStringLiteral("S"), 0);
        addLeaveCard(QStringLiteral("0000000921"), QStringLiteral("S"), 60);
        addLeaveCard(QStringLiteral("0000000930"), QStringLiteral("S"), 0, 15);
    }
};

// The 08:00 punch inserts the row and 08:01 marks it with department 4. The second reading finds
// it marked already, and the 17:00 punch only completes the row, so 17:01 is refused too: 3
// accepted, 2 rejected.
TEST_F(SpecialCardsTest, DepartmentCardMarksTheRowThePunchInserted)
{
    const TransferOutcome outcome =
        transfer({line("101", "08:00"), line("900", "08:01"), line("900", "08:02"), line("101", "17:00"),
                  line("900", "17:01")});
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001 B4"});
    EXPECT_EQ(observer.rejects,
              (QStringList{"Geçersiz M. Kartı | 0000000900", "Geçersiz M. Kartı | 0000000900"}));
    EXPECT_EQ(outcome.counters.accepted, 3);
    EXPECT_EQ(outcome.counters.invalidSpecialCard, 2);
}

TEST_F(SpecialCardsTest, TimeOutAfterThePersonsPunch)
{
    // The limit is inclusive: 08:15 is exactly 15 minutes after the punch and opens a leave, 08:16
    // is over it. The late card comes first, since after 08:15 it would also fall under the
    // 5-minute repeat rule.
    const TransferOutcome outcome =
        transfer({line("101", "08:00"), line("930", "08:16"), line("930", "08:15"), line("920", "09:00")});
    EXPECT_EQ(observer.rejects, QStringList{"M. Kartı Süre Aşımı | 08:16"});
    EXPECT_EQ(outcome.counters.repeatedCard, 1);
    // The card without a time-out closes the leave the other one opened.
    EXPECT_EQ(leaves(), QStringList{"101 02.03 08:15/495 09:00/540 / 7 Mazeret Doktor -1"});
}

TEST_F(SpecialCardsTest, WholeDayLeaveReplacesTheDaysLeaves)
{
    // An hourly leave already stored for the day, which must be gone after the whole-day card.
    run(QStringLiteral(
            "insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BASDAKIKA) values (1, ?, ?, '10:00', 600)"),
        {QStringLiteral("0000000101"), kDay});
    transfer({line("101", "08:00"), line("910", "08:01"), line("910", "08:02")});
    // Start and end are empty, 08:00/480 is a length of eight hours and not a clock time, and the
    // trailing space comes from the empty OTOCIK.
    EXPECT_EQ(leaves(), QStringList{"101 02.03 / / 08:00/480 7 Mazeret Doktor "});

    // Stored without a duration: a whole day of 0 minutes, never an hourly leave.
    transfer({line("101", "08:00", kDay.addDays(1)), line("911", "08:01", kDay.addDays(1))});
    EXPECT_EQ(leaves().last(), QStringLiteral("101 03.03 / / 00:00/0 7 Mazeret Doktor "));
}

TEST_F(SpecialCardsTest, HourlyLeaveInAutomaticMode)
{
    // 10:00 opens a leave, 10:03 is within the 5 minutes and 10:30 closes it. The 60-minute card
    // needs one reading: 13:00 gives an end of 14:00.
    const TransferOutcome outcome =
        transfer({line("101", "08:00"), line("920", "10:00"), line("920", "10:03"), line("920", "10:30"),
                  line("921", "13:00")},
                 5);
    EXPECT_EQ(observer.rejects, QStringList{"Kart Tekrarı (M) | 10:03"});
    EXPECT_EQ(outcome.counters.repeatedCard, 1);
    EXPECT_EQ(leaves(), (QStringList{"101 02.03 10:00/600 10:30/630 / 7 Mazeret Doktor -1",
                                     "101 02.03 13:00/780 14:00/840 / 7 Mazeret Doktor -1"}));
}

// A leave card read 5 minutes (the tolerance) after the card that opened or closed the leave is
// still rejected as a repeat.
TEST_F(SpecialCardsTest, ACardExactlyTheToleranceFromALeavesEndsIsARepeat)
{
    const TransferOutcome outcome =
        transfer({line("101", "08:00"), line("920", "10:00"), line("920", "10:05"), line("920", "10:30"),
                  line("920", "10:35")},
                 5);
    EXPECT_EQ(observer.rejects, (QStringList{"Kart Tekrarı (M) | 10:05", "Kart Tekrarı (M) | 10:35"}));
    EXPECT_EQ(outcome.counters.repeatedCard, 2);
    EXPECT_EQ(leaves(), QStringList{"101 02.03 10:00/600 10:30/630 / 7 Mazeret Doktor -1"});
}

TEST_F(SpecialCardsTest, HourlyLeaveInKeyMode)
{
    setKeyMode(true);
    // Key 1 gives the start of a leave and key 2 its end, whichever is read first: 10:00 with key
    // 2 and then 09:00 with key 1 make one row.
    transfer({line("101", "08:00", kDay, "1"), line("920", "10:00", kDay, "2"),
              line("920", "09:00", kDay, "1"), line("921", "15:00", kDay, "2"),
              line("921", "16:00", kDay, "1")});
    EXPECT_EQ(leaves(), (QStringList{
                            "101 02.03 09:00/540 10:00/600 / 7 Mazeret Doktor -1",
                            // An exit with a length ends a leave that lasted that long.
                            "101 02.03 14:00/840 15:00/900 / 7 Mazeret Doktor -1",
                            "101 02.03 16:00/960 17:00/1020 / 7 Mazeret Doktor -1",
                        }));
}

TEST_F(SpecialCardsTest, DepartmentAndWholeDayCardsInKeyMode)
{
    setKeyMode(true);
    // The exit key of a special card does not matter to these kinds.
    transfer(
        {line("101", "17:00", kDay, "2"), line("900", "17:01", kDay, "2"), line("910", "17:02", kDay, "1")});
    EXPECT_EQ(stays(), QStringList{"101 - > 02.03 17:00/1020 001 B4"});
    EXPECT_EQ(leaves(), QStringList{"101 02.03 / / 08:00/480 7 Mazeret Doktor "});
    EXPECT_TRUE(observer.rejects.isEmpty());
}

TEST_F(SpecialCardsTest, WhichPersonACardBelongsTo)
{
    struct Case {
        const char* name;
        QList<QByteArray> lines;
        QStringList rejects;
    };
    const Case cases[] = {
        {"a rejected line in between keeps the person",
         {line("101", "08:00"), line("999", "08:01"), line("900", "08:02")},
         {"Tanımsız Kart | 0000000999"}},
        {"a new day leaves no person",
         {line("101", "08:00"), line("900", "08:01", kDay.addDays(1))},
         {"Geçersiz M. Kartı | 0000000900"}},
        {"another terminal's block leaves no person",
         {line("101", "08:00"), line("900", "08:01", kDay, "1", "003")},
         {"Geçersiz M. Kartı | 0000000900"}},
    };
    for (const Case& c : cases) {
        // The open row of the case before would otherwise still be there when the same 08:00 punch
        // is read again.
        run(QStringLiteral("delete from GIRCIK"));
        transfer(c.lines);
        EXPECT_EQ(observer.rejects, c.rejects) << c.name;
    }
}

} // namespace
