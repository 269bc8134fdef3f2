/*
 * Exercises the functions that insert, change, list and delete holiday kinds, directly against the
 * test database and without a window. Inserts and updates report their outcome as a
 * HolidayKindCheck, and the tests then read TATIL to see what was really stored. The delete test
 * also follows the codes of the kinds into the group plan (PLANG) and the personal plan
 * (PERPLANTAT).
 */
#include "core/data/data_module.h"
#include "masterdata/worktime/holiday_kinds.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

class HolidayKindsTest : public MasterdataTest {
protected:
    // Payroll field 4 has to exist before a test inserts a kind, because kind() refers to it by
    // name.
    HolidayKindsTest() { addPayrollField(4, QStringLiteral("Tatil Ücreti")); }

    // Builds a kind that passes the checks as long as its name is filled and not yet taken; a test
    // then spoils the one property it is about.
    static HolidayKind kind(const QString& name)
    {
        HolidayKind k;
        k.name = name;
        k.creditMinutes = 450;
        k.payrollField = QStringLiteral("Tatil Ücreti");
        k.workDays = 1;
        k.calculation = QStringLiteral("2");
        return k;
    }
};

// Pins which refusal wins when several apply: blank name, then taken name, then missing payroll
// field. The entry named Bayram without a field breaks two rules and must report the taken name;
// only after it is renamed does the missing field come up.
TEST_F(HolidayKindsTest, ChecksInOrder)
{
    ASSERT_EQ(insertHolidayKind(dmod(), kind(QStringLiteral("Bayram"))), HolidayKindCheck::Ok);
    HolidayKind noField = kind(QStringLiteral("Bayram"));
    noField.payrollField.clear();
    // A name of nothing but spaces counts as empty.
    EXPECT_EQ(insertHolidayKind(dmod(), kind(QStringLiteral("  "))), HolidayKindCheck::EmptyName);
    EXPECT_EQ(insertHolidayKind(dmod(), noField), HolidayKindCheck::NameTaken);
    noField.name = QStringLiteral("Yılbaşı");
    EXPECT_EQ(insertHolidayKind(dmod(), noField), HolidayKindCheck::NoPayrollField);
    // Just the first insert left a row; the three refused ones wrote nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 1);
}

TEST_F(HolidayKindsTest, InsertAndChange)
{
    ASSERT_EQ(insertHolidayKind(dmod(), kind(QStringLiteral("Bayram"))), HolidayKindCheck::Ok);
    HolidayKind second = kind(QStringLiteral("Yılbaşı"));
    second.calculation = QStringLiteral("0");
    ASSERT_EQ(insertHolidayKind(dmod(), second), HolidayKindCheck::Ok);
    const QList<HolidayKind> kinds = holidayKinds(dmod());
    ASSERT_EQ(kinds.size(), 2);
    // Codes are handed out by the insert, starting at 1 in an empty table; the kinds built here
    // set none.
    EXPECT_EQ(kinds[0].code, 1);
    EXPECT_EQ(kinds[1].code, 2);
    EXPECT_EQ(kinds[0].name, QStringLiteral("Bayram"));
    EXPECT_EQ(kinds[0].creditMinutes, 450);
    EXPECT_EQ(kinds[0].payrollField, QStringLiteral("Tatil Ücreti"));
    EXPECT_EQ(kinds[0].workDays, 1);
    EXPECT_EQ(kinds[0].calculation, QStringLiteral("2"));
    EXPECT_EQ(kinds[1].calculation, QStringLiteral("0"));
    // The caller gives the payroll field by name, but the table keeps its code, here 4.
    EXPECT_EQ(value(QStringLiteral("select HSBALAN from TATIL where KOD = 1")).toInt(), 4);

    HolidayKind renamed = kind(QStringLiteral("Bayram")); // its own name passes
    renamed.creditMinutes = 0;
    EXPECT_EQ(updateHolidayKind(dmod(), 1, QStringLiteral("Bayram"), renamed), HolidayKindCheck::Ok);
    EXPECT_EQ(value(QStringLiteral("select HSURE from TATIL where KOD = 1")).toInt(), 0);
    // Kind 1 now asks for the name held by kind 2, so the update is refused.
    renamed.name = QStringLiteral("Yılbaşı");
    EXPECT_EQ(updateHolidayKind(dmod(), 1, QStringLiteral("Bayram"), renamed), HolidayKindCheck::NameTaken);
}

// Deleted kinds leave their plan days as days without a kind, so a kind saved later under
// the same code never takes them over.
TEST_F(HolidayKindsTest, DeleteReleasesPlanDays)
{
    addGroup(1, QStringLiteral("Merkez"));
    addPerson(7, QStringLiteral("7"));
    ASSERT_EQ(insertHolidayKind(dmod(), kind(QStringLiteral("Bayram"))), HolidayKindCheck::Ok);
    ASSERT_EQ(insertHolidayKind(dmod(), kind(QStringLiteral("Yılbaşı"))), HolidayKindCheck::Ok);
    const QDate day(2026, 1, 1);
    // One day points to the kind about to be deleted and the next to the one that stays, to show
    // that only the matching days are released.
    run(QStringLiteral("insert into PLANG (TARIH, GKOD, TTKOD) values (?, 1, 2)"), {day});
    run(QStringLiteral("insert into PLANG (TARIH, GKOD, TTKOD) values (?, 1, 1)"), {day.addDays(1)});
    run(QStringLiteral("insert into PERPLANTAT (TARIH, PKNO, TATILKOD) values (?, '7', 2)"), {day});

    deleteHolidayKindsNamed(dmod(), QStringLiteral("Yılbaşı"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 1);
    // The plan row itself stays and its code becomes 0. The personal plan is released in the same
    // way below.
    EXPECT_EQ(value(QStringLiteral("select TTKOD from PLANG where TARIH = ?"), {day}).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select TTKOD from PLANG where TARIH = ?"), {day.addDays(1)}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select TATILKOD from PERPLANTAT")).toInt(), 0);

    ASSERT_EQ(insertHolidayKind(dmod(), kind(QStringLiteral("Arife"))), HolidayKindCheck::Ok); // code 2 again
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANG where TTKOD = 2")), 0);

    // Deleting all kinds resets the codes but removes no days: both PLANG rows are still there
    // afterwards.
    deleteAllHolidayKinds(dmod());
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANG where TTKOD <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANG")), 2);
}

} // namespace
