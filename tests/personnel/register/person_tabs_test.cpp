/*
 * Checks the data behind the tabs of a person's card: entry and exit records, leaves, extra items,
 * the timesheet and the payments of a period. Each test writes rows straight into the tables,
 * including rows of another person or date that must stay out, then reads them through PersonTabs
 * or PaymentsView. The delete functions work on what an earlier read returned, so the tests read
 * first, delete next and then count the rows left in the table.
 */
#include "personnel/register/person_tabs.h"

#include <gtest/gtest.h>

#include "masterdata/organisation/payroll_field.h"
#include "personnel/register/payments_view.h"
#include "tests/personnel/register/register_fixture.h"

namespace {

using PersonTabs::DateRange;

class PersonTabsTest : public RegisterTest {
protected:
    PersonTabsTest() { addPerson(100, "100", "Ali", "Kaya"); }

    // An invalid date or a minute of -1 is stored as null, which makes an entry-only or exit-only
    // record. The time texts are the same for every record, so only the dates and minutes, counted
    // from midnight (480 is 08:00), can decide the order.
    void addRecord(int sequence, const QString& card, const QDate& in, int inMinute, const QDate& out,
                   int outMinute)
    {
        run("insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA) "
            "values (?, ?, ?, ?, ?, ?, ?, ?)",
            {sequence, card, in.isValid() ? QVariant(in) : QVariant(),
             inMinute < 0 ? QVariant() : QVariant("08:00"), inMinute < 0 ? QVariant() : QVariant(inMinute),
             out.isValid() ? QVariant(out) : QVariant(), outMinute < 0 ? QVariant() : QVariant("17:00"),
             outMinute < 0 ? QVariant() : QVariant(outMinute)});
    }

    void addField(const QString& name, const QString& shortName, const QString& kind)
    {
        PayrollField field;
        field.name = name;
        field.shortName = shortName;
        field.kind = kind;
        // An ASSERT in a helper leaves only the helper, so the test goes on after a failure here.
        ASSERT_EQ(PayrollFields::insert(dmod(), field), NameCheck::Ok);
    }

    static QList<qint64> sequences(const QList<PersonTabs::EntryExitRecord>& records)
    {
        QList<qint64> out;
        for (const auto& r : records)
            out << r.sequence;
        return out;
    }

    // Both ends belong to the range: an exit on 1 January counts as inside.
    const DateRange january{QDate(2026, 1, 1), QDate(2026, 1, 31)};
};

TEST_F(PersonTabsTest, EntryExitRecordsOfTheRangeAndTheirDeletes)
{
    addRecord(1, "100", QDate(2026, 1, 5), 480, QDate(2026, 1, 5), 1020);
    addRecord(2, "100", QDate(), -1, QDate(2026, 1, 1), 360);               // exit only, after a night
    addRecord(3, "100", QDate(2025, 12, 31), 1320, QDate(2026, 1, 1), 360); // entry before the range
    addRecord(4, "100", QDate(2026, 2, 1), 480, QDate(2026, 2, 1), 1020);   // outside
    addRecord(5, "200", QDate(2026, 1, 5), 480, QDate(2026, 1, 5), 1020);   // another card
    addRecord(6, "100", QDate(2026, 1, 5), 420, QDate(), -1);               // entry only

    // Record 3 is listed for its exit on 1 January, although its entry is the day before. Of the
    // two entries on 5 January, record 6 at minute 420 comes before record 1 at 480.
    QList<PersonTabs::EntryExitRecord> records = PersonTabs::entryExitRecords(dmod(), "100", january);
    // By entry date and minute (no entry first), then exit date and minute.
    EXPECT_EQ(sequences(records), (QList<qint64>{2, 3, 6, 1}));
    EXPECT_FALSE(records[0].entryDate.isValid());
    EXPECT_EQ(records[0].date(), QDate(2026, 1, 1));
    EXPECT_EQ(records[3].entryTime, "08:00");
    EXPECT_EQ(records[3].exitMinute, 1020);

    // An exit-only record is found by its exit date and minute; its audit text names the exit date.
    EXPECT_EQ(PersonTabs::entryExitDeleteAuditText(records[0]),
              "Giriş Çıkış Silme. Kart No : 100 Tarih : 01.01.2026");
    // This record has neither entry date nor entry minute, so the delete cannot match on those.
    // The two counts show that it went and that nothing else did.
    PersonTabs::deleteEntryExitRecord(dmod(), records[0]);
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA = 2"), 0);
    EXPECT_EQ(count("select count(*) from GIRCIK"), 5);

    // "Tümünü Sil" deletes exactly the rows listed, not one added since.
    records = PersonTabs::entryExitRecords(dmod(), "100", january);
    // Record 7 lies in the range but is not in the list read above, so a delete by range instead
    // of by row would wrongly take it.
    addRecord(7, "100", QDate(2026, 1, 20), 480, QDate(2026, 1, 20), 1020);
    PersonTabs::deleteEntryExitRecords(dmod(), records);
    EXPECT_EQ(sequences(PersonTabs::entryExitRecords(dmod(), "100", january)), (QList<qint64>{7}));
    EXPECT_EQ(count("select count(*) from GIRCIK"), 3); // 4, 5, 7
}

// Leaves are looked up by card number text, extra items by the person's PS number. In both halves
// a row outside the selection must outlive the delete.
TEST_F(PersonTabsTest, LeavesAndExtraItemsAndTheirDeletes)
{
    run("insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BITSAAT, SURESAAT, TIP, MAZERET) values "
        "(1, '100', ?, '08:00', '10:00', null, 'Ücretli', 'Hasta')",
        {QDate(2026, 1, 9)});
    run("insert into OZELIZIN (SIRA, PKNO, TARIH, SURESAAT, TIP) values (2, '100', ?, '07:30', 'Ücretsiz')",
        {QDate(2026, 1, 2)});
    run("insert into OZELIZIN (SIRA, PKNO, TARIH, TIP) values (3, '100', ?, 'Ücretli')", {QDate(2026, 2, 2)});
    const QList<PersonTabs::Leave> leaves = PersonTabs::leaves(dmod(), "100", january);
    ASSERT_EQ(leaves.size(), 2);
    // Leaves come by date: number 2 on 2 January precedes number 1 on 9 January.
    EXPECT_EQ(leaves[0].sequence, 2);
    EXPECT_EQ(leaves[1].reason, "Hasta");
    PersonTabs::deleteLeaves(dmod(), "100", {leaves[0].sequence, leaves[1].sequence});
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 1);

