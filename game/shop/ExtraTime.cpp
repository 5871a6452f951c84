// The extra-time offer: the time button opens a window where coins turn the level clock back by 20, 40 or 60 seconds.
#include <string>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "levels/SavedProgress.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "shop/PlayingScene.h"
#include "shop/ShopFloor.h"

namespace {

constexpr int WINDOW_Z = 11;
constexpr int PART_Z = 1;
constexpr int SPARKLE_Z = 20;
constexpr float SLIDE_SECONDS = 0.3f;
constexpr float SHADE_FADE_SECONDS = 0.1f;
constexpr float PULSE_HALF_SECONDS = 0.5f;
constexpr float PULSE_LOW_SCALE = 0.9f;

constexpr pf::Vec2 CLOSE_POSITION{434.7508f, 339.01596f};
constexpr int SETTLED_AFTER_SLIDE_TAG = 5567;

// One offer: where it sits on the window, what it costs, how many clock ticks it gives back, and
// the coin total above which it pulses (0, 1, 2 coins: a hint, not the price).
struct Offer {
    const char* picture;
    pf::Vec2 position;
    int price;
    int ticks;
    int pulseAbove;
};
constexpr Offer OFFERS[3] = {
    {"PlayingScene/time/1.png", {120.90047f, 179.27873f}, 30, 200, 0},
    {"PlayingScene/time/2.png", {120.90056f, 128.36244f}, 55, 400, 1},
    {"PlayingScene/time/3.png", {120.90056f, 80.44122f}, 80, 600, 2},
};

} // namespace

void PlayingScene::addTimeEarningFeature() {
    timeShade = pf::Sprite::create("PlayingScene/time/bg.png");
    timeShade->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    timeShade->setOpacity(0);
    addChild(timeShade, WINDOW_Z);

    timeWindow = pf::Sprite::create("PlayingScene/time/timeWindow.png");
    timeWindow->setPosition(visibleSize.width / 2, visibleSize.height + timeWindow->getContentSize().height / 2);
    addChild(timeWindow, WINDOW_Z);

    btnTimeClose = pf::Sprite::create("PlayingScene/time/close.png");
    btnTimeClose->setPosition(CLOSE_POSITION);
    timeWindow->addChild(btnTimeClose, PART_Z);
    pf::Sprite** offers[3] = {&timeOption1, &timeOption2, &timeOption3};
    for (int i = 0; i < 3; ++i) {
        *offers[i] = pf::Sprite::create(OFFERS[i].picture);
        (*offers[i])->setPosition(OFFERS[i].position);
        timeWindow->addChild(*offers[i], PART_Z);
    }

    // While the window is anywhere but its closed spot, the shade takes every touch before the floor
    // (its buttons included) can: the window's own close button and offers are its only answer.
    auto* shadeGuard = pf::EventListenerTouchOneByOne::create();
    shadeGuard->setSwallowTouches(true);
    shadeGuard->onTouchBegan = [this](pf::Touch* touch, pf::Event*) {
        if (timeWindowState == TimeWindowState::Closed) return false;
        timeWindowTouchBegan(convertToNodeSpace(touch->getLocation()));
        return true;
    };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(shadeGuard, timeShade);
}

void PlayingScene::settleTimeWindow(TimeWindowState sliding, TimeWindowState settled) {
    timeWindowState = sliding;
    pf::Action* settle = pf::Sequence::create(pf::DelayTime::create(SLIDE_SECONDS),
                                              pf::CallFunc::create([this, settled] { timeWindowState = settled; }));
    settle->setTag(SETTLED_AFTER_SLIDE_TAG);
    timeWindow->runAction(settle);
}

bool PlayingScene::timeWindowTouchBegan(const pf::Vec2& p) {
    const pf::Vec2 world = convertToWorldSpace(p);
    auto hit = [&world](pf::Node* node) {
        return node->isVisible() && node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
    };
    const float openY = visibleSize.height / 2;
    const float closedY = visibleSize.height + timeWindow->getContentSize().height / 2;

    if (timeWindowState == TimeWindowState::Open) {
        if (hit(btnTimeClose)) {
            playEffect("sound/Swoosh.wav");
            timeWindow->runAction(pf::EaseExponentialOut::create(
                pf::MoveTo::create(SLIDE_SECONDS, pf::Vec2(visibleSize.width / 2, closedY))));
            settleTimeWindow(TimeWindowState::SlidingOut, TimeWindowState::Closed);
            timeShade->runAction(pf::FadeOut::create(SHADE_FADE_SECONDS));
            startLevelClock();
        }
        pf::Sprite* offers[3] = {timeOption1, timeOption2, timeOption3};
        for (int i = 0; i < 3; ++i) {
            if (!hit(offers[i])) continue;
            const Offer& offer = OFFERS[i];
            // Only enough coins, and only time that has already run, can be bought back.
            const int coins = readTotalCoin();
            if (coins < offer.price) continue;
            const float step = (1 / levelTime) * tickInterval;
            if (!(timeBarScale - step * float(offer.ticks) > 0)) continue;

            playEffect("sound/sound/category_change1.mp3");
            purchaseParticle = pf::ParticleSystemQuad::create("sound/sound/flowerShine.plist");
            purchaseParticle->setPosition(convertToNodeSpace(offers[i]->convertToWorldSpace(offers[i]->getPosition())));
            addChild(purchaseParticle, SPARKLE_Z);
            timeBarScale -= step * float(offer.ticks);
            timeBar->setScaleX(timeBarScale);
            timeLeft += tickInterval * float(offer.ticks);
            coinLabel->setString(std::to_string(payCoins(offer.price)));
        }
    }
    // While the window is open or moving, or the store window is, the touch ends here.
    if (timeWindowState != TimeWindowState::Closed) return false;
    if (isStoreWindowOpen()) return false;

    if (hit(btnTime)) {
        playEffect("sound/Swoosh.wav");
        timeWindow->runAction(
            pf::EaseExponentialOut::create(pf::MoveTo::create(SLIDE_SECONDS, pf::Vec2(visibleSize.width / 2, openY))));
        settleTimeWindow(TimeWindowState::SlidingIn, TimeWindowState::Open);
        timeShade->runAction(pf::FadeIn::create(SHADE_FADE_SECONDS));
        const int coins = readTotalCoin();
        pf::Sprite* offers[3] = {timeOption1, timeOption2, timeOption3};
        for (int i = 0; i < 3; ++i) {
            if (coins <= OFFERS[i].pulseAbove) continue;
            offers[i]->runAction(pf::RepeatForever::create(
                pf::Sequence::create(pf::ScaleTo::create(PULSE_HALF_SECONDS, 1.0f),
                                     pf::ScaleTo::create(PULSE_HALF_SECONDS, PULSE_LOW_SCALE))));
        }
        // The level clock stands still while the offer is open.
        stopLevelClock();
    }
    return true;
}
