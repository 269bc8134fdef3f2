/*
 * Checks the keyed byte chain, the printable 6-bit form, and EncryptText and DecryptText, which
 * join the two. The lower layers are held to values worked out by hand, the upper ones to round
 * trips, lengths and the effect of another key.
 */
#include "core/text/text_cipher.h"

#include <gtest/gtest.h>

using namespace TextCipher;

TEST(TextCipher, PrintedFormOfKnownBytes)
{
    // The low six bits come first. 'a' is 0x61, whose low bits are 33, 'h'; its top bits 1 plus
    // the low half of 'b' give 1 + 2 * 4 = 9, 'J'.
    EXPECT_EQ(Encode64LowFirst("abc"), "hJ2Y");
    EXPECT_EQ(Encode64LowFirst("ab"), "hJG");
    EXPECT_EQ(EncodeGroup64("abc"), "hJ2Y");
    EXPECT_EQ(Decode64LowFirst(u"hJ2Y"), "abc");
    EXPECT_EQ(Decode64LowFirst(u"hJG"), "ab");
    EXPECT_EQ(DecodeGroup64(u"hJG"), "ab");
    // A last group of one character carries no byte.
    EXPECT_EQ(Decode64LowFirst(u"hJ2Yh"), "abc");
    EXPECT_EQ(DecodeGroup64(u"h"), "");
}

TEST(TextCipher, AllByteValuesSurviveThePrintedForm)
{
    QByteArray bytes;
    // The counter is an int because an 8-bit one could never reach 256.
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    const QString printed = Encode64LowFirst(bytes);
    EXPECT_EQ(Decode64LowFirst(printed), bytes);
    for (QChar c : printed)
        EXPECT_TRUE(c.isLetterOrNumber() || c == u'+' || c == u'/') << int(c.unicode());
}

TEST(TextCipher, CharacterOutsideTheAlphabetCountsAsFirst)
{
    // A foreign character such as '=' is read as 'A', value 0, and neither skipped nor treated as
    // an end.
    EXPECT_EQ(Decode64LowFirst(u"hJ=Y"), Decode64LowFirst(u"hJAY"));
    EXPECT_EQ(Decode64LowFirst(u"ğJ2Y"), Decode64LowFirst(u"AJ2Y"));
}

TEST(TextCipher, ChainXorByHand)
{
    // key 0x1234: 'A' (0x41) ^ 0x12 = 0x53;
    // key := ((0x1234 + 0x53) * 52845 + 22719) mod 65536 = 0xDE3A; 'B' (0x42) ^ 0xDE = 0x9C.
    const QByteArray enciphered = ChainXorEncrypt("AB", 0x1234);
    // The key moves on by the enciphered byte 0x53, not by 'A', so decryption can follow the same
    // keys from its input.
    EXPECT_EQ(enciphered, QByteArray("\x53\x9C"));
    EXPECT_EQ(ChainXorDecrypt(enciphered, 0x1234), "AB");
}

TEST(TextCipher, PrintedLength)
{
    // There is no padding: three bytes print as four characters, a remaining one as two and a
    // remaining two as three. Ten bytes give 3 * 4 + 2 = 14.
    const struct {
        const char* text;
        qsizetype printed;
    } cases[] = {{"", 0}, {"a", 2}, {"ab", 3}, {"abc", 4}, {"abcdefghij", 14}};
    for (const auto& c : cases)
        EXPECT_EQ(EncryptText(c.text, 4321).size(), c.printed) << c.text;
    EXPECT_EQ(DecryptText(QString(), 4321), "");
}

TEST(TextCipher, RoundTripsWithTurkishLetters)
{
    const QString texts[] = {QStringLiteral("a"), QStringLiteral("ŞİŞLİ çağrı öğüş ĞÜÇÖ ıI"),
                             QStringLiteral("Yönetici 123 +/=")};
    for (const QString& text : texts) {
        for (quint16 key : {quint16(0), quint16(981), quint16(65535)})
            EXPECT_EQ(DecryptText(EncryptText(text, key), key), text) << text.toStdString() << " key " << key;
    }
}

TEST(TextCipher, AnotherKeyGivesOtherBytesOfTheSameLength)
{
    const QString text = QStringLiteral("Gizli şifre");
    const QString printed = EncryptText(text, 1000);
    const QString other = EncryptText(text, 2000);
    EXPECT_EQ(other.size(), printed.size());
    EXPECT_NE(other, printed);
    // One byte per character, 'ş' included, so the text is not enciphered as UTF-8.
    EXPECT_EQ(ChainXorDecrypt(Decode64LowFirst(printed), 2000).size(), text.size());
    EXPECT_NE(DecryptText(printed, 2000), text);
}
