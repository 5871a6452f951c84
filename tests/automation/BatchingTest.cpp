// The busy floor drawn in a handful of calls: pictures shared on atlas pages, quads batched,
// nothing outside the view sent, and the same picture as with every picture in a texture of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BusyFloor.h"
#include "backends/Screenshot.h"
#include "core/Director.h"
#include "render/DrawList.h"
#include "render/Texture.h"

namespace {

using namespace pf;

std::unique_ptr<Screenshot> picture() {
    std::string error;
    auto shot = Screenshot::create(960, 640, error);
    EXPECT_TRUE(shot) << error;
    return shot;
}

TEST(Batching, ABusyFloorFrameTakesAFewCallsAndLooksAsWithATextureForEveryPicture) {
    auto packed = picture(), separate = picture();
    ASSERT_TRUE(packed && separate);
    separate->renderer().setAtlasEnabled(false);
    BusyFloor floor;
    Director::getInstance()->setRenderer(&packed->renderer());
    for (int i = 0; i < 3; ++i) floor.step(); // every picture of the floor has been taken once
    Director::getInstance()->setRenderer(nullptr);
    DrawList list;
    Director::getInstance()->buildDrawList(list);
    packed->render({&list});
    separate->render({&list});

    const RenderStats& stats = packed->renderer().getStats();
    EXPECT_LE(stats.drawCalls, 20u);
    EXPECT_LE(stats.textureSwitches, 10u);
    EXPECT_GE(stats.quads, 60u) << "the floor, its customers, cones and scoops were drawn";
    EXPECT_LE(packed->renderer().getPageCount(), 3u);
    const RenderStats& unpacked = separate->renderer().getStats();
    EXPECT_EQ(unpacked.quads, stats.quads);
    EXPECT_GT(unpacked.drawCalls, 3 * stats.drawCalls) << "without pages, nearly every quad is its own call";

    // The store panel and the time window wait beyond the edges: none of their quads is in the list.
    EXPECT_GE(list.getCulledCount(), 30u);
    const Rect view(0, 0, 960, 640);
    for (const DrawCommand& c : list.commands()) {
        if (c.kind != DrawCommand::Kind::Quad) continue;
        EXPECT_TRUE(c.toWorld.applyToRect(Rect(0, 0, c.size.width, c.size.height)).intersectsRect(view));
    }

    // The same picture, up to the odd edge pixel smoothed a little differently.
    long total = 0, far = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x) {
            const Color4B a = packed->pixel(x, y), b = separate->pixel(x, y);
            const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            total += d;
            far += d > 24;
        }
    EXPECT_LE(double(total) / (960.0 * 640.0 * 3.0), 0.5) << "mean difference per channel";
    EXPECT_LE(far, 960 * 640 / 200) << "pixels clearly different";
}

} // namespace
