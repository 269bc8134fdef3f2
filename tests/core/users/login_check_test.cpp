/*
 * Checks logins against rows of the KULLANICI table whose PASS holds either a password hash or the
 * older cipher form. CheckLogin finds the row by name, compares the password in the form it finds,
 * and after a match rewrites a cipher as a hash. That write makes the order of calls matter: a row
 * answers from its cipher only until its first accepted login.
 */
#include "core/users/login_check.h"

#include <gtest/gtest.h>

#include "core/text/cipher_key.h"
#include "core/text/password_hash.h"
#include "core/text/text_cipher.h"
#include "tests/core/users/user_rows.h"
#include "tests/support/fixture_database.h"

namespace {

using FixtureDatabase::kAdministrator;
using FixtureDatabase::kAdministratorPassword;

// Reads PASS straight from the table, so the tests see what a login wrote and not only what it
// answered.
QString storedPassword(TDmod& dmod, const QString& name)
{
    return dmod.readValue("select PASS from KULLANICI where KAD = ?", {name}).toString();
}

// Every refusal gives the same answer, whether the name is unknown, the password is wrong or
// nothing usable is stored. An empty or null PASS accepts no login, not even with an empty
// password.
TEST(CheckLogin, AnswersOnATableOfCases)
{
    FixtureTest db;
    // The rows are encrypted with the same key that CheckLogin receives, otherwise the cipher rows
    // could not match.
    const quint16 key = passwordCipherKey();
    addUser(db.dmod(), "AYSE", "gizli1");
    addUserRow(db.dmod(), "ESKI", TextCipher::EncryptText("eski1", key));
    addUserRow(db.dmod(), "ESKI2", TextCipher::EncryptText("eski2", key));
    addUserRow(db.dmod(), "BOS", "");
    addUserRow(db.dmod(), "NULL", QVariant());
    addUser(db.dmod(), "kepla", kAdministratorPassword); // the administrator's name in another case

    const struct {
        QString name;
        QString password;
        bool accepted;
        bool administrator;
    } cases[] = {
        {kAdministrator, kAdministratorPassword, true, true},
        {"AYSE", "gizli1", true, false},  // hash form, right
        {"AYSE", "gizli2", false, false}, // hash form, wrong
        {"ayse", "gizli1", false, false}, // names compare with case
        {"YOK", "gizli1", false, false},  // unknown name
        {"ESKI", "yanlis", false, false}, // cipher form, wrong
        {"ESKI", "eski1", true, false},   // cipher form, right
        {"kepla", kAdministratorPassword, true, false},
        {"BOS", "", false, false}, // empty stored password
        {"BOS", "x", false, false},
        {"NULL", "", false, false}, // null stored password
        {"", "", false, false},
        {"ABCDEFGHIJK", "x", false, false},     // longer than KAD
        {"AYSE\u4E00", "gizli1", false, false}, // not a Windows-1254 name
    };
    // The rows run in order on one database. The wrong password for ESKI comes before the right
    // one, because the accepted login replaces the cipher and a later row would test the hash.
    for (const auto& c : cases) {
        const LoginResult r = CheckLogin(db.dmod(), c.name, c.password, kAdministrator, key);
        EXPECT_EQ(r.accepted(), c.accepted) << c.name.toStdString() << '/' << c.password.toStdString();
        EXPECT_EQ(r.answer, c.accepted ? LoginResult::Accepted : LoginResult::Refused);
        EXPECT_EQ(r.administrator, c.administrator) << c.name.toStdString();
        if (c.accepted) {
            EXPECT_EQ(r.userName, c.name);
        }
    }
}

// A failed attempt must leave PASS exactly as it was, since only a match proves that the typed
// password is the one to hash.
TEST(CheckLogin, ACipherFormPasswordIsRewrittenAsAHashOnlyAfterAMatch)
{
    FixtureTest db;
    const quint16 key = passwordCipherKey();
    const QString cipher = TextCipher::EncryptText("eski1", key);
    addUserRow(db.dmod(), "ESKI", cipher);

    EXPECT_FALSE(CheckLogin(db.dmod(), "ESKI", "yanlis", kAdministrator, key).accepted());
    EXPECT_EQ(storedPassword(db.dmod(), "ESKI"), cipher);

    EXPECT_TRUE(CheckLogin(db.dmod(), "ESKI", "eski1", kAdministrator, key).accepted());
    const QString stored = storedPassword(db.dmod(), "ESKI");
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(verifyPassword(stored, "eski1"));

    // The hash now answers as before.
    EXPECT_TRUE(CheckLogin(db.dmod(), "ESKI", "eski1", kAdministrator, key).accepted());
    EXPECT_FALSE(CheckLogin(db.dmod(), "ESKI", "eski2", kAdministrator, key).accepted());
}

} // namespace
