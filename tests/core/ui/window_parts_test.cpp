#include "core/ui/window_parts.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"

namespace {

// Every window runs its database work through runReported: what went through is not
// reported, an engine error is shown as dbErrorMessage reads it, anything else with its text.
TEST(RunReported, ShowsWhatWentWrongUnderTheWindowsCaption)
{
    FixtureTest db;
    ScriptedMessageService messages;
    const auto insert = [&] { db.dmod().RunStatement("insert into BOLUM (KOD, AD) values (1, 'Depo')"); };

    EXPECT_TRUE(runReported(messages, insert));
    EXPECT_TRUE(messages.shown().isEmpty());

    EXPECT_FALSE(runReported(messages, insert));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, "Hata");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(messages.last()->text.startsWith("Aynı anahtarla kayıtlı başka bir kayıt var"));
    EXPECT_TRUE(messages.last()->text.contains("PK_BOLUM"));

    EXPECT_FALSE(runReported(messages, insert, "Yedekleme Hatası"));
    EXPECT_EQ(messages.last()->caption, "Yedekleme Hatası");

    EXPECT_FALSE(runReported(messages, [] { throw std::runtime_error("disk dolu"); }));
    EXPECT_EQ(messages.last()->caption, "Hata");
    EXPECT_EQ(messages.last()->text, "disk dolu");
    EXPECT_EQ(messages.shown().size(), 3);
}

} // namespace
