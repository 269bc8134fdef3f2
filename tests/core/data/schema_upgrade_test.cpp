#include "core/data/schema_upgrade.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_database.h"

namespace {

TEST(SchemaUpgrade, AnOlderDatabaseGetsTheIndexesItLacksOnce)
{
    FixtureTest db;
    EXPECT_TRUE(addMissingIndexes(db.dmod()).isEmpty());
    db.dmod().runSchemaChanges({"drop index PUANTAJ_TARIH_PKNO", "drop index GIRCIK_SIRA_DESC"});
    EXPECT_EQ(addMissingIndexes(db.dmod()), (QStringList{"GIRCIK_SIRA_DESC", "PUANTAJ_TARIH_PKNO"}));
    EXPECT_EQ(
        db.dmod()
            .readValue("select count(*) from RDB$INDICES where RDB$INDEX_NAME in "
                       "('GIRCIK_SIRA_DESC', 'PUANTAJ_TARIH_PKNO') and RDB$INDEX_TYPE is not distinct from "
                       "iif(RDB$INDEX_NAME = 'GIRCIK_SIRA_DESC', 1, RDB$INDEX_TYPE)")
            .toInt(),
        2);
    EXPECT_TRUE(addMissingIndexes(db.dmod()).isEmpty());
}

} // namespace
