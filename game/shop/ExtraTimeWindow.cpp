// The extra-time offer: the time button opens a window where coins turn the level clock back by 20, 40 or 60 seconds.
#include "shop/ExtraTimeWindow.h"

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
#include "shop/LevelClock.h"
#include "shop/MistakeCue.h"
#include "common/MenuAnimations.h"
#include "shop/SaveFailedNotice.h"
#include "shop/ShopFloor.h"
#include "shop/StoreWindow.h"
#include "shop/TopBar.h"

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
    const char* picture = nullptr;
    pf::Vec2 position;
    int price = 0;
    int ticks = 0;
    int pulseAbove = 0;
};
constexpr Offer OFFERS[3] = {
    {"PlayingScene/time/1.png", {120.90047f, 179.27873f}, 30, 200, 0},
    {"PlayingScene/time/2.png", {120.90056f, 128.36244f}, 55, 400, 1},
    {"PlayingScene/time/3.png", {120.90056f, 80.44122f}, 80, 600, 2},
};

} // namespace

void ExtraTimeWindow::build(const pf::Size& visibleSize) {
    visibleSize_ = visibleSize;
    timeShade_ = pf::Sprite::create("PlayingScene/time/bg.png");
    timeShade_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    timeShade_->setOpacity(0);
    floor_.addChild(timeShade_, WINDOW_Z);

    timeWindow_ = pf::Sprite::create("PlayingScene/time/timeWindow.png");
    timeWindow_->setPosition(visibleSize_.width / 2, visibleSize_.height + timeWindow_->getContentSize().height / 2);
    floor_.addChild(timeWindow_, WINDOW_Z);

    btnTimeClose_ = pf::Sprite::create("PlayingScene/time/close.png");
    btnTimeClose_->setPosition(CLOSE_POSITION);
    timeWindow_->addChild(btnTimeClose_, PART_Z);
    for (size_t i = 0; i < options_.size(); ++i) {
        options_[i] = pf::Sprite::create(OFFERS[i].picture);
        options_[i]->setPosition(OFFERS[i].position);
        timeWindow_->addChild(options_[i], PART_Z);
    }

    // While the window is anywhere but its closed spot, the shade takes every touch before the floor
    // (its buttons included) can: the window's own close button and offers are its only answer.
    auto* shadeGuard = pf::EventListenerTouchOneByOne::create();
    shadeGuard->setSwallowTouches(true);
    shadeGuard->onTouchBegan = [this](pf::Touch* touch, pf::Event*) {
        if (state_ == State::Closed) return false;
        touchBegan(floor_.convertToNodeSpace(touch->getLocation()));
        return true;
    };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(shadeGuard, timeShade_);
}

void ExtraTimeWindow::settle(State sliding, State settled) {
    state_ = sliding;
    pf::Action* settle = pf::Sequence::create(pf::DelayTime::create(SLIDE_SECONDS),
                                              pf::CallFunc::create([this, settled] { state_ = settled; }));
    settle->setTag(SETTLED_AFTER_SLIDE_TAG);
    timeWindow_->runAction(settle);
}

bool ExtraTimeWindow::touchBegan(const pf::Vec2& p) {
    const pf::Vec2 world = floor_.convertToWorldSpace(p);
    auto hit = [&world](pf::Node* node) {
        return node->isVisible() && node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
    };
    const float openY = visibleSize_.height / 2;
    const float closedY = visibleSize_.height + timeWindow_->getContentSize().height / 2;

    if (state_ == State::Open) {
        if (hit(btnTimeClose_)) {
            playEffect("sound/Swoosh.wav");
            timeWindow_->runAction(pf::EaseExponentialOut::create(
                pf::MoveTo::create(SLIDE_SECONDS, pf::Vec2(visibleSize_.width / 2, closedY))));
            settle(State::SlidingOut, State::Closed);
            timeShade_->runAction(pf::FadeOut::create(SHADE_FADE_SECONDS));
            clock_.release(LevelClock::Hold::ExtraTimeWindow);
        }
        for (size_t i = 0; i < options_.size(); ++i) {
            if (!hit(options_[i])) continue;
            const Offer& offer = OFFERS[i];
            // Only enough coins, and only time that has already run, can be bought back.
            if (readTotalCoin() < offer.price) {
                mistake_cue::notEnoughCoins(options_[i], offer.price - readTotalCoin());
                continue;
            }
            if (!clock_.canTurnBack(offer.ticks)) continue;
            // Time that cannot be paid for in the store is not given: the clock and the coins stay.
            const Payment paid = payCoins(offer.price);
            if (!paid.saved) {
                showSaveFailed(timeWindow_);
                continue;
            }
            clock_.turnBack(offer.ticks);

            playEffect("sound/sound/category_change1.mp3");
            // Calm motion: no sparkle.
            pf::ParticleSystemQuad* sparkle = nullptr;
            if (!calmMotion()) {
                sparkle = pf::ParticleSystemQuad::create("sound/sound/flowerShine.plist");
                sparkle->setPosition(
                    floor_.convertToNodeSpace(options_[i]->convertToWorldSpace(options_[i]->getPosition())));
                floor_.addChild(sparkle, SPARKLE_Z);
            }
            if (purchased_) purchased_(sparkle);
            topBar_.showCoins(paid.total);
        }
    }
    // While the window is open or moving, or the store window is, the touch ends here.
    if (state_ != State::Closed) return false;
    if (store_.isOpen()) return false;

    if (hit(topBar_.btnTime())) {
        playEffect("sound/Swoosh.wav");
        timeWindow_->runAction(
            pf::EaseExponentialOut::create(pf::MoveTo::create(SLIDE_SECONDS, pf::Vec2(visibleSize_.width / 2, openY))));
        settle(State::SlidingIn, State::Open);
        timeShade_->runAction(pf::FadeIn::create(SHADE_FADE_SECONDS));
        const int coins = readTotalCoin();
        for (size_t i = 0; i < options_.size(); ++i) {
            if (coins <= OFFERS[i].pulseAbove || calmMotion()) continue;
            options_[i]->runAction(pf::RepeatForever::create(
                pf::Sequence::create(pf::ScaleTo::create(PULSE_HALF_SECONDS, 1.0f),
                                     pf::ScaleTo::create(PULSE_HALF_SECONDS, PULSE_LOW_SCALE))));
        }
        // The level clock stands still while the offer is open.
        clock_.hold(LevelClock::Hold::ExtraTimeWindow);
    }
    return true;
}
