// The shop floor: the play scene of one level, with every member of the floor in one class.
//
// Where each group lives (one source file per concern of the floor):
//   PlayingScene.cpp   set-up order, background, table, top bar, the level clock, pay, the two ends of a level
//   Customers.cpp      customers walking to the three slots, their looks, order bubbles and drawn orders
//   ConeStations.cpp   the twelve scoop tubs, the three cone buttons and the four cone places
//   Toppings.cpp       the five topping family buttons and the topping table
//   DragAndDrop.cpp    the floor's touches: dragging with target markers, dropping, the dustbin
//   Serving.cpp        a cone judged against an order, the served customer paid and replaced
//   Store.cpp          the store window: 24 items for coins, opened from a locked tub or topping
//   ExtraTime.cpp      the extra-time window: coins turn the level clock back
//   Pieces.cpp         the game pieces (Cone, Scoop, BtnScoop, Ingredient, CustomButton)
// Shared by these files: ShopFloor.h (topping families, the clock's key, playing an effect),
// FloorLayout.h (where things stand, item tags), DragInProgress.h (what the finger holds).
#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "levels/SavedProgress.h"
#include "scene/Scene.h"
#include "shop/DragInProgress.h"
#include "ui/Widget.h"

namespace pf {
class Action;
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

// The occupancy of the table's four cone places (true = the place is empty).
struct ConePlace {
    bool isPlace1Free = false;
    bool isPlace2Free = false;
    bool isPlace3Free = false;
    bool isPlace4Free = false;
};

class PlayingScene : public pf::Layer {
public:
    // The settings-store key of the player's coin total.
    static constexpr const char* TOTAL_COIN = TOTAL_COIN_KEY;

    static pf::Scene* createScene();
    static PlayingScene* create();
    bool init() override;
    ~PlayingScene() override;

    // --- floor, top bar and level clock (PlayingScene.cpp) --------------------------------------
    void settingBackground();
    void addTopBar();
    void settingTable();
    // One tick of the level clock (every tickInterval seconds); the argument is ignored.
    void changeTime(float dt);
    // Shows the served count, rings the bell and pays the served customer by the time left.
    void updateServedCustomerLabel();
    // The quota is served: raise the unlocked level and go to the level-completed route.
    void levelCompleted();
    // A frame animation of the cached frames pattern % 1..count, `delay` seconds each, played once.
    pf::Animate* animation(const std::string& pattern, int count, float delay);
    void hideAddBanner();
    void onKeyReleased(int keyCode) override;

    // --- customers and their orders (Customers.cpp) ----------------------------------------------
    void createCustomer1();
    void createCustomer2();
    void createCustomer3();
    pf::Sprite* createCustomer(int slot);
    // The order bubble of the customer in slot 1, 2 or 3 pops up when it has reached the counter.
    void popUpDemand1();
    void popUpDemand2();
    void popUpDemand3();
    Cone* getRandomDemand();
    Cone* getRandomCone();
    Scoop* getRandomScoop();
    Ingredient* getRandomBottle();
    Ingredient* getRandomFruit();
    Ingredient* getRandomJelly();
    Ingredient* getRandomSprinkles();
    Ingredient* getRandomWafer();

    // --- cone and scoop stations (ConeStations.cpp) ---------------------------------------------
    void settingBtnScoop();
    void settingBtnCone();
    void settingConePlaceLockUnlock();
    void settingConceShapeArr();
    void btnConeCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type);

