// The level clock: counts the level's time down by ticks and moves the time bar; stops for the windows.
#pragma once
#include <functional>

namespace pf {
class Node;
class Sprite;
}

class LevelClock {
public:
    // The clock ticks on `floor`'s scheduler.
    explicit LevelClock(pf::Node& floor) : floor_(floor) {}
    LevelClock(const LevelClock&) = delete;
    LevelClock& operator=(const LevelClock&) = delete;

    // Sets the clock to the full level time, drawn on `timeBar`, and starts it.
    void begin(pf::Sprite* timeBar, float levelTime);
    // The clock ticks from now on, every tickInterval seconds; or stands still.
    void start();
    void stop();
    // One tick: the bar shows the previous tick's value, then time moves on by one tick. The first tick
    // that finds the time run out calls the time-up hook instead.
    void tick();
    // Turns the clock back by `ticks` ticks when that much time has already run; false otherwise.
    bool turnBack(int ticks);
    // Called on every tick once the time has run out.
    void onTimeUp(std::function<void()> hook) { timeUp_ = std::move(hook); }

    float timeLeft() const { return timeLeft_; }
    float timeBarScale() const { return timeBarScale_; }
    float tickInterval() const { return tickInterval_; }
    float levelTime() const { return levelTime_; }
    pf::Sprite* timeBar() const { return timeBar_; }

private:
    // How far the bar moves in one tick.
    float step() const { return (1 / levelTime_) * tickInterval_; }

    pf::Node& floor_;
    pf::Sprite* timeBar_ = nullptr;
    float timeBarScale_ = 0;
    float tickInterval_ = 0;
    float levelTime_ = 0;
    float timeLeft_ = 0;
    std::function<void()> timeUp_;
};
