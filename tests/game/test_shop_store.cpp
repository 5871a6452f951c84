// The store window: the 24 items and what each sells, buying with coins, withheld families, purchases kept, the stopped clock, the lists.

#include <string>
#include <variant>
#include <vector>

#include "CrashingFiles.h"
#include "base/Array.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/CustomButton.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"
#include "test_shop_support.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

namespace {

// Where the pieces a store item sells stand: the tubs, then the five topping families.
enum Stand { TUBS = 0, BOTTLES, FRUIT, JELLY, SPRINKLES, WAFER };
// The level flag that must be open for an item to be for sale (ALWAYS: none).
enum Offered { ALWAYS = 0, BY_FRUIT, BY_JELLY, BY_SPRINKLES, BY_WAFER };

// One row of the expected catalogue. The tests check the scene against it, so a changed price,
// list or piece has to be changed here too.
struct ItemRow {
    int item = 0;
    int price = 0;
    int list = 0; // 1 left, 2 right
    Stand stand{};
    int slot = 0; // tub number, or topping slot
    Offered offeredBy{};
};

// The rows must stay in item order without gaps: ITEMS[n - 1] is used to look up item n, and the
// buying test takes every row up to the current one as bought.
constexpr ItemRow ITEMS[24] = {
    {1, 100, 1, TUBS, 9, ALWAYS},
    {2, 110, 1, TUBS, 1, ALWAYS},
    {3, 120, 1, TUBS, 5, ALWAYS},
    {4, 130, 1, TUBS, 3, ALWAYS},
    {5, 140, 1, TUBS, 7, ALWAYS},
    {6, 150, 1, TUBS, 2, ALWAYS},
    {7, 160, 1, TUBS, 10, ALWAYS},
    {8, 170, 1, TUBS, 11, ALWAYS},
    {9, 180, 1, TUBS, 6, ALWAYS},
    {10, 190, 1, BOTTLES, 3, ALWAYS},
    {11, 200, 1, BOTTLES, 6, ALWAYS},
    {12, 210, 1, BOTTLES, 1, ALWAYS},
    {13, 140, 2, SPRINKLES, 4, BY_SPRINKLES},
    {14, 150, 2, SPRINKLES, 6, BY_SPRINKLES},
    {15, 160, 2, SPRINKLES, 5, BY_SPRINKLES},
    {16, 170, 2, JELLY, 4, BY_JELLY},
    {17, 180, 2, JELLY, 6, BY_JELLY},
    {18, 190, 2, JELLY, 5, BY_JELLY},
    {19, 200, 2, FRUIT, 5, BY_FRUIT},
    {20, 210, 2, FRUIT, 6, BY_FRUIT},
    {21, 220, 2, FRUIT, 3, BY_FRUIT},
    {22, 230, 2, WAFER, 6, BY_WAFER},
    {23, 240, 2, WAFER, 5, BY_WAFER},
    {24, 250, 2, WAFER, 4, BY_WAFER},
};

// Families count from 0 and have no tubs among them, so the stand is shifted by one: BOTTLES (1)
// asks for family 0 and WAFER (5) for family 4. The order of Stand must match that of the
// families.
pf::Array* standArr(PlayingScene* s, Stand stand) {
    return stand == TUBS ? s->tubs().btnScoopArr() : s->toppings().familyArr(int(stand) - 1);
}

// The stand must be the one the piece was taken from, since it alone picks the type for the
// unchecked cast.
bool isUnlocked(pf::Ref* piece, Stand stand) {
    return stand == TUBS ? static_cast<BtnScoop*>(piece)->isUnlocked : static_cast<Ingredient*>(piece)->isUnlocked;
}

// A piece without a lock child and one whose lock is hidden both count as unlocked to the eye. The
// tests need both: a piece built after its purchase has no lock, while one bought during the level
// only has to stop showing it.
bool lockShown(pf::Node* piece) {
    pf::Node* lock = piece->getChildByName("lock");
    return lock && lock->isVisible();
}

// Counts exact matches only, so one check can ask for a single sound while others play around it.
int countOf(const std::vector<std::string>& effects, const std::string& path) {
    int n = 0;
    for (const auto& e : effects) n += e == path ? 1 : 0;
    return n;
}

// The price is a label child named "lbl", and it must exist: neither this function nor the next
// checks for null.
std::string priceText(CustomButton* item) { return static_cast<pf::Label*>(item->getChildByName("lbl"))->getString(); }
bool priceShown(CustomButton* item) { return item->getChildByName("lbl")->isVisible(); }

// The fixture works the store through real touches and reads the result back from the scene and
// the settings. Its helpers read `scene`, so a level must be started before they are used.
class Store : public ShopTest {
protected:
    CustomButton* item(int n) const { return scene->store().item(n); }
    // Slots count from 1 as in ITEMS, the arrays from 0: slot 9 of TUBS is index 8.
    pf::Node* piece(Stand stand, int slot) const { return standArr(scene, stand)->at<pf::Node>(size_t(slot - 1)); }
    // An item hangs in the scroll view's inner container, which hangs in the scroll view, hence
    // two parents up.
    pf::ui::ScrollView* listOf(CustomButton* button) const {
        return static_cast<pf::ui::ScrollView*>(button->getParent()->getParent());
    }
    // Reads the stored total and not the label, so the tests can compare the two. A store without
    // the key counts as 0 coins.
    int coins() { return store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0); }
    // The sounds asked for since the last call, without the customers walking in on their own time.
    std::vector<std::string> takeStoreEffects() {
        std::vector<std::string> kept;
        for (auto& e : takeEffects())
            if (e != "sound/customer come.mp3") kept.push_back(e);
        return kept;
    }

