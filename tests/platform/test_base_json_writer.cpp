// The JSON writer on its own: commas and nesting, escaping, and the text of each kind of number.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/JsonWriter.h"

namespace pf {
namespace {

// Checks the JSON writer's text against exact expected strings. Each test drives a fresh writer
// through chained calls and reads the whole text back with str(), so one misplaced comma or escape
// fails the comparison. The first covers separators and nesting, the second string escaping in
// both values and keys, and the last how each number type is printed.
TEST(JsonWriter, PutsCommasBetweenMembersAndElementsAtEveryDepth) {
    JsonWriter json;
    json.beginObject();
    json.key("a").value(1);
    // The empty array and object test the way back out: once each closes, the writer must remember
    // that the outer list already has elements, giving [],{} with a comma between.
    json.key("list").beginArray().value(true).value(false).null().beginArray().endArray().beginObject().endObject();
    json.endArray();
    json.key("inner").beginObject().key("x").value("y").key("z").beginArray().value(2).endArray().endObject();
    json.endObject();
    EXPECT_EQ(json.str(), R"({"a":1,"list":[true,false,null,[],{}],"inner":{"x":"y","z":[2]}})");
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharactersOnly) {
    struct Case {
        std::string text, json;
    };
    // Strings built with an explicit length keep bytes after a zero, so "nul\0!" arrives as five
    // characters.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0!", 5), R"("nul\u0000!")"},
        {"caf\xc3\xa9 \x7f", "\"caf\xc3\xa9 \x7f\""}, // other bytes pass as they are
    };
    for (const Case& c : cases) {
        JsonWriter json;
        json.value(c.text);
        EXPECT_EQ(json.str(), c.json) << c.json;
        JsonWriter keyed; // keys follow the same rule
        keyed.beginObject().key(c.text).value(0).endObject();
        EXPECT_EQ(keyed.str(), "{" + c.json + ":0}");
    }
}

TEST(JsonWriter, WritesEachNumberInTheShortestTextThatReadsBack) {
    // Generic, so a float reaches value() as a float and not widened to double.
    auto text = [](auto number) {
        JsonWriter json;
        json.value(number);
        return json.str();
    };
    EXPECT_EQ(text(0), "0");
    EXPECT_EQ(text(-42), "-42");
    EXPECT_EQ(text(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(text(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(text(26.529907f), "26.529907"); // as the float reads, not its double's digits
    EXPECT_EQ(text(0.1), "0.1");
    EXPECT_EQ(text(0.1f), "0.1");
    // Widening 0.1f keeps its rounding error, and a double needs these 17 digits to read back.
    EXPECT_EQ(text(double(0.1f)), "0.10000000149011612");
    EXPECT_EQ(text(-2.5f), "-2.5");
    // JSON has no literal for NaN or infinity.
    EXPECT_EQ(text(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(text(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(text(-std::numeric_limits<float>::infinity()), "null");
}

} // namespace
} // namespace pf
