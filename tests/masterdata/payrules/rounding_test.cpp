/*
 * Tests the rounding rules at two levels: pure functions that round a punch or validate input, and
 * storage functions that write to SAATYUV, YUVARLA and GCEZA. Clock texts become minutes since
 * midnight before any arithmetic, so 07:30 is 450. SAATYUV holds many rules, whereas YUVARLA and
 * GCEZA keep one row that a save updates, or creates when it is absent. The storage tests check
 * that by counting rows after repeated saves.
 */
#include "core/data/data_module.h"
#include "core/text/time_text.h"
#include "masterdata/payrules/penalty_fields.h"
#include "masterdata/payrules/punch_rounding.h"
#include "masterdata/payrules/result_rounding.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Builds a rule from clock texts in the order window start, window end, target start, target end.
// The code is 0 because rounding depends only on the times, the kind and the position in the list.
PunchRoundingRule rule(const char* from, const char* to, const char* target, const char* targetEnd,
                       const char* kind)
{
    return {0,
            ClockTextToMinutes(QString::fromLatin1(from)),
            ClockTextToMinutes(QString::fromLatin1(to)),
            ClockTextToMinutes(QString::fromLatin1(target)),
            ClockTextToMinutes(QString::fromLatin1(targetEnd)),
            QString::fromLatin1(kind)};
}

// A punch inside a rule's window becomes target start + (punch mod target length), and the first
// rule that fits in kind and window wins. With a length of 1 the remainder is 0, so every punch
// lands on the target start. With 450 and a length of 15, punches from 07:30 to 07:44 stay where
// they are, as 450 is itself a multiple of 15.
TEST(RoundPunchMinutes, TargetWindowArithmetic)
{
    // In the import's order (DAKBAS, DAKBIT).
    const QList<PunchRoundingRule> rules{
        rule("07:30", "07:44", "07:30", "07:45", "G"), // a fifteen-minute target: 450 + m mod 15
        rule("07:45", "08:15", "08:00", "08:01", "G"), // one minute long: every punch onto 08:00
        rule("07:50", "08:30", "09:00", "09:01", "G"), // overlaps the one above, comes second
        rule("17:00", "17:20", "17:00", "17:01", "C"),
        rule("23:00", "22:00", "12:00", "12:01", "C"), // start after end: never applies
    };
    struct Case {
        const char* punch;
        const char* kind;
        const char* expected;
    };
    // Both window ends count: 07:45 and 08:15 go to 08:00. At 08:15 two entry rules fit and the
    // earlier one wins; at 08:16 only the later one is left, giving 09:00. A punch that no rule of
    // its kind covers comes back unchanged.
    for (const Case& c :
         {Case{"07:45", "G", "08:00"}, Case{"08:03", "G", "08:00"}, Case{"08:15", "G", "08:00"},
          Case{"08:16", "G", "09:00"}, Case{"07:40", "G", "07:40"}, // 460 mod 15 = 10
          Case{"07:31", "G", "07:31"}, Case{"07:44", "G", "07:44"},
          Case{"08:00", "C", "08:00"}, // an exit: no entry rule
          Case{"17:10", "C", "17:00"}, Case{"17:10", "G", "17:10"}, Case{"22:30", "C", "22:30"},
          Case{"06:00", "G", "06:00"}}) {
        EXPECT_EQ(MinutesToClockText(RoundPunchMinutes(
                      rules, ClockTextToMinutes(QString::fromLatin1(c.punch)), QString::fromLatin1(c.kind))),
                  QString::fromLatin1(c.expected))
            << c.punch << " " << c.kind;
    }
    // A stored rule with an empty target window would divide by zero: the punch stays.
    EXPECT_EQ(RoundPunchMinutes({rule("08:00", "09:00", "08:30", "08:30", "G")}, 500, QStringLiteral("G")),
              500);
    // Here the target ends before it starts, 500 − 510 = −10, so the guard has to cover negative
    // lengths as well as zero. The punch at 500 is 08:20, inside the window from 480 to 540, so it
    // is the target that stops the rule and not the window.
    EXPECT_EQ(RoundPunchMinutes({rule("08:00", "09:00", "08:30", "08:20", "G")}, 500, QStringLiteral("G")),
              500);
}