    run("insert into EXTUR (EXTURID, AD, TUR) values (1, 'Avans', 'K')");
    run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (100, ?, ?, -250, 1, "
        "'Ocak')",
        {QDate(2026, 1, 10), QDate(2026, 1, 15)});
    // A kind that is gone keeps its row.
    run("insert into EXUCRET (PERID, ISTAR, MIKTAR, EXTURID) values (100, ?, 75.5, 9)", {QDate(2026, 1, 3)});
    // Same day and a known kind, but person 101, so it may neither be listed nor deleted.
    run("insert into EXUCRET (PERID, ISTAR, MIKTAR, EXTURID) values (101, ?, 10, 1)", {QDate(2026, 1, 3)});
    const QList<PersonTabs::ExtraItem> items = PersonTabs::extraItems(dmod(), 100, january);
    ASSERT_EQ(items.size(), 2);
    // The item of 10 January comes before that of 3 January, so this list does not run by rising
    // ISTAR date.
    EXPECT_EQ(items[0].kindName, "Avans");
    EXPECT_EQ(items[0].amount, -250);
    // Kind 9 has no row in EXTUR. The item is still listed, with its id and an empty name, so the
    // user can see and delete it.
    EXPECT_EQ(items[1].kindId, 9);
    EXPECT_TRUE(items[1].kindName.isEmpty());
    PersonTabs::deleteExtraItems(dmod(), {items[1].id});
    // Three rows less the deleted one: the advance of person 100 and the row of person 101.
    EXPECT_EQ(count("select count(*) from EXUCRET"), 2);
}

// The payroll fields decide how many time columns a day has: with two fields, SAAT1 and SAAT2 are
// read and matched to them in the order the fields were added.
TEST_F(PersonTabsTest, TimesheetColumnsFollowThePayrollFields)
{
    addField("Normal Çalışma", "NÇ", "N");
    addField("Fazla Mesai", "FM", "M");
    run("insert into PUANTAJ (PKNO, TARIH, SAAT1, SAAT2, GECS, SSKD) values ('100', ?, '07:30', '01:00', "
        "'00:10', 1)",
        {QDate(2026, 1, 5)});
    // Lies outside January, so only one day may come back.
    run("insert into PUANTAJ (PKNO, TARIH, SAAT1) values ('100', ?, '07:30')", {QDate(2026, 2, 5)});
    const PersonTabs::Timesheet sheet = PersonTabs::timesheet(dmod(), "100", january);
    ASSERT_EQ(sheet.fields.size(), 2);
    EXPECT_EQ(sheet.fields[1].shortName, "FM");
    ASSERT_EQ(sheet.days.size(), 1);
    EXPECT_EQ(sheet.days[0].fieldTimes, (QStringList{"07:30", "01:00"}));
    // Index 1 is the column filled from GECS. The position in this list has to agree with the
    // titles in absenceTitles().
    EXPECT_EQ(sheet.days[0].absenceTimes.value(1), "00:10");
    EXPECT_EQ(sheet.days[0].sskDays, "1");
    EXPECT_EQ(PersonTabs::absenceTitles().size(), 8);
}

