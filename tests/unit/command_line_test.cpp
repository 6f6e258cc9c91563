// A Windows command line split into its arguments as msvcrt splits it.
#include "brisk/command_line.h"

#include <gtest/gtest.h>

using namespace brisk;

using Arguments = std::vector<std::string>;

// The rows marked with the newer runtime's split are where it and msvcrt differ.
TEST(SplitCommandLine, FollowsMsvcrtsRules) {
    const struct {
        const char* line;
        Arguments arguments;
    } cases[] = {
        {R"(decades.exe)", {"decades.exe"}},
        {R"(decades.exe  a	b  )", {"decades.exe", "a", "b"}},
        {R"("C:\Program Files\decades.exe" --debug-log=x.log)",
         {R"(C:\Program Files\decades.exe)", "--debug-log=x.log"}},
        // The name takes no escapes; the next argument may follow its closing quote at once.
        {R"("C:\dir\"x)", {R"(C:\dir\)", "x"}},
        {R"("a b"c d)", {"a b", "c", "d"}}, // the newer runtime: "a bc", "d"
        {R"(p "--debug-log=C:\My Logs\a.log")", {"p", R"(--debug-log=C:\My Logs\a.log)"}},
        {R"(p a"b c"d)", {"p", "ab cd"}},
        {R"(p "" x)", {"p", "", "x"}},
        {R"(p "unterminated  quote)", {"p", "unterminated  quote"}},
        // Backslashes count only before a quote.
        {R"(p C:\dir\ a\\b)", {"p", R"(C:\dir\)", R"(a\\b)"}},
        {R"(p a\"b)", {"p", R"(a"b)"}},
        {R"(p a\\"b c")", {"p", R"(a\b c)"}},
        {R"(p a\\\"b)", {"p", R"(a\"b)"}},
        {R"(p "C:\dir\\")", {"p", R"(C:\dir\)"}},
        // Two quotes inside a quoted part: one literal quote, and the part ends.
        {R"(p "a""b c")", {"p", R"(a"b)", "c"}},
        {R"(p """")", {"p", R"(")"}},
        {R"(p a"b"" c d)", {"p", R"(ab")", "c", "d"}}, // the newer runtime: p, ab" c d
        {R"(p a""b)", {"p", "ab"}},
        // UTF-8 passes through untouched.
        {"p \"\xD0\xB6\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB.log\"",
         {"p", "\xD0\xB6\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB.log"}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}
