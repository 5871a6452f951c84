// Start-up and the app's life: the view, frame rate and volumes at launch, the first scene, background and foreground.
#include "GameTestFixture.h"
#include "base/Log.h"
#include "common/Routes.h"
#include "levels/LevelInfo.h"
#include "core/GLView.h"
#include "levels/LevelTable.h"
#include "levels/SelectionScene.h"
#include "shell/AppDelegate.h"
#include "shell/GameEntry.h"
#include "shell/LoadingScene.h"
#include "shell/PrivacyPolicy.h"
#include "shop/PlayingScene.h"

namespace {

// Checks launching, the move to the background and back, and entry into a level by calling the app
// delegate and the game's entry functions directly, then reading the director, the audio and the
// running layer. Several tests first put shared state into a condition the launch must change,
// such as lowered volumes, no view or emptied routes, so that a value left over from before cannot
// pass for the launch's own work. A new scene is looked up only after the harness has run a frame
// or more.
class Startup : public GameTest {};

TEST_F(Startup, LaunchingSetsViewFrameRateVolumesAndShowsThePrivacyNotice) {
    audio().setEffectsVolume(0.25f);
    audio().setBackgroundMusicVolume(0);
    AppDelegate app;
    // Fetched before the launch, so the check below can tell a kept view from a newly made one.
    pf::GLView* view = pf::Director::getInstance()->getOpenGLView();
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    pf::Director* director = pf::Director::getInstance();
    EXPECT_EQ(director->getOpenGLView(), view) << "an existing view is kept";
    // The float literal is widened to double on purpose: it is the float nearest to 1/60, and the
    // double 1.0 / 60 would not compare equal to it.
    EXPECT_EQ(director->getAnimationInterval(), static_cast<double>(0.016666668f));
    EXPECT_EQ(view->getDesignResolutionSize(), pf::Size(960, 640));
    EXPECT_EQ(static_cast<int>(view->getResolutionPolicy()), 0);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    harness().frames(1);
    EXPECT_NE(layer<PrivacyPolicy>(), nullptr);
}

TEST_F(Startup, WithoutAViewLaunchingMakesOneTitledScoopalo) {
    pf::Director::getInstance()->setOpenGLView(nullptr);
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    pf::GLView* view = pf::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Scoopalo");
    EXPECT_EQ(view->getDesignResolutionSize(), pf::Size(960, 640));
    harness().frames(1);
    EXPECT_NE(layer<PrivacyPolicy>(), nullptr);
}

TEST_F(Startup, LaunchingInstallsEveryRouteBetweenTheFolders) {
    // Clears every slot first, since routes installed by an earlier launch would otherwise satisfy
    // the check on their own.
    for (int r = 0; r < routes::ROUTE_COUNT; ++r) routes::install(static_cast<Route>(r), nullptr);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    for (int r = 0; r < routes::ROUTE_COUNT; ++r)
        EXPECT_TRUE(routes::isInstalled(static_cast<Route>(r))) << "route " << r << " has no scene";
}

TEST_F(Startup, TheSurfaceAsksForEightBitColourDepth24Stencil8) {
    AppDelegate app;
    // Every one of the six values differs from the one expected below, so a field that
    // initGLContextAttrs leaves alone is noticed.
    pf::GLView::setGLContextAttrs(pf::GLContextAttrs{5, 6, 5, 0, 16, 0});
    app.initGLContextAttrs();
    pf::GLContextAttrs a = pf::GLView::getGLContextAttrs();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
}

TEST_F(Startup, TheBackgroundHoldsTheLevelClockAndTheMusicAndTheForegroundResumesBoth) {
    AppDelegate app;
    audio().playBackgroundMusic("sound/sound/best_friends.mp3", true);
    ASSERT_TRUE(game::startAtLevel(1));
    harness().wait(3);
    PlayingScene* play = layer<PlayingScene>();
    ASSERT_NE(play, nullptr);
    // Read only after the clock is seen to run; a clock that never started would hold still in the
    // background too.
    const float left = play->timeLeft();
    ASSERT_LT(left, 35.0f);

    app.applicationDidEnterBackground();
    EXPECT_TRUE(audio().isMusicPaused());
    // Longer than the time left in the level, so a clock that kept running would run out here.
    harness().wait(60);
    EXPECT_EQ(play->timeLeft(), left);
    EXPECT_EQ(layer<PlayingScene>(), play);

    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    harness().frames(1);
    // Exact equality on the first frame: the 60 seconds spent away must not arrive as one large
    // time step. After another second the clock has to have moved by about one.
    EXPECT_EQ(play->timeLeft(), left) << "no jump on the first frame back";
    harness().wait(1);
    EXPECT_NEAR(play->timeLeft(), left - 1.0f, 0.15f);
}

TEST_F(Startup, WithNoMusicTheBackgroundAndBackStartNone) {
    AppDelegate app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(Startup, StartAtLevelGoesThroughTheLevelButtonsRecordAndRefusesOthers) {
    harness().runWithScene(PrivacyPolicy::createScene());
    // 0 and 46 lie just outside the 45 levels. The two frames that follow give a wrongly requested
    // scene time to appear.
    EXPECT_FALSE(game::startAtLevel(0));
    EXPECT_FALSE(game::startAtLevel(46));
    harness().frames(2);
    EXPECT_NE(layer<PrivacyPolicy>(), nullptr);

    ASSERT_TRUE(game::startAtLevel(31));
    harness().frames(1);
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 31);
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), 62);
    EXPECT_EQ(SelectionScene::levelInfo->getIsThirdConeUnlock(), 1.0f);
    // One frame in, the cross fade is still running, so its length can be read while the layer
    // lookup already finds the level.
    auto* fade = dynamic_cast<pf::TransitionCrossFade*>(runningTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_NE(layer<PlayingScene>(), nullptr);
}

TEST_F(Startup, LibraryLoadLogsUnderMainAndCreatesTheApplication) {
    std::vector<std::string> tags;
    pf::setLogSink([&](pf::LogLevel, const std::string& tag, const std::string&) { tags.push_back(tag); });
    pf::Application* before = pf::Application::getInstance();
    game::onLibraryLoad();
    // The sink writes to the local tags vector by reference, so it is removed before that vector
    // goes out of scope.
    pf::setLogSink({});
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0], "main");
    pf::Application* app = pf::Application::getInstance();
    ASSERT_NE(app, nullptr);
    EXPECT_NE(app, before);
    EXPECT_NE(dynamic_cast<AppDelegate*>(app), nullptr);
    // The application was created by onLibraryLoad, and this test is the one that deletes it.
    delete app;
}

} // namespace
