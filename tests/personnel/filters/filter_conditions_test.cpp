// The conditions the filters build, as statement text and bound values, on tables of cases.
#include <gtest/gtest.h>

#include <stdexcept>

#include "personnel/filters/card_range.h"
#include "personnel/filters/org_filter.h"
#include "personnel/filters/personnel_filter.h"
#include "personnel/filters/sql_condition.h"

namespace {

// Text and values are checked apart, so a wrong statement and wrong bindings each give their own
// failure. The values stand in the order of the question marks, so two swapped bounds fail here
// even when the text is right.
void expectCondition(const SqlCondition& actual, const QString& text, const QVariantList& values,
                     const std::string& what)
{
    EXPECT_EQ(actual.text, text) << what;
    EXPECT_EQ(actual.values, values) << what;
}

// The accepted range ends at 2147483647, the largest signed 32-bit number, although the result is
// a qint64: 2147483648 would fit the type and is still refused. Leading zeros are dropped and
// blanks around the digits ignored ("0050" gives 50, " 42 " gives 42), while a blank, point or
// comma inside refuses the whole text instead of cutting it there.
TEST(CardBoundValue, WholeNumbersOfTheCardColumnOnly)
{
    struct Case {
        const char* text;
        // No value stands for a text that is no card number, which keeps it apart from the valid
        // card 0.
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {"100", 100},
        {"0050", 50},
        {" 42 ", 42},
        {"0", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"9999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12a", std::nullopt},
        {"1 000", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"'1 or 1=1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cardBoundValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The start is examined before the end, so "abc" with "x" reports only the start. An empty text
// means no bound and passes, but a single blank is not empty: as an end bound it gives
// EndNotNumber.
TEST(CardRangeCheck, ValueModeRefusesTheFirstBoundThatIsNoNumber)
{
    struct Case {
        const char* start;
        const char* end;
        CardColumn column;
        CardRangeCheck check;
    };
    const Case cases[] = {
        {"", "", CardColumn::Value, CardRangeCheck::Ok},
        {"100", "200", CardColumn::Value, CardRangeCheck::Ok},
        {"abc", "", CardColumn::Value, CardRangeCheck::StartNotNumber},
        {"abc", "x", CardColumn::Value, CardRangeCheck::StartNotNumber},
        {"100", "x", CardColumn::Value, CardRangeCheck::EndNotNumber},
        {"", " ", CardColumn::Value, CardRangeCheck::EndNotNumber},
        {"abc", "x", CardColumn::Text, CardRangeCheck::Ok}, // compared as text: any text is a bound
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkCardRange(QString::fromUtf8(c.start), QString::fromUtf8(c.end), c.column), c.check)
            << c.start << " / " << c.end;
}

// Two bounds give one between, a single bound gives >= or <=, and none gives an empty text without
// values. The column follows the mode: Value compares PS with a number, Text compares PKNO with
// the text as it was typed.
TEST(CardRangeCondition, EveryCombinationOfBoundsInBothModes)
{
    struct Case {
        const char* start;
        const char* end;
        CardColumn column;
        // Put before the column with a dot: "k" makes k.PKNO. An empty qualifier leaves the bare
        // column name, without a dot.
        const char* qualifier;
        const char* text;
        QVariantList values;
    };
    // The same input "0050" shows what the mode changes: by value it binds the number 50 to PS, as
    // text it binds "0050" with its zeros to PKNO.
    const Case cases[] = {
        {"100", "200", CardColumn::Value, "", "PS between ? and ?", {qint64(100), qint64(200)}},
        {"100", "", CardColumn::Value, "", "PS >= ?", {qint64(100)}},
        {"", "200", CardColumn::Value, "", "PS <= ?", {qint64(200)}},
        {"", "", CardColumn::Value, "", "", {}},
        {"0050", "", CardColumn::Value, "", "PS >= ?", {qint64(50)}},
        {"1", "2", CardColumn::Text, "", "PKNO between ? and ?", {QString("1"), QString("2")}},
        {"0050", "", CardColumn::Text, "", "PKNO >= ?", {QString("0050")}},
        {"", "9", CardColumn::Text, "k", "k.PKNO <= ?", {QString("9")}},
        {"7", "", CardColumn::Value, "kimlik", "kimlik.PS >= ?", {qint64(7)}},
        // A text reaches the statement only as a value.
        {"1' or '1'='1", "", CardColumn::Text, "", "PKNO >= ?", {QString("1' or '1'='1")}},
    };
    for (const Case& c : cases)
        expectCondition(cardRangeCondition(QString::fromUtf8(c.start), QString::fromUtf8(c.end), c.column,
                                           QString::fromUtf8(c.qualifier)),
                        QString::fromUtf8(c.text), c.values, std::string(c.start) + " / " + c.end);
}

// The builders throw on a text they can't turn into a number and don't leave the bound out, since
// a dropped bound would silently widen the selection. Code that takes typed text has to run the
// check first and build only when it says Ok.
TEST(CardRangeCondition, SingleCardByValueAndTextsThatAreNoNumberNeverReachTheStatement)
{
    // One card compares for equality, by value: "0042" binds 42.
    expectCondition(singleCardCondition(QStringLiteral("0042")), "PS = ?", {qint64(42)}, "single");
    // An empty card gives the empty condition even with a qualifier, so no lone "k." is left in
    // the text.
    expectCondition(singleCardCondition(QString(), QStringLiteral("k")), "", {}, "single empty");
    EXPECT_THROW(singleCardCondition(QStringLiteral("4a")), std::invalid_argument);
    EXPECT_THROW(cardRangeCondition(QStringLiteral("x"), {}, CardColumn::Value), std::invalid_argument);
    EXPECT_THROW(cardRangeCondition({}, QStringLiteral("x"), CardColumn::Value), std::invalid_argument);
    // A qualifier becomes part of the statement text and can't be bound as a value, so one that is
    // more than a name is refused, here even with both bounds empty. Only std::exception is asked
    // for, which leaves the exact type open.
    EXPECT_THROW(cardRangeCondition({}, {}, CardColumn::Value, QStringLiteral("k; drop")), std::exception);
}

// The order is fixed: group, department, status, service, position, company, employment, start
// card, end card. Unlike cardRangeCondition, two cards here give two comparisons joined by "and",
// not a between.
TEST(PersonnelFilterCondition, ConditionsInTheFiltersOrderEachOnlyWhenGiven)
{
    struct Case {
        const char* what;
        // Fields that a case doesn't name stay unset, and an unset field adds neither text nor
        // value.
        PersonnelFilter filter;
        const char* text;
        QVariantList values;
    };
    // Employment tests ICTARIH for null and binds nothing, so values can be fewer than conditions:
    // department 3 with Active gives two conditions and the single value 3.
    const Case cases[] = {
        {"no input: no filter", {}, "", {}},
        {"only the start card", {.cardStart = 100}, "PS >= ?", {qint64(100)}},
        {"only the end card", {.cardEnd = 200}, "PS <= ?", {qint64(200)}},
        {"both cards", {.cardStart = 100, .cardEnd = 200}, "PS >= ? and PS <= ?", {qint64(100), qint64(200)}},
        {"active in a department",
         {.department = 3, .employment = Employment::Active},
         "BOLUM = ? and ICTARIH is null",
         {qint64(3)}},
        {"leavers", {.employment = Employment::Left}, "ICTARIH is not null", {}},
        {"every unit, employment and both cards",
         {.group = 1,
          .department = 2,
          .status = 3,
          .service = 4,
          .position = 5,
          .company = 6,
          .employment = Employment::Left,
          .cardStart = 7,
          .cardEnd = 8},
         "GRUP = ? and BOLUM = ? and DURUM = ? and SERVIS = ? and GOREV = ? and SIRKET = ? and "
         "ICTARIH is not null and PS >= ? and PS <= ?",
         {qint64(1), qint64(2), qint64(3), qint64(4), qint64(5), qint64(6), qint64(7), qint64(8)}},
        {"a company and a group",
         {.group = 9, .company = 4},
         "GRUP = ? and SIRKET = ?",
         {qint64(9), qint64(4)}},
        {"code 0 is a code", {.service = 0}, "SERVIS = ?", {qint64(0)}},
    };
    for (const Case& c : cases) {
        expectCondition(personnelFilterCondition(c.filter), QString::fromUtf8(c.text), c.values, c.what);
        // isEmpty() has to agree with the built text. The case with service 0 guards this: a check
        // that took 0 for "not set" would call that filter empty although it builds SERVIS = ?.
        EXPECT_EQ(c.filter.isEmpty(), QString::fromUtf8(c.text).isEmpty()) << c.what;
    }
    // The qualifier has to reach the employment test too, which has no bound value: k.ICTARIH.
    expectCondition(
        personnelFilterCondition({.group = 1, .employment = Employment::Active}, QStringLiteral("k")),
        "k.GRUP = ? and k.ICTARIH is null", {qint64(1)}, "qualified");
}

// Units of one list are joined by "or", the lists by "and". The parentheses carry the meaning,
// since "and" binds tighter than "or": without them, groups 1 and 4 with department 2 would let in
// group 1 from any department.
TEST(OrgFilterCondition, OneListAnyOfItsUnitsEveryListAllOfThem)
{
    // Each pair replaces the code list of its own unit, so the order of the pairs leaves no mark
    // on the filter, while the order of the codes within a pair is kept.
    auto filter = [](std::initializer_list<std::pair<OrgUnit, QList<qint64>>> ticks) {
        OrgFilter f;
        for (const auto& [unit, codes] : ticks)
            f.of(unit) = codes;
        return f;
    };
    struct Case {
        const char* what;
        OrgFilter filter;
        const char* text;
        QVariantList values;
    };
    // The last case gives the lists out of order, with codes numbered by the place they should
    // take, so the values must come out as 1 to 6. The order here is group, department, position,
    // status, service, company, which differs from that of personnelFilterCondition.
    const Case cases[] = {
        {"nothing ticked", {}, "", {}},
        {"groups 1 and 4, department 2",
         filter({{OrgUnit::Group, {1, 4}}, {OrgUnit::Department, {2}}}),
         "(kimlik.GRUP = ? or kimlik.GRUP = ?) and (kimlik.BOLUM = ?)",
         {qint64(1), qint64(4), qint64(2)}},
        {"only company 3", filter({{OrgUnit::Company, {3}}}), "(kimlik.SIRKET = ?)", {qint64(3)}},
        {"two groups alone",
         filter({{OrgUnit::Group, {2, 5}}}),
         "(kimlik.GRUP = ? or kimlik.GRUP = ?)",
         {qint64(2), qint64(5)}},
        {"every list, in the lists' order",
         filter({{OrgUnit::Company, {6}},
                 {OrgUnit::Service, {5}},
                 {OrgUnit::Status, {4}},
                 {OrgUnit::Position, {3}},
                 {OrgUnit::Department, {2}},
                 {OrgUnit::Group, {1}}}),
         "(kimlik.GRUP = ?) and (kimlik.BOLUM = ?) and (kimlik.GOREV = ?) and (kimlik.DURUM = ?) and "
         "(kimlik.SERVIS = ?) and (kimlik.SIRKET = ?)",
         {qint64(1), qint64(2), qint64(3), qint64(4), qint64(5), qint64(6)}},
    };
    for (const Case& c : cases) {
        expectCondition(orgFilterCondition(c.filter), QString::fromUtf8(c.text), c.values, c.what);
        // Each ticked unit binds one value, so an empty value list is the same as nothing ticked.
        EXPECT_EQ(c.filter.isEmpty(), c.values.isEmpty()) << c.what;
    }
    // A given qualifier takes the place of kimlik, which the cases above get by default.
    expectCondition(orgFilterCondition(filter({{OrgUnit::Status, {7}}}), QStringLiteral("k")),
                    "(k.DURUM = ?)", {qint64(7)}, "qualified");
}

// The description needs the lists beside the filter because the filter holds codes only, and the
// names come from the lists.
TEST(OrgFilterDescription, EachTickedListWithItsUnitsNamesInTheListsOrder)
{
    // Indexed by the OrgUnit value; the lists not filled here stay empty.
    OrgUnitLists lists;
    lists[size_t(OrgUnit::Group)] = {{4, "Depo"}, {1, "Merkez"}};
    lists[size_t(OrgUnit::Company)] = {{3, "Kepla Tekstil"}};
    OrgFilter filter;
    EXPECT_EQ(describeOrgFilter(filter, lists), "");
    // The company is set before the group, yet the group is described first: the order comes from
    // the units, not from the assignments.
    filter.of(OrgUnit::Company) = {3};
    filter.of(OrgUnit::Group) = {4, 1};
    // Units are parted by a comma, lists by a semicolon, and a list without ticks gets no label.
    EXPECT_EQ(describeOrgFilter(filter, lists), "Grup: Depo, Merkez; Firma: Kepla Tekstil");
    // A unit deleted since the lists were read shows its code.
    filter.of(OrgUnit::Department) = {9};
    // Code 9 has no entry in the department list, so it appears as (9) and the reader still sees
    // that a department limits the selection.
    EXPECT_EQ(describeOrgFilter(filter, lists), "Grup: Depo, Merkez; Bölüm: (9); Firma: Kepla Tekstil");
}

TEST(SqlConditionJoin, EmptyPartsLeaveNoTrace)
{
    // The lambda is called on the spot, so the filter can be filled and the condition still be
    // const.
    const SqlCondition org = orgFilterCondition([] {
        OrgFilter f;
        f.of(OrgUnit::Group) = {1, 2};
        return f;
    }());
    // Empty parts stand at the start, in the middle and at the end, the three places where a
    // careless join would leave a stray "and". The values are strung together in the order of the
    // parts, 5 and then 1, 2, to match the question marks.
    const SqlCondition joined =
        allOf({{}, personnelFilterCondition({.cardStart = 5}, QStringLiteral("kimlik")), {}, org, {}});
    expectCondition(joined, "kimlik.PS >= ? and (kimlik.GRUP = ? or kimlik.GRUP = ?)",
                    {qint64(5), qint64(1), qint64(2)}, "joined");
    // Both clauses bring their own leading blank, so they can be appended straight to a statement.
    // For an empty condition they are empty too, and the statement stays valid without a special
    // case.
    EXPECT_EQ(joined.whereClause(), " where " + joined.text);
    EXPECT_EQ(joined.andClause(), " and " + joined.text);
    EXPECT_TRUE(allOf({{}, {}}).isEmpty());
    EXPECT_EQ(SqlCondition{}.whereClause(), QString());
    EXPECT_EQ(SqlCondition{}.andClause(), QString());
}

} // namespace
