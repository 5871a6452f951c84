// Real numbers as text: the dump's shortest form and the script's number reading, the same on
// every compiler (the web build's libc++ has no floating-point to_chars).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/RealNumber.h"

#if defined(__GLIBCXX__)
#include <charconv>
#endif

namespace pf {
namespace {

// The text ends where the returned length says, so the string is built from buffer and length and
// no terminating zero is needed.
template<class Real>
std::string shortest(Real value) {
    char buffer[kShortestRealSize];
    return std::string(buffer, writeShortest(buffer, value));
}

TEST(RealNumber, WritesTheShortestTextInPlainOrExponentForm) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter of the two forms wins, and plain wins a tie: 0.001 and 1e-03 both take five
    // characters, while 0.00001 loses to 1e-05. The 21 digits of 123456789012345683968 beat the 22
    // characters of its exponent form, and a plain integer is written with its exact value.
    const Case doubles[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.5, "0.5"},
        {100, "100"},
        {1e22, "1e+22"},
        {-2.5e-7, "-2.5e-07"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789012345680000.0, "123456789012345683968"},
        {1e-5, "1e-05"},
        {0.001, "0.001"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const Case& c : doubles) EXPECT_EQ(shortest(c.value), c.text) << c.text;
    struct FloatCase {
        float value;
        const char* text;
    };
    // Digits are counted at float precision: a third needs 8 here and 16 as a double.
    const FloatCase floats[] = {
        {26.529907f, "26.529907"}, {0.1f, "0.1"},    {1.0f / 3, "0.33333334"},
        {16777216.0f, "16777216"}, {1e10f, "1e+10"}, {-480.5f, "-480.5"},
    };
    for (const FloatCase& c : floats) EXPECT_EQ(shortest(c.value), c.text) << c.text;
}

TEST(RealNumber, EveryTextReadsBackAsTheSameNumber) {
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937_64 bits(12345);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random values reach every size of exponent, the tiniest numbers
        // included.
        uint64_t pattern = bits();
        double d;
        std::memcpy(&d, &pattern, sizeof d);
        float f;
        // Takes 32 bits from the middle of the same pattern for the float.
        uint32_t half = uint32_t(pattern >> 17);
        std::memcpy(&f, &half, sizeof f);
        // Some patterns are infinities or NaN, which readReal refuses, so they are skipped.
        if (std::isfinite(d)) {
            double back = 0;
            ASSERT_TRUE(readReal(shortest(d), back)) << shortest(d);
            EXPECT_EQ(back, d) << shortest(d);
        }
        if (std::isfinite(f)) {
            float back = 0;
            ASSERT_TRUE(readReal(shortest(f), back)) << shortest(f);
            EXPECT_EQ(back, f) << shortest(f);
        }
    }
}

#if defined(__GLIBCXX__)
// Natively the standard library's to_chars is there to compare with: the same text, byte for byte,
// so dumps did not change when the game stopped using it.
TEST(RealNumber, WritesWhatTheStandardLibraryWrites) {
    std::mt19937_64 bits(777);
    std::uniform_real_distribution<double> everyday(-2000.0, 2000.0);
    for (int i = 0; i < 50000; ++i) {
        uint64_t pattern = bits();
        double d;
        std::memcpy(&d, &pattern, sizeof d);
        // Every second round uses an ordinary value between -2000 and 2000, which raw bits would
        // seldom give.
        if (i % 2) d = everyday(bits);
        float f = float(d);
        char expected[64];
        if (std::isfinite(d)) {
            // to_chars without a format writes the shortest text and no terminating zero, so its
            // end pointer closes the string. The longest double takes 24 characters, well within
            // the buffer.
            auto end = std::to_chars(expected, expected + sizeof expected, d).ptr;
            EXPECT_EQ(shortest(d), std::string(expected, end));
        }
        if (std::isfinite(f)) {
            auto end = std::to_chars(expected, expected + sizeof expected, f).ptr;
            EXPECT_EQ(shortest(f), std::string(expected, end));
        }
    }
}
#endif

// The whole text has to be a number: a space, a leading plus, a hexadecimal prefix or an
// unfinished exponent makes it fail, though a digit on just one side of the point is enough. 1e999
// is refused too, rather than read as infinity.
TEST(RealNumber, ReadsWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12},    {"-0.25", true, -0.25}, {"1e-3", true, 0.001}, {"2.", true, 2},   {".5", true, 0.5},
        {"1E+2", true, 100}, {"", false, 0},         {"-", false, 0},       {"+1", false, 0},  {" 1", false, 0},
        {"1 ", false, 0},    {"0x10", false, 0},     {"inf", false, 0},     {"nan", false, 0}, {"1e", false, 0},
        {"1e+", false, 0},   {"1..2", false, 0},     {"1e999", false, 0},   {"abc", false, 0}, {".", false, 0},
    };
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(readReal(c.text, value), c.read) << '"' << c.text << '"';
        // The value column means nothing in the rows that must fail, so it is compared only after
        // a successful read.
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // The range is that of the type asked for. 1e39 would be a fine double but exceeds a float's
    // 3.4e38, and 1e-60 would vanish to 0, so both fail, while 1e-45 rounds to the smallest float,
    // about 1.4e-45, and is read.
    float small = 0;
    EXPECT_FALSE(readReal("1e39", small)) << "beyond a float's range";
    EXPECT_FALSE(readReal("1e-60", small)) << "below a float's smallest";
    EXPECT_TRUE(readReal("1e-45", small)) << "a float's smallest";
    EXPECT_TRUE(readReal("0.1", small));
    EXPECT_EQ(small, 0.1f);
}

} // namespace
} // namespace pf
