/*
 * Checks the pay period functions against the fixture's database, writing through insert, update
 * and delete and reading back through the listing and through raw selects on DONEM. The listing
 * gives the names, while the raw selects show that fields and the group are stored as codes. The
 * last test needs no database and checks only the day count. Within a test the order of calls
 * matters, since later checks rely on codes and names that earlier inserts left behind.
 */
#include "core/data/data_module.h"
#include "masterdata/payrules/pay_periods.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Sets up the one group and the two payroll fields that every valid period refers to by name.
// Their codes matter: the selects on EBALAN, CBALAN and GRUP compare against these numbers.
class PayPeriodsTest : public MasterdataTest {
protected:
    PayPeriodsTest()
    {
        addGroup(1, QStringLiteral("Merkez"));
        addPayrollField(1, QStringLiteral("Normal Çalışma"));
        addPayrollField(2, QStringLiteral("Fazla Mesai"));
    }

    // Builds a period that passes the reference checks, so a test has to spoil or change only what
    // it is about. Minutes and days keep the defaults of PayPeriod.
    static PayPeriod period(const QString& name, const QDate& start, const QDate& end)
    {
        PayPeriod p;
        p.name = name;
        p.start = start;
        p.end = end;
        p.shortageField = QStringLiteral("Normal Çalışma");
        p.surplusField = QStringLiteral("Fazla Mesai");
        p.group = QStringLiteral("Merkez");
        return p;
    }

    // Keeps the order payPeriods returns, so comparing the list checks sorting as well as
    // filtering.
    QStringList listed(const std::optional<PeriodFilter>& filter = std::nullopt)
    {
        QStringList names;
        for (const PayPeriod& p : payPeriods(dmod(), filter))
            names << p.name;
        return names;
    }
};

TEST_F(PayPeriodsTest, ChecksInOrder)
{
    const QDate d(2026, 1, 1);
    struct Case {
        PayPeriod period;
        PayPeriodCheck expected;
    };
    // Lacks both the group and a payroll field; expecting NoGroup shows that the group is checked
    // before the fields.
    PayPeriod noGroup = period(QStringLiteral("Şubat"), d, d);
    noGroup.group.clear();
    noGroup.shortageField.clear();
    // A group name that is filled but not defined gets the same answer as an empty one.
    PayPeriod unknownGroup = period(QStringLiteral("Şubat"), d, d);
    unknownGroup.group = QStringLiteral("Yok");
    PayPeriod noSurplus = period(QStringLiteral("Şubat"), d, d);
    noSurplus.surplusField.clear();
    // Has a used name and no group, so NameTaken proves that the name is checked first.
    PayPeriod taken = period(QStringLiteral("Ocak"), d, d);
    taken.group.clear();

    // Must succeed before the loop, because the NameTaken case needs this "Ocak" in the table.
    ASSERT_EQ(insertPayPeriod(dmod(), period(QStringLiteral("Ocak"), d, d.addDays(30))), PayPeriodCheck::Ok);
    for (const Case& c :
         {Case{period(QStringLiteral(" "), d, d), PayPeriodCheck::EmptyName},
          Case{taken, PayPeriodCheck::NameTaken}, Case{noGroup, PayPeriodCheck::NoGroup},
          Case{unknownGroup, PayPeriodCheck::NoGroup}, Case{noSurplus, PayPeriodCheck::NoPayrollField}})
        EXPECT_EQ(insertPayPeriod(dmod(), c.period), c.expected) << c.period.name.toStdString();
    // Only the first insert left a row; a refused period writes nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from DONEM")), 1);
}