    // --- topping stations (Toppings.cpp) ---------------------------------------------------------
    void settingIngredientBtns();
    void settingBottleIngredientArr();
    void settingFruitIngredientArr();
    void settingJellyIngredientArr();
    void settingSprinklesIngredientArr();
    void settingWaferIngredientArr();
    void btnIngredientCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type);

    // --- dragging, building and the dustbin (DragAndDrop.cpp) ------------------------------------
    void addDustbin();
    bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    void onTouchMoved(pf::Touch* touch, pf::Event* event);
    void onTouchEnded(pf::Touch* touch, pf::Event* event);
    // A touch taken away from the floor: whatever is dragged is dropped over nothing.
    void onTouchCancelled(pf::Touch* touch, pf::Event* event);

    // --- serving and payment (Serving.cpp) -------------------------------------------------------
    enum class ServeDecision { Served, Rejected, Undecided };
    // Compares the cone with the order of the customer whose bubble is lit; serves or rejects it.
    ServeDecision checkServing(pf::Sprite* customer, Cone* cone);
    void CheckPlayerStatus(pf::Sprite* customer, Cone* cone);
    void servedFailed(Cone* cone);

    // --- store (Store.cpp) -----------------------------------------------------------------------
    void settingStoreWindows();
    void btnStoreScrollCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type);
    void btnCloseWindowCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType type);
    // A locked tub or topping was touched: the store window slides in and the clock stops.
    void openStoreWindow();
    // From the moment the window is asked to slide in until it has slid out again.
    bool isStoreWindowOpen() const { return storeWindowState != StoreWindowState::Closed; }

    // --- extra-time offer (ExtraTime.cpp) --------------------------------------------------------
    void addTimeEarningFeature();
    // The extra-time window's turn at the start of every touch (p in the scene's coordinates):
    // true lets the touch go on to the shop floor, false ends it there.
    bool timeWindowTouchBegan(const pf::Vec2& p);

    const char* getDumpClassName() const override { return "PlayingScene"; }
    void dumpFields(pf::DumpFields& fields) const override;

    // --- the floor's state, said out loud -------------------------------------------------------
    // The drag in progress; the dragged fields below are the names the game gives what it holds.
    DragInProgress dragInProgress;
    // The store window: closed beyond the right edge, open (sliding in or standing), or sliding out.
    enum class StoreWindowState { Closed, Open, SlidingOut };
    StoreWindowState storeWindowState = StoreWindowState::Closed;
    // The extra-time window: up beyond the top edge, sliding in, standing open (only then do its close
    // button and offers answer), or sliding out.
    enum class TimeWindowState { Closed, SlidingIn, Open, SlidingOut };
    TimeWindowState timeWindowState = TimeWindowState::Closed;

    // --- members, in the game's order -----------------------------------------------------------
    pf::Sprite* topBar = nullptr;
    pf::Sprite* timeBar = nullptr;
    pf::Sprite* clockIcon = nullptr;
    pf::Label* numOfCustomerLabel = nullptr;
    pf::Label* servedCustomerLabel = nullptr;
    pf::Label* coinLabel = nullptr;
    int servedCustomerCount = 0;
    float timeBarScale = 0;
    float tickInterval = 0;
    float levelTime = 0;
    float timeLeft = 0;
    pf::Sprite* background = nullptr;
    pf::Sprite* backgroundBack = nullptr;
    pf::Sprite* table1 = nullptr;
    pf::Sprite* table2 = nullptr;
    pf::Sprite* table3 = nullptr;
    pf::Sprite* trayTop = nullptr;
    pf::RefPtr<pf::Array> btnScoopArr;
    pf::ParticleSystemQuad* purchaseParticle = nullptr;
    pf::Sprite* timeWindow = nullptr;
    pf::Sprite* btnTime = nullptr;
    pf::Sprite* btnTimeClose = nullptr;
    pf::Sprite* timeOption1 = nullptr;
    pf::Sprite* timeOption2 = nullptr;
    pf::Sprite* timeOption3 = nullptr;
    pf::Sprite* timeShade = nullptr;
    pf::ui::Button* btnCone1 = nullptr;
    pf::ui::Button* btnCone2 = nullptr;
    pf::ui::Button* btnCone3 = nullptr;
    pf::Sprite* dustBin = nullptr;
    pf::ui::Button* btnIngredientBottles = nullptr;
    pf::ui::Button* btnIngredientFruit = nullptr;
    pf::ui::Button* btnIngredientJelly = nullptr;
    pf::ui::Button* btnIngredientSprinkles = nullptr;
    pf::ui::Button* btnIngredientWafer = nullptr;
    pf::RefPtr<pf::Array> bottleIngredientArr;
    pf::RefPtr<pf::Array> fruitIngredientArr;
    pf::RefPtr<pf::Array> jellyIngredientArr;
    pf::RefPtr<pf::Array> sprinklesIngredientArr;
    pf::RefPtr<pf::Array> waferIngredientArr;
    ConePlace conePlace;
    pf::RefPtr<pf::Array> coneArr;
    pf::Sprite* storeWindow = nullptr;
    pf::Sprite* storeLayer = nullptr;
    pf::ui::Button* btnCloseWindow = nullptr;
    CustomButton *btnStore1 = nullptr, *btnStore2 = nullptr, *btnStore3 = nullptr, *btnStore4 = nullptr,
                 *btnStore5 = nullptr, *btnStore6 = nullptr, *btnStore7 = nullptr, *btnStore8 = nullptr,
                 *btnStore9 = nullptr, *btnStore10 = nullptr, *btnStore11 = nullptr, *btnStore12 = nullptr,
                 *btnStore13 = nullptr, *btnStore14 = nullptr, *btnStore15 = nullptr, *btnStore16 = nullptr,
                 *btnStore17 = nullptr, *btnStore18 = nullptr, *btnStore19 = nullptr, *btnStore20 = nullptr,
                 *btnStore21 = nullptr, *btnStore22 = nullptr, *btnStore23 = nullptr, *btnStore24 = nullptr;
    pf::ui::ScrollView* storeScroll1 = nullptr;
    pf::ui::ScrollView* storeScroll2 = nullptr;
    pf::Sprite* customer1 = nullptr;
    pf::Sprite* customer2 = nullptr;
    pf::Sprite* customer3 = nullptr;
    Scoop*& draggedScoop = dragInProgress.scoop;
    Ingredient*& draggedBottle = dragInProgress.toppings[shop_floor::BOTTLES];
    Ingredient*& draggedFruit = dragInProgress.toppings[shop_floor::FRUIT];
    Ingredient*& draggedJelly = dragInProgress.toppings[shop_floor::JELLY];
    Ingredient*& draggedSprinkles = dragInProgress.toppings[shop_floor::SPRINKLES];
    Ingredient*& draggedWafer = dragInProgress.toppings[shop_floor::WAFER];
    Cone*& draggedCone = dragInProgress.cone;
    pf::Size visibleSize;

private:
    // The level clock ticks from now on, every tickInterval seconds; or stands still.
    void startLevelClock();
    void stopLevelClock();
    void settingFamilyIngredientArr(int family);
    pf::Array* familyArr(int family) const;
    Ingredient*& familyDragged(int family);
    Ingredient* getRandomTopping(int family);
    // The customer standing in slot 1..3 (null before the first one), and that slot's walk.
    pf::Sprite*& customerInSlot(int slot);
    void sendCustomerToSlot(int slot);
    void popUpDemand(int slot);
    // A customer who has not been served yet (walking in or waiting).
    bool isUnserved(pf::Sprite* customer) const;
    // The cone leaves the table for good: its place is free again.
    void freeConePlace(Cone* cone);
    void sendConeHome(Cone* cone);
    // The extra-time window is `sliding` from now on, and `settled` once its slide is over.
    void settleTimeWindow(TimeWindowState sliding, TimeWindowState settled);
    void dropToppingOnTarget(int family);
    // The held topping of the family goes back to its spot on the topping table and leaves the hand.
    void sendToppingHome(int family);
};
