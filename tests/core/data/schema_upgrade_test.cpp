/*
 * Takes objects away from a complete fixture database and checks that addMissingSchemaObjects puts
 * them back. It returns the names of what it added, a column as table and column joined by a
 * point, in its own order and not that of the drops; an empty list means nothing was lacking.
 */
#include "core/data/schema_upgrade.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_database.h"

namespace {

TEST(SchemaUpgrade, AnOlderDatabaseGetsTheTablesGeneratorsAndIndexesItLacksOnce)
{
    FixtureTest db;
    EXPECT_TRUE(addMissingSchemaObjects(db.dmod()).isEmpty());
    // A table the script has since given a column gets it.
    db.dmod().runSchemaChanges({"alter table AKTARIMDOSYA drop SONOZET"});
    EXPECT_EQ(addMissingSchemaObjects(db.dmod()), QStringList{"AKTARIMDOSYA.SONOZET"});
    db.dmod().RunStatement("insert into AKTARIMDOSYA (KIMLIK, SONOZET) values ('b', 'c')");
    db.dmod().runSchemaChanges({"drop index PUANTAJ_TARIH_PKNO", "drop index GIRCIK_SIRA_DESC",
                                "drop table AKTARIMDOSYA", "drop generator GEN_AKTARIM"});
    EXPECT_EQ(addMissingSchemaObjects(db.dmod()),
              (QStringList{"GIRCIK_SIRA_DESC", "AKTARIMDOSYA", "PUANTAJ_TARIH_PKNO", "GEN_AKTARIM"}));
    // GIRCIK_SIRA_DESC must come back with index type 1, descending. The other index is compared
    // with its own type, so it counts whatever that is, even null.
    EXPECT_EQ(
        db.dmod()
            .readValue("select count(*) from RDB$INDICES where RDB$INDEX_NAME in "
                       "('GIRCIK_SIRA_DESC', 'PUANTAJ_TARIH_PKNO') and RDB$INDEX_TYPE is not distinct from "
                       "iif(RDB$INDEX_NAME = 'GIRCIK_SIRA_DESC', 1, RDB$INDEX_TYPE)")
            .toInt(),
        2);
    db.dmod().RunStatement("insert into AKTARIMDOSYA (KIMLIK, OKUNAN) values ('a', 1)");
    EXPECT_EQ(db.dmod().readValue("select gen_id(GEN_AKTARIM, 1) from RDB$DATABASE").toInt(), 1);
    EXPECT_TRUE(addMissingSchemaObjects(db.dmod()).isEmpty());
}

} // namespace