    void tapCentre(const pf::Node* node) {
        const pf::Vec2 at = ScriptedPlayer::screenCentre(node);
        harness().tap(at.x, at.y);
    }
    // The resting place of the closed window: its middle lies half its own width beyond the right
    // edge of the screen, so nothing of it shows.
    float closedX() const { return scene->visibleSize().width + scene->storeWindow()->getContentSize().width / 2; }
    bool windowAtCentre() const {
        return scene->storeWindow()->getPosition() ==
               pf::Vec2(scene->visibleSize().width / 2, scene->visibleSize().height / 2);
    }
    // Touches a locked piece of the table and waits until the window has come to rest in the middle.
    void openStoreFrom(pf::Node* lockedPiece) {
        // The touch only starts the slide. The wait lets it finish, because an item tapped on a
        // moving window would not be where its centre was read.
        tapCentre(lockedPiece);
        harness().wait(0.4f);
        // A failed ASSERT returns from this helper only; the calling test goes on with its failure
        // recorded. The same holds for closeStore() and reveal().
        ASSERT_TRUE(windowAtCentre());
    }
    void closeStore() {
        tapCentre(scene->btnCloseWindow());
        harness().wait(0.4f);
        ASSERT_EQ(scene->storeWindow()->getPositionX(), closedX());
    }
    // Drags the list by `dy` points with a finger that rests before lifting, so nothing glides on.
    void scrollBy(pf::ui::ScrollView* list, float dy, float fromY = -1) {
        // A negative fromY, the default, means the middle of the view. Positive dy moves the
        // finger and the content up, towards later items.
        const pf::Rect view = list->getViewRectInWorld();
        const float x = view.getMidX(), y = fromY < 0 ? view.getMidY() : fromY;
        harness().touchDown(x, y);
        // Eight equal steps, the last at exactly dy: for 152 the finger moves by 19 points each
        // time.
        for (int i = 1; i <= 8; ++i) harness().touchMove(x, y + dy * float(i) / 8);
        harness().frames(12);
        harness().touchUp(x, y + dy);
    }
    // Scrolls the item's list until the whole item shows in its view.
    void reveal(CustomButton* button) {
        // Each drag is as long as the distance from the item's centre to the view's centre. The
        // list's ends may cut it short, which is fine for the first and last items, as they need
        // only be whole in the view. Four attempts bound the loop should the list not move.
        pf::ui::ScrollView* list = listOf(button);
        for (int attempt = 0; attempt < 4 && !fullyShown(button); ++attempt) {
            const pf::Rect view = list->getViewRectInWorld();
            scrollBy(list, view.getMidY() - ScriptedPlayer::screenCentre(button).y);
        }
        ASSERT_TRUE(fullyShown(button)) << button->getName();
    }
    static bool fullyShown(const pf::Node* button) {
        const pf::Rect view = static_cast<pf::ui::ScrollView*>(button->getParent()->getParent())->getViewRectInWorld();
        const pf::Vec2 c = ScriptedPlayer::screenCentre(button);
        // Only the height is compared, as the lists scroll up and down. The hundredth of a point
        // on both sides absorbs rounding when an item lies exactly on the view's edge.
        const float half = button->getContentSize().height / 2;
        return c.y - half >= view.getMinY() - 0.01f && c.y + half <= view.getMaxY() + 0.01f;
    }
    // The items of a list whose whole picture shows in the list's view, in item order.
    std::vector<int> shownItems(int list) const {
        std::vector<int> shown;
        for (const ItemRow& row : ITEMS)
            if (row.list == list && fullyShown(item(row.item))) shown.push_back(row.item);
        return shown;
    }
};

