// The level clock: ticks every 0.1 s on the floor's scheduler, and stands still while a window holds it.
#include "shop/LevelClock.h"

#include "scene/Node.h"
#include "scene/Sprite.h"
#include "shop/ShopFloor.h"

// The interval and level time are set before start(), which schedules by the interval; levelTime
// must not be zero, because step() divides by it.
void LevelClock::begin(pf::Sprite* timeBar, float levelTime) {
    timeBar_ = timeBar;
    timeBarScale_ = 0;
    tickInterval_ = 0.1f;
    levelTime_ = levelTime;
    timeLeft_ = levelTime_;
    start();
}

void LevelClock::start() {
    floor_.schedule([this](float) { tick(); }, tickInterval_, shop_floor::CLOCK_KEY);
}

void LevelClock::hold(Hold by) {
    // Each holder owns one bit: with both windows open holds_ is 3, releasing the store leaves 2,
    // and the clock restarts only at 0.
    holds_ = uint8_t(holds_ | uint8_t(by));
    floor_.unschedule(shop_floor::CLOCK_KEY);
}

void LevelClock::release(Hold by) {
    holds_ = uint8_t(holds_ & ~uint8_t(by));
    if (holds_ == 0) start();
}

void LevelClock::tick() {
    // In a 60 s level each tick takes 0.1 s and adds 1/600 to the bar.
    if (timeLeft_ >= 0) {
        timeBar_->setScaleX(timeBarScale_);
        timeBarScale_ += step();
        timeLeft_ -= tickInterval_;
        return;
    }
    if (timeUp_) timeUp_();
}

// With 60 s on the clock, 100 ticks are worth 1/6 of the bar, so the bar must stand strictly above
// 1/6 before 10 s can be given back.
bool LevelClock::canTurnBack(int ticks) const { return timeBarScale_ - step() * float(ticks) > 0; }

bool LevelClock::turnBack(int ticks) {
    if (!canTurnBack(ticks)) return false;
    timeBarScale_ -= step() * float(ticks);
    timeBar_->setScaleX(timeBarScale_);
    timeLeft_ += tickInterval_ * float(ticks);
    return true;
}
