// The loading scene: asks the host for an interstitial, fills the loading bar for 12 s, then follows the route.
#include "shell/LoadingScene.h"

#include <cstdio>

#include "actions/ActionInterval.h"
#include "base/Random.h"
#include "core/Director.h"
#include "core/Transition.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/SelectionScene.h"
#include "scene/Sprite.h"
#include "common/DumpHelpers.h"
#include "common/HostCalls.h"
#include "common/MenuAnimations.h"
#include "common/SceneSetup.h"

// Runs a tick-driven countdown while an interstitial may be showing, and leaves on whichever comes
// first: the host's report that the ad was closed, or the countdown dropping below zero. init
// builds the picture and schedules changeTime, which fills the bar, polls the host and calls
// goToNextScene. The route is the static sceneNum, to be set by the caller beforehand and read
// only at the moment of leaving. A touch pauses the director and its end resumes it.
int LoadingScene::sceneNum = TO_LEVEL_SELECTION;
float LoadingScene::currentTime = 12.0f;

namespace {
constexpr const char* TICK_KEY = "changeTime";

// Puts n into a pattern holding one %d: "loading scene/bg/%d.png" with 4 gives "loading
// scene/bg/4.png". A result longer than 63 characters is cut to fit the buffer.
std::string numbered(const char* pattern, int n) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, n);
    return path;
}
}

pf::Scene* LoadingScene::createScene() { return sceneHolding<LoadingScene>(); }

LoadingScene* LoadingScene::create() { return pf::createAutoreleased<LoadingScene>(); }

bool LoadingScene::init() {
    if (!pf::Layer::init()) return false;
    visibleSize = pf::Director::getInstance()->getVisibleSize();

    listenForTouches(this);

    adClosed = false;
    activity::requestNewInterstitial();

    background = pf::Sprite::create(numbered("loading scene/bg/%d.png", pf::random(1, 6)));
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(background, 0);

    loadingText = pf::Sprite::create("main Scene/text.png");
    loadingText->setPosition(477.46893f, 347.9541f);
    addChild(loadingText, 0);
    loadingText->runAction(pulseForever(0.95f));

    barBackground = pf::Sprite::create("loading scene/bar/bgBar.png");
    barBackground->setPosition(visibleSize.width / 2, 131.3103f);
    addChild(barBackground, 0);

    // This number is drawn apart from the background's, so the two need not match.
    bar = pf::Sprite::create(numbered("loading scene/bar/%d.png", pf::random(1, 6)));
    bar->setPosition(274.14133f, 131.3103f);
    // Anchored at the middle of its left edge, so scaling in x makes the bar grow rightwards from
    // x = 274.14 instead of both ways from its centre.
    bar->setAnchorPoint(pf::Vec2(0, 0.5f));
    bar->setScaleX(0);
    addChild(bar, 0);

    barScale = 0;
    timeStep = 0.01f;
    totalTime = 12.0f;
    // currentTime is static and keeps what the last visit left in it, so it is set afresh before
    // the first tick.
    currentTime = totalTime;
    schedule([this](float dt) { changeTime(dt); }, timeStep, TICK_KEY);

    setKeyboardEnabled(true);
    return true;
}

void LoadingScene::changeTime(float dt) {
    (void)dt;
    if (currentTime >= 0) {
        bar->setScaleX(barScale);
        // Adds 0.01 / 12, about 0.00083, per tick: after 600 of the roughly 1200 ticks the bar is
        // half full and currentTime is near 6. Both count ticks, not dt.
        barScale += (1 / totalTime) * timeStep;
        currentTime -= timeStep;
        activity::showAdmobInterstitial();
        bool found = false;
        bool closed = activity::isInterstialClosed(&found);
        // Without an answer from the host adClosed stays false, and the countdown alone ends the
        // scene.
        if (!found) return;
        adClosed = closed;
        if (adClosed) {
            // Stops the tick before leaving; another tick could find the ad still closed and
            // replace the scene a second time.
            unscheduleAllCallbacks();
            goToNextScene();
        }
    } else if (!adClosed) {
        unscheduleAllCallbacks();
        goToNextScene();
    }
}

void LoadingScene::goToNextScene() {
    pf::Director* director = pf::Director::getInstance();
    switch (sceneNum) {
    case TO_LEVEL_SELECTION: director->replaceScene(SelectionScene::createScene()); break;
    case TO_LEVEL_COMPLETED:
        director->replaceScene(pf::TransitionCrossFade::create(0.5f, LevelCompleted::createScene()));
        break;
    case TO_GAME_OVER: director->replaceScene(pf::TransitionCrossFade::create(0.5f, GameOver::createScene())); break;
    default: break;
    }
}

bool LoadingScene::onTouchBegan(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
    // A finger on the screen holds the countdown, the bar and the pulse where they are.
    pf::Director::getInstance()->pause();
    return true;
}

void LoadingScene::onTouchMoved(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

void LoadingScene::onTouchEnded(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
    pf::Director::getInstance()->resume();
}

void LoadingScene::onTouchCancelled(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
    // A touch taken away lets the countdown go on, as a lifted finger does.
    pf::Director::getInstance()->resume();
}

void LoadingScene::onKeyReleased(int keyCode) { activity::keyReleased(keyCode); }

namespace {
// sceneNum and currentTime are static, so taking their address gives a plain pointer; the auto
// parameter accepts that as well as pointers to members.
template<auto Member>
constexpr auto FIELD = &dumpMember<LoadingScene, Member>;

// The fields of the dump, in the order of the scene's documents.
constexpr DumpRow<LoadingScene> DUMP_ROWS[] = {
    {"sceneNum", FIELD<&LoadingScene::sceneNum>},           {"currentTime", FIELD<&LoadingScene::currentTime>},
    {"background", FIELD<&LoadingScene::background>},       {"loadingText", FIELD<&LoadingScene::loadingText>},
    {"barBackground", FIELD<&LoadingScene::barBackground>}, {"bar", FIELD<&LoadingScene::bar>},
    {"adClosed", FIELD<&LoadingScene::adClosed>},           {"barScale", FIELD<&LoadingScene::barScale>},
    {"timeStep", FIELD<&LoadingScene::timeStep>},           {"totalTime", FIELD<&LoadingScene::totalTime>},
    {"visibleSize", FIELD<&LoadingScene::visibleSize>},
};
} // namespace

void LoadingScene::dumpFields(pf::DumpFields& fields) const { dumpRows(fields, *this, DUMP_ROWS); }