TEST_F(Store, EveryItemHasItsPriceListPicturesAndTheOnePieceItSells) {
    PlayingScene* s = startLevel(45);
    // Compares each item with its row on a store without purchases, with a level that offers all
    // families, so every item must be enabled and every sold piece locked.
    for (const ItemRow& row : ITEMS) {
        CustomButton* button = item(row.item);
        const std::string key = "btnStore" + std::to_string(row.item);
        SCOPED_TRACE(key);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getName(), key);
        EXPECT_EQ(button->getPrice(), row.price);
        EXPECT_EQ(priceText(button), std::to_string(row.price));
        EXPECT_TRUE(priceShown(button));
        EXPECT_FALSE(button->getIsPurchased());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(listOf(button), row.list == 1 ? s->storeScroll1() : s->storeScroll2());
        // The place within the list, from 1 to 12 in both: items 1 and 13 give 1, items 12 and 24
        // give 12. The first stands at y = 874 and each next one 76 lower, so the twelfth is at
        // 874 - 76 * 11 = 38.
        const int k = (row.item - 1) % 12 + 1;
        EXPECT_EQ(button->getPosition(), pf::Vec2(button->getContentSize().width / 2, 874.0f - 76.0f * float(k - 1)));
        const std::string n = std::to_string(row.item);
        EXPECT_EQ(button->getNormalPicture(), "PlayingScene/store/" + n + ".png");
        EXPECT_EQ(button->getPressedPicture(), "PlayingScene/store/" + n + ".1.png");
        EXPECT_EQ(button->getDisabledPicture(), "PlayingScene/store/" + n + ".2.png");

        // Exactly one piece on the table carries the item's name: the one it sells, locked.
        int carriers = 0;
        // All six stands are searched, hidden families included, so a name given to two pieces by
        // mistake would show up as a second carrier.
        for (Stand stand : {TUBS, BOTTLES, FRUIT, JELLY, SPRINKLES, WAFER})
            for (pf::Ref* p : *standArr(s, stand)) carriers += static_cast<pf::Node*>(p)->getName() == key ? 1 : 0;
        EXPECT_EQ(carriers, 1);
        EXPECT_EQ(piece(row.stand, row.slot)->getName(), key);
        EXPECT_FALSE(isUnlocked(piece(row.stand, row.slot), row.stand));
        EXPECT_TRUE(lockShown(piece(row.stand, row.slot)));
    }
}

