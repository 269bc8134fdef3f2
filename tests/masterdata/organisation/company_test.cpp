/*
 * Checks the company records in FIRMA: at most one of them is marked active, names are checked on
 * insert and change, and a company that a person card names is not deleted. Both tests call
 * Companies directly, without a window, and read the table back with SQL. Codes are given in
 * insert order from 1, and the later calls rely on those numbers.
 */
#include <gtest/gtest.h>

#include "core/data/data_module.h"
#include "masterdata/organisation/company.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

Company company(const QString& name, bool active)
{
    Company c;
    c.name = name;
    c.active = active;
    c.address = "Adres";
    return c;
}

using CompanyTest = MasterdataTest;

TEST_F(CompanyTest, OneActiveCompany)
{
    TDmod& d = db.dmod();
    EXPECT_EQ(Companies::insert(d, company("A", true)), NameCheck::Ok);
    // Saving B as active takes the mark off A; saving the inactive C afterwards leaves B marked.
    EXPECT_EQ(Companies::insert(d, company("B", true)), NameCheck::Ok);
    EXPECT_EQ(Companies::insert(d, company("C", false)), NameCheck::Ok);
    EXPECT_EQ(count("select count(*) from FIRMA where AKTIF = '*'"), 1);
    EXPECT_EQ(Companies::activeName(d), "B");

    // The mark moves on a change as well, from B back to A, so the count stays 1.
    EXPECT_EQ(Companies::change(d, 1, "A", company("A", true)), NameCheck::Ok);
    EXPECT_EQ(count("select count(*) from FIRMA where AKTIF = '*'"), 1);
    EXPECT_EQ(Companies::activeName(d), "A");

    // Clearing the mark does not pass it to another company: none is active then, and the active
    // name is empty.
    EXPECT_EQ(Companies::change(d, 1, "A", company("A", false)), NameCheck::Ok);
    EXPECT_EQ(count("select count(*) from FIRMA where AKTIF = '*'"), 0);
    EXPECT_EQ(Companies::activeName(d), "");
}

TEST_F(CompanyTest, ChangesAndDeletesTheCompanyOfTheCode)
{
    TDmod& d = db.dmod();
    Companies::insert(d, company("A", false));
    Companies::insert(d, company("B", false));
    // A second row under the same name (an old installation) is left alone.
    d.RunStatement("insert into FIRMA (KOD, AD) values (3, 'A')");

    EXPECT_EQ(Companies::change(d, 1, "A", company("B", false)), NameCheck::Taken);
    EXPECT_EQ(Companies::change(d, 1, "A", company("", false)), NameCheck::Empty);
    // Row 3 carries the same old name and keeps it, which shows that the update finds its row by
    // code and not by the current name.
    EXPECT_EQ(Companies::change(d, 1, "A", company("A Yeni", false)), NameCheck::Ok);
    EXPECT_EQ(d.readValue("select AD from FIRMA where KOD = 3").toString(), "A");

    // SIRKET 2 makes company B the one in use.
    d.RunStatement("insert into KIMLIK (PS, PKNO, ESDRM, SIRKET) values (1, '1', 0, 2)");
    EXPECT_EQ(Companies::remove(d, 2), QStringList{"Personel kartları"});
    // One company in use keeps all three rows, as the counts below confirm.
    EXPECT_EQ(Companies::removeAll(d), QStringList{"Personel kartları"});
    EXPECT_TRUE(Companies::remove(d, 3).isEmpty());
    EXPECT_EQ(count("select count(*) from FIRMA where AD = 'A Yeni'"), 1);
    // Only code 3 was deleted, so codes 1 and 2 remain of the three rows.
    EXPECT_EQ(count("select count(*) from FIRMA"), 2);
}

} // namespace
