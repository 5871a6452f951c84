// The busy floor drawn in a handful of calls: pictures shared on atlas pages, quads batched,
// nothing outside the view sent, and the same picture as with every picture in a texture of its own.
#include <gtest/gtest.h>

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BusyFloor.h"
#include "backends/Screenshot.h"
#include "backends/SdlRenderer.h"
#include "base/RefPtr.h"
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
    for (const DrawCommand& c : list.inDrawingOrder()) {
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

// Mesa keeps what it allocates for the driver it loads until the program ends (and unloads the
// driver first, so that the leak check cannot even name it): not ours to free.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

// The picture two renderers made of the same list: the mean difference per channel and how many
// pixels are far apart (more than 96 over the three channels).
struct Difference {
    double mean = 0;
    long far = 0;
};
Difference compare(const std::vector<uint32_t>& argb, const Screenshot& shot) {
    Difference d;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x) {
            const uint32_t g = argb[size_t(y) * 960 + size_t(x)];
            const Color4B s = shot.pixel(x, y);
            const int sum = std::abs(int((g >> 16) & 255) - s.r) + std::abs(int((g >> 8) & 255) - s.g) +
                            std::abs(int(g & 255) - s.b);
            d.mean += sum;
            d.far += sum > 96;
        }
    d.mean /= 960.0 * 640.0 * 3.0;
    return d;
}

// On SDL's OpenGL renderer (through the offscreen video driver, where the machine has one) the
// pages are real textures read through the quads' corners: the busy floor comes out of one page in
// a few batched calls, and looks as the software renderer's exact copies of the same list.
TEST(Batching, OnOpenGlTheBusyFloorComesFromTheAtlasPageAndLooksAsTheExactCopies) {
    [[maybe_unused]] const DriverAllocations driver;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    setenv("LP_NUM_THREADS", "0", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("batching", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
    std::string error;
    std::unique_ptr<SdlRenderer> gl = window ? SdlRenderer::createForWindow(window, error) : nullptr;
    if (!gl || gl->isSoftware()) {
        gl.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no OpenGL renderer here";
    }
    {
        auto exact = picture();
        ASSERT_TRUE(exact);
        BusyFloor floor;
        Director::getInstance()->setRenderer(gl.get());
        for (int i = 0; i < 3; ++i) floor.step();
        Director::getInstance()->setRenderer(nullptr);
        DrawList list;
        Director::getInstance()->buildDrawList(list);
        gl->beginFrame();
        gl->drawCommands(list);
        std::vector<uint32_t> pixels(960 * 640);
        ASSERT_EQ(SDL_RenderReadPixels(gl->getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 960 * 4),
                  0)
            << SDL_GetError();
        gl->present();
        exact->render({&list});

        const RenderStats& stats = gl->getStats();
        EXPECT_LE(stats.drawCalls, 20u);
        EXPECT_LE(stats.textureSwitches, 10u);
        EXPECT_EQ(gl->getPageCount(), 1u);
        EXPECT_EQ(stats.softwareCopies, 0u) << "every quad went out in a batch";
        const Difference d = compare(pixels, *exact);
        // OpenGL smooths the outlines of pictures at half-point places a little differently from
        // the exact copies: a small mean difference, and few pixels far apart (a picture drawn
        // from the wrong place on the page would be a whole patch of them).
        EXPECT_LE(d.mean, 4.0) << "mean difference per channel";
        EXPECT_LE(d.far, 960 * 640 / 25) << "pixels far apart";
        Director::getInstance()->reset(); // the floor's textures go before the renderer that holds them
    }
    gl.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

namespace {

Texture2D* patterned(const std::string& key, int w, int h, bool (*opaqueAt)(int col, int row)) {
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            unsigned char* p = &rgba[(size_t(row) * size_t(w) + size_t(col)) * 4];
            p[0] = uint8_t(col * 3 + row), p[1] = uint8_t(row * 5), p[2] = uint8_t(col ^ row);
            p[3] = opaqueAt(col, row) ? 255 : uint8_t((col * 7 + row) % 250);
        }
    return pf::Texture2D::createFromPixels(key, w, h, std::move(rgba));
}

DrawCommand placed(pf::Texture2D* texture, float x, float y, float degrees = 0) {
    pf::DrawCommand c;
    c.texture = texture;
    const pf::Size size = texture->getContentSize();
    c.source = pf::Rect(0, 0, size.width, size.height);
    c.size = size;
    const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    c.toWorld.a = cs, c.toWorld.b = sn, c.toWorld.c = -sn, c.toWorld.d = cs, c.toWorld.tx = x, c.toWorld.ty = y;
    c.color = pf::Color4B{255, 255, 255, 255};
    return c;
}

} // namespace

// On OpenGL a large batch is not drawn in the rows an opaque picture drawn after it covers from edge
// to edge, and the picture is the very one drawn without that shortcut.
TEST(Batching, OnOpenGlABatchIsNotDrawnWhereAnOpaquePictureCoversItLater) {
    [[maybe_unused]] const DriverAllocations driver;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    setenv("LP_NUM_THREADS", "0", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("covered", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
    std::string error;
    std::unique_ptr<SdlRenderer> gl = window ? SdlRenderer::createForWindow(window, error) : nullptr;
    if (gl && !gl->isSoftware()) {
        RefPtr<Texture2D> sky(patterned("sky", 960, 640, [](int, int) { return false; }));
        RefPtr<Texture2D> rays(patterned("rays", 1200, 1200, [](int, int) { return false; }));
        // Hills: opaque under a wavy line, see-through above it.
        RefPtr<Texture2D> hills(
            patterned("hills", 960, 300, [](int col, int row) { return row > 60 + (col % 97) / 3; }));
        struct Case {
            const char* what;
            float hillsY; // the hills' lower edge, in design points
            bool trims;
        };
        const Case cases[] = {
            {"hills on whole pixels", 0, true},
            {"hills between pixels", 0.4f, true},
            {"hills half off the output: not edge to edge at their top", -250, false},
        };
        std::vector<uint32_t> fast(960 * 640), plain(960 * 640);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            DrawList list;
            list.addQuad(placed(sky.get(), 0, 0));
            list.addQuad(placed(rays.get(), -100.3f, -300.2f, 17));
            list.addQuad(placed(hills.get(), 0, c.hillsY));
            list.sortByGlobalZ();
            for (const bool on : {true, false}) {
                gl->setShortcutsEnabled(on);
                gl->beginFrame();
                gl->drawCommands(list);
                ASSERT_EQ(SDL_RenderReadPixels(gl->getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               (on ? fast : plain).data(), 960 * 4),
                          0)
                    << SDL_GetError();
                if (on) {
                    EXPECT_EQ(gl->getStats().batchesTrimmed > 0, c.trims);
                }
                gl->present();
            }
            EXPECT_TRUE(fast == plain);
        }
        Director::getInstance()->reset();
    }
    const bool ran = gl && !gl->isSoftware();
    gl.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!ran) GTEST_SKIP() << "no OpenGL renderer here";
}
