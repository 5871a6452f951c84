// The headless harness: how many frames each helper runs and where its touches land.
#include <gtest/gtest.h>

#include <functional>

#include "core/GLView.h"
#include "core/Harness.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"
#include "services/AudioEngine.h"
#include "test_core_support.h"

using namespace pf;

// Drives a Harness through its helpers and reads the outcome from the shared Director or from a
// listener's record. One test compares frame counts and elapsed time, one the points of a drag,
// and one the state that a new Harness starts with after another has been used. The Director and
// the caches are reached through getInstance and outlast a single Harness, so building a new one
// is what separates one case from the next.
TEST(Harness, HelpersRunTheirFramesOfOneSixtiethSecond) {
    struct Case {
        const char* name = nullptr;
        std::function<void(Harness&)> run;
        uint64_t frames = 0;
    };
    // A wait becomes a whole number of frames at 60 a second: 0.01 s is 0.6 of a frame and gives
    // 1, 0.005 s is 0.3 and gives 0, 0.025 s is 1.5 and gives 2.
    const Case cases[] = {
        {"frames(3)", [](Harness& h) { h.frames(3); }, 3},
        {"wait(0.5)", [](Harness& h) { h.wait(0.5f); }, 30},
        {"wait(0.01) rounds to one frame", [](Harness& h) { h.wait(0.01f); }, 1},
        {"wait(0.005) rounds to none", [](Harness& h) { h.wait(0.005f); }, 0},
        {"wait(0.025) rounds half a frame up, as a script's wait does", [](Harness& h) { h.wait(0.025f); }, 2},
        {"wait(12)", [](Harness& h) { h.wait(12.0f); }, 720},
        {"tap", [](Harness& h) { h.tap(1, 1); }, 2},
        {"drag with 4 moves", [](Harness& h) { h.drag(0, 0, 10, 10, 4); }, 6},
        {"keyRelease", [](Harness& h) { h.keyRelease(KeyCode::BACK); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case starts the totals at zero again. Setting the first scene
        // adds no frame, as the case that expects 0 shows.
        Harness harness(".");
        harness.runWithScene(Scene::create());
        c.run(harness);
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), c.frames);
        EXPECT_NEAR(Director::getInstance()->getTotalTime(), static_cast<double>(c.frames) / 60.0, 1e-5);
    }
}

TEST(Harness, DragMovesInEvenStepsFromStartToEnd) {
    std::vector<std::pair<std::string, Vec2>> seen;
    Harness harness(".");
    Scene* scene = Scene::create();
    harness.runWithScene(scene);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch* t, Event*) {
        // Returning true claims the touch; an unclaimed touch would bring no moved or ended calls.
        seen.emplace_back("began", t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&seen](Touch* t, Event*) { seen.emplace_back("moved", t->getLocation()); };
    listener->onTouchEnded = [&seen](Touch* t, Event*) { seen.emplace_back("ended", t->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    harness.drag(100, 200, 300, 100, 4);
    // Each of the 4 steps adds (300 - 100) / 4 = 50 to x and (100 - 200) / 4 = -25 to y. The
    // fourth move already reaches the end, so the release repeats that point.
    const std::vector<std::pair<std::string, Vec2>> expected{{"began", {100, 200}}, {"moved", {150, 175}},
                                                             {"moved", {200, 150}}, {"moved", {250, 125}},
                                                             {"moved", {300, 100}}, {"ended", {300, 100}}};
    EXPECT_EQ(seen, expected);
}

TEST(Harness, StartsFromACleanDirectorCachesAndAudioWithTheDesignView) {
    {
        Harness first(SCOOPALO_TEST_DATA);
        first.runWithScene(Scene::create());
        // The loads must succeed here, or the empty caches checked below would prove nothing.
        ASSERT_NE(TextureCache::getInstance().addImage("atlas/sheet.png"), nullptr);
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/format2 atlas.plist"));
        ASSERT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName("cap/1.png"), nullptr);
        AudioEngine::getInstance().playEffect("sound/click.wav");
        // Left paused on purpose, so that the next harness has a pause to undo.
        Director::getInstance()->pause();
        first.frames(5);
    }
    Harness harness(".");
    Director* director = Director::getInstance();
    EXPECT_EQ(harness.runningScene(), nullptr);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(director->getRenderer(), nullptr);
    EXPECT_EQ(TextureCache::getInstance().size(), 0u);
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("cap/1.png"), nullptr);
    EXPECT_EQ(FileUtils::getInstance().getAssetRoot(), ".");
    EXPECT_TRUE(AudioEngine::getInstance().getPlayedEffects().empty());
    // Asserted rather than expected, because the next checks dereference the view.
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), Size(960, 640));
    EXPECT_EQ(director->getOpenGLView()->getFrameSize(), Size(960, 640));
}
