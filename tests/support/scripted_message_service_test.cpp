#include "tests/support/scripted_message_service.h"

#include <gtest/gtest.h>

TEST(ScriptedMessageService, RecordsAndAnswersFromQueue)
{
    ScriptedMessageService s;
    s.answerNext(MessageService::Answer::Yes);
    EXPECT_TRUE(s.askYesNo("Uyarı", "Silinsin mi?"));
    EXPECT_FALSE(s.askYesNo("Uyarı", "Yine?")); // unscripted: No
    s.error("Hata", "Olmadı");
    ASSERT_EQ(s.shown().size(), 3);
    EXPECT_EQ(s.last()->caption, "Hata");
    EXPECT_EQ(s.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(s.openFileName("a", "", "").isEmpty());
    s.chooseNext("/tmp/x");
    EXPECT_EQ(s.saveFileName("a", "", ""), "/tmp/x");
}
