// How a spin control reads the number in its tied field's text.
#include "brisk/spin_field.h"

#include <gtest/gtest.h>

using namespace brisk;

TEST(ReadSpinFieldValue, ReadsDigitsAndIgnoresEverythingElse) {
    const struct {
        // Literals are split after a hex escape because it would otherwise take the digits that
        // follow into itself.
        const char* text;
        const char* separator;
        // No value means the text is not a number, which differs from 0: a sign, a point or an
        // inner space rejects the whole text, while spaces and control characters at its ends do
        // not.
        std::optional<std::int16_t> value;
    } cases[] = {
        {"25", ",", 25},
        {" 25\t", ",", 25},
        {"\x01"
         "5\x1F",
         ",", 5},
        {"1,234", ",", 1234},
        {",5,", ",", 5},
        {",", ",", std::nullopt},
        {"", ",", std::nullopt},
        {"  ", ",", std::nullopt},
        {"-5", ",", std::nullopt},
        {"+5", ",", std::nullopt},
        {"5.0", ",", std::nullopt},
        {"1 2", ",", std::nullopt},
        {"12a", ",", std::nullopt},
        {"1,2", "", std::nullopt},
        {"1\u00A0"
         "000",
         "\u00A0", 1000},
        {"1\xC2"
         "000",
         "\u00A0", std::nullopt},
        {"\u00A0"
         "7",
         "\u00A0", 7}, // a separator is not trimmed but dropped
        {"00000000000000000009", ",", 9},
        {"40000", ",", 32767},
        {"123456789012345678901234567890", ",", 32767},
    };
    // The limits span all of int16_t, so only numbers too large for it change: they become 32767
    // and are not rejected.
    for (const auto& c : cases)
        EXPECT_EQ(ReadSpinFieldValue(c.text, c.separator, -32768, 32767), c.value) << c.text;
}

TEST(ReadSpinFieldValue, LimitsToMaxThenMin) {
    EXPECT_EQ(ReadSpinFieldValue("45", ",", 0, 30), 30);
    EXPECT_EQ(ReadSpinFieldValue("3", ",", 5, 30), 5);
    // 3 is first held to Max 5 and stays 3, then raised to Min 10; the opposite order would give
    // 5.
    EXPECT_EQ(ReadSpinFieldValue("3", ",", 10, 5), 10) << "with Min above Max, Min wins";
}