TEST_F(Store, BuyingEveryItemUnlocksExactlyItsPieceAtOnceAndSpendsEveryCoin) {
    // The coins are exactly the sum of the prices, 1860 for the first list and 2340 for the
    // second, 4200 in all. The last purchase must therefore leave 0, and one wrong price would
    // upset the sum.
    int total = 0;
    for (const ItemRow& row : ITEMS) total += row.price;
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, total);
    PlayingScene* s = startLevel(45);
    openStoreFrom(piece(TUBS, 9));

    std::vector<const ItemRow*> bought;
    for (const ItemRow& row : ITEMS) {
        SCOPED_TRACE("item " + std::to_string(row.item));
        const int before = coins();
        // Taps go to where an item is on the screen, so it has to be scrolled into view first.
        reveal(item(row.item));
        tapCentre(item(row.item));
        bought.push_back(&row);
        EXPECT_EQ(coins(), before - row.price);
        EXPECT_EQ(s->coinLabel()->getString(), std::to_string(before - row.price));
        EXPECT_TRUE(item(row.item)->getIsPurchased());
        EXPECT_FALSE(item(row.item)->isEnabled());
        EXPECT_FALSE(priceShown(item(row.item)));
        // Every bought piece is usable and unlocked; every other sold piece still waits.
        for (const ItemRow& other : ITEMS) {
            // Items are bought in rising order, so everything up to this row is bought and the
            // rest is not. Checking all 24 pieces after each purchase catches one that unlocks a
            // piece not its own.
            const bool isBought = other.item <= row.item;
            pf::Node* p = piece(other.stand, other.slot);
            EXPECT_EQ(isUnlocked(p, other.stand), isBought) << "piece of item " << other.item;
            EXPECT_EQ(lockShown(p), !isBought) << "piece of item " << other.item;
        }
    }
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(s->coinLabel()->getString(), "0");
    EXPECT_TRUE(windowAtCentre()) << "the store stays open after buying";
}

// The player taps an item in the store window, and the game is ended just before each write, sync or
// truncation of the settings store in turn: whenever it dies, the item and its coins went together.
TEST_F(Store, ATapOnAnItemKilledAtAnyWriteKeepsTheItemAndItsCoinsTogether) {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    // Skipping returns from the test here, so none of the lines below run on these platforms.
    GTEST_SKIP() << "needs fork(), which the web build and Windows have not";
#endif
    // Item 1 costs 100, so the only two valid states are 150 coins without it and 50 coins with
    // it.
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 150);
    startLevel(1);
    openStoreFrom(piece(TUBS, 9));
    store().close(); // each trial's game opens it afresh, as after a start
    // The first function is the purchase that gets cut short and reports whether it went through.
    // The second judges what the file holds afterwards and is told whether the purchase ran to its
    // end.
    const int crashes = crashing_files::endAtEveryWrite(
        storePath(),
        [&] {
            tapCentre(item(1));
            return item(1)->getIsPurchased();
        },
        [&](bool ranToEnd) {
            const bool bought = store().getBoolForKey("btnStore1", false);
            // The flag decides which total is right: coins gone without the item, or the item
            // without the coins gone, both fail here.
            EXPECT_EQ(coins(), bought ? 50 : 150);
            EXPECT_TRUE(!ranToEnd || bought) << "a purchase that ran to its end is stored";
            // Puts the item and the coins back to their starting values, so the next trial begins
            // from the same state as the first.
            store().setValuesTogether({{"btnStore1", 0LL}, {PlayingScene::TOTAL_COIN, 150LL}});
        });
    // Guards against a run in which nothing was cut short and the checks above proved nothing.
    EXPECT_GE(crashes, 2);
    // The store was closed before the trials, so it is opened again before the test ends.
    ASSERT_TRUE(store().open(storePath()));
}

