// The extra-time window: the time button on the top bar opens it; coins turn the level clock back.
#pragma once
#include <array>
#include <functional>

#include "base/Geometry.h"

namespace pf {
class Node;
class ParticleSystemQuad;
class Sprite;
}
class LevelClock;
class StoreWindow;
class TopBar;

class ExtraTimeWindow {
public:
    // Up beyond the top edge, sliding in, standing open (only then do its close button and offers
    // answer), or sliding out.
    enum class State { Closed, SlidingIn, Open, SlidingOut };

    // The window stops `clock` while it is open and turns it back for coins; it does not open over the
    // store; its button and the coin total are on the top bar.
    ExtraTimeWindow(pf::Node& floor, LevelClock& clock, const StoreWindow& store, TopBar& topBar)
        : floor_(floor), clock_(clock), store_(store), topBar_(topBar) {}
    ExtraTimeWindow(const ExtraTimeWindow&) = delete;
    ExtraTimeWindow& operator=(const ExtraTimeWindow&) = delete;

    // The window above the top edge, its shade, its close button and its three offers.
    void build(const pf::Size& visibleSize);
    // The window's turn at the start of every touch (p in floor coordinates): true lets the touch go on
    // to the floor, false ends it here.
    bool touchBegan(const pf::Vec2& p);
    // Called with the sparkle of every purchase.
    void onPurchase(std::function<void(pf::ParticleSystemQuad*)> hook) { purchased_ = std::move(hook); }

    State state() const { return state_; }
    pf::Sprite* timeWindow() const { return timeWindow_; }
    pf::Sprite* btnTimeClose() const { return btnTimeClose_; }
    // Offer 1..3 (20, 40 or 60 seconds).
    pf::Sprite* timeOption(int offer) const { return options_[size_t(offer - 1)]; }
    pf::Sprite* timeShade() const { return timeShade_; }

private:
    // The window is `sliding` from now on, and `settled` once its slide is over.
    void settle(State sliding, State settled);

    pf::Node& floor_;
    LevelClock& clock_;
    const StoreWindow& store_;
    TopBar& topBar_;
    std::function<void(pf::ParticleSystemQuad*)> purchased_;
    pf::Size visibleSize_;
    State state_ = State::Closed;
    pf::Sprite* timeWindow_ = nullptr;
    pf::Sprite* btnTimeClose_ = nullptr;
    std::array<pf::Sprite*, 3> options_{};
    pf::Sprite* timeShade_ = nullptr;
};
