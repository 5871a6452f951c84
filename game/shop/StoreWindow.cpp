// The store window: 24 items for coins in two scrolling lists, opened from a locked tub or topping, bought for good.
#include "shop/StoreWindow.h"

#include <array>
#include <cstdio>
#include <string>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "levels/SavedProgress.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "services/SettingsStore.h"
#include "shop/BtnScoop.h"
#include "shop/CustomButton.h"
#include "shop/Ingredient.h"
#include "shop/LevelClock.h"
#include "shop/MistakeCue.h"
#include "common/MenuAnimations.h"
#include "shop/SaveFailedNotice.h"
#include "shop/ScoopTubs.h"
#include "shop/ShopFloor.h"
#include "shop/ToppingTable.h"
#include "shop/TopBar.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

using namespace shop_floor;

namespace {

constexpr int WINDOW_Z = 12;
constexpr int LIST_Z = 1;
constexpr int SPARKLE_Z = 20;
constexpr float SLIDE_SECONDS = 0.3f;
constexpr float BACKDROP_FADE_SECONDS = 0.2f;
constexpr int CLOSED_AFTER_SLIDE_TAG = 5566;

// The items of the left list (scoop flavours and sauces) are sold on every level; each item of the
// right list belongs to a topping family that a level may withhold.
constexpr int EVERY_LEVEL = -1;

struct StoreItem {
    int price = 0;
    int family = 0; // a topping family, or EVERY_LEVEL
};

// Items 1 to 24: the left list (scoop flavours and sauces) rises from 100 coins, the right list
// (sprinkles, jelly, fruit, wafer) from 140, by 10 coins an item.
constexpr std::array<StoreItem, 24> ITEMS{{
    {100, EVERY_LEVEL}, {110, EVERY_LEVEL}, {120, EVERY_LEVEL}, {130, EVERY_LEVEL}, {140, EVERY_LEVEL},
    {150, EVERY_LEVEL}, {160, EVERY_LEVEL}, {170, EVERY_LEVEL}, {180, EVERY_LEVEL}, {190, EVERY_LEVEL},
    {200, EVERY_LEVEL}, {210, EVERY_LEVEL}, {140, SPRINKLES},   {150, SPRINKLES},   {160, SPRINKLES},
    {170, JELLY},       {180, JELLY},       {190, JELLY},       {200, FRUIT},       {210, FRUIT},
    {220, FRUIT},       {230, WAFER},       {240, WAFER},       {250, WAFER},
}};
constexpr int ITEMS_PER_LIST = 12;

// Whether the level sells the item (always, for the left list).
bool levelOffers(const StoreItem& item) { return item.family == EVERY_LEVEL || levelOffersFamily(item.family); }

// The lists: 337 points of items (plus the scroll bar) by four items of 76 points, over twelve items.
constexpr float LIST_WIDTH = 337, LIST_VIEW_HEIGHT = 304, LIST_CONTENT_HEIGHT = 912;
constexpr float ITEM_STEP = 76, FIRST_ITEM_Y = 874;
constexpr pf::Vec2 LEFT_LIST_POSITION{24.4667f, 48.9196f};
constexpr pf::Vec2 RIGHT_LIST_POSITION{370.3769f, 48.9196f};
constexpr pf::Color3B SCROLL_BAR_COLOR{211, 37, 115};

pf::ui::ScrollView* makeList(const pf::Vec2& position) {
    pf::ui::ScrollView* list = pf::ui::ScrollView::create();
    list->setDirection(pf::ui::ScrollView::Direction::VERTICAL);
    const float bar = list->getScrollBarWidth();
    list->setContentSize(pf::Size(LIST_WIDTH + bar, LIST_VIEW_HEIGHT));
    list->setInnerContainerSize(pf::Size(LIST_WIDTH, LIST_CONTENT_HEIGHT));
    list->setBounceEnabled(false);
    list->setTouchEnabled(true);
    list->setSwallowTouches(false);
    list->setScrollBarEnabled(true);
    list->setScrollBarOpacity(255);
    list->setScrollBarColor(SCROLL_BAR_COLOR);
    list->setScrollBarPositionFromCorner(pf::Vec2(bar, 10));
    list->setPosition(position);
    return list;
}

constexpr const char* PRICE_FONT = "fonts/arial.ttf";
constexpr float PRICE_SIZE = 26;
constexpr pf::Vec2 PRICE_POSITION{273.9850f, 38.4489f};
constexpr pf::Vec2 CLOSE_POSITION{701.7858f, 499.1125f};
constexpr pf::Color3B CLOSE_PRESSED_TINT{200, 250, 250};

} // namespace

