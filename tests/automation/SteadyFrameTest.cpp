// A steady frame drawn through the SDL renderer makes no heap allocation of our own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BusyFloor.h"
#include "HostLayers.h"
#include "StandIns.h"
#include "base/Array.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "backends/Screenshot.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"
#include "services/AudioEngine.h"
#include "PresentedFrame.h"
#include "levels/SelectionScene.h"
#include "shell/MainScene.h"
#include "shop/Cone.h"
#include "shop/PlayingScene.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

namespace {
void* counted(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* countedAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

// Every form of new and delete is replaced, so that whatever a library (Mesa's compiler, say)
// takes with one form and gives back with another meets malloc and free on both sides.
void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new(std::size_t size, std::align_val_t align) { return countedAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return countedAligned(size, align); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace pf;

Sprite* square(const std::string& key, Color4B c, float x, float y) {
    std::vector<unsigned char> rgba(40 * 40 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
    Texture2D* t = Texture2D::createFromPixels(key, 40, 40, std::move(rgba));
    Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(t, Rect(0, 0, 40, 40)));
    s->setPosition(x, y);
    return s;
}

TEST(SteadyFrame, DrawingTheSameSceneAgainAllocatesNothing) {
    Harness harness(SCOOPALO_ASSET_DIR);
    std::string error;
    auto shot = Screenshot::create(960, 640, error);
    ASSERT_TRUE(shot) << error;
    Scene* first = Scene::create();
    for (int i = 0; i < 20; ++i) {
        Sprite* s =
            square("sq" + std::to_string(i % 4), Color4B{uint8_t(60 * (i % 4)), 120, 200, 255}, 40.0f * i + 20, 300);
        if (i % 3 == 0) s->setRotation(30);
        if (i % 5 == 0) s->setFlippedX(true);
        first->addChild(s, i % 2);
    }
    if (Label* label = Label::createWithTTF("Coins: 12", "fonts/arial.ttf", 24)) {
        label->setPosition(480, 500);
        first->addChild(label);
    }
    harness.runWithScene(first);
    harness.frames(1);
    Scene* second = Scene::create();
    second->addChild(square("other", Color4B{255, 0, 0, 255}, 480, 320));
    Director::getInstance()->replaceScene(TransitionCrossFade::create(10.0f, second)); // fading groups
    harness.frames(5);
    host::StandIns standIns(false);
    standIns.showBanner();
    host::HostLayers layers;
    DrawList list, hostList;
    auto frame = [&] {
        Director::getInstance()->buildDrawList(list);
        layers.build(standIns, hostList);
        shot->render({&list, &hostList});
    };
    frame();
    frame(); // the lists and the renderer's own buffers have grown to size
    allocations = 0;
    counting = true;
    for (int i = 0; i < 5; ++i) frame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(list.inDrawingOrder().size(), 20u);
    EXPECT_GE(shot->renderer().getStats().groups, 1u) << "a fading layer was drawn";
    EXPECT_GE(shot->renderer().getStats().quads, 20u);
}

// The busy floor with a scoop dragged over the cones, lighting one (with its beep) every other
// frame: once warm, neither the game, the effects nor the drawing allocate.
TEST(SteadyFrame, TheBusyFloorWithADragInProgressAllocatesNothing) {
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn through the software renderer" : "headless");
        std::string error;
        auto shot = Screenshot::create(960, 640, error);
        ASSERT_TRUE(shot) << error;
        BusyFloor floor;
        if (drawn) Director::getInstance()->setRenderer(&shot->renderer());
        // Long enough for every picture of the floor (blinks and all) to have been drawn once.
        for (int i = 0; i < 600; ++i) floor.step();
        AudioEngine::getInstance().takePlayedEffects();
        allocations = 0;
        counting = true;
        for (int i = 0; i < 60; ++i) floor.step();
        counting = false;
        Director::getInstance()->setRenderer(nullptr);
        EXPECT_EQ(allocations.load(), 0);
        // The frames did what a player sees: the scoop is held and the cone lit and let go 60 times.
        EXPECT_NE(floor.scene()->draggedScoop(), nullptr);
        EXPECT_EQ(floor.scene()->coneArr()->count(), 4u);
        size_t beeps = 0;
        for (const EffectRequest& e : AudioEngine::getInstance().getPlayedEffects())
            beeps += e.path == "sound/multimedia_beep.mp3";
        EXPECT_EQ(beeps, 30u);
    }
}

// Draws each frame as the window does: where it changed, through the presenter.
class Presenting : public Renderer {
public:
    explicit Presenting(SdlRenderer& output) : output_(output) {}
    void drawFrame(DrawList& list) override {
        presented_ += shown_.present(list, layers_, output_);
        const RenderStats& stats = output_.getStats();
        turns_ += stats.turnsSampled, covered_ += stats.pixelsCovered;
    }
    SdlRenderer& output_;
    host::PresentedFrame shown_;
    DrawList layers_;
    long presented_ = 0, turns_ = 0, covered_ = 0;
};

// The menu's sunburst turning under its hills and the map's clouds and bubbles, drawn frame after
// frame through the software renderer as the window draws them: once warm, nothing is allocated.
TEST(SteadyFrame, TheMenuAndTheMapAnimatedAllocateNothing) {
    Harness harness(SCOOPALO_ASSET_DIR);
    std::string error;
    auto shot = Screenshot::create(960, 640, error);
    ASSERT_TRUE(shot) << error;
    struct Case {
        const char* name;
        Scene* (*make)();
        bool turns; // a turned picture sampled, partly covered by what comes later
    };
    const Case cases[] = {{"the menu", &MainScene::createScene, true},
                          {"the map", &SelectionScene::createScene, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Presenting presenting(shot->renderer());
        harness.runWithScene(c.make());
        Director::getInstance()->setRenderer(&presenting);
        harness.frames(300); // the entrance played, every picture drawn once, the buffers grown
        presenting.presented_ = presenting.turns_ = presenting.covered_ = 0;
        allocations = 0;
        counting = true;
        harness.frames(120);
        counting = false;
        Director::getInstance()->setRenderer(nullptr);
        EXPECT_EQ(allocations.load(), 0);
        EXPECT_GT(presenting.presented_, 20) << "its animation was drawn";
        EXPECT_EQ(presenting.turns_ > 0 && presenting.covered_ > 0, c.turns);
    }
}

} // namespace
