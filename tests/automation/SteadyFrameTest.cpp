// A steady frame drawn through the SDL renderer makes no heap allocation of our own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "HostLayers.h"
#include "StandIns.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "backends/Screenshot.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement pair: what operator new took from malloc goes back to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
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
    EXPECT_GT(list.commands().size(), 20u);
    EXPECT_GE(shot->renderer().getStats().groups, 1u) << "a fading layer was drawn";
    EXPECT_GE(shot->renderer().getStats().copiesEx, 7u);
}

} // namespace