void StoreWindow::build(const pf::Size& visibleSize) {
    visibleSize_ = visibleSize;
    storeWindow_ = pf::Sprite::create("PlayingScene/store/window.png");
    storeWindow_->setPosition(visibleSize_.width + storeWindow_->getContentSize().width / 2, visibleSize_.height / 2);
    floor_.addChild(storeWindow_, WINDOW_Z);

    storeLayer_ = pf::Sprite::create("PlayingScene/store/layer.png");
    storeLayer_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    storeLayer_->setOpacity(0);
    floor_.addChild(storeLayer_, WINDOW_Z - 1);
    // The backdrop holds back every touch meant for the floor below it (its buttons included)
    // from the moment the window starts sliding in until it is back beyond the edge.
    auto* backdropGuard = pf::EventListenerTouchOneByOne::create();
    backdropGuard->setSwallowTouches(true);
    backdropGuard->onTouchBegan = [this](pf::Touch*, pf::Event*) { return isOpen(); };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(backdropGuard,
                                                                                              storeLayer_);

    btnCloseWindow_ = pf::ui::Button::create("PlayingScene/store/close.png");
    btnCloseWindow_->loadTexturePressed("PlayingScene/store/close.png");
    btnCloseWindow_->setPosition(CLOSE_POSITION);
    btnCloseWindow_->addTouchEventListener(
        [this](pf::Ref* sender, pf::ui::Widget::TouchEventType type) { btnCloseWindowCallBack(sender, type); });
    storeWindow_->addChild(btnCloseWindow_);

    storeScroll1_ = makeList(LEFT_LIST_POSITION);
    storeWindow_->addChild(storeScroll1_, LIST_Z);
    storeScroll2_ = makeList(RIGHT_LIST_POSITION);
    storeWindow_->addChild(storeScroll2_, LIST_Z);

    auto& settings = pf::SettingsStore::getInstance();
    char normal[48], pressed[48], disabled[48], withheld[48], price[16];
    for (int n = 1; n <= int(ITEMS.size()); ++n) {
        const StoreItem& item = ITEMS[size_t(n - 1)];
        const int k = (n - 1) % ITEMS_PER_LIST + 1;
        pf::ui::ScrollView* list = n <= ITEMS_PER_LIST ? storeScroll1_ : storeScroll2_;
        std::snprintf(normal, sizeof normal, "PlayingScene/store/%d.png", n);
        std::snprintf(pressed, sizeof pressed, "PlayingScene/store/%d.1.png", n);
        std::snprintf(disabled, sizeof disabled, "PlayingScene/store/%d.2.png", n);

        CustomButton* button = CustomButton::create(normal);
        button->loadTexturePressed(pressed);
        button->loadTextureDisabled(disabled);
        const std::string key = storeItemKey(n);
        button->setName(key);
        button->setPrice(item.price);
        button->setIsPurchased(settings.getBoolForKey(key, false));
        button->setPosition(button->getContentSize().width / 2, FIRST_ITEM_Y - ITEM_STEP * float(k - 1));
        button->addTouchEventListener(
            [this](pf::Ref* sender, pf::ui::Widget::TouchEventType type) { btnStoreScrollCallBack(sender, type); });
        list->addChild(button);

        // A family the level withholds cannot be bought here, bought or not.
        if (!levelOffers(item)) {
            std::snprintf(withheld, sizeof withheld, "PlayingScene/store/disable/%d.png", n);
            button->loadTextureDisabled(withheld);
            button->setEnabled(false);
        }

        std::snprintf(price, sizeof price, "%d", button->getPrice());
        pf::Label* label = pf::Label::createWithTTF(price, PRICE_FONT, PRICE_SIZE, pf::Size::ZERO,
                                                    pf::TextHAlignment::LEFT, pf::TextVAlignment::TOP);
        label->setColor(pf::Color3B{0, 0, 0});
        label->setPosition(PRICE_POSITION);
        label->setName("lbl");
        button->addChild(label);

        if (button->getIsPurchased()) {
            button->setEnabled(false);
            label->setVisible(false);
        }
        items_[size_t(n - 1)] = button;
    }
}

