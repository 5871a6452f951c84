// The host's command line: each option and its value, and what is refused with what message.
#include <gtest/gtest.h>

#include <vector>

#include "Options.h"

namespace {

// Puts the program's name in front, as argv has it, so the tests list only the options. The list
// is taken by value, so the insert leaves the caller's own untouched. No null pointer follows the
// last argument, unlike in main's argv: the count alone tells parseOptions where to end.
bool parse(std::vector<const char*> args, host::Options& out, std::string& error) {
    args.insert(args.begin(), "scoopalo");
    return host::parseOptions(int(args.size()), args.data(), out, error);
}

TEST(Options, EachOptionIsRead) {
    host::Options o;
    std::string error;
    // The seed is 2^64 - 1, the largest value that 64 unsigned bits hold; one more is refused in
    // the bad command lines below.
    ASSERT_TRUE(parse({"--headless", "--no-ads", "--data-dir", "d", "--assets", "a", "--script", "-", "--level", "45",
                       "--seed", "18446744073709551615"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.noAds);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.level, 45);
    EXPECT_EQ(o.seed, 18446744073709551615ull);

    // The same object is parsed into again, so this also checks that nothing of the earlier
    // command line stays: each flag, the level and the seed must test as false and the texts must
    // be empty.
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless || o.noAds || o.help || o.level || o.seed);
    EXPECT_TRUE(o.dataDir.empty() && o.assetsDir.empty() && o.script.empty());
    ASSERT_TRUE(parse({"-h"}, o, error));
    EXPECT_TRUE(o.help);
    EXPECT_NE(host::usage().find("--data-dir DIR"), std::string::npos);

    ASSERT_TRUE(parse({"--data-dir", "d", "--export-progress", "p.scoopalo"}, o, error)) << error;
    EXPECT_EQ(o.exportProgress, "p.scoopalo");
    EXPECT_TRUE(o.progressCommand());
    ASSERT_TRUE(parse({"--import-progress", "-"}, o, error)) << error;
    EXPECT_EQ(o.importProgress, "-");
    ASSERT_TRUE(parse({"--export-code"}, o, error)) << error;
    EXPECT_TRUE(o.exportCode);
    ASSERT_TRUE(parse({"--import-code", "ABCD-EFGH"}, o, error)) << error;
    EXPECT_EQ(o.importCode, "ABCD-EFGH");
    // After four progress commands in the same object, a plain option must leave none of them set.
    ASSERT_TRUE(parse({"--headless"}, o, error));
    EXPECT_FALSE(o.progressCommand());
}

// --assist may be given again and again; the settings keep their order.
TEST(Options, AssistOptionsAreReadInTheirOrder) {
    host::Options o;
    std::string error;
    ASSERT_TRUE(parse({"--assist", "speed=70", "--assist", "tap-to-place", "--assist", "tap-to-place=off"}, o, error))
        << error;
    using assist::Option;
    // A speed keeps its number, a bare name counts as 1 and "=off" as 0. Both settings of
    // tap-to-place stay in the list: the later one is added after the earlier, not put in its
    // place.
    EXPECT_EQ(o.assist, (std::vector<std::pair<Option, int>>{
                            {Option::GameSpeed, 70}, {Option::TapToPlace, 1}, {Option::TapToPlace, 0}}));
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_TRUE(o.assist.empty());
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    // The field says holds just a part of the message, so a full wording is checked in one row and
    // the rows like it name only the value refused.
    struct Case {
        std::vector<const char*> args;
        const char* says = nullptr;
    };
    // The numbers sit at the edges. 0 and 46 are just outside 1 to 45. "3x" begins as a number, so
    // the text must be read to its end. "-1" must not become a huge unsigned seed, nor may
    // 18446744073709551616, which is 2^64, wrap round to 0.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast' (try --help)"},
        {{"script.txt"}, "unknown option 'script.txt'"},
        {{"--script"}, "--script needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--level", "0"}, "--level wants a level number from 1 to 45, not '0'"},
        {{"--level", "46"}, "not '46'"},
        {{"--level", "3x"}, "not '3x'"},
        {{"--seed", "-1"}, "--seed wants a whole number of zero or more, not '-1'"},
        {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--script", "a.txt", "--script", "b.txt"}, "--script is given twice"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--export-progress"}, "--export-progress needs a value"},
        {{"--export-code", "--import-code", "X"}, "go one at a time"},
        {{"--import-progress", "p", "--export-progress", "q"}, "go one at a time"},
        {{"--export-code", "--script", "s.txt"}, "on its own, without --script"},
        {{"--level", "3", "--import-code", "X"}, "on its own"},
        {{"--assist"}, "--assist needs a value"},
        {{"--assist", "easy"}, "--assist does not know 'easy' (try --help)"},
        {{"--assist", "speed=60"}, "--assist speed wants speed=100, 85, 70 or 55, not 'speed=60'"},
        {{"--assist", "calm-motion=yes"}, "--assist calm-motion wants on or off, not 'yes'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // New options for each row, so "given twice" can come only from the row's own arguments.
        host::Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << "said: " << error;
    }
}

} // namespace