TEST_F(PayPeriodsTest, SaveChangeDelete)
{
    PayPeriod p = period(QStringLiteral("Ocak 2026"), QDate(2026, 1, 1), QDate(2026, 1, 31));
    p.shortageMinutes = 600;
    p.shortageDays = 1;
    p.surplusMinutes = 90;
    p.surplusDays = 2;
    ASSERT_EQ(insertPayPeriod(dmod(), p), PayPeriodCheck::Ok);
    const QList<PayPeriod> periods = payPeriods(dmod());
    ASSERT_EQ(periods.size(), 1);
    const PayPeriod& stored = periods[0];
    EXPECT_EQ(stored.code, 1);
    EXPECT_EQ(stored.name, p.name);
    EXPECT_EQ(stored.start, QDate(2026, 1, 1));
    EXPECT_EQ(stored.end, QDate(2026, 1, 31));
    EXPECT_EQ(stored.shortageMinutes, 600);
    EXPECT_EQ(stored.shortageDays, 1);
    EXPECT_EQ(stored.surplusMinutes, 90);
    EXPECT_EQ(stored.surplusDays, 2);
    EXPECT_EQ(stored.shortageField, QStringLiteral("Normal Çalışma"));
    EXPECT_EQ(stored.surplusField, QStringLiteral("Fazla Mesai"));
    EXPECT_EQ(stored.group, QStringLiteral("Merkez"));
    // The shortage field is kept as its code, 1 for "Normal Çalışma"; the surplus field goes to
    // CBALAN in the same way.
    EXPECT_EQ(value(QStringLiteral("select EBALAN from DONEM")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select GRUP from DONEM")).toInt(), 1);

    p.surplusField = QStringLiteral("Normal Çalışma");
    p.end = QDate(2026, 2, 1);
    // The third argument is the name before the change. Saving under that same name is allowed, so
    // a period doesn't clash with itself.
    EXPECT_EQ(updatePayPeriod(dmod(), 1, QStringLiteral("Ocak 2026"), p), PayPeriodCheck::Ok);
    EXPECT_EQ(value(QStringLiteral("select CBALAN from DONEM")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select BITTAR from DONEM")).toDate(), QDate(2026, 2, 1));

    // Starts on 1 February, the day the first period now ends, and is still accepted: sharing a
    // day is no reason for refusal.
    ASSERT_EQ(
        insertPayPeriod(dmod(), period(QStringLiteral("Şubat 2026"), QDate(2026, 2, 1), QDate(2026, 2, 28))),
        PayPeriodCheck::Ok);
    p.name = QStringLiteral("Şubat 2026");
    EXPECT_EQ(updatePayPeriod(dmod(), 1, QStringLiteral("Ocak 2026"), p), PayPeriodCheck::NameTaken);

    deletePayPeriod(dmod(), 1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Şubat 2026")});
    deleteAllPayPeriods(dmod());
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(PayPeriodsTest, FilterListsPeriodsWhollyInsideTheRange)
{
    // An ASSERT inside the lambda leaves only the lambda, so the test goes on after a failed
    // insert.
    const auto add = [&](const QString& name, QDate start, QDate end) {
        ASSERT_EQ(insertPayPeriod(dmod(), period(name, start, end)), PayPeriodCheck::Ok);
    };
    add(QStringLiteral("Aralık"), QDate(2025, 12, 1), QDate(2025, 12, 31));
    add(QStringLiteral("Ocak"), QDate(2026, 1, 1), QDate(2026, 1, 31));
    add(QStringLiteral("Ara Dönem"), QDate(2026, 1, 1), QDate(2026, 1, 15));
    add(QStringLiteral("Yıl Sonu"), QDate(2026, 12, 16), QDate(2027, 1, 15));
    add(QStringLiteral("Aralık 2026"), QDate(2026, 12, 1), QDate(2026, 12, 31));

    // Sorted by start date, then by name: "Ara Dönem" and "Ocak" both start on 1 January, and the
    // name decides.
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("Aralık"), QStringLiteral("Ara Dönem"), QStringLiteral("Ocak"),
                           QStringLiteral("Aralık 2026"), QStringLiteral("Yıl Sonu")}));
    // "Aralık" starts before the range and "Yıl Sonu" ends after it, on 15 January 2027; touching
    // the range is not enough.
    EXPECT_EQ(
        listed(PeriodFilter{QDate(2026, 1, 1), QDate(2026, 12, 31)}),
        (QStringList{QStringLiteral("Ara Dönem"), QStringLiteral("Ocak"), QStringLiteral("Aralık 2026")}));
    // Both bounds included, a day less on either side leaves a period out.
    EXPECT_EQ(listed(PeriodFilter{QDate(2026, 1, 1), QDate(2026, 1, 31)}),
              (QStringList{QStringLiteral("Ara Dönem"), QStringLiteral("Ocak")}));
    EXPECT_EQ(listed(PeriodFilter{QDate(2026, 1, 2), QDate(2026, 1, 31)}), QStringList{});
    EXPECT_EQ(listed(PeriodFilter{QDate(2026, 1, 1), QDate(2026, 1, 30)}),
              QStringList{QStringLiteral("Ara Dönem")});
}

TEST_F(PayPeriodsTest, PeriodsOfOneStartListByNameInTheTurkishAlphabet)
{
    // Inserted in exactly the reverse of the expected order, so insertion order can't pass.
    // Sorting by code point would fail too, as it puts "Sonra" ahead of "Çeyrek".
    for (const char* name : {"Şubat Ek", "Sonra", "Çeyrek", "Cari"})
        ASSERT_EQ(
            insertPayPeriod(dmod(), period(QString::fromUtf8(name), QDate(2026, 2, 1), QDate(2026, 2, 28))),
            PayPeriodCheck::Ok);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Cari"), QStringLiteral("Çeyrek"),
                                     QStringLiteral("Sonra"), QStringLiteral("Şubat Ek")}));
}

TEST(PayPeriodDayCount, BothEndsIncluded)
{
    EXPECT_EQ(payPeriodDayCount(QDate(2026, 3, 1), QDate(2026, 3, 31)), 31);
    EXPECT_EQ(payPeriodDayCount(QDate(2024, 2, 1), QDate(2024, 2, 29)), 29);
    EXPECT_EQ(payPeriodDayCount(QDate(2026, 3, 1), QDate(2026, 3, 1)), 1);
    // Across the year end: 16 days from 16 to 31 December plus 15 in January.
    EXPECT_EQ(payPeriodDayCount(QDate(2025, 12, 16), QDate(2026, 1, 15)), 31);
    // An end one day before the start gives 0.
    EXPECT_EQ(payPeriodDayCount(QDate(2026, 3, 2), QDate(2026, 3, 1)), 0);
}

} // namespace