void StoreWindow::openStoreWindow() {
    playEffect("sound/item apear.mp3");
    state_ = State::Open;
    storeWindow_->stopAllActions();
    storeWindow_->runAction(pf::EaseExponentialOut::create(
        pf::MoveTo::create(SLIDE_SECONDS, pf::Vec2(visibleSize_.width / 2, visibleSize_.height / 2))));
    storeLayer_->runAction(pf::FadeIn::create(BACKDROP_FADE_SECONDS));
    // The level clock stands still while the store is open.
    clock_.hold(LevelClock::Hold::StoreWindow);
}

void StoreWindow::btnStoreScrollCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
    if (type != pf::ui::Widget::TouchEventType::ENDED) return;
    auto* item = static_cast<CustomButton*>(sender);
    // Not enough coins: the tap is silently ignored and the item stays for sale.
    if (readTotalCoin() < item->getPrice()) {
        // The mistake cue says how many coins are missing.
        mistake_cue::notEnoughCoins(item, item->getPrice() - readTotalCoin());
        return;
    }
    // A purchase that cannot be saved is not made: the item stays locked and the coins stay.
    if (!payCoins(item->getPrice(), item->getName()).saved) {
        showSaveFailed(storeWindow_);
        return;
    }

    playEffect("sound/sound/category_change1.mp3");
    // Calm motion: no sparkle.
    pf::ParticleSystemQuad* sparkle = nullptr;
    if (!calmMotion()) {
        sparkle = pf::ParticleSystemQuad::create("sound/sound/flowerShine.plist");
        const pf::Size window = storeWindow_->getContentSize();
        sparkle->setPosition(window.width / 2, window.height / 2);
        storeWindow_->addChild(sparkle, SPARKLE_Z);
    }
    if (purchased_) purchased_(sparkle);

    item->setEnabled(false);
    if (pf::Node* label = item->getChildByName("lbl")) label->setVisible(false);
    item->setIsPurchased(true);

    // What the item sells is usable at once, wherever it stands on the table.
    const std::string& name = item->getName();
    tubs_.unlockSold(name);
    toppings_.unlockSold(name);

    topBar_.showCoins();
}

void StoreWindow::btnCloseWindowCallBack(pf::Ref*, pf::ui::Widget::TouchEventType type) {
    if (type == pf::ui::Widget::TouchEventType::BEGAN) {
        btnCloseWindow_->setColor(CLOSE_PRESSED_TINT);
        return;
    }
    if (type != pf::ui::Widget::TouchEventType::ENDED) return;
    playEffect("sound/item apear.mp3");
    btnCloseWindow_->setColor(pf::Color3B::WHITE);
    storeWindow_->runAction(pf::EaseExponentialOut::create(
        pf::MoveTo::create(SLIDE_SECONDS, pf::Vec2(visibleSize_.width + storeWindow_->getContentSize().width / 2,
                                                   storeWindow_->getPositionY()))));
    // The store is closed when the window is back beyond the edge: when the last slide out ends (a window
    // already standing there stays closed).
    if (state_ != State::Closed) {
        state_ = State::SlidingOut;
        storeWindow_->stopActionByTag(CLOSED_AFTER_SLIDE_TAG);
        pf::Action* closedAfterSlide = pf::Sequence::create(pf::DelayTime::create(SLIDE_SECONDS),
                                                            pf::CallFunc::create([this] { state_ = State::Closed; }));
        closedAfterSlide->setTag(CLOSED_AFTER_SLIDE_TAG);
        storeWindow_->runAction(closedAfterSlide);
    }
    storeLayer_->runAction(pf::FadeOut::create(BACKDROP_FADE_SECONDS));
    // The level clock runs again at once, while the window is still sliding out.
    clock_.release(LevelClock::Hold::StoreWindow);
}
