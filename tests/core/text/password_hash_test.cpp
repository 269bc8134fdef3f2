/*
 * Checks the two stored forms of a password: the salted Argon2id hash, handled by hashPassword and
 * verifyPassword, and the keyed TextCipher text, handled by cipherPasswordMatches. verifyPassword
 * must refuse the second form even for the right password.
 */
#include "core/text/password_hash.h"

#include <gtest/gtest.h>

#include "core/text/text_cipher.h"

TEST(PasswordHash, HashAndVerify)
{
    const QString password = QStringLiteral("Şifre 123");
    const QString hash = hashPassword(password);
    ASSERT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_NE(hashPassword(password), hash); // salted
    EXPECT_TRUE(verifyPassword(hash, password));
    EXPECT_FALSE(verifyPassword(hash, QStringLiteral("şifre 123")));
    EXPECT_FALSE(verifyPassword(hash, QString()));
}

TEST(PasswordHash, NonHashStoredTextNeverVerifies)
{
    const QString cipherForm = TextCipher::EncryptText("gizli", 981);
    for (const QString& stored :
         {QString(), cipherForm, QStringLiteral("$argon2id$"), QStringLiteral("gizli")}) {
        EXPECT_FALSE(verifyPassword(stored, "gizli")) << stored.toStdString();
        // Offering the stored text as the password would succeed if verification ever fell back to
        // comparing plain text.
        EXPECT_FALSE(verifyPassword(stored, stored)) << stored.toStdString();
    }
}

TEST(PasswordHash, CipherFormMatches)
{
    const QString stored = TextCipher::EncryptText(QStringLiteral("Gizli ğ"), 981);
    EXPECT_TRUE(cipherPasswordMatches(stored, QStringLiteral("Gizli ğ"), 981));
    EXPECT_FALSE(cipherPasswordMatches(stored, QStringLiteral("Gizli g"), 981));
    EXPECT_FALSE(cipherPasswordMatches(stored, QStringLiteral("Gizli ğ"), 982));
    EXPECT_FALSE(cipherPasswordMatches(stored, QStringLiteral("Gizli ğğ"), 981)); // other length
    // An empty stored text matches nothing, not even an empty password.
    EXPECT_FALSE(cipherPasswordMatches(QString(), QString(), 981));
}