TEST_F(Store, ExactlyThePriceBuysAndTheTubServesTheVeryNextTouch) {
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 100);
    PlayingScene* s = startLevel(1);
    // The cone goes down before the window opens, because the table takes no touches while the
    // store is up. It then waits there for the scoop from the new tub.
    Cone* cone = player->placeCone(1);
    ASSERT_NE(cone, nullptr);
    EXPECT_FALSE(player->addScoop(cone, "btnScoop9")) << "tub 9 is locked on a fresh store";
    openStoreFrom(piece(TUBS, 9));

    takeEffects();
    // Item 1 is among the first four of its list, so no scrolling is needed.
    tapCentre(item(1));
    EXPECT_EQ(takeStoreEffects(), std::vector<std::string>{"sound/sound/category_change1.mp3"});
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(s->coinLabel()->getString(), "0");
    // The flag is a number that reads as true.
    const auto values = store().allValues();
    ASSERT_EQ(values.count("btnStore1"), 1u);
    // get_if gives null when the value has another type, so the type is checked before the number
    // is read.
    const double* stored = std::get_if<double>(&values.at("btnStore1"));
    ASSERT_NE(stored, nullptr) << "stored as a floating-point number";
    EXPECT_EQ(*stored, 1.0);
    EXPECT_TRUE(store().getBoolForKey("btnStore1", false));
    // The item shows bought; the sparkle plays in the middle of the window.
    EXPECT_STREQ(item(1)->getShownState(), "disabled");
    EXPECT_FALSE(priceShown(item(1)));
    ASSERT_NE(s->purchaseParticle(), nullptr);
    EXPECT_EQ(s->purchaseParticle()->getParent(), s->storeWindow());
    EXPECT_EQ(s->purchaseParticle()->getLocalZOrder(), 20);
    const pf::Size window = s->storeWindow()->getContentSize();
    EXPECT_EQ(s->purchaseParticle()->getPosition(), pf::Vec2(window.width / 2, window.height / 2));
    auto* tub9 = static_cast<BtnScoop*>(piece(TUBS, 9));
    EXPECT_TRUE(tub9->isUnlocked);
    EXPECT_FALSE(lockShown(tub9));

    // A bought item takes no more touches.
    takeEffects();
    tapCentre(item(1));
    EXPECT_TRUE(takeStoreEffects().empty());
    EXPECT_EQ(coins(), 0);

    // The scoop can be served only once the window has slid out and the table answers again.
    closeStore();
    ASSERT_TRUE(player->addScoop(cone, "btnScoop9"));
    EXPECT_EQ(static_cast<Scoop*>(cone->getChildByTag(1122))->scoopName, "btnScoop9");
}

TEST_F(Store, OneCoinShortOfThePriceChangesNothingAndIsSilent) {
    struct Case {
        int item = 0;
        Stand stand{};
        int slot = 0;
    };
    // Items 12 and 24 end their lists and need scrolling, item 1 does not. Item 12 costs 210, so
    // the player holds 209.
    for (const Case c : {Case{1, TUBS, 9}, Case{12, BOTTLES, 1}, Case{24, WAFER, 4}}) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        const int price = ITEMS[c.item - 1].price;
        // The coins are stored before the level starts, so that its label shows them from the
        // beginning.
        store().setIntegerForKey(PlayingScene::TOTAL_COIN, price - 1);
        PlayingScene* s = startLevel(45);
        openStoreFrom(piece(TUBS, 9));
        reveal(item(c.item));
        takeEffects();
        tapCentre(item(c.item));
        EXPECT_TRUE(takeStoreEffects().empty());
        EXPECT_EQ(coins(), price - 1);
        EXPECT_EQ(s->coinLabel()->getString(), std::to_string(price - 1));
        EXPECT_TRUE(item(c.item)->isEnabled());
        EXPECT_FALSE(item(c.item)->getIsPurchased());
        EXPECT_TRUE(priceShown(item(c.item)));
        EXPECT_EQ(s->purchaseParticle(), nullptr);
        // The key must not exist at all; a stored 0 would count as a change too.
        EXPECT_EQ(store().allValues().count("btnStore" + std::to_string(c.item)), 0u);
        EXPECT_FALSE(isUnlocked(piece(c.stand, c.slot), c.stand));
        EXPECT_TRUE(lockShown(piece(c.stand, c.slot)));
    }
}

// The families the level offers. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct WithheldCase {
    const char* name = nullptr;
    bool fruit = false, jelly = false, sprinkles = false, wafer = false;
};

class WithheldFamilies : public Store, public ::testing::WithParamInterface<WithheldCase> {};

