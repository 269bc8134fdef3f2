// The filters' conditions run against a register: which persons each one selects.
#include "core/data/data_module.h"
#include "personnel/filters/org_filter.h"
#include "personnel/filters/org_units.h"
#include "personnel/filters/personnel_filter.h"
#include "personnel/filters/report_filter.h"
#include "tests/personnel/filters/filters_fixture.h"

namespace {

using FilterQueriesTest = FiltersTest;

// Input goes the whole way here: typed names and cards are checked, turned into a filter of codes
// and numbers, then into a condition that is run on the fixture's rows. The expected cards are
// listed by rising card value, and the comparison takes their order into account.
TEST_F(FilterQueriesTest, PersonnelFilterSelectsByEveryInputAndCardValue)
{
    struct Case {
        const char* what;
        PersonnelFilterInput input;
        QStringList cards;
    };
    // Cards compare as numbers, so 0050 lies between 10 and 100, and 9 stays below a start of 100
    // although it is greater as text. The department Satış holds 9, 0050, 150 and 201; asking for
    // active members drops 150, the one leaver. Card 1000 is found by card and employment, but
    // under neither company.
    const Case cases[] = {
        {"no input: every person", {}, everyone()},
        {"only the start card 100", {.cardStart = "100"}, {"100", "150", "200", "201", "1000"}},
        {"only the end card 200", {.cardEnd = "200"}, {"3", "9", "10", "0050", "100", "150", "200"}},
        {"both cards: 100 to 200 inclusive", {.cardStart = "100", .cardEnd = "200"}, {"100", "150", "200"}},
        {"a start 0050 is the value 50", {.cardStart = "0050"}, {"0050", "100", "150", "200", "201", "1000"}},
        {"blanks around a card value", {.cardStart = " 9", .cardEnd = "10 "}, {"9", "10"}},
        {"active members of a department",
         {.department = "Satış", .employment = Employment::Active},
         {"9", "0050", "201"}},
        {"leavers", {.employment = Employment::Left}, {"150"}},
        {"active", {.employment = Employment::Active}, {"3", "9", "10", "0050", "100", "200", "201", "1000"}},
        {"group", {.group = "Merkez"}, {"3", "9", "100", "150"}},
        {"status", {.status = "Geçici"}, {"9", "10", "150", "200"}},
        {"service", {.service = "Güney"}, {"9", "0050", "150", "201"}},
        {"position", {.position = "Çırak"}, {"9", "0050", "100", "200"}},
        {"company compares SIRKET", {.company = "Nex Ltd."}, {"9", "0050", "100", "201"}},
        {"a name no row has adds nothing", {.group = "Yok"}, everyone()},
        {"units and cards together",
         {.group = "Depo", .company = "Tulvan A.Ş.", .cardStart = "1", .cardEnd = "200"},
         {"10", "200"}},
    };
    // The check comes before the build, in the order a window has to follow. ASSERT ends the test
    // at a refused input, so no filter is built from it.
    for (const Case& c : cases) {
        ASSERT_EQ(checkPersonnelFilterInput(c.input), CardRangeCheck::Ok) << c.what;
        // Names are looked up in the tables here, once. The condition is then made from the codes
        // alone and needs no data module.
        const PersonnelFilter filter = buildPersonnelFilter(db.dmod(), c.input);
        EXPECT_EQ(cards(personnelFilterCondition(filter)), c.cards) << c.what;
    }
}

// Codes are fixed at the moment the filter is built; later changes to the names don't touch it.
TEST_F(FilterQueriesTest, PersonnelFilterKeepsCodesNotNames)
{
    // With codes 1 and 7 both named Merkez, the build below has to settle on one of them: it takes
    // code 1.
    addUnit(QStringLiteral("GRUP"), 7, QStringLiteral("Merkez")); // a second row of that name
    const PersonnelFilter filter =
        buildPersonnelFilter(db.dmod(), {.group = "Merkez", .service = "Yok", .cardEnd = "0200"});
    // The unknown service "Yok" leaves its field unset, and "0200" is stored as the number 200.
    EXPECT_EQ(filter, (PersonnelFilter{.group = 1, .cardEnd = 200}));
    // The filter outlives renames: it holds the code.
    run(QStringLiteral("update GRUP set AD = 'Yeni Merkez' where KOD = 1"));
    // The alias is given twice, to the condition and to the query that runs it; they must be the
    // same or the columns can't be resolved.
    EXPECT_EQ(cards(personnelFilterCondition(filter, QStringLiteral("k")), QStringLiteral("k")),
              (QStringList{"3", "9", "100", "150"}));
}

// The same card inputs are run by value, as text and as a single card, because the options alone
// decide how they are read. Default options mean a range by value.
TEST_F(FilterQueriesTest, ReportFilterCardRangesByValueByTextAndSingleCards)
{
    // Empty lists are enough: no case names a unit, so nothing has to be looked up.
    const OrgUnitLists none{};
    struct Case {
        const char* what;
        ReportFilterOptions options;
        ReportFilterInput input;
        QStringList cards;
    };
    // Text compares character by character. From "1" to "2" takes 10, 100, 150 and 1000, which
    // begin with 1, but leaves 3 and also 200, which sorts after "2". From "9" only 9 remains, and
    // up to "0050" only 0050. The untrimmed " 1 " and " 2 " select nobody, since a blank sorts
    // before the digits and so each card lies above the end. Without a card filter the end "x" is
    // not even checked.
    const Case cases[] = {
        {"nothing chosen: every person", {}, {}, everyone()},
        {"by value 100 to 200", {}, {.cardStart = "100", .cardEnd = "200"}, {"100", "150", "200"}},
        {"by value from 150", {}, {.cardStart = "150"}, {"150", "200", "201", "1000"}},
        {"by value up to 9", {}, {.cardEnd = "9"}, {"3", "9"}},
        {"as text 1 to 2 takes 10 and leaves 3",
         {.cardColumn = CardColumn::Text},
         {.cardStart = "1", .cardEnd = "2"},
         {"10", "100", "150", "1000"}},
        {"as text from 9", {.cardColumn = CardColumn::Text}, {.cardStart = "9"}, {"9"}},
        {"as text up to 0050", {.cardColumn = CardColumn::Text}, {.cardEnd = "0050"}, {"0050"}},
        {"trimmed texts",
         {.cardColumn = CardColumn::Text, .trimCards = true},
         {.cardStart = " 1 ", .cardEnd = " 2 "},
         {"10", "100", "150", "1000"}},
        {"untrimmed texts keep their blanks",
         {.cardColumn = CardColumn::Text},
         {.cardStart = " 1 ", .cardEnd = " 2 "},
         {}},
        {"a single card by value", {.cardFilter = CardFilter::Single}, {.cardStart = "0010"}, {"10"}},
        {"an empty single card", {.cardFilter = CardFilter::Single}, {}, everyone()},
        {"no card filter",
         {.cardFilter = CardFilter::None},
         {.cardStart = "100", .cardEnd = "x"},
         everyone()},
    };
    for (const Case& c : cases) {
        // Check and condition get the same options. Checked under others, a text that is fine as
        // text could reach the builder by value, which throws on it.
        ASSERT_EQ(checkReportFilter(c.input, c.options), CardRangeCheck::Ok) << c.what;
        EXPECT_EQ(cards(reportFilterCondition(db.dmod(), c.input, c.options, none)), c.cards) << c.what;
    }
    // A single card is typed into cardStart, so its error is reported as one of the start.
    EXPECT_EQ(checkReportFilter({.cardStart = "10a"}, {.cardFilter = CardFilter::Single}),
              CardRangeCheck::StartNotNumber);
    EXPECT_EQ(checkReportFilter({.cardEnd = "x"}, {}), CardRangeCheck::EndNotNumber);
    EXPECT_EQ(checkReportFilter({.cardStart = " 5 "}, {.trimCards = true}), CardRangeCheck::Ok);
}

// While the tables still match the loaded lists, both ways of finding a code must select the same
// persons; the next test covers where they part.
TEST_F(FilterQueriesTest, ReportFilterLookupsInBothCodeModes)
{
    const OrgUnitLists loaded = loadOrgUnitLists(db.dmod(), OrgOrder::ByCode);
    // Fills only the unit names. A case that also needs a card sets it afterwards.
    auto chosen = [](std::initializer_list<std::pair<OrgUnit, const char*>> names) {
        ReportFilterInput input;
        for (const auto& [unit, name] : names)
            input.name(unit) = QString::fromUtf8(name);
        return input;
    };
    struct Case {
        const char* what;
        ReportFilterInput input;
        QStringList cards;
    };
    // The results are intersections: Merkez has 3, 9, 100 and 150, Satış has 9, 0050, 150 and 201,
    // which leaves 9 and 150. An unknown name adds no condition, so it selects everybody, not
    // nobody.
    const Case cases[] = {
        {"group and department",
         chosen({{OrgUnit::Group, "Merkez"}, {OrgUnit::Department, "Satış"}}),
         {"9", "150"}},
        {"position, status, service",
         chosen({{OrgUnit::Position, "Usta"}, {OrgUnit::Status, "Kadrolu"}, {OrgUnit::Service, "Güney"}}),
         {"201"}},
        {"company with a card range",
         [&] {
             // Built by a lambda called on the spot, because the card start has to be added to
             // what chosen() returns. Tulvan A.Ş. has 3, 10, 150 and 200, and the start 10 drops
             // only 3.
             ReportFilterInput input = chosen({{OrgUnit::Company, "Tulvan A.Ş."}});
             input.cardStart = "10";
             return input;
         }(),
         {"10", "150", "200"}},
        {"a name no row has", chosen({{OrgUnit::Group, "Yok"}}), everyone()},
    };
    for (LookupCodeMode mode : {LookupCodeMode::ByName, LookupCodeMode::ListRow}) {
        for (const Case& c : cases)
            EXPECT_EQ(cards(reportFilterCondition(db.dmod(), c.input, {.codeMode = mode}, loaded)), c.cards)
                << c.what;
        // The panel of a window without lookups ignores names.
        EXPECT_EQ(cards(reportFilterCondition(db.dmod(), cases[0].input, {.lookups = false, .codeMode = mode},
                                              loaded)),
                  everyone());
    }
}

// ByName looks the name up when the condition is built, ListRow takes the code from the lists
// loaded earlier. The two differ only once the table has changed after loading.
TEST_F(FilterQueriesTest, TwoRowsOfOneNameGiveTheFirstAndADeletedRowDependsOnTheMode)
{
    // Added before the lists are loaded, so both modes meet the name twice, with codes 2 and 9.
    addUnit(QStringLiteral("BOLUM"), 9, QStringLiteral("Satış"));
    const OrgUnitLists loaded = loadOrgUnitLists(db.dmod(), OrgOrder::ByCode);
    ReportFilterInput input;
    input.name(OrgUnit::Department) = QStringLiteral("Satış");
    // The members of code 2, the lower of the two codes.
    const QStringList sales{"9", "0050", "150", "201"};
    EXPECT_EQ(cards(reportFilterCondition(db.dmod(), input, {.codeMode = LookupCodeMode::ByName}, loaded)),
              sales);
    EXPECT_EQ(cards(reportFilterCondition(db.dmod(), input, {.codeMode = LookupCodeMode::ListRow}, loaded)),
              sales);

    // Both rows deleted after the lists were loaded.
    run(QStringLiteral("delete from BOLUM where AD = 'Satış'"));
    // The name is no longer found, so the department adds no condition and the selection grows to
    // everybody.
    EXPECT_EQ(cards(reportFilterCondition(db.dmod(), input, {.codeMode = LookupCodeMode::ByName}, loaded)),
              everyone());
    // The loaded row still gives code 2, and the persons still carry it, so the selection stays as
    // it was.
    EXPECT_EQ(cards(reportFilterCondition(db.dmod(), input, {.codeMode = LookupCodeMode::ListRow}, loaded)),
              sales);
}

// When the register is joined with other tables, each column needs the alias, in the card part and
// in the unit part alike.
TEST_F(FilterQueriesTest, QualifiedConditionsForAJoinedRegister)
{
    const OrgUnitLists loaded = loadOrgUnitLists(db.dmod(), OrgOrder::ByCode);
    ReportFilterInput input;
    input.name(OrgUnit::Group) = QStringLiteral("Depo");
    input.cardStart = QStringLiteral("50");
    const SqlCondition condition = reportFilterCondition(db.dmod(), input, {}, loaded, QStringLiteral("k"));
    // The card condition comes before the units here, the reverse of personnelFilterCondition, and
    // the bound values follow that order.
    EXPECT_EQ(condition.text, QStringLiteral("k.PS >= ? and k.GRUP = ?"));
    // Card 10 belongs to Depo as well but lies below 50.
    EXPECT_EQ(cards(condition, QStringLiteral("k")), (QStringList{"0050", "200", "201"}));
}

// Filters are filled with codes directly, without any name lookup. Several codes of one list widen
// the selection, a further list narrows it.
TEST_F(FilterQueriesTest, OrgFilterSelectsAnyUnitOfAListAndEveryList)
{
    struct Case {
        const char* what;
        // Kept as plain pairs so that a case stays one line; the loop below copies them into a
        // filter.
        std::vector<std::pair<OrgUnit, QList<qint64>>> ticks;
        QStringList cards;
    };
    const Case cases[] = {
        {"nothing ticked", {}, everyone()},
        {"one group and one department", {{OrgUnit::Group, {1}}, {OrgUnit::Department, {2}}}, {"9", "150"}},
        {"both groups and a status",
         {{OrgUnit::Group, {1, 2}}, {OrgUnit::Status, {1}}},
         {"3", "0050", "100", "201"}},
        {"a company", {{OrgUnit::Company, {1}}}, {"3", "10", "150", "200"}},
        {"a service and a position", {{OrgUnit::Service, {2}}, {OrgUnit::Position, {1}}}, {"150", "201"}},
    };
    for (const Case& c : cases) {
        OrgFilter filter;
        for (const auto& [unit, codes] : c.ticks)
            filter.of(unit) = codes;
        // orgFilterCondition qualifies with kimlik unless told otherwise, so the query has to use
        // that alias too.
        EXPECT_EQ(cards(orgFilterCondition(filter), QStringLiteral("kimlik")), c.cards) << c.what;
    }
}

TEST_F(FilterQueriesTest, UnitListsByCodeOrInTurkishOrder)
{
    // The order is mixed on purpose of the two expectations: the codes run from 3 to 9 in this
    // order, behind the fixture's Kuzey and Güney, so a list by code can't pass for one by name.
    const char* names[] = {"Çorlu", "Cide", "İzmir", "Ilgaz", "Zonguldak", "Şile", "Sinop"};
    int code = 3;
    for (const char* name : names)
        addUnit(QStringLiteral("SERVIS"), code++, QString::fromUtf8(name));

    auto namesOf = [](const QList<OrgUnitEntry>& entries) {
        QStringList out;
        for (const OrgUnitEntry& entry : entries)
            out << entry.name;
        return out;
    };
    EXPECT_EQ(
        namesOf(orgUnitEntries(db.dmod(), OrgUnit::Service, OrgOrder::ByName)),
        (QStringList{"Cide", "Çorlu", "Güney", "Ilgaz", "İzmir", "Kuzey", "Sinop", "Şile", "Zonguldak"}));
    EXPECT_EQ(
        namesOf(orgUnitEntries(db.dmod(), OrgUnit::Service, OrgOrder::ByCode)),
        (QStringList{"Kuzey", "Güney", "Çorlu", "Cide", "İzmir", "Ilgaz", "Zonguldak", "Şile", "Sinop"}));
    const OrgUnitLists lists = loadOrgUnitLists(db.dmod(), OrgOrder::ByName);
    // Sorting moves whole entries: Nex Ltd. comes first by name and keeps its code 2.
    EXPECT_EQ(lists[size_t(OrgUnit::Company)], (QList<OrgUnitEntry>{{2, "Nex Ltd."}, {1, "Tulvan A.Ş."}}));
    // The lookup is exact. Sinop was the seventh name added from code 3 on, hence 9; "sinop" in
    // small letters finds nothing, and neither does an empty name.
    EXPECT_EQ(orgCodeOfName(db.dmod(), OrgUnit::Service, QStringLiteral("Sinop")), 9);
    EXPECT_EQ(orgCodeOfName(db.dmod(), OrgUnit::Service, QStringLiteral("sinop")), std::nullopt);
    EXPECT_EQ(orgCodeOfName(db.dmod(), OrgUnit::Service, QString()), std::nullopt);
}

} // namespace
