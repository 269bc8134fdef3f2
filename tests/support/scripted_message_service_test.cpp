/*
 * Checks the helpers other tests lean on: that scripted answers are used up in order, that a
 * leftover one is reported when the service is destroyed, and that the guard undoes global
 * changes. The guard's hooks are called by hand here, so its effect can be seen within a single
 * test.
 */
#include "tests/support/scripted_message_service.h"

#include <QLocale>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/platform/program_paths.h"
#include "tests/support/global_state_guard.h"

namespace {

TEST(ScriptedMessageService, RecordsAndAnswersFromQueue)
{
    ScriptedMessageService s;
    s.answerNext(MessageService::Answer::Yes);
    EXPECT_TRUE(s.askYesNo("Uyarı", "Silinsin mi?"));
    EXPECT_FALSE(s.askYesNo("Uyarı", "Yine?")); // unscripted: No
    s.error("Hata", "Olmadı");
    // Two questions and one error make three boxes; the file dialogs below add none.
    ASSERT_EQ(s.shown().size(), 3);
    EXPECT_EQ(s.last()->caption, "Hata");
    EXPECT_EQ(s.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(s.openFileName("a", "", "").isEmpty());
    s.chooseNext("/tmp/x");
    EXPECT_EQ(s.saveFileName("a", "", ""), "/tmp/x");
}

TEST(ScriptedMessageService, AnAnswerLeftUnaskedFailsTheTest)
{
    // The inner braces end the service's life inside the macro, which catches the destructor's
    // failure and expects it instead of failing this test.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageService s;
            s.answerNext(MessageService::Answer::Yes);
        },
        "scripted answers left unasked: 1 answers, 0 paths");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageService s;
            s.chooseNext("/tmp/x");
        },
        "scripted answers left unasked: 0 answers, 1 paths");
}

// What one test changes of the locale and the program root, the next one does not see.
TEST(GlobalStateGuard, PutsBackTheLocaleAndTheProgramRoot)
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const QLocale locale;
    const QString root = ProgramPaths::root();
    GlobalStateGuard guard;
    guard.OnTestStart(test);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    ProgramPaths::setRoot("/somewhere/else");
    // Shows that the change took hold; without a difference the locale check below would pass even
    // if the guard did nothing.
    ASSERT_NE(QLocale(), locale);
    guard.OnTestEnd(test);
    EXPECT_EQ(QLocale(), locale);
    EXPECT_EQ(ProgramPaths::root(), root);
}

} // namespace
