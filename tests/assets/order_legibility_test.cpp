// Orders read on a phone: toppings are big enough at half the game's size, and a sauce leaves the
// flavour it covers in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "asset_tree.h"

using namespace assets_test;

namespace {

struct Box {
    int w = 0, h = 0;
};

// The bounding box of what a picture shows (alpha of a half or more).
Box shownBox(const Picture& p) {
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.alpha(x, y) >= 128)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return x1 < 0 ? Box{} : Box{x1 - x0 + 1, y1 - y0 + 1};
}

// The boxes of the separate marks of a picture (4-connected shown pixels).
std::vector<Box> markBoxes(const Picture& p) {
    std::vector<int> seen(size_t(p.w) * size_t(p.h), 0);
    std::vector<Box> marks;
    for (int sy = 0; sy < p.h; ++sy)
        for (int sx = 0; sx < p.w; ++sx) {
            if (seen[size_t(sy * p.w + sx)] || p.alpha(sx, sy) < 128) continue;
            int x0 = sx, x1 = sx, y0 = sy, y1 = sy;
            std::vector<std::pair<int, int>> stack{{sx, sy}};
            seen[size_t(sy * p.w + sx)] = 1;
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (auto [nx, ny] : next)
                    if (nx >= 0 && ny >= 0 && nx < p.w && ny < p.h && !seen[size_t(ny * p.w + nx)] &&
                        p.alpha(nx, ny) >= 128) {
                        seen[size_t(ny * p.w + nx)] = 1;
                        stack.push_back({nx, ny});
                    }
            }
            marks.push_back({x1 - x0 + 1, y1 - y0 + 1});
        }
    return marks;
}

// On a 480 x 320 phone view every picture shows at half its size: a topping on an order must stay at
// least 20 pixels across there (40 here) and 12 on its narrow side, and every sprinkle a mark of 5 (10 here).
TEST(OrderLegibility, ToppingsStayBigEnoughOnAPhone) {
    for (const char* family : {"bottles", "fruit", "jelly", "sprinkles", "wafer"})
        for (int slot = 1; slot <= 6; ++slot) {
            const std::string path =
                std::string("PlayingScene/scene1/") + family + "/cone/" + std::to_string(slot) + ".png";
            const Picture p = loadPicture(path);
            ASSERT_GT(p.w, 0) << path;
            const Box b = shownBox(p);
            EXPECT_GE(std::max(b.w, b.h), 40) << path;
            EXPECT_GE(std::min(b.w, b.h), 24) << path;
            if (std::string(family) != "sprinkles") continue;
            for (const Box& m : markBoxes(p)) EXPECT_GE(std::max(m.w, m.h), 10) << path << ": a sprinkle too small";
        }
}

// A sauce on an order covers the scoop from its top: most of the flavour's pattern must still show.
TEST(OrderLegibility, ASauceLeavesMostOfTheScoopInView) {
    const Picture scoop = loadPicture("PlayingScene/scene1/scoop/cone/1.png");
    ASSERT_GT(scoop.w, 0);
    for (int slot = 1; slot <= 6; ++slot) {
        const Picture sauce = loadPicture("PlayingScene/scene1/bottles/cone/" + std::to_string(slot) + ".png");
        ASSERT_GT(sauce.w, 0);
        // both stand centred on the same spot of the order cone
        const double dx = (scoop.w - sauce.w) / 2.0, dy = (scoop.h - sauce.h) / 2.0;
        double shown = 0, covered = 0;
        for (int y = 0; y < scoop.h; ++y)
            for (int x = 0; x < scoop.w; ++x) {
                if (scoop.alpha(x, y) < 128) continue;
                ++shown;
                const int sx = int(x - dx + 0.5), sy = int(y - dy + 0.5);
                if (sx >= 0 && sy >= 0 && sx < sauce.w && sy < sauce.h && sauce.alpha(sx, sy) >= 128) ++covered;
            }
        EXPECT_LE(covered / shown, 0.4) << "sauce " << slot << " hides most of the scoop";
    }
}

} // namespace
