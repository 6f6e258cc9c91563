// Text to a whole number and back with a thousands separator, and what the library holds of a text.
#include "brisk/errors.h"
#include "brisk/text.h"

#include <climits>
#include <gtest/gtest.h>

using namespace brisk;

// Checks three conversions against fixed answers: text to a 32-bit integer, an integer to grouped
// digits, and raw bytes to well-formed text. The tests share no state, and their loops go on after
// a mismatch, so one run can show several failing inputs. A NUL byte is treated in two ways: the
// conversion error shows it as U+FFFD, while NormalizeText ends the text there.
TEST(StrToInt, AcceptsAnOptionalSignAndDecimalDigits) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"0", 0},
                 {"30", 30},
                 {"-7", -7},
                 {"+7", 7},
                 {"007", 7},
                 {"2147483647", INT_MAX},
                 {"-2147483648", INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsEverythingElseNamingTheText) {
    // 2147483648 and -2147483649 lie one step outside the 32-bit range. "%s%n" must come back
    // unchanged in the message, which it would not if the text were used as a format string.
    for (const char* text : {"", "-", "+", " 7", "7 ", "1.5", "1,000", "0x1F", "abc", "2147483648",
                             "-2147483649", "99999999999999999999", "%s%n"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "\"" + std::string(text) + "\" is an invalid integer");
        }
    }
}

TEST(StrToInt, NulBytesDoNotCutTheMessageShort) {
    try {
        // The length is given because a view made from the pointer alone would end at the NUL. The
        // literal is split because "\07" would be read as one octal escape.
        StrToInt(std::string_view("2\0"
                                  "7",
                                  3));
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "\"2\uFFFD"
                               "7\" is an invalid integer");
    }
}

TEST(FormatWithThousands, GroupsOfThree) {
    EXPECT_EQ(FormatWithThousands(0, ","), "0");
    EXPECT_EQ(FormatWithThousands(30, ","), "30");
    EXPECT_EQ(FormatWithThousands(999, ","), "999");
    EXPECT_EQ(FormatWithThousands(1000, ","), "1,000");
    EXPECT_EQ(FormatWithThousands(-32768, "\u00A0"), "-32\u00A0768");
    EXPECT_EQ(FormatWithThousands(1234567, ""), "1234567");
    // The magnitude is one more than INT64_MAX, so negating the value in 64 signed bits would
    // overflow.
    EXPECT_EQ(FormatWithThousands(INT64_MIN, ","), "-9,223,372,036,854,775,808");
}

TEST(NormalizeText, CutsAtNulAndReplacesEachIllFormedSequenceOnce) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view given;
        std::string_view held;
    } cases[] = {
        {"12"sv, "12"sv},
        {"Перший десяток"sv, "Перший десяток"sv},
        {"\U0001F600"sv, "\U0001F600"sv},
        {"12\0"
         "345"sv,
         "12"sv},
        {"\xFF"
         "5"sv,
         "\uFFFD"
         "5"sv},
        {"1\xED\xA0\x80"sv, "1\uFFFD"sv},   // an encoded surrogate
        {"\xC0\xAF"sv, "\uFFFD"sv},         // an overlong form
        {"\xE2\x82"sv, "\uFFFD"sv},         // cut short at the end
        {"\xE2\x82x"sv, "\uFFFDx"sv},       // cut short before a character
        {"\x80\x80"sv, "\uFFFD\uFFFD"sv},   // stray continuations
        {"\xF4\x90\x80\x80"sv, "\uFFFD"sv}, // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        // The buffer outlives the comparison, so a result that refers to it can still be read.
        std::string storage;
        EXPECT_EQ(NormalizeText(c.given, storage), c.held) << testing::PrintToString(c.given);
    }
}