// Withheld and bought are separate reasons for an item to be disabled. This test keeps them apart:
// the level's flag chooses the picture, the purchase hides the price.
TEST_P(WithheldFamilies, AFamilyTheLevelWithholdsCannotBeBoughtAndShowsItsOwnPicture) {
    const WithheldCase c = GetParam();
    // Item 14 was bought in an earlier level: bought shows as withheld too, without its price.
    store().setDoubleForKey("btnStore14", 1.0);
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 1000);
    // The flags are overridden after the record is filled and before the scene is started from it.
    fillLevelInfo(*SelectionScene::levelInfo, 45);
    LevelInfo* info = SelectionScene::levelInfo;
    info->setIsBtnFruitUnlock(c.fruit);
    info->setIsBtnJellyUnlock(c.jelly);
    info->setIsBtnSprinklesUnlock(c.sprinkles);
    info->setIsBtnWaferUnlock(c.wafer);
    startWithRecord();
    openStoreFrom(piece(TUBS, 9));

    for (const ItemRow& row : ITEMS) {
        SCOPED_TRACE("item " + std::to_string(row.item));
        // Tubs and bottles depend on no flag; each other item follows the one flag of its family.
        const bool offered = row.offeredBy == ALWAYS || (row.offeredBy == BY_FRUIT && c.fruit) ||
                             (row.offeredBy == BY_JELLY && c.jelly) || (row.offeredBy == BY_SPRINKLES && c.sprinkles) ||
                             (row.offeredBy == BY_WAFER && c.wafer);
        const bool bought = row.item == 14;
        CustomButton* button = item(row.item);
        EXPECT_EQ(button->isEnabled(), offered && !bought);
        // A withheld item that was not bought still shows its price.
        EXPECT_EQ(priceShown(button), !bought);
        const std::string n = std::to_string(row.item);
        // Item 14 shows the rule: with sprinkles offered it has the picture 14.2.png for bought,
        // and with sprinkles withheld the one from the disable folder, although it is bought in
        // both cases.
        EXPECT_EQ(button->getDisabledPicture(),
                  offered ? "PlayingScene/store/" + n + ".2.png" : "PlayingScene/store/disable/" + n + ".png");
    }
    // With coins to spare, a withheld item still takes nothing.
    for (int n : {13, 16, 19, 22}) {
        // An offered item would be bought by the tap and spend coins, so it is left out. In the
        // case AllOffered this skips all four.
        if (item(n)->isEnabled()) continue;
        reveal(item(n));
        takeEffects();
        tapCentre(item(n));
        EXPECT_TRUE(takeStoreEffects().empty()) << "item " << n;
        EXPECT_EQ(coins(), 1000) << "item " << n;
        EXPECT_FALSE(item(n)->getIsPurchased()) << "item " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, WithheldFamilies,
                         ::testing::Values(WithheldCase{"AllOffered", true, true, true, true},
                                           WithheldCase{"NoFruit", false, true, true, true},
                                           WithheldCase{"NoJelly", true, false, true, true},
                                           WithheldCase{"NoSprinkles", true, true, false, true},
                                           WithheldCase{"NoWafer", true, true, true, false},
                                           WithheldCase{"OnlyBottles", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, PurchasesStayBoughtAndUsableInTheNextLevelAndAfterARestart) {
    // Just enough for item 2 at 110 and item 16 at 170, with 5 left over to recognise the total by
    // later.
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 110 + 170 + 5);
    startLevel(45);
    openStoreFrom(piece(TUBS, 1));
    tapCentre(item(2));
    reveal(item(16));
    tapCentre(item(16));
    ASSERT_EQ(coins(), 5);

    // Looks at the current scene each time it is called, so it serves both the next level and the
    // restart.
    auto checkBoughtAndUsable = [this](const char* when) {
        SCOPED_TRACE(when);
        for (int n : {2, 16}) {
            EXPECT_TRUE(item(n)->getIsPurchased()) << n;
            EXPECT_STREQ(item(n)->getShownState(), "disabled") << n;
            EXPECT_FALSE(priceShown(item(n))) << n;
        }
        // An item not yet bought stays enabled even though 5 coins cannot pay for it.
        EXPECT_TRUE(item(1)->isEnabled());
        EXPECT_TRUE(static_cast<BtnScoop*>(piece(TUBS, 1))->isUnlocked);
        EXPECT_EQ(piece(TUBS, 1)->getChildByName("lock"), nullptr) << "built without its lock";
        EXPECT_EQ(piece(JELLY, 4)->getChildByName("lock"), nullptr);
        EXPECT_EQ(scene->coinLabel()->getString(), "5");
        // Being unlocked is not enough: a real scoop and a real topping from the bought pieces
        // must reach a cone.
        Cone* cone = player->placeCone(1);
        ASSERT_NE(cone, nullptr);
        EXPECT_TRUE(player->addScoop(cone, "btnScoop1"));
        EXPECT_TRUE(player->addTopping(cone, ScriptedPlayer::JELLY, "btnJelly4"));
    };
    // Leaving the level and coming back builds a new play scene on the same store.
    startLevel(45);
    checkBoughtAndUsable("next level");
    // A restart of the game opens the same store file again.
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    startLevel(45);
    checkBoughtAndUsable("after a restart");
}

TEST_F(Store, TheClockStandsStillWhileTheWindowIsOpenAndTheTableIgnoresTouchesUntilItIsBack) {
    PlayingScene* s = startLevel(5); // 91 s, with fruit
    harness().wait(2);
    takeEffects();
    // A locked sauce opens the store as a locked tub does.
    pf::Node* lockedBottle = piece(BOTTLES, 1);
    const pf::Vec2 at = ScriptedPlayer::screenCentre(lockedBottle);
    harness().touchDown(at.x, at.y);
    // Both are read while the finger is still down, because the touch itself opens the store and
    // stops the clock. Every later comparison is against these values.
    const float leftAtOpen = s->timeLeft(), barAtOpen = s->timeBar()->getScaleX();
    EXPECT_EQ(countOf(takeEffects(), "sound/item apear.mp3"), 1);
    harness().touchUp(at.x, at.y);
    harness().wait(0.4f);
    ASSERT_TRUE(windowAtCentre());
    EXPECT_EQ(s->storeLayer()->getOpacity(), 255);

    // Open for longer than the level lasts: no tick, no time-out.
    harness().wait(100);
    EXPECT_EQ(layer<PlayingScene>(), s);
    EXPECT_EQ(runningTransition(), nullptr);
    EXPECT_EQ(s->timeLeft(), leftAtOpen);
    EXPECT_EQ(s->timeBar()->getScaleX(), barAtOpen);

    // The table takes nothing while the store is open: no cone, no family switch, no scoop.
    tapCentre(s->btnCone1());
    EXPECT_EQ(s->coneArr()->count(), 0u);
    tapCentre(s->btnIngredientFruit());
    EXPECT_TRUE(piece(BOTTLES, 2)->isVisible());
    EXPECT_FALSE(piece(FRUIT, 1)->isVisible());
    // Tub 4 is free, so only the open store can be what keeps its scoop back.
    const pf::Vec2 freeTub = ScriptedPlayer::screenCentre(piece(TUBS, 4));
    harness().touchDown(freeTub.x, freeTub.y);
    EXPECT_EQ(s->draggedScoop(), nullptr);
    harness().touchUp(freeTub.x, freeTub.y);

    // The close button is tinted while pressed; releasing it starts the clock again at once.
    const pf::Vec2 close = ScriptedPlayer::screenCentre(s->btnCloseWindow());
    harness().touchDown(close.x, close.y);
    EXPECT_EQ(s->btnCloseWindow()->getColor(), (pf::Color3B{200, 250, 250}));
    takeEffects();
    harness().touchUp(close.x, close.y);
    EXPECT_EQ(s->btnCloseWindow()->getColor(), pf::Color3B::WHITE);
    EXPECT_EQ(countOf(takeEffects(), "sound/item apear.mp3"), 1);
    // The clock has been released but no frame has passed yet, so the time is still the same; the
    // drop is checked after the next wait.
    EXPECT_EQ(s->timeLeft(), leftAtOpen);

    // During the slide-out the table still takes nothing, and a locked piece opens nothing.
    tapCentre(s->btnCone1());
    // Tub 9 is locked and would open the store on an idle table. The sound count below shows that
    // it did not.
    tapCentre(piece(TUBS, 9));
    harness().touchDown(freeTub.x, freeTub.y);
    EXPECT_EQ(s->draggedScoop(), nullptr);
    harness().touchUp(freeTub.x, freeTub.y);
    // These two checks pin down the moment: the window must be off its closed place and still
    // right of the middle, or the touches above would have tested something else.
    EXPECT_GT(s->storeWindow()->getPositionX(), s->visibleSize().width / 2) << "still sliding out, not back in";
    EXPECT_NE(s->storeWindow()->getPositionX(), closedX()) << "the touches came during the slide-out";
    EXPECT_EQ(countOf(takeEffects(), "sound/item apear.mp3"), 0);
    EXPECT_EQ(s->coneArr()->count(), 0u);

    harness().wait(0.4f);
    EXPECT_EQ(s->storeWindow()->getPositionX(), closedX());
    EXPECT_EQ(s->storeLayer()->getOpacity(), 0);
    EXPECT_LT(s->timeLeft(), leftAtOpen) << "the clock runs again";
    EXPECT_NE(player->placeCone(1), nullptr) << "the table answers once the window is back";
}

TEST_F(Store, TheListsShowFourItemsAtATimeAndStopHardAtBothEnds) {
    PlayingScene* s = startLevel(45);
    openStoreFrom(piece(TUBS, 9));
    // The view holds four whole items, so a list at its top shows its first four.
    EXPECT_EQ(shownItems(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(shownItems(2), (std::vector<int>{13, 14, 15, 16}));

    pf::ui::ScrollView* list = s->storeScroll1();
    // The container's y is lowest at the top of the list and rises to 0 at its end, so these two
    // values bound every later position.
    const pf::Vec2 top = list->getInnerContainerPosition();
    // The content never leaves its ends, during the drag or after it.
    auto dragChecking = [&](float dy, int moves, int restFrames) {
        const pf::Rect view = list->getViewRectInWorld();
        const float x = view.getMidX(), y = view.getMidY();
        harness().touchDown(x, y);
        for (int i = 1; i <= moves; ++i) {
            harness().touchMove(x, y + dy * float(i) / float(moves));
            const float at = list->getInnerContainerPosition().y;
            EXPECT_GE(at, top.y) << "past the top, move " << i;
            EXPECT_LE(at, 0.0f) << "past the bottom, move " << i;
        }
        // With no rest frames the finger lifts while still moving, which is what makes the flick.
        harness().frames(restFrames);
        harness().touchUp(x, y + dy);
        for (int f = 0; f < 90; ++f) {
            harness().frames(1);
            const float at = list->getInnerContainerPosition().y;
            ASSERT_GE(at, top.y) << "past the top, frame " << f;
            ASSERT_LE(at, 0.0f) << "past the bottom, frame " << f;
        }
    };
    dragChecking(-200, 8, 12); // pulling the first item down
    EXPECT_EQ(list->getInnerContainerPosition(), top);
    EXPECT_EQ(shownItems(1), (std::vector<int>{1, 2, 3, 4}));

    // 1500 points are more than the whole list, so the drag goes on pulling after the end is
    // reached.
    dragChecking(1500, 10, 12); // far beyond the last item
    EXPECT_EQ(list->getInnerContainerPosition().y, 0.0f);
    EXPECT_EQ(shownItems(1), (std::vector<int>{9, 10, 11, 12}));

    dragChecking(-600, 3, 0); // a quick flick back: it glides and stops dead at the top
    EXPECT_EQ(list->getInnerContainerPosition(), top);
    EXPECT_EQ(shownItems(2), (std::vector<int>{13, 14, 15, 16})) << "each list scrolls on its own";
}

TEST_F(Store, ADragThatScrollsTheListBuysNothingAndATapAfterItBuysWhatIsUnderTheFinger) {
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 1000);
    PlayingScene* s = startLevel(45);
    openStoreFrom(piece(TUBS, 9));
    takeEffects();
    // The finger starts on item 2 and carries the list two items up.
    const float onItem2 = ScriptedPlayer::screenCentre(item(2)).y;
    // Items stand 76 apart, so 152 carries the list exactly two items up and the view goes from 1
    // to 4 to 3 to 6.
    scrollBy(s->storeScroll1(), 152, onItem2);
    EXPECT_TRUE(takeStoreEffects().empty());
    EXPECT_EQ(coins(), 1000);
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(item(n)->getIsPurchased()) << n;
    EXPECT_EQ(shownItems(1), (std::vector<int>{3, 4, 5, 6}));

    // Item 6 now stands where a later item was not visible before. It costs 150 and sells tub 2,
    // so a tap resolved by the old positions would show in the coins or the tub.
    tapCentre(item(6));
    EXPECT_TRUE(item(6)->getIsPurchased());
    EXPECT_EQ(coins(), 1000 - 150);
    EXPECT_TRUE(static_cast<BtnScoop*>(piece(TUBS, 2))->isUnlocked);
}

} // namespace
