/*
 * Checks who may use which part of the program. A session holds the current user's name and looks
 * up a right, named by its KULLANICI column, when it is asked; the administrator passes by name
 * alone. A refusal is shown to the user by the session itself, so a caller needs only the returned
 * bool.
 */
#include "core/users/user_session.h"

#include <gtest/gtest.h>

#include "core/users/user_rights.h"
#include "tests/core/users/user_rows.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"

namespace {

using FixtureDatabase::kAdministrator;

// The administrator's row is set to 0 throughout, so a pass can come only from the name. A name
// that differs in case gets no such pass and is judged by its own row, and an unknown or empty
// name is refused.
TEST(UserSession, OnlyTheAdministratorAndGrantedRightsPassOthersGetTheRightsMessage)
{
    FixtureTest db;
    ScriptedMessageService messages;
    // The administrator's own row grants nothing.
    db.dmod().RunStatement("update KULLANICI set PERBILGI = 0, GIRCIK = 0, PUANTAJ = 0, SGBA = 0, IZIN = 0, "
                           "EKKK = 0, RAPOR = 0, YPLAN = 0, GRUP = 0, CS = 0, BORDRO = 0, TABLO = 0");
    addUser(db.dmod(), "AYSE", "x", {"RAPOR", "CS"});
    addUser(db.dmod(), "kepla", "x");

    const struct {
        QString user;
        QString right;
        bool granted;
    } cases[] = {
        {kAdministrator, "RAPOR", true}, {kAdministrator, "TABLO", true},
        {"AYSE", "RAPOR", true},         {"AYSE", "CS", true},
        {"AYSE", "PUANTAJ", false},      {"kepla", "RAPOR", false},
        {"YOK", "RAPOR", false},         {"", "RAPOR", false},
    };
    for (const auto& c : cases) {
        messages.clear();
        // A new session for each row, so nothing carries over from the user before.
        UserSession session(db.dmod(), messages, kAdministrator);
        session.setCurrentUserName(c.user);
        EXPECT_EQ(session.CheckUserRight(c.right), c.granted)
            << c.user.toStdString() << ' ' << c.right.toStdString();
        if (c.granted) {
            EXPECT_TRUE(messages.shown().isEmpty());
        } else {
            // Stops the test if there is no message, because the next lines index the first one.
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.shown()[0].caption, "Yetki Kısıtlaması");
            EXPECT_EQ(messages.shown()[0].text,
                      "Bu bölüm ile ilgili işlem yapmanız için yetkiniz yok. Lütfen daha fazla "
                      "bilgi için sistem yöneticiniz ile görüşünüz.");
            EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
        }
    }
}

// The 17 letters given lose the last two. A session without a name is not the administrator's.
TEST(UserSession, NameIsCutTo15AndTheAdministratorComparesWithCase)
{
    FixtureTest db;
    ScriptedMessageService messages;
    UserSession session(db.dmod(), messages, kAdministrator);
    EXPECT_FALSE(session.isAdministrator());
    session.setCurrentUserName("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(session.currentUserName(), "ABCDEFGHIJKLMNO");
    session.setCurrentUserName("Kepla");
    EXPECT_FALSE(session.isAdministrator());
    session.setCurrentUserName(kAdministrator);
    EXPECT_TRUE(session.isAdministrator());
}

} // namespace
