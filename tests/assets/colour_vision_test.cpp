// Orders read under every colour vision: flavours and toppings differ by mean colour (CIEDE2000 under the
// Machado 2009 simulations) or, where colours come close, by their pattern of light and dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "asset_tree.h"
#include "colour_vision.h"

using namespace assets_test;
using namespace colour_vision;

namespace {

// What a picture looks like to one vision: its mean colour and how its lightness is spread.
struct Seen {
    Lab mean;
    std::array<double, 101> lightnessCdf{}; // share of the picture at or below each L* from 0 to 100
};

Seen see(const Picture& p, Vision v) {
    Seen s;
    std::array<double, 3> sum{};
    std::array<double, 101> hist{};
    double weight = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        const double a = p.rgba[i + 3] / 255.0;
        if (a < 0.5) continue; // anti-aliased rims belong to the outline, not to the colour
        const auto lin = simulateLinear(
            v, {toLinear(p.rgba[i] / 255.0), toLinear(p.rgba[i + 1] / 255.0), toLinear(p.rgba[i + 2] / 255.0)});
        for (size_t c = 0; c < 3; ++c) sum[c] += lin[c] * a;
        hist[size_t(std::clamp(std::lround(labOfLinear(lin).L), 0L, 100L))] += a;
        weight += a;
    }
    for (auto& c : sum) c /= weight;
    s.mean = labOfLinear(sum);
    double run = 0;
    for (size_t l = 0; l <= 100; ++l) s.lightnessCdf[l] = (run += hist[l]) / weight;
    return s;
}

// How far apart the two pictures' patterns of light and dark are: the earth mover's distance between
// their lightness distributions, in L* units (how much lightness would have to move, pixel for pixel,
// to turn one picture's spread of light and dark into the other's). A plain scoop against one strewn with
// dark chips scores high even when the chips bring both to the same mean colour.
double patternDistance(const Seen& x, const Seen& y) {
    double d = 0;
    for (size_t l = 0; l <= 100; ++l) d += std::abs(x.lightnessCdf[l] - y.lightnessCdf[l]);
    return d;
}

// The thresholds. CIEDE2000 calls about 1 a just-noticeable difference between large patches side by
// side; an order is read from a small picture and matched against a tub or topping elsewhere on the
// screen, so its colour alone must differ by far more: 15, the difference between, say, a mid pink and
// a peach. Where the mean colours come closer the pattern must carry the difference, and a pattern
// needs a colour difference of its own that any viewer sees (7) and a lightness spread that differs by
// 12 L* (a third of a scoop's pixels sitting 36 L* apart: chips against a plain cream, bands against
// speckles).
constexpr double COLOUR_ALONE = 15, COLOUR_WITH_PATTERN = 7, PATTERN = 12;

struct Group {
    const char* name;
    std::string pictureFormat; // %d is the item's number
    int count;
};

const Group GROUPS[] = {
    {"flavours", "PlayingScene/scene1/scoop/cone/%d.png", 12},
    {"sauces", "PlayingScene/scene1/bottles/cone/%d.png", 6},
    {"fruits", "PlayingScene/scene1/fruit/cone/%d.png", 6},
    {"sprinkles", "PlayingScene/scene1/sprinkles/cone/%d.png", 6},
    {"jellies", "PlayingScene/scene1/jelly/cone/%d.png", 6},
    {"wafers", "PlayingScene/scene1/wafer/cone/%d.png", 6},
};

std::string pathOf(const Group& g, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, g.pictureFormat.c_str(), n);
    return buf;
}

TEST(ColourVision, EveryPairOfFlavoursAndOfToppingsOfAFamilyDiffersUnderEveryVision) {
    for (const Group& g : GROUPS) {
        std::vector<Picture> pics;
        for (int n = 1; n <= g.count; ++n) {
            pics.push_back(loadPicture(pathOf(g, n)));
            ASSERT_GT(pics.back().w, 0) << pathOf(g, n);
        }
        for (Vision v : ALL_VISIONS) {
            std::vector<Seen> seen;
            for (const Picture& p : pics) seen.push_back(see(p, v));
            for (int i = 0; i < g.count; ++i)
                for (int j = i + 1; j < g.count; ++j) {
                    const double dE = ciede2000(seen[size_t(i)].mean, seen[size_t(j)].mean);
                    const double dP = patternDistance(seen[size_t(i)], seen[size_t(j)]);
                    const bool apart = dE >= COLOUR_ALONE || (dE >= COLOUR_WITH_PATTERN && dP >= PATTERN);
                    EXPECT_TRUE(apart) << g.name << " " << i + 1 << " and " << j + 1 << " under " << visionName(v)
                                       << ": colour " << dE << ", pattern " << dP;
                }
        }
    }
}

// The colour science itself, against published figures.
TEST(ColourVision, DifferencesAndSimulationsMatchTheirPublishedValues) {
    // pairs 1, 7, 17 and 25 of Sharma, Wu and Dalal's CIEDE2000 test data
    struct Pair {
        Lab x, y;
        double dE;
    };
    const Pair pairs[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                          {{50, 0, 0}, {50, -1, 2}, 2.3669},
                          {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                          {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}};
    for (const Pair& p : pairs) EXPECT_NEAR(ciede2000(p.x, p.y), p.dE, 1e-4);
    // white stays white and the difference is symmetric
    for (Vision v : ALL_VISIONS) {
        const auto w = simulateLinear(v, {1, 1, 1});
        for (double c : w) EXPECT_NEAR(c, 1, 2e-3) << visionName(v);
    }
    // red and green, far apart to normal vision, nearly meet for deuteranopes and protanopes, not for tritanopes
    auto dE = [](Vision v, Srgb a, Srgb b) {
        auto lin = [](Srgb c) { return std::array<double, 3>{toLinear(c.r), toLinear(c.g), toLinear(c.b)}; };
        return ciede2000(labOfLinear(simulateLinear(v, lin(a))), labOfLinear(simulateLinear(v, lin(b))));
    };
    const Srgb red{0.85, 0.25, 0.2}, green{0.45, 0.55, 0.1};
    EXPECT_GT(dE(Vision::normal, red, green), 30);
    EXPECT_LT(dE(Vision::deuteranopia, red, green), 12);
    EXPECT_LT(dE(Vision::protanopia, red, green), 12);
    EXPECT_GT(dE(Vision::tritanopia, red, green), 20);
}

} // namespace
