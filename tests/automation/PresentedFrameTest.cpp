// The window presents a frame only when its picture differs from the one it shows.
#include <gtest/gtest.h>

#include "PresentedFrame.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "backends/Screenshot.h"
#include "backends/SdlRenderer.h"
#include "base/RefPtr.h"
#include "render/DrawList.h"
#include "render/Texture.h"

namespace {

pf::DrawCommand quad(pf::Texture2D* texture, float x) {
    pf::DrawCommand c;
    c.texture = texture;
    c.source = pf::Rect(0, 0, 4, 4);
    c.size = pf::Size(4, 4);
    c.toWorld = pf::AffineTransform::translation(pf::Vec2(x, 10));
    c.color = pf::Color4B{255, 255, 255, 255};
    return c;
}

pf::Texture2D* makeTexture(const char* key) {
    return pf::Texture2D::createFromPixels(key, 1, 1, std::vector<unsigned char>(4, 255));
}

} // namespace

TEST(PresentedFrameTest, OnlyTheSamePictureIsSkipped) {
    pf::RefPtr<pf::Texture2D> a(makeTexture("a")), b(makeTexture("b"));
    // A texture is told apart by its serial too: a freed one's address may come back.
    EXPECT_NE(a->getSerial(), b->getSerial());
    pf::DrawList game, layers, other;
    game.addQuad(quad(a.get(), 1));
    game.addQuad(quad(b.get(), 2));
    game.sortByGlobalZ();
    host::PresentedFrame shown;
    EXPECT_FALSE(shown.same(game, layers)); // nothing shown yet
    shown.remember(game, layers);
    EXPECT_TRUE(shown.same(game, layers));

    // A change of place, tint, texture, order, count or in the host's layers is a new picture.
    struct Case {
        const char* what = "";
        void (*change)(pf::DrawList& list, pf::Texture2D* a, pf::Texture2D* b) = nullptr;
        bool inLayers = false;
    };
    const Case cases[] = {
        {"moved by a hundredth",
         [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D* b) {
             l.addQuad(quad(a, 1.01f));
             l.addQuad(quad(b, 2));
         },
         false},
        {"tinted",
         [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D* b) {
             pf::DrawCommand c = quad(a, 1);
             c.color.a = 254;
             l.addQuad(c);
             l.addQuad(quad(b, 2));
         },
         false},
        {"another texture",
         [](pf::DrawList& l, pf::Texture2D*, pf::Texture2D* b) {
             l.addQuad(quad(b, 1));
             l.addQuad(quad(b, 2));
         },
         false},
        {"drawn in the other order",
         [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D* b) {
             l.addQuad(quad(b, 2));
             l.addQuad(quad(a, 1));
         },
         false},
        {"one quad fewer", [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D*) { l.addQuad(quad(a, 1)); }, false},
        {"a layer over it", [](pf::DrawList& l, pf::Texture2D* a, pf::Texture2D*) { l.addQuad(quad(a, 0)); }, true},
    };
    for (const Case& c : cases) {
        other.clear();
        pf::DrawList changedGame;
        if (c.inLayers) {
            c.change(other, a.get(), b.get());
            EXPECT_FALSE(shown.same(game, other)) << c.what;
        } else {
            c.change(changedGame, a.get(), b.get());
            changedGame.sortByGlobalZ();
            EXPECT_FALSE(shown.same(changedGame, layers)) << c.what;
        }
    }
    EXPECT_TRUE(shown.same(game, layers));
    shown.forget(); // the window was exposed: its picture is drawn anew
    EXPECT_FALSE(shown.same(game, layers));
}

namespace {

// A picture whose pixels differ from their neighbours, so that a pixel's shift shows.
pf::Texture2D* busyTexture(const char* key, int w, int h, bool opaque) {
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 9 + y), p[1] = uint8_t(y * 7), p[2] = uint8_t(x * y),
            p[3] = opaque ? 255 : uint8_t(x * 5 + 60);
        }
    return pf::Texture2D::createFromPixels(key, w, h, std::move(rgba));
}

