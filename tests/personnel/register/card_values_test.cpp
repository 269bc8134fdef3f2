/*
 * Checks the values the personnel card works out or looks up: the hourly wage from a salary and a
 * group, the text form of that wage, and the place lists for provinces and districts. The wage and
 * place lookups run against the fixture database, while the text conversions need none. For
 * places, a condition is built first and then passed to PlaceNames::list(), with a typed name
 * prefix if there is one.
 */
#include <gtest/gtest.h>

#include "personnel/register/hourly_wage.h"
#include "personnel/register/place_names.h"
#include "tests/personnel/register/register_fixture.h"

namespace {

using CardValuesTest = RegisterTest;

TEST_F(CardValuesTest, HourlyWageOfASalary)
{
    // A group that exists but has 0 hours, which cannot be divided by.
    run("insert into GRUP (KOD, AD, TSAAT) values (3, 'Sıfır', 0)");
    const struct {
        double salary;
        QString group;
        std::optional<double> wage;
    } cases[] = {
        {4000, "Merkez", 25},       // 160 hours a period
        {5400, "Depo", 30},         // 180 hours
        {4000, "", 4000},           // no group chosen yet: the salary itself
        {4000, "Yok Böyle", 4000},  // no group of the name
        {4000, "Sıfır", 4000},      // no period time
        {0, "Merkez", std::nullopt} // the field stays as it is
    };
    // The wage is the salary over the group's hours: 4000 / 160 = 25 and 5400 / 180 = 30. Without
    // usable hours the salary comes back unchanged, and a salary of 0 gives no value at all, which
    // differs from a wage of 0.
    for (const auto& c : cases)
        EXPECT_EQ(HourlyWage::forSalary(dmod(), c.salary, c.group), c.wage) << c.group.toStdString();
}

// The text keeps two decimals, so reading it back gives the rounded number: 1234567.891 is shown
// as "1.234.567,89" and read as 1234567.89. Below 1 there is no leading zero.
TEST(HourlyWage, ShownWithGroupingAndReadBackAsTheNumberShown)
{
    const struct {
        double wage;
        QString text;
        double read;
    } cases[] = {
        {25, "25,00", 25},         {1234.5, "1.234,50", 1234.5},
        {0.5, ",50", 0.5},         {1234567.891, "1.234.567,89", 1234567.89},
        {33.3333, "33,33", 33.33},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HourlyWage::text(c.wage), c.text);
        EXPECT_EQ(HourlyWage::value(c.text), c.read) << c.text.toStdString();
    }
    EXPECT_EQ(HourlyWage::value("  "), std::nullopt);
    EXPECT_EQ(HourlyWage::value("abc"), std::nullopt);
    // The plain form has neither grouping points nor padded decimals, and value() reads it as well
    // as the grouped form.
    EXPECT_EQ(HourlyWage::plainText(1234.5), "1234,5");
    EXPECT_EQ(HourlyWage::value(HourlyWage::plainText(1234.5)), 1234.5);
}

QStringList names(const QList<PlaceNames::Place>& places)
{
    QStringList out;
    for (const PlaceNames::Place& p : places)
        out << p.name;
    return out;
}

// Provinces and districts come from the same list of places and are told apart by the plate: a
// province has one, a district has none. A district belongs to the province whose two characters
// start its code.
TEST_F(CardValuesTest, PlaceNameConditions)
{
    const QList<PlaceNames::Place> every = PlaceNames::list(dmod(), PlaceNames::everyPlace());
    const QList<PlaceNames::Place> provinces = PlaceNames::list(dmod(), PlaceNames::provinces());
    EXPECT_EQ(provinces.size(), 81);
    for (const PlaceNames::Place& p : provinces)
        EXPECT_FALSE(p.plate.isEmpty()) << p.name.toStdString();

    // The districts of Bursa begin with its two characters; an unknown or empty province
    // lists every district.
    const PlaceNames::Condition bursa = PlaceNames::districtsOf(dmod(), "BURSA");
    EXPECT_EQ(bursa.kind, PlaceNames::Condition::Kind::Districts);
    EXPECT_EQ(bursa.codePrefix, "16");
    const QList<PlaceNames::Place> bursaDistricts = PlaceNames::list(dmod(), bursa);
    EXPECT_TRUE(names(bursaDistricts).contains("NİLÜFER"));
    EXPECT_FALSE(names(bursaDistricts).contains("BURSA"));
    for (const PlaceNames::Place& p : bursaDistricts) {
        EXPECT_TRUE(p.code.startsWith("16"));
        EXPECT_TRUE(p.plate.isEmpty());
    }
    for (const QString& unknown : {QString("Atlantis"), QString()}) {
        const QList<PlaceNames::Place> all =
            PlaceNames::list(dmod(), PlaceNames::districtsOf(dmod(), unknown));
        // The count of all places less the 81 provinces shows that the fallback lists districts
        // only.
        EXPECT_EQ(all.size(), every.size() - provinces.size());
    }

    // The name prefix as typed, with case.
    EXPECT_EQ(names(PlaceNames::list(dmod(), bursa, "NİL")), QStringList{"NİLÜFER"});
    // "Nil" differs from "NİL" in case and in the dotted İ, so it finds nothing.
    EXPECT_TRUE(PlaceNames::list(dmod(), bursa, "Nil").isEmpty());
    EXPECT_EQ(PlaceNames::list(dmod(), bursa, "  ").size(), bursaDistricts.size());
}

} // namespace
