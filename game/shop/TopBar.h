// The top bar: the clock's pictures, the quota, the served count and the coin total, and the time button.
#pragma once

namespace pf {
class Label;
class Node;
class Sprite;
}

class TopBar {
public:
    // The bar is built on `floor`.
    explicit TopBar(pf::Node& floor) : floor_(floor) {}
    TopBar(const TopBar&) = delete;
    TopBar& operator=(const TopBar&) = delete;

    // Builds the bar along the top edge of the screen: the time bar starts empty, the served count at 0,
    // `quota` is the level's number of customers.
    void build(float visibleWidth, float visibleHeight, int quota);

    // One more customer served (the label follows with showServedAndPay).
    void countServed() { ++servedCustomerCount_; }
    // Shows the served count, rings the bell and pays the customer by the time left of a level
    // of `levelTime` seconds; then shows the coin total.
    void showServedAndPay(float levelTime, float timeLeft);
    // Shows the stored coin total.
    void showCoins();
    // Shows `coins` as the coin total.
    void showCoins(int coins);

    int servedCustomerCount() const { return servedCustomerCount_; }
    // What the serves of this level have paid, and the level clock when the last one was paid.
    int coinsEarned() const { return coinsEarned_; }
    float lastPaidTimeLeft() const { return lastPaidTimeLeft_; }
    pf::Sprite* topBar() const { return topBar_; }
    pf::Sprite* timeBar() const { return timeBar_; }
    pf::Sprite* clockIcon() const { return clockIcon_; }
    pf::Label* numOfCustomerLabel() const { return numOfCustomerLabel_; }
    pf::Label* servedCustomerLabel() const { return servedCustomerLabel_; }
    pf::Label* coinLabel() const { return coinLabel_; }
    pf::Sprite* btnTime() const { return btnTime_; }

private:
    pf::Node& floor_;
    pf::Sprite* topBar_ = nullptr;
    pf::Sprite* timeBar_ = nullptr;
    pf::Sprite* clockIcon_ = nullptr;
    pf::Label* numOfCustomerLabel_ = nullptr;
    pf::Label* servedCustomerLabel_ = nullptr;
    pf::Label* coinLabel_ = nullptr;
    pf::Sprite* btnTime_ = nullptr;
    int servedCustomerCount_ = 0;
    int coinsEarned_ = 0;
    float lastPaidTimeLeft_ = 0;
};

// What a served customer pays: 1 coin when the time left is in the last quarter of the level time, up to
// 4 in the first; a time left on a quarter limit (whole seconds) takes the smaller award, and none is
// paid outside 0..levelTime.
int coinsForServe(float levelTime, float timeLeft);
