// Reals written as the shortest text that reads back as the same value, exactly as the standard
// library's shortest form writes them, so a dump's numbers do not change with the library.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <version>

#include "base/RealText.h"

namespace pf {
namespace {

template<class Real>
std::string shortest(Real value) {
    std::string out;
    appendShortest(out, value);
    return out;
}

TEST(RealText, GameValuesReadAsTheirOwnType) {
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {26.529907f, "26.529907"},
        {480.0f, "480"},
        {0.1f, "0.1"},
        {-0.000125f, "-0.000125"},
        {1e-5f, "1e-05"},
        {1e6f, "1e+06"},
        {123456.0f, "123456"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {16777216.0f, "16777216"},
        {1073741824.0f, "1073741824"}, // whole: its exact digits
        {3.4028235e38f, "3.4028235e+38"},
        {1.4e-45f, "1e-45"},
        {0.90333337f, "0.90333337"},
    };
    for (const auto& c : floats) EXPECT_EQ(shortest(c.value), c.text) << c.text;
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {22.75000118650496, "22.75000118650496"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {double(26.529907f), "26.5299072265625"},
        {5e-324, "5e-324"},
        {1e23, "1e+23"},
        {9007199254740993.0, "9007199254740992"},
        {0.5, "0.5"},
        {-2.0, "-2"},
    };
    for (const auto& c : doubles) EXPECT_EQ(shortest(c.value), c.text) << c.text;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has the shortest form for reals, every kind of value agrees with it:
// random bit patterns, powers of two and their neighbours (where the spacing of values changes).
template<class Real, class Bits>
void expectLikeTheLibrary(Real value) {
    if (!std::isfinite(value)) return;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    ASSERT_EQ(shortest(value), std::string(text, result.ptr)) << "bits " << std::hex << [&] {
        Bits bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }();
}

TEST(RealText, AgreesWithTheStandardLibrarysShortestForm) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        float f;
        double d;
        const auto low = uint32_t(bits);
        std::memcpy(&f, &low, sizeof f);
        std::memcpy(&d, &bits, sizeof d);
        expectLikeTheLibrary<float, uint32_t>(f);
        expectLikeTheLibrary<double, uint64_t>(d);
        expectLikeTheLibrary<float, uint32_t>(float(bits % 2000000) / 1000.0f); // positions on the screen
    }
    for (int e = std::numeric_limits<float>::min_exponent - 24; e < std::numeric_limits<float>::max_exponent; ++e) {
        const float f = std::ldexp(1.0f, e);
        for (float v : {f, std::nextafter(f, 0.0f), std::nextafter(f, 1e30f)}) expectLikeTheLibrary<float, uint32_t>(v);
    }
    for (int e = std::numeric_limits<double>::min_exponent - 53; e < std::numeric_limits<double>::max_exponent; ++e) {
        const double d = std::ldexp(1.0, e);
        for (double v : {d, std::nextafter(d, 0.0), std::nextafter(d, 1e300)})
            expectLikeTheLibrary<double, uint64_t>(v);
    }
}
#endif

} // namespace
} // namespace pf
