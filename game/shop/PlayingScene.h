// The shop floor: the play scene of one level, a thin owner of the floor's parts.
//
// The parts (each a class with its own state, in its own files) and what they talk to:
//   TopBar           the top bar's pictures and labels, the served count and what a serve pays
//   LevelClock       the level's time by ticks and the time bar; stopped by the two windows
//   ScoopTubs        the twelve tubs                     ToppingTable   the five families and the topping table
//   ConeTable        cone buttons, places and cones      CustomerSlots  customers in three slots and their orders
//   Serving          a cone judged against an order; pays through TopBar, refills CustomerSlots
//   StoreWindow      items for coins: stops LevelClock, unlocks ScoopTubs and ToppingTable
//   ExtraTimeWindow  coins turn LevelClock back; does not open over the store
//   DragController   the finger's drags from tubs, topping table and cones, the dustbin; hands cones to Serving
// Beside them, changing no rule of play: FloorPause (the pause and its panel), FloorHints (the first
// plays' hints, pictures only) and NewsCard (what a level opens, before play starts).
// A part reaches another only through the reference it was built with; what a part tells the floor
// (time up, quota served, a bubble folding, a purchase) goes through a hook that this scene sets.
// The scene builds the parts in the floor's fixed order, routes the touches, ends the level, and keeps
// the names of the game's documents as forwarding accessors.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "levels/SavedProgress.h"
#include "scene/Scene.h"
#include "shop/ConeTable.h"
#include "shop/CustomerSlots.h"
#include "shop/DragController.h"
#include "shop/ExtraTimeWindow.h"
#include "shop/FloorHints.h"
#include "shop/FloorPause.h"
#include "shop/LevelClock.h"
#include "shop/NewsCard.h"
#include "shop/ScoopTubs.h"
#include "shop/Serving.h"
#include "shop/StoreWindow.h"
#include "shop/TapToPlace.h"
#include "shop/ToppingTable.h"
#include "shop/TopBar.h"
#include "ui/Widget.h"
#include "common/TouchTargets.h"

namespace pf {
class Animate;
class Array;
class Event;
class Label;
class ParticleSystemQuad;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
}
}

class BtnScoop;
class Cone;
class CustomButton;
class Ingredient;
class Scoop;

class PlayingScene : public pf::Layer, public TouchControls {
public:
    // The settings-store key of the player's coin total.
    static constexpr const char* TOTAL_COIN = TOTAL_COIN_KEY;

    static pf::Scene* createScene();
    static PlayingScene* create();
    PlayingScene();
    bool init() override;
    ~PlayingScene() override;

    const char* getDumpClassName() const override { return "PlayingScene"; }
    void dumpFields(pf::DumpFields& fields) const override;

    // --- the floor's parts ---------------------------------------------------------------------
    const TopBar& topBarPart() const { return topBar_; }
    const LevelClock& clock() const { return clock_; }
    const ScoopTubs& tubs() const { return tubs_; }
    const ToppingTable& toppings() const { return toppings_; }
    const ConeTable& cones() const { return cones_; }
    const CustomerSlots& customers() const { return customers_; }
    const StoreWindow& store() const { return store_; }
    const ExtraTimeWindow& extraTime() const { return extraTime_; }
    const DragController& drag() const { return drag_; }
    // Beside the game's floor: the pause, the first plays' hints and the news card.
    FloorPause& pausePart() { return pause_; }
    const FloorPause& pausePart() const { return pause_; }
    const FloorHints& hints() const { return hints_; }
    const NewsCard& news() const { return news_; }
    const TapToPlace& tapToPlace() const { return tapToPlace_; }

    // Where the floor's controls stand, for bigger touch targets (FloorControls.cpp).
    void listControls(std::vector<pf::Rect>& out) const override;