// The view has one line for each payroll field, then eight fixed absence lines, then the totals.
// With two fields, the absence lines take the indexes 2 to 9, which the checks below rely on.
TEST_F(PersonTabsTest, PaymentsOfThePeriodsWageRow)
{
    addField("Normal Çalışma", "NÇ", "N");
    addField("Fazla Mesai", "FM", "M");
    run("insert into UCRETLER (PKNO, BASTAR, BITTAR, DONEM, GUN1, SAAT1, UCRET1, GUN2, SAAT2, UCRET2, DEVG, "
        "DEVS, "
        "DEVU, DEVCEZAS, DEVCEZAU, NCUCRET, FMUCRET, EKKES, NCODENEN) values ('100', ?, ?, 1, 22, '165:00', "
        "4125.5, 3, '10:00', 0, 1, '07:30', -187.5, '01:00', null, 4125.5, 500, -100, 1000)",
        {january.from, january.to});

    // Without a period the lines still come with their captions and empty values, so the tab keeps
    // its shape.
    const PaymentsView::View none = PaymentsView::view(dmod(), "100", std::nullopt);
    EXPECT_FALSE(none.found);
    ASSERT_EQ(none.lines.size(), 2 + 8);
    EXPECT_EQ(none.lines[0].caption, "Normal Çalışma");
    EXPECT_EQ(none.lines[2].caption, "Devamsızlık");
    EXPECT_EQ(none.lines[9].caption, "Erken Çıkma Ceza");
    EXPECT_TRUE(none.lines[0].wage.isEmpty());

    const PaymentsView::View v =
        PaymentsView::view(dmod(), "100", PersonPeriods::Period{1, "Ocak", january.from, january.to});
    ASSERT_TRUE(v.found);
    // The wages in the lines and the net amount end in a no-break space, while the totals do not.
    // It also separates a stored 0, shown as the space alone, from a null, shown as empty text.
    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(v.lines[0].days, "22");
    EXPECT_EQ(v.lines[0].time, "165:00");
    EXPECT_EQ(v.lines[0].wage, "4.125,50" + nbsp);
    // The wage row does hold 3 in GUN2; the day count is held back because the field is of kind
    // "M".
    EXPECT_TRUE(v.lines[1].days.isEmpty()); // an overtime field shows no days
    EXPECT_EQ(v.lines[1].wage, nbsp);       // 0 shows as a lone no-break space
    EXPECT_EQ(v.lines[2].days, "1");
    EXPECT_EQ(v.lines[2].wage, "-187,50" + nbsp);
    EXPECT_TRUE(v.lines[6].days.isEmpty()); // the penalties have no days
    EXPECT_EQ(v.lines[6].time, "01:00");
    EXPECT_TRUE(v.lines[6].wage.isEmpty()); // null
    EXPECT_EQ(v.totals.normalWage, "4.125,50");
    // 4125.50 less the deduction of 100 gives 4025.50; taking off the 1000 already paid leaves
    // 3025.50. The absence amount of -187.50 is not subtracted again.
    EXPECT_EQ(v.totals.earned, "4.025,50");
    EXPECT_EQ(v.totals.remaining, "3.025,50");
    // 3025.50 left of the normal wage and 500 of overtime make 3525.50.
    EXPECT_EQ(v.netAmount, "3.525,50" + nbsp); // NCKALAN + FMKALAN

    // A period whose dates have no wage row: the captions alone.
    EXPECT_FALSE(PaymentsView::view(dmod(), "100",
                                    PersonPeriods::Period{2, "Şubat", QDate(2026, 2, 1), QDate(2026, 2, 28)})
                     .found);
}

// The texts are built from their arguments alone, so no fixture or database is needed. They are
// compared whole, so the spaces inside the quotation marks and the line break count too.
TEST(PersonTabsTexts, QuestionsAndAuditTexts)
{
    const DateRange range{QDate(2026, 1, 1), QDate(2026, 1, 31)};
    EXPECT_EQ(
        PersonTabs::entryExitDeleteQuestion("Ali", "Kaya"),
        "Ali Kaya İsimli personelin seçili güne ait giriş-çıkışını silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(PersonTabs::entryExitsDeleteQuestion("Ali", "Kaya", range),
              "\" Ali Kaya \" İsimli personelin \" 01.01.2026 - 31.01.2026 \"\n tarihleri arasındaki "
              "giriş-çıkışlarını silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(PersonTabs::entryExitsDeleteAuditText(range),
              "Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : 01.01.2026Bitiş Tarihi : 31.01.2026");
}

} // namespace
