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

// What a picture looks like to one vision: its mean colour, how its lightness is spread, and the edges
// of its marks (how many, and which way they run).
struct Seen {
    Lab mean;
    std::array<double, 101> lightnessCdf{}; // share of the picture at or below each L* from 0 to 100
    double edgeDensity = 0;                 // share of the inside lying on an edge of a mark
    std::array<double, 6> edgeDirections{}; // the edges' strength by direction, in six 30-degree bins, summing to 1
};

Seen see(const Picture& p, Vision v) {
    Seen s;
    std::array<double, 3> sum{};
    std::array<double, 101> hist{};
    std::vector<double> lightness(size_t(p.w) * size_t(p.h), -1); // -1 outside the picture's shape
    double weight = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        const double a = p.rgba[i + 3] / 255.0;
        if (a < 0.5) continue; // anti-aliased rims belong to the outline, not to the colour
        const auto lin = simulateLinear(
            v, {toLinear(p.rgba[i] / 255.0), toLinear(p.rgba[i + 1] / 255.0), toLinear(p.rgba[i + 2] / 255.0)});
        for (size_t c = 0; c < 3; ++c) sum[c] += lin[c] * a;
        const double L = labOfLinear(lin).L;
        lightness[i / 4] = L;
        hist[size_t(std::clamp(std::lround(L), 0L, 100L))] += a;
        weight += a;
    }
    for (auto& c : sum) c /= weight;
    s.mean = labOfLinear(sum);
    double run = 0;
    for (size_t l = 0; l <= 100; ++l) s.lightnessCdf[l] = (run += hist[l]) / weight;
    // Sobel over the inside (two pixels clear of the outline, which every item of a group shares); an
    // edge is a step of 10 L* or more across a pixel
    auto at = [&](int x, int y) { return lightness[size_t(y) * size_t(p.w) + size_t(x)]; };
    double inside = 0, edges = 0, strength = 0;
    for (int y = 3; y < p.h - 3; ++y)
        for (int x = 3; x < p.w - 3; ++x) {
            bool clear = true;
            for (int dy = -3; dy <= 3 && clear; ++dy)
                for (int dx = -3; dx <= 3 && clear; ++dx) clear = at(x + dx, y + dy) >= 0;
            if (!clear) continue;
            ++inside;
            const double gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                              2 * at(x - 1, y) - at(x - 1, y + 1);
            const double gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                              2 * at(x, y - 1) - at(x + 1, y - 1);
            const double m = std::hypot(gx, gy) / 4;
            if (m < 10) continue;
            ++edges;
            double angle = std::atan2(gy, gx);
            if (angle < 0) angle += M_PI;
            s.edgeDirections[std::min<size_t>(5, size_t(angle / (M_PI / 6)))] += m;
            strength += m;
        }
    s.edgeDensity = inside > 0 ? edges / inside : 0;
    for (auto& d : s.edgeDirections) d = strength > 0 ? d / strength : 0;
    return s;
}

// How far apart the two pictures' patterns are, as the larger of two measures, each scaled so that 1
// means plainly different:
// - the spread of light and dark: the earth mover's distance between the lightness distributions, in
//   L* (how much lightness would have to move, pixel for pixel, to turn one into the other), over 12:
//   a third of the pixels sitting 36 L* apart, as dark chips on a pale scoop against a plain one;
// - the marks' edges: how much more of one picture is edge than of the other (as a share of the busier
//   one) and how much of the edges' strength runs another way (half the total variation between the two
//   direction histograms), over 0.4: fine speckles against big chunks, diagonal stripes against level
//   waves.
double patternDistance(const Seen& x, const Seen& y) {
    double emd = 0;
    for (size_t l = 0; l <= 100; ++l) emd += std::abs(x.lightnessCdf[l] - y.lightnessCdf[l]);
    const double busier = std::max(x.edgeDensity, y.edgeDensity);
    const double density = busier > 0 ? std::abs(x.edgeDensity - y.edgeDensity) / busier : 0;
    double turned = 0;
    for (size_t b = 0; b < 6; ++b) turned += std::abs(x.edgeDirections[b] - y.edgeDirections[b]) / 2;
    return std::max(emd / 12, std::max(density, turned) / 0.4);
}