    // --- set-up, in the floor's order ----------------------------------------------------------
    void settingBackground();
    void addTopBar();
    void settingTable();
    void createCustomer1() { customers_.sendToSlot(1); }
    void createCustomer2() { customers_.sendToSlot(2); }
    void createCustomer3() { customers_.sendToSlot(3); }
    void settingBtnScoop() { tubs_.build(); }
    void settingBtnCone() { cones_.buildButtons(table2_); }
    void addDustbin() { drag_.buildDustbin(); }
    void settingIngredientBtns() { toppings_.buildButtons(table2_, table3_); }
    void settingBottleIngredientArr() { toppings_.buildFamily(shop_floor::BOTTLES); }
    void settingFruitIngredientArr() { toppings_.buildFamily(shop_floor::FRUIT); }
    void settingJellyIngredientArr() { toppings_.buildFamily(shop_floor::JELLY); }
    void settingSprinklesIngredientArr() { toppings_.buildFamily(shop_floor::SPRINKLES); }
    void settingWaferIngredientArr() { toppings_.buildFamily(shop_floor::WAFER); }
    void settingConePlaceLockUnlock() { cones_.buildPlaces(); }
    void settingConceShapeArr() { cones_.buildConeList(); }
    void settingStoreWindows() { store_.build(visibleSize_); }
    void addTimeEarningFeature() { extraTime_.build(visibleSize_); }

    // --- the level ------------------------------------------------------------------------------
    // One tick of the level clock; the argument is ignored.
    void changeTime(float) { clock_.tick(); }
    // Shows the served count, rings the bell and pays the served customer by the time left.
    void updateServedCustomerLabel();
    // The quota is served: raise the unlocked level and go to the level-completed route.
    void levelCompleted();
    // A frame animation of the cached frames pattern % 1..count, `delay` seconds each, played once.
    pf::Animate* animation(const std::string& pattern, int count, float delay);
    void hideAddBanner();
    void onKeyReleased(int keyCode) override;

    // --- touches: the extra-time window first, then the store, then the drag --------------------
    bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    void onTouchMoved(pf::Touch* touch, pf::Event* event);
    void onTouchEnded(pf::Touch* touch, pf::Event* event);
    // A touch taken away from the floor: whatever is dragged is dropped over nothing.
    void onTouchCancelled(pf::Touch* touch, pf::Event* event);
    // The extra-time window's turn at the start of a touch (p in the scene's coordinates).
    bool timeWindowTouchBegan(const pf::Vec2& p) { return extraTime_.touchBegan(p); }

