// The flags every driver and test program is configured with: both spellings of a flag's value,
// switches, the last of a flag given twice, and each error naming the flag.
#include "remote/flags.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Reads `arguments` (the program's name first) with one flag, `--end`, and one switch, `--keep`.
remote::Flags Read(std::vector<std::string> arguments, bool othersAllowed = false) {
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    return remote::Flags(static_cast<int>(argv.size()), argv.data(), {"--end", "--count"},
                         {"--keep"}, othersAllowed);
}

} // namespace

TEST(FlagsTest, ValuesSwitchesAndOthers) {
    const auto flags =
        Read({"p", "--end", "a=b", "--keep", "other", "--end=c=d", "--count=7"}, true);
    EXPECT_EQ(flags.Text("--end"), "c=d") << "the last of two, split at its first '='";
    EXPECT_TRUE(flags.On("--keep"));
    EXPECT_FALSE(flags.Has("--keep"));
    EXPECT_EQ(flags.Count("--count", 0), 7);
    EXPECT_EQ(flags.Others(), std::vector<std::string>{"other"});
    const auto none = Read({"p"});
    EXPECT_FALSE(none.On("--keep"));
    EXPECT_EQ(none.Text("--end", "fallback"), "fallback");
}

TEST(FlagsTest, EachErrorNamesTheFlag) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"p", "--nope"}, "unknown option --nope"},
        {{"p", "--nope=1"}, "unknown option --nope"},
        {{"p", "--end"}, "no value for --end"},
        {{"p", "--keep=yes"}, "--keep takes no value"},
        {{"p", "other"}, "unexpected argument other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        try {
            Read(c.arguments);
            ADD_FAILURE() << "no error";
        } catch (const remote::FlagError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
    EXPECT_THROW(Read({"p", "--count=-1"}).Count("--count", 0), remote::FlagError);
}