// The thresholds. CIEDE2000 calls about 1 a just-noticeable difference between large patches side by
// side; an order is read from a small picture and matched against a tub or topping elsewhere on the
// screen, so its colour alone must differ by far more: 15, the difference between, say, a mid pink and
// a peach. Where the mean colours come closer the pattern must carry the difference (a pattern distance
// of 1, above), with a colour difference of its own that anyone sees at a glance (7).
constexpr double COLOUR_ALONE = 15, COLOUR_WITH_PATTERN = 7, PATTERN = 1;

// Fruit, jelly sweets and wafers are single pieces of their own shape, which no colour vision changes:
// two whose outlines share less than half of the area either covers (1 - intersection over union of the
// two shapes, standing on the same spot) read apart whatever their colours.
constexpr double OUTLINE = 0.5;

double outlineDifference(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h) return 1;
    double both = 0, either = 0;
    for (size_t i = 3; i < a.rgba.size(); i += 4) {
        const bool inA = a.rgba[i] >= 128, inB = b.rgba[i] >= 128;
        both += inA && inB;
        either += inA || inB;
    }
    return either > 0 ? 1 - both / either : 0;
}

struct Group {
    const char* name = nullptr;
    std::string pictureFormat; // %d is the item's number
    int count = 0;
    bool pieces = false; // single pieces whose outlines tell them apart
};

const Group GROUPS[] = {
    {"flavours", "PlayingScene/scene1/scoop/cone/%d.png", 12, false},
    {"sauces", "PlayingScene/scene1/bottles/cone/%d.png", 6, false},
    {"fruits", "PlayingScene/scene1/fruit/cone/%d.png", 6, true},
    {"sprinkles", "PlayingScene/scene1/sprinkles/cone/%d.png", 6, false},
    {"jellies", "PlayingScene/scene1/jelly/cone/%d.png", 6, true},
    {"wafers", "PlayingScene/scene1/wafer/cone/%d.png", 6, true},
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
                    const double dO = g.pieces ? outlineDifference(pics[size_t(i)], pics[size_t(j)]) : 0;
                    const bool apart =
                        dE >= COLOUR_ALONE || (dE >= COLOUR_WITH_PATTERN && dP >= PATTERN) || dO >= OUTLINE;
                    EXPECT_TRUE(apart) << g.name << " " << i + 1 << " and " << j + 1 << " under " << visionName(v)
                                       << ": colour " << dE << ", pattern " << dP << ", outline " << dO;
                }
        }
    }
}

// The colour science itself, against published figures.
TEST(ColourVision, DifferencesAndSimulationsMatchTheirPublishedValues) {
    // pairs 1, 7, 17 and 25 of Sharma, Wu and Dalal's CIEDE2000 test data
    struct Pair {
        Lab x, y;
        double dE = 0;
    };
    const Pair pairs[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                          {{50, 0, 0}, {50, -1, 2}, 2.3669},
                          {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                          {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}};
    for (const Pair& p : pairs) {
        EXPECT_NEAR(ciede2000(p.x, p.y), p.dE, 1e-4);
        EXPECT_NEAR(ciede2000(p.y, p.x), p.dE, 1e-4) << "the difference is the same either way round";
    }
    // white stays white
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
    const double normal = dE(Vision::normal, red, green);
    EXPECT_GT(normal, 30);
    EXPECT_LT(dE(Vision::deuteranopia, red, green), normal / 3);
    EXPECT_LT(dE(Vision::protanopia, red, green), normal / 2);
    EXPECT_GT(dE(Vision::tritanopia, red, green), normal * 0.6);
}

} // namespace