TEST(ValidatePunchRule, BlankFieldsThenTimesThenTheTargetWindow)
{
    struct Case {
        PunchRuleFields fields;
        PunchRuleProblem expected;
    };
    // The kind is fixed to "G", so the cases differ in their times alone.
    const auto f = [](const char* a, const char* b, const char* c, const char* d) {
        return PunchRuleFields{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c),
                               QString::fromLatin1(d), QStringLiteral("G")};
    };
    // With everything blank the start is reported first. A blank target end has no problem value
    // of its own: it counts as an empty target window, like an end equal to or before the target
    // start. 24:00 is already out of range.
    const Case cases[] = {
        {f("07:45", "08:15", "08:00", "08:01"), PunchRuleProblem::None},
        {f("__:__", "__:__", "__:__", "__:__"), PunchRuleProblem::StartBlank},
        {f("07:45", "__:__", "08:00", "08:01"), PunchRuleProblem::EndBlank},
        {f("07:45", "08:15", "  :  ", "08:01"), PunchRuleProblem::TargetStartBlank},
        {f("24:00", "08:15", "08:00", "08:01"), PunchRuleProblem::StartInvalid},
        {f("07:45", "08:75", "08:00", "08:01"), PunchRuleProblem::EndInvalid},
        {f("07:45", "08:15", "08:60", "08:01"), PunchRuleProblem::TargetStartInvalid},
        {f("07:45", "08:15", "08:00", "99:00"), PunchRuleProblem::TargetEndInvalid},
        {f("07:45", "08:15", "08:00", "__:__"), PunchRuleProblem::TargetWindowEmpty},
        {f("07:45", "08:15", "08:00", "08:00"), PunchRuleProblem::TargetWindowEmpty},
        {f("07:45", "08:15", "08:00", "07:59"), PunchRuleProblem::TargetWindowEmpty},
        {f("8_:30", "08:15", "08:00", "08:01"), PunchRuleProblem::None}, // partly filled is not blank
        {f("23:00", "01:00", "08:00", "08:01"), PunchRuleProblem::None}, // a window that never applies
    };
    for (const Case& c : cases)
        EXPECT_EQ(validatePunchRule(c.fields), c.expected)
            << c.fields.start.toStdString() << " " << c.fields.targetEnd.toStdString();
}

// Adds nothing to the base fixture; it gives the storage tests a suite name of their own.
class RoundingStoreTest : public MasterdataTest {};

