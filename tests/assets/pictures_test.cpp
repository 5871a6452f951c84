// Pictures decode at their size and show something; states and flavours differ; no seams on the strip; empty cones look empty.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "asset_tree.h"

using namespace assets_test;

namespace {

// Width and height from the PNG header itself.
bool pngHeaderSize(const std::string& path, int& w, int& h) {
    std::ifstream in(tree() / path, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return false;
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
}

TEST(Pictures, EveryPngDecodesAtItsHeaderSizeAndIsNotBlank) {
    auto pngs = manifestWithExtension(".png");
    ASSERT_GT(pngs.size(), 400u);
    for (const auto& p : pngs) {
        int hw = 0, hh = 0;
        ASSERT_TRUE(pngHeaderSize(p, hw, hh)) << p << " is not a PNG file";
        Picture pic = loadPicture(p);
        ASSERT_GT(pic.w, 0) << p << " does not decode: " << IMG_GetError();
        EXPECT_EQ(pic.w, hw) << p;
        EXPECT_EQ(pic.h, hh) << p;
        size_t shown = 0;
        for (size_t i = 3; i < pic.rgba.size(); i += 4) shown += pic.rgba[i] > 0;
        EXPECT_GT(shown, pic.rgba.size() / 4 / 50) << p << " is (almost) fully transparent";
    }
}

double difference(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / double(a.rgba.size());
}

// The states of one button are the same size and visibly different.
TEST(Pictures, ButtonStatesAreSameSizeButDifferent) {
    std::vector<std::vector<std::string>> groups;
    for (int c = 1; c <= 3; ++c) {
        std::string d = "PlayingScene/scene1/cone/" + std::to_string(c) + "/";
        groups.push_back({d + "button.png", d + "selector.png", d + "lock.png"});
    }
    for (const char* f : {"bottles", "fruit", "jelly", "sprinkles", "wafer"}) {
        std::string d = std::string("PlayingScene/scene1/") + f + "/";
        groups.push_back({d + "button.png", d + "selector.png", d + "lock.png"});
    }
    for (int n = 1; n <= 24; ++n) {
        std::string b = "PlayingScene/store/" + std::to_string(n);
        std::vector<std::string> g = {b + ".png", b + ".1.png", b + ".2.png"};
        if (n >= 13) g.push_back("PlayingScene/store/disable/" + std::to_string(n) + ".png");
        groups.push_back(g);
    }
    for (int n = 1; n <= 45; ++n)
        groups.push_back(
            {"selection/" + std::to_string(n) + ".png", "selection/selector/" + std::to_string(n) + ".1.png"});
    groups.push_back({"setting btns/sound/1.png", "setting btns/sound/2.png"});
    groups.push_back({"setting btns/volume/1.png", "setting btns/volume/2.png"});
    groups.push_back({"main Scene/play/1.png", "main Scene/play/2.png"});
    groups.push_back({"main Scene/rateUs/1.png", "main Scene/rateUs/2.png"});
    groups.push_back({"LastScene/1.png", "LastScene/2.png"});
    groups.push_back({"LastScene/gameover.png", "LastScene/level-completed.png"});
    for (const auto& g : groups) {
        std::vector<Picture> pics;
        for (const auto& p : g) pics.push_back(loadPicture(p));
        for (size_t i = 0; i < pics.size(); ++i)
            for (size_t j = i + 1; j < pics.size(); ++j) {
                ASSERT_EQ(pics[i].w, pics[j].w) << g[i] << " vs " << g[j];
                ASSERT_EQ(pics[i].h, pics[j].h) << g[i] << " vs " << g[j];
                EXPECT_GT(difference(pics[i], pics[j]), 1.5) << g[i] << " and " << g[j] << " look the same";
            }
    }
}

// Each level button carries its own number: no two are alike.
TEST(Pictures, LevelButtonsAreAllDifferent) {
    std::vector<Picture> pics;
    for (int n = 1; n <= 45; ++n) pics.push_back(loadPicture("selection/" + std::to_string(n) + ".png"));
    for (size_t i = 0; i < pics.size(); ++i)
        for (size_t j = i + 1; j < pics.size(); ++j)
            EXPECT_GT(difference(pics[i], pics[j]), 1.0) << "levels " << i + 1 << " and " << j + 1;
}

// Flavours must read apart without colour: in grey, with each scoop's own mean lightness and the shading
// all scoops share taken away, what is left is the pattern; every two patterns must differ clearly.
TEST(Pictures, FlavoursDifferByPatternNotOnlyByColour) {
    std::vector<std::vector<double>> lum;
    std::vector<std::uint8_t> opaque;
    for (int i = 1; i <= 12; ++i) {
        Picture p = loadPicture("PlayingScene/scene1/scoop/cone/" + std::to_string(i) + ".png");
        ASSERT_GT(p.w, 0);
        if (opaque.empty()) opaque.assign(size_t(p.w) * size_t(p.h), 1);
        std::vector<double> l(opaque.size());
        for (size_t k = 0; k < l.size(); ++k) {
            const auto* px = &p.rgba[k * 4];
            l[k] = 0.3 * px[0] + 0.59 * px[1] + 0.11 * px[2];
            if (px[3] < 250) opaque[k] = 0;
        }
        lum.push_back(l);
    }
    for (auto& l : lum) {
        double mean = 0, n = 0;
        for (size_t k = 0; k < l.size(); ++k)
            if (opaque[k]) mean += l[k], ++n;
        mean /= n;
        for (size_t k = 0; k < l.size(); ++k) l[k] = opaque[k] ? l[k] - mean : 0;
    }
    std::vector<double> common(opaque.size(), 0);
    for (const auto& l : lum)
        for (size_t k = 0; k < l.size(); ++k) common[k] += l[k] / 12;
    for (size_t a = 0; a < 12; ++a)
        for (size_t b = a + 1; b < 12; ++b) {
            double d = 0, n = 0;
            for (size_t k = 0; k < common.size(); ++k)
                if (opaque[k]) d += std::abs((lum[a][k] - common[k]) - (lum[b][k] - common[k])), ++n;
            d /= n;
            EXPECT_GT(d, 15.0) << "scoops of tubs " << a + 1 << " and " << b + 1 << " share one lightness pattern";
        }
}

// The four landscape pictures stand side by side as one strip: across each seam the picture must run on
// (no tree cut off, no change of shade), so the two columns meeting there differ hardly more than two
// neighbouring columns inside one picture do.
TEST(Pictures, LandscapePicturesJoinWithoutASeam) {
    auto columnDifference = [](const Picture& a, int xa, const Picture& b, int xb) {
        double sum = 0;
        for (int y = 0; y < a.h; ++y)
            for (int c = 0; c < 4; ++c)
                sum +=
                    std::abs(int(a.rgba[(size_t(y) * a.w + xa) * 4 + c]) - int(b.rgba[(size_t(y) * b.w + xb) * 4 + c]));
        return sum / (a.h * 4.0);
    };
    for (int k = 1; k <= 3; ++k) {
        Picture left = loadPicture("selection/bg/" + std::to_string(k) + ".png");
        Picture right = loadPicture("selection/bg/" + std::to_string(k + 1) + ".png");
        ASSERT_GT(left.w, 2);
        ASSERT_EQ(left.h, right.h);
        double seam = columnDifference(left, left.w - 1, right, 0);
        double inside =
            std::max(columnDifference(left, left.w - 2, left, left.w - 1), columnDifference(right, 0, right, 1));
        EXPECT_LE(seam, 1.5 * inside + 2) << "a seam shows between landscape pictures " << k << " and " << k + 1;
    }
}

// An empty cone must not look as if it held chocolate ice cream: round its opening (the picture's top
// 40 rows) only the outlines are dark, never a brown band or blob.
TEST(Pictures, EmptyConesShowNoDarkFillingAtTheirOpening) {
    for (int shape = 1; shape <= 3; ++shape) {
        std::string path = "PlayingScene/scene1/cone/" + std::to_string(shape) + "/1.png";
        Picture p = loadPicture(path);
        ASSERT_GT(p.h, 40) << path;
        int opaque = 0, dark = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < p.w; ++x) {
                const auto* px = &p.rgba[(size_t(y) * p.w + x) * 4];
                if (px[3] < 200) continue;
                ++opaque;
                dark += 0.3 * px[0] + 0.59 * px[1] + 0.11 * px[2] < 100;
            }
        ASSERT_GT(opaque, 0) << path;
        EXPECT_LT(double(dark) / opaque, 0.3) << path << " shows a dark band at its opening";
    }
}

} // namespace

