// Our own sine and cosine: the float nearest the true value, for every angle the game turns by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/Trig.h"

namespace {
// The float nearest to the double the C library computes (itself good to well under a float's last bit).
float nearest(double value) { return float(value); }
} // namespace

TEST(TrigTest, MatchesTheTrueValueRoundedToFloatOverEveryTurn) {
    // Every 1/4096 of a degree over two full turns either way, and large angles in radians.
    int sineMisses = 0, cosineMisses = 0;
    for (int i = -4096 * 720; i <= 4096 * 720; ++i) {
        const float radians = float(i) / 4096.0f * 3.14159265f / 180.0f;
        if (pf::sine(radians) != nearest(std::sin(double(radians)))) ++sineMisses;
        if (pf::cosine(radians) != nearest(std::cos(double(radians)))) ++cosineMisses;
    }
    for (float radians = 100.0f; radians < 100000.0f; radians *= 1.0001f) {
        if (pf::sine(radians) != nearest(std::sin(double(radians)))) ++sineMisses;
        if (pf::cosine(radians) != nearest(std::cos(double(radians)))) ++cosineMisses;
    }
    EXPECT_EQ(sineMisses, 0);
    EXPECT_EQ(cosineMisses, 0);
}

TEST(TrigTest, QuarterTurnsSymmetryAndNonFiniteAngles) {
    EXPECT_EQ(pf::sine(0.0f), 0.0f);
    EXPECT_EQ(pf::cosine(0.0f), 1.0f);
    const float halfPi = 1.57079637f, pi = 3.14159274f;
    EXPECT_EQ(pf::sine(halfPi), 1.0f);
    EXPECT_EQ(pf::cosine(pi), -1.0f);
    EXPECT_NEAR(pf::cosine(halfPi), -4.37113883e-08f, 1e-14f);
    for (float x : {0.1f, 0.7853982f, 2.0f, 10.0f, 1234.5f}) {
        EXPECT_EQ(pf::sine(-x), -pf::sine(x)) << x;
        EXPECT_EQ(pf::cosine(-x), pf::cosine(x)) << x;
    }
    EXPECT_TRUE(std::isnan(pf::sine(INFINITY)));
    EXPECT_TRUE(std::isnan(pf::cosine(NAN)));
}

TEST(TrigTest, ArcTangentMatchesTheCLibraryInEveryQuadrantAndAtTheEdges) {
    // Points all round the circle and at every scale a draw meets, against the C library's double atan2.
    double worst = 0;
    for (int i = -3600; i <= 3600; ++i) {
        const double angle = i * 3.14159265358979323846 / 3600;
        for (double radius : {1e-3, 1.0, 37.5, 960.0, 1e6}) {
            const double x = radius * std::cos(angle), y = radius * std::sin(angle);
            worst = std::max(worst, std::fabs(pf::arcTangent2(y, x) - std::atan2(y, x)));
        }
    }
    EXPECT_LT(worst, 1e-14);
    struct Case {
        double y, x, expected;
    };
    const double pi = 3.14159265358979311600;
    for (const Case& c :
         {Case{0, 0, 0}, Case{0, 5, 0}, Case{0, -5, pi}, Case{-0.0, -5, -pi}, Case{5, 0, pi / 2}, Case{-5, 0, -pi / 2},
          Case{1, 1, pi / 4}, Case{INFINITY, 1, pi / 2}, Case{1, -INFINITY, pi}, Case{-INFINITY, INFINITY, -pi / 4}})
        EXPECT_NEAR(pf::arcTangent2(c.y, c.x), c.expected, 1e-15) << c.y << ", " << c.x;
    EXPECT_TRUE(std::isnan(pf::arcTangent2(NAN, 1)));
}

TEST(TrigTest, LengthIsTheDoubleRootRounded) {
    EXPECT_EQ(pf::length(3, 4), 5.0f);
    EXPECT_EQ(pf::length(-3, -4), 5.0f);
    EXPECT_EQ(pf::length(0, 0), 0.0f);
    EXPECT_EQ(pf::length(1e-30f, 0), 1e-30f);   // no underflow in the squares
    EXPECT_EQ(pf::length(3e30f, 4e30f), 5e30f); // nor overflow
}
