/*
 * Drives the penalty fields window through its lookups and button handlers and checks the row it
 * leaves in GCEZA. A chosen name is saved as the payroll field's code and an empty lookup as 0,
 * and opening the window turns codes back into names.
 */
#include <QTest>

#include "masterdata/kit/definition_kit.h"
#include "masterdata/payrules/penalty_window.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

class PenaltyWindowTest : public MasterdataTest {
protected:
    // The codes 1 to 3 are the numbers expected in the GCEZA columns.
    PenaltyWindowTest()
    {
        addPayrollField(1, QStringLiteral("Normal Çalışma"));
        addPayrollField(2, QStringLiteral("Fazla Mesai"));
        addPayrollField(3, QStringLiteral("Ceza"));
    }
};

TEST_F(PenaltyWindowTest, SavesOneRowAndShowsItAgain)
{
    TDevcezaF window(context);
    for (NameLookup* lookup : {window.DBLookupComboBox1, window.DBLookupComboBox5}) {
        EXPECT_EQ(lookup->count(), 3);
        EXPECT_TRUE(lookup->name().isEmpty());
    }
    window.DBLookupComboBox5->setName(QStringLiteral("Ceza"));
    window.DBLookupComboBox4->setName(QStringLiteral("Normal Çalışma"));
    window.DBLookupComboBox1->setName(QStringLiteral("Fazla Mesai"));
    window.bsSkinButton1Click();
    // The second click has to overwrite the row of the first, not add another.
    window.bsSkinButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    const ResultSet rows =
        dmod().read(QStringLiteral("select KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL from GCEZA"));
    ASSERT_EQ(rows.rowCount(), 1);
    // DBLookupComboBox1 gives KESAL1 = 2, DBLookupComboBox4 gives DEVKESAL = 1 and
    // DBLookupComboBox5 gives EKAL = 3; the two lookups left alone are stored as 0.
    EXPECT_EQ(rows.rows().first(), (QVariantList{2, 0, 0, 1, 3}));

    // The saved row still holds code 3, which now has no name, so the lookup opens empty and the
    // next save replaces the 3 with 0.
    run(QStringLiteral("delete from BORDRO where KOD = 3"));
    TDevcezaF reopened(context);
    EXPECT_EQ(reopened.DBLookupComboBox1->name(), QStringLiteral("Fazla Mesai"));
    EXPECT_EQ(reopened.DBLookupComboBox4->name(), QStringLiteral("Normal Çalışma"));
    EXPECT_TRUE(reopened.DBLookupComboBox5->name().isEmpty());
    reopened.bsSkinButton1Click();
    EXPECT_EQ(value(QStringLiteral("select EKAL from GCEZA")).toInt(), 0);
}

TEST_F(PenaltyWindowTest, DeleteSetsALookupBackToNone)
{
    // Every column gets a valid code, so each lookup has a name for the Delete key to clear.
    run(QStringLiteral("insert into GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) values (1, 2, 3, 1, 2)"));
    TDevcezaF window(context);
    for (NameLookup* lookup : {window.DBLookupComboBox1, window.DBLookupComboBox2, window.DBLookupComboBox3,
                               window.DBLookupComboBox4, window.DBLookupComboBox5}) {
        ASSERT_FALSE(lookup->name().isEmpty());
        QTest::keyClick(lookup, Qt::Key_Delete);
        EXPECT_TRUE(lookup->name().isEmpty());
    }
    window.bsSkinButton1Click();
    EXPECT_EQ(dmod().read(QStringLiteral("select KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL from GCEZA")).rows(),
              (QList<QVariantList>{{0, 0, 0, 0, 0}}));
}

TEST_F(PenaltyWindowTest, CancelWritesNothingAndSaveChecksTheRight)
{
    TDevcezaF window(context);
    window.DBLookupComboBox1->setName(QStringLiteral("Ceza"));
    window.bsSkinButton2Click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // The right is taken away after the window was built, so the refusal comes from the check made
    // on saving. The lookup still holds "Ceza", and the empty table at the end covers both the
    // cancel and the refused save.
    session.deny(QStringLiteral("TABLO"));
    window.bsSkinButton1Click();
    EXPECT_EQ(lastCaption(), QStringLiteral("Yetki Kısıtlaması"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GCEZA")), 0);
}

} // namespace
