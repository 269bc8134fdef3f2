/*
 * Checks that passwordCipherKey takes a decimal number from 0 to 65535 out of TULVANEX_CIPHER_KEY,
 * surrounding blanks allowed, and otherwise gives the default.
 */
#include "core/text/cipher_key.h"

#include <gtest/gtest.h>

#include <QByteArray>

TEST(CipherKey, FromEnvironmentOrDefault)
{
    const struct {
        const char* value; // nullptr: unset
        quint16 key;
    } cases[] = {
        {nullptr, kDefaultPasswordCipherKey},
        {"", kDefaultPasswordCipherKey},
        {"981", 981},
        {" 0 ", 0},
        {"65535", 65535},
        {"65536", kDefaultPasswordCipherKey},
        {"-1", kDefaultPasswordCipherKey},
        {"0x10", kDefaultPasswordCipherKey},
        {"12ab", kDefaultPasswordCipherKey},
    };
    for (const auto& c : cases) {
        if (c.value)
            qputenv("TULVANEX_CIPHER_KEY", c.value);
        else
            qunsetenv("TULVANEX_CIPHER_KEY");
        // The variable changes before each call, so a key remembered from the first call would
        // fail here.
        EXPECT_EQ(passwordCipherKey(), c.key) << (c.value ? c.value : "(unset)");
    }
    qunsetenv("TULVANEX_CIPHER_KEY");
}