// The game stretches the time bar from its left end as the level runs: drawn alike in every column it
// keeps its look at any length. What it has not covered yet, the trough of the top bar, warms from
// green at the start to red at the end, so the time left reads ever hotter.
TEST(Pictures, TheTimeBarLooksAlikeAtAnyLengthOverATroughThatWarmsToRed) {
    Picture bar = loadPicture("PlayingScene/top/timeBar.png");
    ASSERT_GT(bar.w, 0);
    for (int y = 0; y < bar.h; ++y)
        for (int x = 1; x < bar.w; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(bar.rgba[size_t((y * bar.w + x) * 4 + c)], bar.rgba[size_t(y * bar.w * 4 + c)])
                    << "the time bar changes along its length at column " << x << ", row " << y;
    Picture top = loadPicture("PlayingScene/top/topBar.png");
    ASSERT_GT(top.w, 0);
    // the bar runs from 261.3 to 513.3 along the row 30.5 from the top bar's foot
    const int row = top.h - 31;
    auto warmth = [&](int x) {
        const std::uint8_t* p = &top.rgba[size_t((row * top.w + x) * 4)];
        return int(p[0]) - int(p[1]);
    };
    EXPECT_LT(warmth(264), -40) << "the time left starts out green";
    EXPECT_GT(warmth(505), 60) << "the last of the time left is red";
    for (int x = 275; x <= 505; x += 10) EXPECT_GE(warmth(x), warmth(x - 10) - 2) << "cooler again at " << x;
}

// What the player cannot have yet reads as "not yet": faded and drained of colour, with one small lock
// in a corner, never a solid plate with a big padlock over the very thing the shop sells.
TEST(Pictures, LockedThingsFadeWithASmallCornerLock) {
    auto solidShare = [](const Picture& p) {
        size_t solid = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4) solid += p.rgba[i] >= 230;
        return double(solid) / double(p.rgba.size() / 4);
    };
    auto colourfulness = [](const Picture& p) {
        double sum = 0, n = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            if (p.rgba[i + 3] < 128) continue;
            sum += std::max({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]}) -
                   std::min({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]});
            ++n;
        }
        return n > 0 ? sum / n : 0;
    };
    // the veil over a tub or topping: see-through at its middle, solid only where the small lock is
    for (const char* veil : {"PlayingScene/scene1/scoop/lockButton.png", "PlayingScene/scene1/table/lock.png"}) {
        Picture p = loadPicture(veil);
        ASSERT_GT(p.w, 0) << veil;
        EXPECT_LT(p.alpha(p.w / 2, p.h / 2), 200) << veil << " hides what it locks";
        EXPECT_LE(solidShare(p), 0.12) << veil << " is more lock than veil";
    }
    // locked buttons are the buttons themselves, their colour drained
    std::vector<std::string> dirs;
    for (int c = 2; c <= 3; ++c) dirs.push_back("PlayingScene/scene1/cone/" + std::to_string(c) + "/");
    for (const char* f : {"bottles", "fruit", "jelly", "sprinkles", "wafer"})
        dirs.push_back(std::string("PlayingScene/scene1/") + f + "/");
    for (const auto& d : dirs) {
        Picture open = loadPicture(d + "button.png"), locked = loadPicture(d + "lock.png");
        ASSERT_GT(open.w * locked.w, 0) << d;
        EXPECT_LT(colourfulness(locked), colourfulness(open) / 3) << d << "lock.png keeps its colours";
    }
}

// Lettering set in the rounded display face runs wide: every word stays whole inside its picture.
TEST(Pictures, LetteringKeepsInsideItsPicture) {
    for (const char* path :
         {"main Scene/text.png", "selection/text.png", "LastScene/level-completed.png", "LastScene/gameover.png"}) {
        Picture p = loadPicture(path);
        ASSERT_GT(p.w, 0) << path;
        int edge = 0;
        for (int y = 0; y < p.h; ++y) edge = std::max({edge, int(p.alpha(0, y)), int(p.alpha(p.w - 1, y))});
        EXPECT_EQ(edge, 0) << path << " is cut off at a side";
    }
}
