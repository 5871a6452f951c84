// The level clock: counts the level's time down by ticks and moves the time bar; held still by the windows.
#pragma once
#include <cstdint>
#include <functional>

namespace pf {
class Node;
class Sprite;
}

class LevelClock {
public:
    // What may hold the clock still; it ticks while nothing does.
    enum class Hold : uint8_t { StoreWindow = 1, ExtraTimeWindow = 2 };

    // The clock ticks on `floor`'s scheduler.
    explicit LevelClock(pf::Node& floor) : floor_(floor) {}
    LevelClock(const LevelClock&) = delete;
    LevelClock& operator=(const LevelClock&) = delete;

    // Sets the clock to the full level time, drawn on `timeBar`, and starts it.
    void begin(pf::Sprite* timeBar, float levelTime);
    // The clock stands still from now on, until every hold on it has been released; releasing what
    // does not hold it changes nothing.
    void hold(Hold by);
    void release(Hold by);
    bool isHeld() const { return holds_ != 0; }
    // One tick: the bar shows the previous tick's value, then time moves on by one tick. The first tick
    // that finds the time run out calls the time-up hook instead.
    void tick();
    // Whether that much time has already run; turnBack turns the clock back by `ticks` ticks when it
    // has, false otherwise.
    bool canTurnBack(int ticks) const;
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
    // The clock ticks from now on, every tickInterval seconds (a running clock keeps its phase).
    void start();

    pf::Node& floor_;
    pf::Sprite* timeBar_ = nullptr;
    float timeBarScale_ = 0;
    float tickInterval_ = 0;
    float levelTime_ = 0;
    float timeLeft_ = 0;
    uint8_t holds_ = 0;
    std::function<void()> timeUp_;
};