    // --- the parts' operations under the game's names -------------------------------------------
    pf::Sprite* createCustomer(int slot) { return customers_.createCustomer(slot); }
    void popUpDemand1() { customers_.popUpDemand(1); }
    void popUpDemand2() { customers_.popUpDemand(2); }
    void popUpDemand3() { customers_.popUpDemand(3); }
    Cone* getRandomDemand() { return customers_.getRandomDemand(); }
    Cone* getRandomCone() { return customers_.getRandomCone(); }
    Scoop* getRandomScoop() { return customers_.getRandomScoop(); }
    Ingredient* getRandomBottle() { return customers_.getRandomTopping(shop_floor::BOTTLES); }
    Ingredient* getRandomFruit() { return customers_.getRandomTopping(shop_floor::FRUIT); }
    Ingredient* getRandomJelly() { return customers_.getRandomTopping(shop_floor::JELLY); }
    Ingredient* getRandomSprinkles() { return customers_.getRandomTopping(shop_floor::SPRINKLES); }
    Ingredient* getRandomWafer() { return customers_.getRandomTopping(shop_floor::WAFER); }
    void btnConeCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type) { cones_.btnConeCallBack(sender, type); }
    void btnIngredientCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
        toppings_.btnIngredientCallBack(sender, type);
    }
    using ServeDecision = Serving::Decision;
    ServeDecision checkServing(pf::Sprite* customer, Cone* cone) { return serving_.checkServing(customer, cone); }
    void CheckPlayerStatus(pf::Sprite* customer, Cone* cone) { serving_.CheckPlayerStatus(customer, cone); }
    void servedFailed(Cone* cone) { serving_.servedFailed(cone); }
    void openStoreWindow() { store_.openStoreWindow(); }
    void btnStoreScrollCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
        store_.btnStoreScrollCallBack(sender, type);
    }
    void btnCloseWindowCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
        store_.btnCloseWindowCallBack(sender, type);
    }
    bool isStoreWindowOpen() const { return store_.isOpen(); }

    // --- the floor's members under the game's names, read-only ----------------------------------
    pf::Sprite* topBar() const { return topBar_.topBar(); }
    pf::Sprite* timeBar() const { return topBar_.timeBar(); }
    pf::Sprite* clockIcon() const { return topBar_.clockIcon(); }
    pf::Label* numOfCustomerLabel() const { return topBar_.numOfCustomerLabel(); }
    pf::Label* servedCustomerLabel() const { return topBar_.servedCustomerLabel(); }
    pf::Label* coinLabel() const { return topBar_.coinLabel(); }
    int servedCustomerCount() const { return topBar_.servedCustomerCount(); }
    float timeBarScale() const { return clock_.timeBarScale(); }
    float tickInterval() const { return clock_.tickInterval(); }
    float levelTime() const { return clock_.levelTime(); }
    float timeLeft() const { return clock_.timeLeft(); }
    pf::Sprite* background() const { return background_; }
    pf::Sprite* backgroundBack() const { return backgroundBack_; }
    pf::Sprite* table1() const { return table1_; }
    pf::Sprite* table2() const { return table2_; }
    pf::Sprite* table3() const { return table3_; }
    pf::Sprite* trayTop() const { return trayTop_; }
    pf::Array* btnScoopArr() const { return tubs_.btnScoopArr(); }
    // The sparkle of the last purchase, in the store or the extra-time window.
    pf::ParticleSystemQuad* purchaseParticle() const { return purchaseParticle_; }
    pf::Sprite* timeWindow() const { return extraTime_.timeWindow(); }
    pf::Sprite* btnTime() const { return topBar_.btnTime(); }
    pf::Sprite* btnTimeClose() const { return extraTime_.btnTimeClose(); }
    pf::Sprite* timeOption1() const { return extraTime_.timeOption(1); }
    pf::Sprite* timeOption2() const { return extraTime_.timeOption(2); }
    pf::Sprite* timeOption3() const { return extraTime_.timeOption(3); }
    pf::Sprite* timeShade() const { return extraTime_.timeShade(); }
    pf::ui::Button* btnCone1() const { return cones_.coneButton(1); }
    pf::ui::Button* btnCone2() const { return cones_.coneButton(2); }
    pf::ui::Button* btnCone3() const { return cones_.coneButton(3); }
    pf::Sprite* dustBin() const { return drag_.dustBin(); }
    pf::ui::Button* btnIngredientBottles() const { return toppings_.familyButton(shop_floor::BOTTLES); }
    pf::ui::Button* btnIngredientFruit() const { return toppings_.familyButton(shop_floor::FRUIT); }
    pf::ui::Button* btnIngredientJelly() const { return toppings_.familyButton(shop_floor::JELLY); }
    pf::ui::Button* btnIngredientSprinkles() const { return toppings_.familyButton(shop_floor::SPRINKLES); }
    pf::ui::Button* btnIngredientWafer() const { return toppings_.familyButton(shop_floor::WAFER); }
    pf::Array* bottleIngredientArr() const { return toppings_.familyArr(shop_floor::BOTTLES); }
    pf::Array* fruitIngredientArr() const { return toppings_.familyArr(shop_floor::FRUIT); }
    pf::Array* jellyIngredientArr() const { return toppings_.familyArr(shop_floor::JELLY); }
    pf::Array* sprinklesIngredientArr() const { return toppings_.familyArr(shop_floor::SPRINKLES); }
    pf::Array* waferIngredientArr() const { return toppings_.familyArr(shop_floor::WAFER); }
    const ConePlace& conePlace() const { return cones_.conePlace(); }
    pf::Array* coneArr() const { return cones_.coneArr(); }
    pf::Sprite* storeWindow() const { return store_.storeWindow(); }
    pf::Sprite* storeLayer() const { return store_.storeLayer(); }
    pf::ui::Button* btnCloseWindow() const { return store_.btnCloseWindow(); }
    // The store's item buttons by item number (1..24), and under their names.
    CustomButton* btnStore(int n) const { return store_.item(n); }
    CustomButton* btnStore1() const { return store_.item(1); }
    CustomButton* btnStore2() const { return store_.item(2); }
    CustomButton* btnStore3() const { return store_.item(3); }
    CustomButton* btnStore4() const { return store_.item(4); }
    CustomButton* btnStore5() const { return store_.item(5); }
    CustomButton* btnStore6() const { return store_.item(6); }
    CustomButton* btnStore7() const { return store_.item(7); }
    CustomButton* btnStore8() const { return store_.item(8); }
    CustomButton* btnStore9() const { return store_.item(9); }
    CustomButton* btnStore10() const { return store_.item(10); }
    CustomButton* btnStore11() const { return store_.item(11); }
    CustomButton* btnStore12() const { return store_.item(12); }
    CustomButton* btnStore13() const { return store_.item(13); }
    CustomButton* btnStore14() const { return store_.item(14); }
    CustomButton* btnStore15() const { return store_.item(15); }
    CustomButton* btnStore16() const { return store_.item(16); }
    CustomButton* btnStore17() const { return store_.item(17); }
    CustomButton* btnStore18() const { return store_.item(18); }
    CustomButton* btnStore19() const { return store_.item(19); }
    CustomButton* btnStore20() const { return store_.item(20); }
    CustomButton* btnStore21() const { return store_.item(21); }
    CustomButton* btnStore22() const { return store_.item(22); }
    CustomButton* btnStore23() const { return store_.item(23); }
    CustomButton* btnStore24() const { return store_.item(24); }
    pf::ui::ScrollView* storeScroll1() const { return store_.storeScroll1(); }
    pf::ui::ScrollView* storeScroll2() const { return store_.storeScroll2(); }
    pf::Sprite* customer1() const { return customers_.customer(1); }
    pf::Sprite* customer2() const { return customers_.customer(2); }
    pf::Sprite* customer3() const { return customers_.customer(3); }
    Scoop* draggedScoop() const { return drag_.draggedScoop(); }
    Ingredient* draggedBottle() const { return drag_.draggedTopping(shop_floor::BOTTLES); }
    Ingredient* draggedFruit() const { return drag_.draggedTopping(shop_floor::FRUIT); }
    Ingredient* draggedJelly() const { return drag_.draggedTopping(shop_floor::JELLY); }
    Ingredient* draggedSprinkles() const { return drag_.draggedTopping(shop_floor::SPRINKLES); }
    Ingredient* draggedWafer() const { return drag_.draggedTopping(shop_floor::WAFER); }
    Cone* draggedCone() const { return drag_.draggedCone(); }
    const pf::Size& visibleSize() const { return visibleSize_; }

private:
    // The clock ran out: the level is lost, unless the quota was served and the win is on its way.
    void timeUp();
    // How the level went so far, for the result scenes.
    void noteOutcome(bool won);
    // Builds the pause, the hints and the news card over the floor.
    void addGuidance();

    pf::Size visibleSize_;
    pf::Sprite* background_ = nullptr;
    pf::Sprite* backgroundBack_ = nullptr;
    pf::Sprite* table1_ = nullptr;
    pf::Sprite* table2_ = nullptr;
    pf::Sprite* table3_ = nullptr;
    pf::Sprite* trayTop_ = nullptr;
    pf::ParticleSystemQuad* purchaseParticle_ = nullptr;

    // The parts, each built on this scene; a part is declared after those it was given.
    TopBar topBar_;
    LevelClock clock_;
    ScoopTubs tubs_;
    ToppingTable toppings_;
    ConeTable cones_;
    CustomerSlots customers_;
    Serving serving_;
    StoreWindow store_;
    ExtraTimeWindow extraTime_;
    DragController drag_;
    FloorPause pause_;
    FloorHints hints_;
    NewsCard news_;
    TapToPlace tapToPlace_;
};
