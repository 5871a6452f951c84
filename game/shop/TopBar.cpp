// The top bar: its pictures and labels, the served count and what a served customer pays.
#include "shop/TopBar.h"

#include <string>

#include "levels/SavedProgress.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "shop/ShopFloor.h"

namespace {
// Builds the bar as one sprite on the floor, with its icons and labels as children, then keeps
// those labels in step with the game. The label pointers are null until build has run, so build
// comes before any call that shows a number. A serve is counted first and shown and paid
// afterwards; the pay goes both into this level's sum and into the stored total, from which the
// coin label is filled.
constexpr const char* FONT = "fonts/arial.ttf";
constexpr float LABEL_SIZE = 20;

pf::Label* topBarLabel(const std::string& text, const pf::Vec2& position) {
    pf::Label* label = pf::Label::createWithTTF(text, FONT, LABEL_SIZE);
    label->setColor(pf::Color3B::BLACK);
    label->setPosition(position);
    return label;
}
} // namespace

void TopBar::build(float visibleWidth, float visibleHeight, int quota) {
    topBar_ = pf::Sprite::create("PlayingScene/top/topBar.png");
    topBar_->setPosition(visibleWidth / 2, visibleHeight - topBar_->getContentSize().height / 2);
    floor_.addChild(topBar_, 1);

    clockIcon_ = pf::Sprite::create("PlayingScene/top/clock.png");
    clockIcon_->setPosition(242.08145f, 35.45233f);
    // Children are placed in the bar's own coordinates, so they stay in place on it whatever the
    // screen size.
    topBar_->addChild(clockIcon_);

    // The time bar grows to the right from its left end as the level runs out.
    timeBar_ = pf::Sprite::create("PlayingScene/top/timeBar.png");
    timeBar_->setPosition(261.32974f, 30.462128f);
    timeBar_->setAnchorPoint(pf::Vec2(0, 0.5f));
    timeBar_->setScaleX(0);
    topBar_->addChild(timeBar_);

    numOfCustomerLabel_ = topBarLabel(std::to_string(quota), pf::Vec2(590.3661f, 30.462128f));
    topBar_->addChild(numOfCustomerLabel_);
    servedCustomerCount_ = 0;
    servedCustomerLabel_ = topBarLabel("0", pf::Vec2(553.24414f, 30.462097f));
    topBar_->addChild(servedCustomerLabel_);
    coinLabel_ = topBarLabel(std::to_string(readTotalCoin()), pf::Vec2(700.04504f, 30.462067f));
    topBar_->addChild(coinLabel_);

    btnTime_ = pf::Sprite::create("PlayingScene/time/button.png");
    btnTime_->setPosition(898.7559f, 31.460419f);
    topBar_->addChild(btnTime_, 1);
}

int coinsForServe(float levelTime, float t) {
    // The quarter limits of the level's time, the quarter taken in single precision first.
    const float quarter = levelTime / 4;
    // The limits are cut to whole seconds: for a level of 90 the quarter is 22.5 and the limits
    // are 22, 45, 67 and 90. A time left of 22 pays 1 and 22.5 already pays 2.
    const int q1 = int(quarter);
    const int q2 = int(quarter + quarter);
    const int q3 = int(quarter * 3);
    const int q4 = int(quarter * 4);
    // Neighbouring ranges share their limit, so the order of the tests decides: 45 of 90 meets the
    // second test before the third and pays 2.
    if (0 <= t && t <= float(q1)) return 1;
    if (float(q1) <= t && t <= float(q2)) return 2;
    if (float(q2) <= t && t <= float(q3)) return 3;
    if (float(q3) <= t && t <= float(q4)) return 4;
    return 0;
}

void TopBar::showServedAndPay(float levelTime, float timeLeft) {
    // The count is read as it stands, so countServed has to run before this for the new customer
    // to show.
    servedCustomerLabel_->setString(std::to_string(servedCustomerCount_));
    playEffect("sound/small_decorative_bell_ring_version_4.mp3");
    const int pay = coinsForServe(levelTime, timeLeft);
    coinsEarned_ += pay;
    lastPaidTimeLeft_ = timeLeft;
    // The pay is stored before showCoins, which reads the total back; the other order would show
    // the amount from before this serve.
    addToTotalCoin(pay);
    showCoins();
}

void TopBar::showCoins() { showCoins(readTotalCoin()); }

void TopBar::showCoins(int coins) { coinLabel_->setString(std::to_string(coins)); }