TEST_F(RoundingStoreTest, PunchRulesAreStoredAsMinutesAndNormalisedTexts)
{
    // The return value is the code of the new rule, counted from 1 in an empty table. The
    // half-filled "8_:30" is accepted and reads back as 08:30.
    EXPECT_EQ(
        insertPunchRule(dmod(), {QStringLiteral("8_:30"), QStringLiteral("09:00"), QStringLiteral("08:45"),
                                 QStringLiteral("08:46"), QStringLiteral("G")}),
        1);
    EXPECT_EQ(
        insertPunchRule(dmod(), {QStringLiteral("07:00"), QStringLiteral("07:30"), QStringLiteral("07:15"),
                                 QStringLiteral("07:16"), QStringLiteral("C")}),
        2);
    const QList<PunchRuleRow> rows = punchRules(dmod());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, 1);
    EXPECT_EQ(rows[0].fields.start, QStringLiteral("08:30"));
    EXPECT_EQ(rows[0].fields.end, QStringLiteral("09:00"));
    EXPECT_EQ(rows[0].fields.targetStart, QStringLiteral("08:45"));
    EXPECT_EQ(rows[0].fields.targetEnd, QStringLiteral("08:46"));
    EXPECT_EQ(rows[1].fields.kind, QStringLiteral("C"));
    // 8 × 60 + 30 = 510: the minutes come from the normalised text, not from the typed one.
    EXPECT_EQ(value(QStringLiteral("select DAKBAS from SAATYUV where KOD = 1")).toInt(), 510);
    EXPECT_EQ(value(QStringLiteral("select DEGBITDAK from SAATYUV where KOD = 1")).toInt(), 526);

    // The import walks them by their windows, not their keys.
    const QList<PunchRoundingRule> rules = loadPunchRoundingRules(dmod());
    // Rule 2 starts at 07:00 (420) and so comes before rule 1 at 08:30 (510). The order matters
    // because rounding stops at the first rule that fits.
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0].code, 2);

    updatePunchRule(dmod(), 1,
                    {QStringLiteral("06:00"), QStringLiteral("06:30"), QStringLiteral("06:15"),
                     QStringLiteral("06:16"), QStringLiteral("C")});
    // The change rewrites the minute columns too, 06:30 being 390; loading works on minutes, so
    // stale ones would round by the old window.
    EXPECT_EQ(value(QStringLiteral("select DAKBIT from SAATYUV where KOD = 1")).toInt(), 390);
    EXPECT_EQ(value(QStringLiteral("select TUR from SAATYUV where KOD = 1")).toString(), QStringLiteral("C"));
    deletePunchRule(dmod(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from SAATYUV")), 1);
    deleteAllPunchRules(dmod());
    EXPECT_EQ(count(QStringLiteral("select count(*) from SAATYUV")), 0);
}

TEST_F(RoundingStoreTest, ResultRoundingRowIsUpdatedInPlace)
{
    // The fixture's database already has a YUVARLA row, with steps of one minute and 0.01.
    const std::optional<ResultRounding> seeded = loadResultRounding(dmod());
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->minuteStep, 1);
    EXPECT_DOUBLE_EQ(seeded->amountStep, 0.01);

    saveResultRounding(dmod(), {15, QStringLiteral("-"), 0.5, QStringLiteral("+")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from YUVARLA")), 1);
    const ResultRounding saved = *loadResultRounding(dmod());
    EXPECT_EQ(saved.minuteStep, 15);
    EXPECT_EQ(saved.minuteDirection, QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(saved.amountStep, 0.5);
    EXPECT_EQ(saved.amountDirection, QStringLiteral("+"));
    // Direction "-" goes down to a multiple of the step: 44 holds two whole steps of 15, so 30
    // remains.
    EXPECT_EQ(saved.roundOvertimeMinutes(44), 30);
    // Direction "+" goes up: 10.2 lies between 10.0 and 10.5 in steps of 0.5 and becomes 10.5.
    EXPECT_DOUBLE_EQ(saved.roundWage(10.2), 10.5);

    run(QStringLiteral("delete from YUVARLA"));
    // Without a row the result is empty, so callers have to test it before use. The save that
    // follows creates the row again.
    EXPECT_FALSE(loadResultRounding(dmod()));
    saveResultRounding(dmod(), {5, QStringLiteral("+"), 1.0, QStringLiteral("-")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from YUVARLA")), 1);
    EXPECT_EQ(loadResultRounding(dmod())->minuteStep, 5);
}

// A minute step of 0 rounds nothing; the amounts need a step.
TEST(ValidateResultRounding, TheMinuteStepFromZeroTheAmountStepAboveZero)
{
    // Both directions stay "+" in these calls, so the steps alone decide the result.
    EXPECT_EQ(validateResultRounding({1, QStringLiteral("+"), 0.01, QStringLiteral("+")}),
              ResultRoundingProblem::None);
    EXPECT_EQ(validateResultRounding({0, QStringLiteral("+"), 0.01, QStringLiteral("+")}),
              ResultRoundingProblem::None);
    EXPECT_EQ(validateResultRounding({-5, QStringLiteral("+"), 0.01, QStringLiteral("+")}),
              ResultRoundingProblem::MinuteStep);
    EXPECT_EQ(validateResultRounding({1, QStringLiteral("+"), 0, QStringLiteral("+")}),
              ResultRoundingProblem::AmountStep);
    EXPECT_EQ(validateResultRounding({1, QStringLiteral("+"), -0.5, QStringLiteral("+")}),
              ResultRoundingProblem::AmountStep);
}

TEST_F(RoundingStoreTest, PenaltyFieldsKeepOneRow)
{
    addPayrollField(1, QStringLiteral("Normal Çalışma"));
    addPayrollField(2, QStringLiteral("Fazla Mesai"));
    addPayrollField(3, QStringLiteral("Ceza"));

    // A new database has no row: every lookup empty.
    const PenaltyFieldNames none = loadPenaltyFieldNames(dmod());
    EXPECT_TRUE(none.cut1.isEmpty() && none.addTo.isEmpty());

    // Saved twice with a different second cut: the row count shows that the second save replaced
    // the first, and cut2 = 2 shows that its values won.
    savePenaltyFields(dmod(), {QStringLiteral("Normal Çalışma"), QString(), QString(),
                               QStringLiteral("Fazla Mesai"), QStringLiteral("Ceza")});
    savePenaltyFields(dmod(), {QStringLiteral("Normal Çalışma"), QStringLiteral("Fazla Mesai"), QString(),
                               QStringLiteral("Fazla Mesai"), QStringLiteral("Ceza")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from GCEZA")), 1);
    // This loader takes a transaction and returns codes, while loadPenaltyFieldNames takes the
    // data module and returns names, so it has to run inside runAction.
    const PenaltyFields codes = dmod().runAction([](Transaction& t) { return loadPenaltyFields(t); });
    EXPECT_EQ(codes.cut1, 1);
    EXPECT_EQ(codes.cut2, 2);
    EXPECT_EQ(codes.cut3, 0);
    // The same field may serve twice: cut2 and absenceCut both hold 2.
    EXPECT_EQ(codes.absenceCut, 2);
    EXPECT_EQ(codes.addTo, 3);

    // A field deleted after it was chosen shows empty and is stored as 0 next time.
    run(QStringLiteral("delete from BORDRO where KOD = 3"));
    PenaltyFieldNames names = loadPenaltyFieldNames(dmod());
    EXPECT_EQ(names.cut2, QStringLiteral("Fazla Mesai"));
    EXPECT_TRUE(names.addTo.isEmpty());
    // Saves the names just as they were loaded; the empty addTo is what turns the stored 3 into 0.
    savePenaltyFields(dmod(), names);
    EXPECT_EQ(value(QStringLiteral("select EKAL from GCEZA")).toInt(), 0);
}

} // namespace
