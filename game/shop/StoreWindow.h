// The store window: 24 items for coins in two scrolling lists, opened from a locked tub or topping.
#pragma once
#include <array>
#include <functional>

#include "base/Geometry.h"
#include "ui/Widget.h"

namespace pf {
class Node;
class ParticleSystemQuad;
class Sprite;
namespace ui {
class Button;
class ScrollView;
}
}
class CustomButton;
class LevelClock;
class ScoopTubs;
class ToppingTable;
class TopBar;

class StoreWindow {
public:
    static constexpr int ITEM_COUNT = 24;
    // Closed beyond the right edge, open (sliding in or standing), or sliding out.
    enum class State { Closed, Open, SlidingOut };

    // The window stops `clock` while it is open, unlocks on the tubs and the topping table what is bought,
    // and shows the coins left on the top bar.
    StoreWindow(pf::Node& floor, LevelClock& clock, ScoopTubs& tubs, ToppingTable& toppings, TopBar& topBar)
        : floor_(floor), clock_(clock), tubs_(tubs), toppings_(toppings), topBar_(topBar) {}
    StoreWindow(const StoreWindow&) = delete;
    StoreWindow& operator=(const StoreWindow&) = delete;

    // The window beyond the right edge of the screen, its backdrop, close button and two lists of items.
    void build(const pf::Size& visibleSize);
    // The window slides in and the clock stops.
    void openStoreWindow();
    void btnStoreScrollCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type);
    void btnCloseWindowCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type);
    // Called with the sparkle of every purchase.
    void onPurchase(std::function<void(pf::ParticleSystemQuad*)> hook) { purchased_ = std::move(hook); }

    // From the moment the window is asked to slide in until it has slid out again.
    bool isOpen() const { return state_ != State::Closed; }
    State state() const { return state_; }
    // The button of item 1..24 ("btnStore1".."btnStore24").
    CustomButton* item(int n) const { return items_[size_t(n - 1)]; }
    pf::Sprite* storeWindow() const { return storeWindow_; }
    pf::Sprite* storeLayer() const { return storeLayer_; }
    pf::ui::Button* btnCloseWindow() const { return btnCloseWindow_; }
    pf::ui::ScrollView* storeScroll1() const { return storeScroll1_; }
    pf::ui::ScrollView* storeScroll2() const { return storeScroll2_; }

private:
    pf::Node& floor_;
    LevelClock& clock_;
    ScoopTubs& tubs_;
    ToppingTable& toppings_;
    TopBar& topBar_;
    std::function<void(pf::ParticleSystemQuad*)> purchased_;
    pf::Size visibleSize_;
    State state_ = State::Closed;
    pf::Sprite* storeWindow_ = nullptr;
    pf::Sprite* storeLayer_ = nullptr;
    pf::ui::Button* btnCloseWindow_ = nullptr;
    std::array<CustomButton*, ITEM_COUNT> items_{};
    pf::ui::ScrollView* storeScroll1_ = nullptr;
    pf::ui::ScrollView* storeScroll2_ = nullptr;
};
