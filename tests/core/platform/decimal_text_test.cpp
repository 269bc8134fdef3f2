/*
 * Checks how typed decimal text becomes a whole number of hundredths or a refusal in Turkish, for
 * amounts and for percentages, each with its own limit and name.
 */
#include "core/platform/decimal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalText, TypedNumbersAreReadWholeOrRefused)
{
    // The comma marks decimals and dots part groups of three digits. So 1.234,50 gives 123450,
    // while 1.5 and 1234.567 are refused for their grouping. The long run of nines would not fit a
    // qint64, yet it gets the message about the limit.
    const struct {
        const char* text;
        std::optional<qint64> amount; // kuruş
        const char* refusal;
    } cases[] = {
        {"150", 15000, ""},
        {" 150,05 ", 15005, ""},
        {",5", 50, ""},
        {"5,", 500, ""},
        {"0", 0, ""},
        {"1000000000000", 100000000000000, ""},
        {"1.234,50", 123450, ""},
        {"12.345.678", 1234567800, ""},
        {"8.999.999.999.999,99", 899999999999999, ""},
        {"9000000000000", {}, "Miktar en fazla 8.999.999.999.999,99 olabilir."},
        {"99999999999999999999", {}, "Miktar en fazla 8.999.999.999.999,99 olabilir."},
        {"150,555", {}, "Miktar virgülden sonra en fazla 2 basamak alır."},
        {"-5", {}, "Miktar eksi olamaz."},
        {"1,2,3", {}, "'1,2,3' geçerli bir miktar değil."},
        {"1.5", {}, "'1.5' geçerli bir miktar değil."},
        {"1234.567", {}, "'1234.567' geçerli bir miktar değil."},
        {"12a", {}, "'12a' geçerli bir miktar değil."},
        {",", {}, "',' geçerli bir miktar değil."},
        {"", {}, "'' geçerli bir miktar değil."},
    };
    for (const auto& c : cases) {
        const DecimalText::Reading r = DecimalText::read(QString::fromUtf8(c.text), DecimalText::amount());
        // A refused text must leave units empty, as 0 is a valid amount.
        EXPECT_EQ(r.units, c.amount) << c.text;
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.refusal)) << c.text;
    }
}

TEST(DecimalText, APercentageHasItsOwnLimitAndName)
{
    // Percentages count in hundredths too: 12,5 gives 1250. The limit 999,99 is itself accepted.
    EXPECT_EQ(DecimalText::read("12,5", DecimalText::percent()).units, 1250);
    EXPECT_EQ(DecimalText::read("999,99", DecimalText::percent()).units, 99999);
    EXPECT_EQ(DecimalText::read("1000", DecimalText::percent()).refusal, "Oran en fazla 999,99 olabilir.");
    EXPECT_EQ(DecimalText::read("-10", DecimalText::percent()).refusal, "Oran eksi olamaz.");
    EXPECT_EQ(DecimalText::read("on", DecimalText::percent()).refusal, "'on' geçerli bir oran değil.");
}

} // namespace