pf::DrawCommand sprite(pf::Texture2D* texture, float x, float y, float degrees = 0) {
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

// Frame after frame, a picture redrawn only where it changed is the very picture drawn whole; on
// the software renderer a frame whose change stays within a pixel presents nothing.
void replay(pf::SdlRenderer& kept, pf::SdlRenderer& whole) {
    pf::RefPtr<pf::Texture2D> ground(busyTexture("ground", 960, 640, true)), cloud(busyTexture("cloud", 90, 40, false)),
        bubble(busyTexture("bubble", 24, 24, false)), rays(busyTexture("rays", 300, 300, false));
    struct Scene {
        float cloudX = 600, bubbleY = 200, raysX = 200.6f, raysTurn = 10;
        uint8_t bubbleOpacity = 255;
        bool bubbleShown = true, notice = false, faded = false;
    };
    auto build = [&](const Scene& s, pf::DrawList& game, pf::DrawList& layers) {
        game.clear();
        layers.clear();
        game.addQuad(sprite(ground.get(), 0, 0));
        game.addQuad(sprite(rays.get(), s.raysX, 150.3f, s.raysTurn));
        game.addQuad(sprite(cloud.get(), s.cloudX, 520));
        if (s.bubbleShown) {
            pf::DrawCommand b = sprite(bubble.get(), 700, s.bubbleY);
            b.color.a = s.bubbleOpacity;
            game.addQuad(b);
        }
        game.beginGroup(s.faded ? 128 : 255, 0);
        game.addQuad(sprite(bubble.get(), 100, 100));
        game.endGroup(0);
        game.sortByGlobalZ();
        if (s.notice) layers.addQuad(sprite(cloud.get(), 10, 10));
    };
    struct Step {
        const char* what;
        void (*change)(Scene& s);
        bool changes;     // the picture is another
        bool withinPixel; // but on the software renderer the same to the pixel
        bool partial;     // drawn in a part of the output only
    };
    const Step steps[] = {
        {"the cloud drifts a third of a pixel", [](Scene& s) { s.cloudX += 0.3f; }, true, true, true},
        {"and another: over a whole pixel now", [](Scene& s) { s.cloudX += 0.8f; }, true, false, true},
        {"the bubble rises, the cloud drifts: two places", [](Scene& s) { s.bubbleY += 1, s.cloudX += 1.5f; }, true,
         false, true},
        {"the bubble fades", [](Scene& s) { s.bubbleOpacity = 120; }, true, false, true},
        {"the sunburst turns a little", [](Scene& s) { s.raysTurn += 0.2f; }, true, false, true},
        {"the sunburst slides a fraction of a pixel", [](Scene& s) { s.raysX -= 0.45f; }, true, false, true},
        {"the cloud is blown far", [](Scene& s) { s.cloudX -= 300; }, true, false, true},
        {"the bubble bursts", [](Scene& s) { s.bubbleShown = false; }, true, false, false},
        {"nothing changes", [](Scene&) {}, false, false, false},
        {"a notice of the host's over it", [](Scene& s) { s.notice = true; }, true, false, false},
        {"a group fades", [](Scene& s) { s.faded = true; }, true, false, false},
        {"a pixel's drift after the fading", [](Scene& s) { s.cloudX -= 1; }, true, false, true},
    };
    const bool software = kept.isSoftware();
    host::PresentedFrame shown;
    Scene scene;
    pf::DrawList game, layers;
    build(scene, game, layers);
    EXPECT_TRUE(shown.present(game, layers, kept)) << "the first frame draws";
    std::vector<uint32_t> keptPixels, wholePixels;
    int compared = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(scene);
        build(scene, game, layers);
        const bool presents = step.changes && !(software && step.withinPixel);
        const host::Damage damage = shown.damage(game, layers, kept);
        EXPECT_EQ(!damage.none(), presents);
        EXPECT_EQ(!damage.none() && !damage.whole, presents && step.partial);
        EXPECT_EQ(shown.present(game, layers, kept), presents);
        // Off the software renderer a frame drawn whole goes straight to the output, kept nowhere.
        if (!presents || !kept.keepsPicture()) continue;
        ++compared;
        whole.beginFrame(true);
        whole.drawCommands(game);
        whole.drawCommands(layers);
        whole.present();
        ASSERT_TRUE(kept.readShown(keptPixels) && whole.readShown(wholePixels));
        EXPECT_TRUE(keptPixels == wholePixels);
    }
    EXPECT_GE(compared, 8) << "every change in places was drawn into a kept picture";
}

} // namespace

TEST(PresentedFrameTest, WhatChangedIsRedrawnAndTheKeptPictureIsTheWholeOne) {
    std::string error;
    auto kept = pf::Screenshot::create(960, 640, error), whole = pf::Screenshot::create(960, 640, error);
    ASSERT_TRUE(kept && whole) << error;
    ASSERT_TRUE(kept->renderer().keepsPicture());
    replay(kept->renderer(), whole->renderer());
}

// Mesa keeps what it allocates for the driver it loads until the program ends: not ours to free.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

// On SDL's OpenGL renderer (through the offscreen video driver, where the machine has one) a
// picture changed in places is kept in a layer of its own and redrawn there only where it changed.
TEST(PresentedFrameTest, OnOpenGlWhatChangedIsRedrawnInTheKeptLayer) {
    [[maybe_unused]] const DriverAllocations driver;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    setenv("LP_NUM_THREADS", "0", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* windows[2] = {SDL_CreateWindow("kept", 0, 0, 960, 640, SDL_WINDOW_HIDDEN),
                              SDL_CreateWindow("whole", 0, 0, 960, 640, SDL_WINDOW_HIDDEN)};
    std::string error;
    std::unique_ptr<pf::SdlRenderer> kept, whole;
    if (windows[0] && windows[1]) {
        kept = pf::SdlRenderer::createForWindow(windows[0], error);
        whole = pf::SdlRenderer::createForWindow(windows[1], error);
    }
    const bool gl = kept && whole && !kept->isSoftware() && !whole->isSoftware();
    if (gl) {
        EXPECT_FALSE(kept->keepsPicture()) << "nothing kept before a frame asks for it";
        replay(*kept, *whole);
    }
    kept.reset();
    whole.reset();
    for (SDL_Window* window : windows)
        if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!gl) GTEST_SKIP() << "no OpenGL renderer here";
}
