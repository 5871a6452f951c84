// The loading scene: the 12 s countdown and its bar, the interstitial calls, a finger that holds it, and the three routes.
#include <algorithm>
#include <set>

#include "GameTestFixture.h"
#include "base/RefPtr.h"
#include "base/Random.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/SelectionScene.h"
#include "scene/Sprite.h"
#include "services/HostBridge.h"
#include "common/HostCalls.h"
#include "shell/LoadingScene.h"

namespace {

// Drives the loading scene through its countdown and reads the bar, the clock and the scene that
// follows. On each tick the scene shows the interstitial and asks whether it is closed; it leaves
// when the answer is yes or the countdown falls below zero, and LoadingScene::sceneNum chooses
// where to. The tests steer it through the host's answer, the touches and that route number, which
// is set before the visit. The countdown and the route are static, so they outlast a single scene.
class Loading : public GameTest {
protected:
    // Starts a visit and keeps hold of its layer, so it can be read after the scene has moved on.
    LoadingScene* visit() {
        pf::Scene* scene = LoadingScene::createScene();
        harness().runWithScene(scene);
        // Over a running scene this is a replace, made at the end of the next frame.
        if (runningGameScene() != scene) harness().frames(1);
        loading = layer<LoadingScene>();
        return loading.get();
    }
    // Only the "show the interstitial" call is there: it counts the ticks of the countdown, and
    // the closed query is missing, so the scene must wait the countdown out.
    int ticks = 0;
    void countTicksWithoutClosedQuery() {
        pf::HostBridge::getInstance().registerVoid(activity::CLASS_PATH, "showAdmobInterstitial", [this] { ++ticks; });
    }
    pf::RefPtr<LoadingScene> loading;
};

TEST_F(Loading, AHostThatReportsClosedAtOnceLeavesOnTheFirstTickWithAnEmptyBar) {
    host.install();
    host.interstitialClosed = true;
    visit();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(host.count("requestNewInterstitial"), 1);
    // Steps frame by frame and stops at the first tick, so the counts below belong to that tick
    // alone; the limit of five ends the loop if no tick comes.
    for (int frame = 0; frame < 5 && host.count("showAdmobInterstitial") == 0; ++frame) harness().frames(1);
    EXPECT_EQ(host.count("showAdmobInterstitial"), 1);
    EXPECT_EQ(host.count("isInterstialClosed"), 1);
    EXPECT_TRUE(loading->adClosed);
    EXPECT_EQ(loading->bar->getScaleX(), 0.0f);
    EXPECT_NE(layer<SelectionScene>(), nullptr);
    // Half a second more would bring dozens of ticks if the schedule were still running.
    harness().frames(30);
    EXPECT_EQ(host.count("showAdmobInterstitial"), 1) << "the countdown went on after leaving";
}

// The countdown runs in steps of 0.01 s, so 12 s make 1200 ticks. With the closed query missing,
// only the clock can end it.
TEST_F(Loading, WithoutTheClosedQueryTheSceneLeavesOnTick1201WithTheBarNeverFull) {
    countTicksWithoutClosedQuery();
    visit();
    float lastScale = 0;
    int frames = 0;
    // The limit of 2000 frames, over 30 s, ends the loop if the scene never leaves.
    while (layer<LoadingScene>() && frames < 2000) {
        ASSERT_LE(ticks, 1200);
        lastScale = loading->bar->getScaleX();
        harness().frames(1);
        ++frames;
    }
    ASSERT_NE(layer<SelectionScene>(), nullptr) << "the scene never left";
    // 1200 ticks filled the bar; the 1201st found the countdown below zero and left.
    EXPECT_EQ(ticks, 1200);
    EXPECT_LT(loading->bar->getScaleX(), 1.0f);
    // The bar trails the calls by one step: the first call leaves it at 0, the 1200th at
    // 1199/1200, about 0.999.
    EXPECT_NEAR(loading->bar->getScaleX(), 1199.0f / 1200.0f, 1e-3f);
    // The last reading was taken before the final frame, so leaving must not set the bar back.
    EXPECT_GE(loading->bar->getScaleX(), lastScale);
    EXPECT_LT(LoadingScene::currentTime, 0.0f);
    // About 12 nominal seconds at 1/60 s a frame.
    EXPECT_NEAR(frames, 721, 2);
    EXPECT_FALSE(loading->adClosed);
}

// 11.9 s and then 12.1 s stand just either side of the countdown's end.
TEST_F(Loading, WithNoHostAtAllTheSceneWaitsOutTheCountdown) {
    visit();
    harness().wait(11.9f);
    EXPECT_NE(layer<LoadingScene>(), nullptr);
    harness().wait(0.2f);
    EXPECT_NE(layer<SelectionScene>(), nullptr);
}

TEST_F(Loading, AnInterstitialClosedMidwayLeavesOnTheNextTick) {
    host.install();
    visit();
    harness().wait(3);
    EXPECT_NE(layer<LoadingScene>(), nullptr);
    int shown = host.count("showAdmobInterstitial");
    // Three seconds are about 300 ticks; 250 leaves room for the start.
    EXPECT_GT(shown, 250);
    host.interstitialClosed = true;
    harness().frames(1);
    EXPECT_NE(layer<SelectionScene>(), nullptr);
    // A frame of 1/60 s holds one or two ticks of 0.01 s, so at most two more calls fit in before
    // the scene leaves.
    EXPECT_LE(host.count("showAdmobInterstitial"), shown + 2);
    // The same one-step lag as in a full countdown: after 301 calls the bar stands at 300/1200, or
    // 0.25.
    EXPECT_NEAR(loading->bar->getScaleX(), (host.count("showAdmobInterstitial") - 1) / 1200.0f, 1e-4f);
}

TEST_F(Loading, AFingerDownFreezesCountdownBarAndPulseAndLiftingItContinues) {
    host.install();
    visit();
    harness().wait(1);
    harness().touchDown(480, 320);
    const float time = LoadingScene::currentTime, scale = loading->bar->getScaleX(), barScale = loading->barScale;
    const float pulse = loading->loadingText->getScale();
    const int shown = host.count("showAdmobInterstitial");
    // Longer than the whole countdown, so a clock that still ran would have left the scene by now.
    harness().wait(20);
    EXPECT_EQ(LoadingScene::currentTime, time);
    EXPECT_EQ(loading->bar->getScaleX(), scale);
    EXPECT_EQ(loading->barScale, barScale);
    EXPECT_EQ(loading->loadingText->getScale(), pulse);
    EXPECT_EQ(host.count("showAdmobInterstitial"), shown);
    EXPECT_NE(layer<LoadingScene>(), nullptr);

    harness().touchUp(480, 320);
    harness().wait(1);
    // Only the second since lifting has gone; the 20 s under the finger are not caught up.
    EXPECT_NEAR(LoadingScene::currentTime, time - 1.0f, 0.05f);
    EXPECT_GT(loading->bar->getScaleX(), scale);
    // With the second before the touch and the one after it, this makes 13 s of running time,
    // enough to pass the end.
    harness().wait(11);
    EXPECT_NE(layer<SelectionScene>(), nullptr);
}

// A cancelled touch brings no touch up, so the cancel itself has to release the hold, or the scene
// would stand still for good.
TEST_F(Loading, ACancelledTouchLetsTheCountdownGoOn) {
    host.install();
    visit();
    harness().wait(1);
    harness().touchDown(480, 320);
    harness().touchCancel(480, 320);
    EXPECT_FALSE(pf::Director::getInstance()->isPaused());
    const float time = LoadingScene::currentTime;
    harness().wait(1);
    EXPECT_NEAR(LoadingScene::currentTime, time - 1.0f, 0.05f);
}

// The clock and the route both outlive the scene, but only the clock may start afresh: a route
// chosen before the visit has to survive it.
TEST_F(Loading, ASecondVisitStartsAtTwelveWithAnEmptyBarAndKeepsTheRoute) {
    host.install();
    LoadingScene::sceneNum = 3;
    visit();
    harness().wait(4);
    // About 8 s are left here, so the 12 read on the second visit can only come from a reset.
    ASSERT_LT(LoadingScene::currentTime, 9.0f);
    host.interstitialClosed = true;
    harness().wait(1);
    ASSERT_NE(layer<GameOver>(), nullptr);
    // Left at true, this would send the second visit on at its first tick.
    host.interstitialClosed = false;
    visit();
    // Exact, because the new scene comes in at the end of the frame that visit() runs and has not
    // ticked yet.
    EXPECT_EQ(LoadingScene::currentTime, 12.0f);
    EXPECT_EQ(loading->barScale, 0.0f);
    EXPECT_EQ(loading->bar->getScaleX(), 0.0f);
    EXPECT_FALSE(loading->adClosed);
    EXPECT_EQ(LoadingScene::sceneNum, 3);
}

TEST_F(Loading, EachRouteLeadsToItsSceneWithItsTransition) {
    struct Route {
        int sceneNum = 0;
        const char* scene = nullptr;
        float crossFade = 0; // 0: a plain replace
    };
    const Route routes[] = {{1, "SelectionScene", 0}, {2, "LevelCompleted", 0.5f}, {3, "GameOver", 0.5f}};
    host.install();
    host.interstitialClosed = true;
    for (const Route& r : routes) {
        SCOPED_TRACE(r.scene);
        LoadingScene::sceneNum = r.sceneNum;
        visit();
        while (layer<LoadingScene>()) harness().frames(1);
        // Read in the very frame the loading scene gives way, since a cross fade lasts only half a
        // second.
        pf::TransitionScene* transition = runningTransition();
        if (r.crossFade == 0) {
            EXPECT_EQ(transition, nullptr);
        } else {
            ASSERT_NE(dynamic_cast<pf::TransitionCrossFade*>(transition), nullptr);
            EXPECT_FLOAT_EQ(transition->getDuration(), r.crossFade);
        }
        ASSERT_NE(layer<pf::Node>(), nullptr);
        EXPECT_EQ(std::string(layer<pf::Node>()->getDumpClassName()), r.scene);
        // Outlasts the 0.5 s fade, so the next route starts from a settled scene.
        harness().wait(0.6f);
        EXPECT_EQ(runningTransition(), nullptr);
    }
}

TEST_F(Loading, TheFillGrowsRightwardsFromTheBarsLeftEndAndTheTitlePulses) {
    countTicksWithoutClosedQuery();
    visit();
    // With the anchor on the left edge, scaling moves only the right end; a centred anchor would
    // make the fill grow both ways.
    EXPECT_EQ(loading->bar->getAnchorPoint(), pf::Vec2(0, 0.5f));
    EXPECT_EQ(loading->bar->getPosition(), pf::Vec2(274.14133f, 131.3103f));
    EXPECT_EQ(loading->barBackground->getPosition(), pf::Vec2(480, 131.3103f));
    EXPECT_EQ(loading->background->getPosition(), pf::Vec2(480, 320));
    const float left = loading->bar->getBoundingBox().getMinX();
    harness().wait(6);
    // Half way through, half the fill shows, still starting where it started.
    EXPECT_NEAR(loading->bar->getScaleX(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(loading->bar->getBoundingBox().getMinX(), left);
    EXPECT_NEAR(loading->bar->getBoundingBox().size.width, loading->bar->getContentSize().width / 2, 2.0f);
    EXPECT_EQ(loading->loadingText->getPosition(), pf::Vec2(477.46893f, 347.9541f));
    // The title swings between 1.0 and 0.95 once a second, so readings half a second apart fall on
    // opposite ends. Which comes first is left open, hence the max and min.
    for (int beat = 0; beat < 3; ++beat) {
        harness().wait(0.5f);
        const float high = loading->loadingText->getScale();
        harness().wait(0.5f);
        const float low = loading->loadingText->getScale();
        EXPECT_NEAR(std::max(high, low), 1.0f, 0.005f);
        EXPECT_NEAR(std::min(high, low), 0.95f, 0.005f);
    }
}

TEST_F(Loading, BackgroundAndBarFillAreDrawnIndependently) {
    std::set<std::string> backgrounds, bars;
    bool differ = false;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // The seed is set before the visit because the pictures are drawn while the scene is
        // built.
        pf::setRandomSeed(seed);
        visit();
        std::string bg = loading->background->getDumpPicture(), fill = loading->bar->getDumpPicture();
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the path begins with the folder.
        ASSERT_EQ(bg.rfind("loading scene/bg/", 0), 0u) << bg;
        ASSERT_EQ(fill.rfind("loading scene/bar/", 0), 0u) << fill;
        backgrounds.insert(bg);
        bars.insert(fill);
        // The folders always differ, so only the last five characters are compared; one visit
        // where they disagree is enough.
        differ |= bg.substr(bg.size() - 5) != fill.substr(fill.size() - 5);
    }
    // All six must turn up within the 60 seeds, and a seventh would fail as well.
    EXPECT_EQ(backgrounds.size(), 6u);
    EXPECT_EQ(bars.size(), 6u);
    EXPECT_TRUE(differ);
}

} // namespace
