/*
 * Checks that names spliced into SQL text are held to a plain form: a valid name comes back
 * unchanged or with its number or collation added, and the other inputs raise DbError.
 */
#include "core/db/sql_name.h"

#include <gtest/gtest.h>

#include "core/db/db_error.h"

TEST(SqlName, OnlyPlainNamesAndCodes)
{
    EXPECT_EQ(SqlName::withCode("Saat", 12), "Saat12");
    EXPECT_EQ(SqlName::withCode("EX", 3), "EX3");
    EXPECT_EQ(SqlName::identifier("PUANTAJ"), "PUANTAJ");
    EXPECT_TRUE(SqlName::isIdentifier("PUANTAJ_PKNO_TARIH"));
    // The long run of A's is refused for its length alone, as the letter itself is allowed.
    for (const char* bad : {"", "1A", "A B", "A;drop", "A\"", "Ğ", "A-B", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            "RDB$PRIMARY12"}) {
        EXPECT_THROW(SqlName::identifier(QString::fromUtf8(bad)), DbError) << bad;
        EXPECT_FALSE(SqlName::isIdentifier(QString::fromUtf8(bad))) << bad;
    }
    EXPECT_THROW(SqlName::withCode("Saat", -1), DbError);
    EXPECT_EQ(SqlName::nameOrder("AD"), "AD collate PXW_TURK");
    EXPECT_EQ(SqlName::nameOrder("k.SOYAD"), "k.SOYAD collate PXW_TURK");
    // One dot may join an alias to a column; an empty side, a second dot or a sort direction is
    // refused.
    for (const char* bad : {"", "k.", ".AD", "a.b.AD", "AD desc", "AD;drop"})
        EXPECT_THROW(SqlName::nameOrder(bad), DbError) << bad;
    EXPECT_EQ(SqlName::TableColumn("GIRCIK", "PKNO").qualified(), "GIRCIK.PKNO");
    for (const auto& [table, column] : {std::pair{"KIMLIK K", "PKNO"}, std::pair{"KIMLIK", "PKNO = PKNO"},
                                        std::pair{"K.KIMLIK", "PKNO"}, std::pair{"KIMLIK", ""}})
        EXPECT_THROW(SqlName::TableColumn(table, column), DbError) << table << " " << column;
}
