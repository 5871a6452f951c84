// The debug log's line format and sink, and the automation dump's JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/DumpFields.h"
#include "test_scene_support.h"

namespace pf {
namespace {

using testing_support::LogCapture;

// The capture has to exist before the first line is logged, since it gathers what the sink
// receives. Standard error gets one letter for the level, the tag and the message, while the sink
// gets them as separate fields.
TEST(Log, WritesLevelTagAndMessageToStandardErrorAndTheSink) {
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    logDebug("Game", "You pressed back button");
    logError("Texture", "missing");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "D/Game: You pressed back button\nE/Texture: missing\n");
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0].level, LogLevel::Debug);
    EXPECT_EQ(capture.lines[0].tag, "Game");
    EXPECT_EQ(capture.lines[1].message, "missing");
}

TEST(Log, LinesBelowTheLevelStillReachTheSink) {
    LogCapture capture;
    setLogLevel(LogLevel::Warn);
    ::testing::internal::CaptureStderr();
    logInfo("T", "quiet");
    logWarn("T", "loud");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The level is shared by the whole process, so it goes back to Debug for the tests that
    // follow.
    setLogLevel(LogLevel::Debug);
    EXPECT_EQ(err, "W/T: loud\n");
    EXPECT_EQ(capture.lines.size(), 2u);
}

// Keys come out in the order they were set, not sorted. The group stays where it was opened, and
// big, set on the outer object afterwards, follows it. Its value does not fit in 32 bits and must
// still be written digit by digit.
TEST(DumpFields, WritesValuesInOrderWithNestedGroups) {
    DumpFields f;
    f.set("served", 3);
    f.set("won", true);
    f.set("clock", 12.5);
    f.set("name", "cone");
    DumpFields& places = f.group("places");
    places.set("place1", false);
    f.set("big", 1234567890123LL);
    EXPECT_EQ(f.toJson(),
              R"({"served":3,"won":true,"clock":12.5,"name":"cone","places":{"place1":false},"big":1234567890123})");
}

// Each text serves as key and as value, so both places are checked for escaping.
TEST(DumpFields, EscapesTextAndWritesNonFiniteNumbersAsNull) {
    struct Case {
        std::string text, json;
    };
    for (const Case& c : {Case{"plain", R"("plain")"}, Case{"say \"hi\"", R"("say \"hi\"")"},
                          Case{"back\\slash", R"("back\\slash")"}, Case{"two\nlines\ttab", R"("two\nlines\ttab")"},
                          Case{"\b\f\r", R"("\b\f\r")"}, Case{std::string("bell\x07", 5), R"("bell\u0007")"},
                          Case{std::string("nul\0", 4), R"("nul\u0000")"}, Case{"caf\xc3\xa9", "\"caf\xc3\xa9\""}}) {
        DumpFields f;
        f.set(c.text, c.text);
        EXPECT_EQ(f.toJson(), "{" + c.json + ":" + c.json + "}");
    }
    // JSON has no way to write NaN or infinity, hence null.
    DumpFields f;
    f.set("nan", std::nan(""));
    f.set("inf", std::numeric_limits<double>::infinity());
    f.set("ninf", -std::numeric_limits<double>::infinity());
    f.set("tiny", -0.000125);
    f.set("y", 26.529907f); // a float reads as the float it is, a double as the double
    // Widening keeps the float's exact value, which takes more digits to tell apart from its
    // neighbours among doubles.
    f.set("yAsDouble", double(26.529907f));
    f.set("third", 1.0 / 3);
    EXPECT_EQ(f.toJson(), R"({"nan":null,"inf":null,"ninf":null,"tiny":-0.000125,"y":26.529907,)"
                          R"("yAsDouble":26.5299072265625,"third":0.3333333333333333})");
}

} // namespace
} // namespace pf
