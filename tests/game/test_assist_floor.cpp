// The assist options on the shop floor: game speed, tap to place, generous drops, the mistake cue,
// readable orders, calm motion and bigger touch targets, each turned on alone.
#include <cmath>
#include <iostream>

#include "base/Array.h"
#include "core/GLView.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "services/Clock.h"
#include "shell/LoadingScene.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/CustomButton.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/MistakeCue.h"
#include "shop/ReadableOrders.h"
#include "shop/Scoop.h"
#include "shop/TapToPlace.h"
#include "common/AssistOptions.h"
#include "common/TouchTargets.h"
#include "test_shop_support.h"
#include "ui/Button.h"

namespace {

using assist::Option;

// Adds shorthand for setting options and tapping to the shop fixture. Most tests run the same
// steps with an option off and on and expect the outcome to differ in just the way that option
// promises, so the usual behaviour is checked beside the assisted one.
class AssistFloor : public ShopTest {
protected:
    // Plain switches take 1 for on and 0 for off, while GameSpeed takes a percentage. Tests that
    // loop over both states set the off value explicitly, so a pass does not depend on the one
    // before.
    void on(Option option, int value = 1) { assist::setForThisRun(option, value); }
    void tapAt(const pf::Vec2& p) { harness().tap(p.x, p.y); }
    void tapNodeCentre(const pf::Node* node) { tapAt(ScriptedPlayer::screenCentre(node)); }
    // Plays until slot 1's customer waits with its bubble open.
    bool waitForCustomer(int slot = 1, float seconds = 20) {
        // Plays one frame at a time to stop at the first frame in which the customer can be
        // served; 20 seconds are at most 1200 frames.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (player->isWaiting(slot)) return true;
            harness().frames(1);
        }
        return player->isWaiting(slot);
    }
};

// ---- game speed -----------------------------------------------------------------------------------

// A paced player, `pace` seconds before every action, plays `level` three times from different
// seconds of the wall clock; the number of wins.
int winsOfThree(ScriptedPlayer& player, pf::Harness& harness, int level, float pace) {
    int wins = 0;
    for (int run = 0; run < 3; ++run) {
        // The runs start 1000 seconds apart, so they meet different customers, yet the same ones
        // whenever the test is repeated.
        const int64_t start = 1767225600 + 1000 * run;
        pf::clock::setFixed(start);
        player.clockFollowsPlay(start);
        player.setPace(pace);
        fillLevelInfo(*SelectionScene::levelInfo, level);
        // Cleared before the run, because a 2 left from the last win would count this run as won
        // as well.
        LoadingScene::sceneNum = 0;
        harness.runWithScene(PlayingScene::createScene());
        harness.frames(1);
        // The answer is not used. playLevel waits 36 frames, 0.6 s, after the last serve, but at
        // 70 percent speed the half second before the announcement takes 0.5 / 0.7 = 0.71 s. The
        // result is read after the longer wait below.
        player.playLevel();
        // The win is announced half a second of the game's time after the last serve.
        harness.wait(2);
        if (LoadingScene::sceneNum == 2) ++wins;
        // Out of the result's way: back to an empty scene.
        harness.runWithScene(pf::Scene::create());
        harness.frames(2);
    }
    return wins;
}

TEST_F(AssistFloor, AtSeventyPercentASlowPlayerWinsLevelsOneTenAndTwentyAndAtEightyFiveLevelFortyFive) {
    struct Case {
        int level;
        // Seconds before each action: 1.3 becomes 78 frames. An order without toppings needs three
        // actions, cone, scoop and handing over, so 3.9 seconds of waiting; a topping adds one or
        // two more.
        float pace;
        int speed;
        bool mustWin; // at least 2 of 3 runs won; otherwise at most 1 (the usual speed is too fast for this player)
    } cases[] = {{1, 1.3f, 70, true},  {10, 1.3f, 70, true},   {20, 1.3f, 70, true},
                 {45, 1.0f, 85, true}, {20, 1.3f, 100, false}, {45, 1.3f, 100, false}};
    // The last two cases are the counterproof: the same slow player at the usual speed must mostly
    // lose, or the wins at reduced speed would show nothing.
    for (const Case& c : cases) {
        on(Option::GameSpeed, c.speed);
        const int wins = winsOfThree(*player, harness(), c.level, c.pace);
        std::cout << "level " << c.level << " at " << c.pace << " s an action, speed " << c.speed << " %: " << wins
                  << " of 3 won\n";
        // Two of three rather than three of three leaves room for one unlucky draw of customers.
        if (c.mustWin) {
            EXPECT_GE(wins, 2) << "level " << c.level << " at " << c.speed << " %";
        } else {
            EXPECT_LE(wins, 1) << "level " << c.level << " at " << c.speed << " %";
        }
    }
}

TEST_F(AssistFloor, GameSpeedSlowsTheClockAndTheCustomersAndPaysAsUsual) {
    // Index 0 holds the time at full speed and index 1 the time at 70 percent, for the comparison
    // after the loop.
    float firstBubble[2] = {0, 0};
    for (int speed : {100, 70}) {
        SCOPED_TRACE(speed);
        on(Option::GameSpeed, speed);
        PlayingScene* s = startLevel(1);
        ASSERT_NE(s, nullptr);
        const float levelTime = s->levelTime();
        int frames = 0;
        while (!player->isWaiting(1) && frames < 60 * 20) {
            harness().frames(1);
            ++frames;
        }
        firstBubble[speed == 100 ? 0 : 1] = float(frames) / 60;
        harness().wait(10);
        const float elapsed = float(frames) / 60 + 10;
        // If the first bubble opens after 4 seconds, 14 have passed in frames, and at 70 percent
        // the level clock must have lost 14 * 0.7 = 9.8. The tolerance allows for the steps of
        // single frames.
        EXPECT_NEAR(levelTime - s->timeLeft(), elapsed * float(speed) / 100, 0.15f);
        EXPECT_EQ(s->levelTime(), levelTime) << "the level's own time is as ever";
        // A serve pays by the level clock, as always.
        const int before = store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0);
        ASSERT_TRUE(player->serveOrder(1));
        const ScriptedPlayer::Serve& serve = player->serves().back();
        // The coins gained are compared with the pay worked out from the time left at the release,
        // so a slower game must not change the award rule.
        EXPECT_EQ(store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0) - before,
                  ScriptedPlayer::expectedPay(serve.levelTime, serve.timeLeft));
    }
    // At 70 percent the same walk lasts 1 / 0.7 times as long: 4 seconds become about 5.7.
    EXPECT_NEAR(firstBubble[1], firstBubble[0] / 0.7f, 0.1f) << "the first customer walks up slower";
}

// ---- tap to place ---------------------------------------------------------------------------------

// Taps a whole order together, piece after piece, with no finger ever dragged.
class TapPlayer {
public:
    // Uses the scripted player just to find the scene and read orders; placing and serving go
    // through taps alone. Both references must outlive this object.
    TapPlayer(pf::Harness& harness, ScriptedPlayer& player) : harness_(harness), player_(player) {}
    void tap(const pf::Vec2& p) { harness_.tap(p.x, p.y); }
    // Asked anew each time and used without a null check by the methods below, so a play scene
    // must be running whenever they are called.
    PlayingScene* s() const { return player_.scene(); }
    // Null when no tub has the name; scoopOn expects a name that exists.
    BtnScoop* tub(const std::string& name) const {
        for (pf::Ref* item : *s()->btnScoopArr())
            if (static_cast<BtnScoop*>(item)->scoopName == name) return static_cast<BtnScoop*>(item);
        return nullptr;
    }
    Ingredient* topping(int family, const std::string& name) const {
        for (pf::Ref* item : *s()->toppings().familyArr(family))
            if (static_cast<Ingredient*>(item)->ingredientName == name) return static_cast<Ingredient*>(item);
        return nullptr;
    }
    // A point on the customer's body under the bubble, above the table.
    static pf::Vec2 bodyBelowBubble(const pf::Sprite* customer) {
        const pf::Node* bubble = customer->getChildByName("grid");
        const pf::Vec2 bubbleBottom = customer->convertToWorldSpace(
            pf::Vec2(bubble->getPositionX(), bubble->getPositionY() - bubble->getContentSize().height / 2));
        // Taking half the height off the bubble's position gives its lower edge, and 15 points
        // below that the tap is clear of the bubble, so only the customer can be what takes the
        // cone.
        return pf::Vec2(ScriptedPlayer::screenCentre(customer).x, bubbleBottom.y - 15);
    }
    // Toppings still to be bought are passed over. An empty string means the family has nothing to
    // use, and toppingOn must not be called with it.
    std::string firstUsable(int family) const {
        for (pf::Ref* item : *s()->toppings().familyArr(family))
            if (static_cast<Ingredient*>(item)->isUnlocked) return static_cast<Ingredient*>(item)->ingredientName;
        return "";
    }
    Cone* newCone(int shape) {
        // The cone count before and after the tap shows whether a place was free, since the tap
        // itself gives no answer.
        const size_t before = s()->coneArr()->count();
        tap(ScriptedPlayer::screenCentre(s()->cones().coneButton(shape)));
        if (s()->coneArr()->count() == before) return nullptr;
        Cone* cone = s()->coneArr()->at<Cone>(s()->coneArr()->count() - 1);
        harness_.wait(0.6f); // the cone pops up
        return cone;
    }
    // Two taps do the work of one drag: the first takes the scoop up, the second sets it down.
    // Checking for a held piece in between separates a tub that gave nothing from a cone that
    // refused.
    bool scoopOn(Cone* cone, const std::string& name) {
        tap(ScriptedPlayer::screenCentre(tub(name)));
        if (!s()->tapToPlace().isHolding()) return false;
        tap(ScriptedPlayer::screenCentre(cone));
        return cone->hasScoop;
    }
    bool toppingOn(Cone* cone, int family, const std::string& name) {
        Ingredient* item = topping(family, name);
        // Choosing the family is a tap of its own and comes first, since a hidden topping cannot
        // be tapped.
        if (!item->isVisible()) tap(ScriptedPlayer::screenCentre(s()->toppings().familyButton(family)));
        tap(item->getParent()->convertToWorldSpace(item->getPosition()));
        if (!s()->tapToPlace().isHolding()) return false;
        tap(ScriptedPlayer::screenCentre(cone));
        // The family's tag comes from the shop's layout table, so the check follows that table if
        // the tags change.
        return cone->getChildByTag(floor_layout::TOPPING_ON_CONE[size_t(family)].tag) != nullptr;
    }
    // Builds the slot's order by taps and hands it over by a tap on `where`: the bubble or the customer.
    bool serve(int slot, bool onCustomer) {
        // The order is read before building. If a piece fails the method returns at once and
        // leaves the cone as it is, unlike the scripted player, which bins it.
        std::optional<ScriptedPlayer::Order> order = player_.readOrder(slot);
        if (!order) return false;
        Cone* cone = newCone(order->shape);
        if (!cone || !scoopOn(cone, order->scoop)) return false;
        for (int f = 0; f < 5; ++f)
            if (!order->toppings[size_t(f)].empty() && !toppingOn(cone, f, order->toppings[size_t(f)])) return false;
        const int before = s()->servedCustomerCount();
        tap(ScriptedPlayer::screenCentre(cone));
        if (!s()->tapToPlace().isHolding()) return false;
        pf::Sprite* customer = slot == 1 ? s()->customer1() : slot == 2 ? s()->customer2() : s()->customer3();
        pf::Node* bubble = customer->getChildByName("grid");
        tap(onCustomer ? bodyBelowBubble(customer) : ScriptedPlayer::screenCentre(bubble));
        // Exactly one more, so a tap counted twice would fail as well.
        return s()->servedCustomerCount() == before + 1;
    }

private:
    pf::Harness& harness_;
    ScriptedPlayer& player_;
};

TEST_F(AssistFloor, TapToPlaceServesWholeOrdersWithTapsOnlyOnTheBubbleAndOnTheCustomer) {
    on(Option::TapToPlace);
    fillLevelInfo(*SelectionScene::levelInfo, 45); // every family and cone shape
    ASSERT_NE(startWithRecord(), nullptr);
    TapPlayer taps(harness(), *player);
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(waitForCustomer(slot));
        // Slot 2 is served on the customer's body and slots 1 and 3 on the bubble, so one pass
        // covers both targets.
        EXPECT_TRUE(taps.serve(slot, slot == 2));
        EXPECT_FALSE(scene->tapToPlace().isHolding());
        EXPECT_EQ(scene->draggedCone(), nullptr);
    }
    // Dragging still works beside it.
    ASSERT_TRUE(waitForCustomer(1));
    EXPECT_TRUE(player->serveOrder(1));
}

TEST_F(AssistFloor, EveryDropTargetTakesATappedPieceAndASecondTapPutsItDown) {
    on(Option::TapToPlace);
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 0);
    fillLevelInfo(*SelectionScene::levelInfo, 45);
    ASSERT_NE(startWithRecord(), nullptr);
    TapPlayer taps(harness(), *player);
    Cone* cone = taps.newCone(1);
    ASSERT_NE(cone, nullptr);
    std::string firstScoop;
    for (pf::Ref* item : *scene->btnScoopArr())
        if (firstScoop.empty() && static_cast<BtnScoop*>(item)->isUnlocked)
            firstScoop = static_cast<BtnScoop*>(item)->scoopName;

    // Held, lit, following nothing; a second tap on the tub puts it down.
    taps.tap(ScriptedPlayer::screenCentre(taps.tub(firstScoop)));
    ASSERT_TRUE(scene->tapToPlace().isHolding());
    ASSERT_NE(scene->draggedScoop(), nullptr);
    // The held size is the player's sign that the piece has been taken up.
    EXPECT_FLOAT_EQ(scene->draggedScoop()->getScale(), TapToPlace::HELD_SCALE);
    const pf::Vec2 heldAt = scene->draggedScoop()->getPosition();
    // A full drag far from the tub. In ordinary dragging the scoop would go with the finger; here
    // its position must stay exactly the same.
    harness().touchDown(700, 500);
    harness().touchMove(600, 400);
    harness().touchUp(600, 400);
    EXPECT_EQ(scene->draggedScoop()->getPosition(), heldAt) << "a held piece follows no finger";
    taps.tap(ScriptedPlayer::screenCentre(taps.tub(firstScoop)));
    EXPECT_FALSE(scene->tapToPlace().isHolding());
    EXPECT_EQ(scene->draggedScoop(), nullptr);
    EXPECT_FALSE(cone->hasScoop);

    // A scoop onto the cone, then one topping of each family onto it (one of the last three).
    EXPECT_TRUE(taps.scoopOn(cone, firstScoop));
    // These three go on the same cone one after another, which also shows that a topping does not
    // block the next of these families.
    for (int family : {shop_floor::BOTTLES, shop_floor::FRUIT, shop_floor::JELLY}) {
        SCOPED_TRACE(family);
        EXPECT_TRUE(taps.toppingOn(cone, family, taps.firstUsable(family)));
    }
    for (int family : {shop_floor::SPRINKLES, shop_floor::WAFER}) {
        SCOPED_TRACE(family);
        // Sprinkles and wafer each get a cone of their own, which is binned at the end of the pass
        // so its place on the table is free again.
        Cone* other = taps.newCone(1);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(taps.scoopOn(other, firstScoop));
        EXPECT_TRUE(taps.toppingOn(other, family, taps.firstUsable(family)));
        // The dustbin takes a tapped cone.
        taps.tap(ScriptedPlayer::screenCentre(other));
        ASSERT_TRUE(scene->tapToPlace().isHolding());
        taps.tap(ScriptedPlayer::screenCentre(scene->dustBin()));
        EXPECT_FALSE(scene->coneArr()->containsObject(other));
    }
    // The order bubble and the customer take a tapped cone; a wrong one goes home.
    ASSERT_TRUE(waitForCustomer(1));
    taps.tap(ScriptedPlayer::screenCentre(cone));
    taps.tap(ScriptedPlayer::screenCentre(scene->customer1()->getChildByName("grid")));
    EXPECT_FALSE(scene->tapToPlace().isHolding());
    EXPECT_EQ(scene->draggedCone(), nullptr);
    // The cone still being in the array tells a refused handover from a serve, which would have
    // taken it away.
    EXPECT_TRUE(scene->coneArr()->containsObject(cone)) << "not what was ordered: it glides home";
}

TEST_F(AssistFloor, WithTapToPlaceOffATapOnATubLosesTheScoopAsEver) {
    fillLevelInfo(*SelectionScene::levelInfo, 1);
    ASSERT_NE(startWithRecord(), nullptr);
    TapPlayer taps(harness(), *player);
    std::string firstScoop;
    for (pf::Ref* item : *scene->btnScoopArr())
        if (firstScoop.empty() && static_cast<BtnScoop*>(item)->isUnlocked)
            firstScoop = static_cast<BtnScoop*>(item)->scoopName;
    // No option is set in this test. The tap presses and lifts in one spot, so the scoop that came
    // up with the press is let go over the tub and is gone.
    taps.tap(ScriptedPlayer::screenCentre(taps.tub(firstScoop)));
    EXPECT_FALSE(scene->tapToPlace().isHolding());
    EXPECT_EQ(scene->draggedScoop(), nullptr);
}

// ---- generous drops -------------------------------------------------------------------------------

TEST_F(AssistFloor, GenerousDropsLandAScoopOnTopOfTheConeAndServeOnTheCustomer) {
    // The strict pass comes first and must refuse the very same drops that the generous pass
    // accepts.
    for (bool generous : {false, true}) {
        SCOPED_TRACE(generous);
        on(Option::GenerousDrops, generous ? 1 : 0);
        fillLevelInfo(*SelectionScene::levelInfo, 1);
        ASSERT_NE(startWithRecord(), nullptr);
        ASSERT_TRUE(waitForCustomer(1));
        std::optional<ScriptedPlayer::Order> order = player->readOrder(1);
        ASSERT_TRUE(order);
        Cone* cone = player->placeCone(order->shape);
        ASSERT_NE(cone, nullptr);
        // Let go with the scoop's middle just above the cone's top, where it would sit.
        BtnScoop* tub = nullptr;
        for (pf::Ref* item : *scene->btnScoopArr())
            if (static_cast<BtnScoop*>(item)->scoopName == order->scoop) tub = static_cast<BtnScoop*>(item);
        ASSERT_NE(tub, nullptr);
        const pf::Vec2 from = ScriptedPlayer::screenCentre(tub);
        harness().touchDown(from.x, from.y);
        ASSERT_NE(scene->draggedScoop(), nullptr);
        const float lift = scene->draggedScoop()->getContentSize().height / 2;
        const pf::Rect coneBox = cone->getBoundingBox();
        // With a scoop 80 high the lift is 40, so its middle is 24 above the cone's top while its
        // lower edge reaches 16 below it. The pictures overlap, but the middle is outside the
        // cone, which is what parts the two rules.
        const pf::Vec2 scoopAt(coneBox.getMidX(), coneBox.getMaxY() + lift * 0.6f);
        // The finger goes one lift lower than the wanted scoop position, because the scoop hangs
        // above it.
        harness().touchMove(scoopAt.x, scoopAt.y - lift);
        harness().touchUp(scoopAt.x, scoopAt.y - lift);
        EXPECT_EQ(cone->hasScoop, generous);
        if (!generous) {
            // The strict drop has left the cone empty, so it gets its scoop in the usual way and
            // the handover below is tried with a complete order in both passes.
            ASSERT_TRUE(player->addScoop(cone, order->scoop));
        }
        for (int f = 0; f < 5; ++f) {
            if (!order->toppings[size_t(f)].empty()) {
                ASSERT_TRUE(player->addTopping(cone, f, order->toppings[size_t(f)]));
            }
        }
        // Hand it over on the customer's legs, well below the bubble.
        pf::Sprite* customer = scene->customer1();
        const pf::Vec2 legs = customer->convertToWorldSpace(pf::Vec2(customer->getContentSize().width / 2, 30));
        const pf::Vec2 coneFrom = ScriptedPlayer::screenCentre(cone);
        harness().touchDown(coneFrom.x, coneFrom.y);
        // Two moves, the second ending on the drop point, so the cone is really dragged there and
        // not just pressed and released.
        harness().touchMove(legs.x, legs.y - 20);
        harness().touchMove(legs.x, legs.y);
        harness().touchUp(legs.x, legs.y);
        EXPECT_EQ(scene->servedCustomerCount(), generous ? 1 : 0);
        // A served cone leaves the table and a refused one stays, so this confirms the count from
        // the other side.
        EXPECT_EQ(scene->coneArr()->containsObject(cone), !generous);
    }
}

// ---- mistake cue ------------------------------------------------------------------------------------

int countOf(const std::vector<std::string>& effects, const std::string& path) {
    return int(std::count(effects.begin(), effects.end(), path));
}

TEST_F(AssistFloor, TheMistakeCueSoundsOncePerRejectedConeAndShakesItsBubble) {
    for (bool cue : {false, true}) {
        SCOPED_TRACE(cue);
        on(Option::MistakeCue, cue ? 1 : 0);
        fillLevelInfo(*SelectionScene::levelInfo, 1);
        ASSERT_NE(startWithRecord(), nullptr);
        ASSERT_TRUE(waitForCustomer(1));
        std::optional<ScriptedPlayer::Order> order = player->readOrder(1);
        ASSERT_TRUE(order);
        // The right cone with the wrong scoop: turned away.
        std::string wrong;
        for (pf::Ref* item : *scene->btnScoopArr()) {
            auto* tub = static_cast<BtnScoop*>(item);
            // Skips the ordered flavour and locked tubs; the last one that fits is kept. The level
            // must therefore offer at least two unlocked flavours.
            if (tub->isUnlocked && tub->scoopName != order->scoop) wrong = tub->scoopName;
        }
        ASSERT_FALSE(wrong.empty());
        // A second round shows that the cue belongs to each rejection and is not used up by the
        // first.
        for (int round = 0; round < 2; ++round) {
            Cone* cone = player->placeCone(order->shape);
            ASSERT_NE(cone, nullptr);
            ASSERT_TRUE(player->addScoop(cone, wrong));
            // Throws away the sounds of placing and filling the cone, so the next call returns
            // just those of the handover.
            takeEffects();
            player->holdConeOver(cone, 1);
            player->release();
            const std::vector<std::string> effects = takeEffects();
            EXPECT_EQ(countOf(effects, mistake_cue::NOT_THIS_ONE), cue ? 1 : 0);
            pf::Node* bubble = scene->customer1()->getChildByName("grid");
            // Three frames in, the shake is under way and the rotation is away from zero; half a
            // second later it must be back at exactly zero.
            harness().frames(3);
            EXPECT_EQ(bubble->getRotation() != 0, cue) << "the bubble shakes";
            harness().wait(0.5f);
            EXPECT_EQ(bubble->getRotation(), 0) << "and stands still again";
            EXPECT_EQ(countOf(takeEffects(), mistake_cue::NOT_THIS_ONE), 0) << "once per rejection";
            // Frees the place on the table for the next round's cone.
            player->binCone(cone);
        }
        EXPECT_EQ(scene->servedCustomerCount(), 0);
    }
}

TEST_F(AssistFloor, TheMistakeCueSaysHowManyCoinsAStoreItemOrATimeOfferLacks) {
    for (bool cue : {false, true}) {
        SCOPED_TRACE(cue);
        on(Option::MistakeCue, cue ? 1 : 0);
        // A small known purse that buys neither the store item nor the third time offer, so both
        // must be refused.
        store().setIntegerForKey(PlayingScene::TOTAL_COIN, 7);
        fillLevelInfo(*SelectionScene::levelInfo, 1);
        ASSERT_NE(startWithRecord(), nullptr);
        ASSERT_TRUE(player->openStore());
        CustomButton* item = scene->store().item(1);
        takeEffects();
        player->tapStoreItem(1);
        auto* note = dynamic_cast<pf::Label*>(item->getChildByName(mistake_cue::NOTE_NAME));
        EXPECT_EQ(note != nullptr, cue);
        if (note) {
            // The note gives what is lacking, not the price: an item of 50 with 7 coins in hand
            // reads "43 more coins".
            EXPECT_EQ(note->getString(), std::to_string(item->getPrice() - 7) + " more coins");
        }
        EXPECT_EQ(countOf(takeEffects(), mistake_cue::NOT_THIS_ONE), cue ? 1 : 0);
        // Refusal must hold with the cue and without it: nothing is bought and the coins are
        // untouched.
        EXPECT_FALSE(item->getIsPurchased());
        EXPECT_EQ(store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0), 7);
        // A tenth of a second past the note's own time, so its last frame is surely over.
        harness().wait(mistake_cue::NOTE_SECONDS + 0.1f);
        EXPECT_EQ(item->getChildByName(mistake_cue::NOTE_NAME), nullptr) << "the note goes";
        player->closeStore();
        // The time offers: the clock must have run for one to be bought at all.
        harness().wait(25);
        tapNodeCentre(scene->btnTime());
        harness().wait(1);
        tapNodeCentre(scene->timeOption3());
        auto* timeNote = dynamic_cast<pf::Label*>(scene->timeOption3()->getChildByName(mistake_cue::NOTE_NAME));
        EXPECT_EQ(timeNote != nullptr, cue);
    }
}

// ---- readable orders ------------------------------------------------------------------------------

TEST_F(AssistFloor, ReadableOrdersDrawTheOrdersToppingsLargerAndOutlinedAndTheyServeAsEver) {
    for (bool readable : {false, true}) {
        SCOPED_TRACE(readable);
        on(Option::ReadableOrders, readable ? 1 : 0);
        // Pins the wall clock to the same second before both passes, as the second plays a part in
        // which customers are drawn.
        pf::clock::setFixed(FIXED_NOW);
        fillLevelInfo(*SelectionScene::levelInfo, 45);
        ASSERT_NE(startWithRecord(), nullptr);
        int toppings = 0;
        for (int slot = 1; slot <= 3; ++slot) {
            ASSERT_TRUE(waitForCustomer(slot));
            pf::Sprite* customer = slot == 1 ? scene->customer1() : slot == 2 ? scene->customer2() : scene->customer3();
            pf::Node* order = customer->getChildByName("grid")->getChildByTag(floor_layout::ORDER_CONE_TAG);
            EXPECT_FLOAT_EQ(order->getChildByTag(floor_layout::SCOOP_TAG)->getScale(), 1.0f) << "the scoop stays";
            for (int tag = 1; tag <= 5; ++tag) {
                pf::Node* topping = order->getChildByTag(tag);
                // An order need not have every family, so missing toppings are passed over.
                if (!topping) continue;
                ++toppings;
                EXPECT_FLOAT_EQ(topping->getScaleX(), readable ? readable_orders::ENLARGED : 1.0f);
                // The outline is looked up by name on the topping itself, so it must hang on the
                // piece it surrounds.
                EXPECT_EQ(topping->getChildByName(readable_orders::OUTLINE_NAME) != nullptr, readable);
            }
        }
        // Without this the loop could pass by finding no topping to look at.
        EXPECT_GT(toppings, 0);
        EXPECT_TRUE(player->serveOrder(1)) << "what the customer asks for is the same";
    }
}

// ---- calm motion on the floor ---------------------------------------------------------------------

TEST_F(AssistFloor, CalmMotionFadesTheBubblesInAndDropsTheSparkleAndThePulse) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        on(Option::CalmMotion, calm ? 1 : 0);
        // Enough coins for the purchase further down, which both passes must complete.
        store().setIntegerForKey(PlayingScene::TOTAL_COIN, 500);
        fillLevelInfo(*SelectionScene::levelInfo, 1);
        ASSERT_NE(startWithRecord(), nullptr);
        float largest = 0;
        int frames = 0;
        while (!player->isWaiting(1) && frames++ < 60 * 20) {
            harness().frames(1);
            // The largest scale over the whole opening is kept, since the overshoot is gone by the
            // time the bubble rests. The customer may not exist in the first frames, hence the
            // null check.
            if (scene->customer1()) largest = std::max(largest, scene->customer1()->getChildByName("grid")->getScale());
        }
        ASSERT_TRUE(player->isWaiting(1));
        if (calm) {
            EXPECT_LE(largest, 1.0f) << "no bounce past full size";
        } else {
            EXPECT_GT(largest, 1.05f) << "the elastic pop-up overshoots";
        }
        // A purchase: the sparkle only without calm motion; the time offers pulse only without it.
        ASSERT_TRUE(player->openStore());
        player->tapStoreItem(1);
        EXPECT_TRUE(scene->store().item(1)->getIsPurchased());
        // The purchase succeeds in both passes; what differs is whether a particle effect was made
        // for it.
        EXPECT_EQ(scene->purchaseParticle() != nullptr, !calm);
        player->closeStore();
        tapNodeCentre(scene->btnTime());
        // A moment chosen after the window has opened, when a pulsing offer is visibly smaller
        // than full size. With calm motion the offer must stand at its full scale.
        harness().wait(1.25f);
        EXPECT_EQ(scene->timeOption1()->getScale() < 0.99f, !calm);
    }
}

// ---- bigger touch targets on the floor --------------------------------------------------------------

TEST_F(AssistFloor, OnAPhoneEveryFloorStoreAndOfferControlAnswersWithin22PixelsOfItsCentre) {
    touch_targets::install();
    on(Option::BiggerTargets);
    pf::GLView* view = pf::Director::getInstance()->getOpenGLView();
    // Kept so that the frame size can be put back at the end of the test.
    const pf::Size before = view->getFrameSize();
    view->setFrameSize(844, 390);
    // Screen pixels per design point, different for each axis: 844 / 960 = 0.88 across and 390 /
    // 640 = 0.61 up. So 22 pixels are 25 points sideways but 36 points upwards.
    const pf::Vec2 pixels(844.0f / 960, 390.0f / 640);
    // Distance from a point to the nearest edge of a rectangle, in screen pixels; 0 when the point
    // lies inside. A point 10 design points to the right of a box is about 8.8 pixels away.
    auto screenDistance = [&](const pf::Vec2& p, const pf::Rect& r) {
        const float dx = std::max({r.getMinX() - p.x, 0.0f, p.x - r.getMaxX()}) * pixels.x;
        const float dy = std::max({r.getMinY() - p.y, 0.0f, p.y - r.getMaxY()}) * pixels.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    int checked = 0;
    auto checkControls = [&](const char* where) {
        SCOPED_TRACE(where);
        std::vector<pf::Rect> controls;
        touch_targets::runningControls(controls);
        // Ends just this lambda, not the test; the count checked at the end would then fall short.
        ASSERT_FALSE(controls.empty());
        for (size_t i = 0; i < controls.size(); ++i) {
            const pf::Vec2 centre(controls[i].getMidX(), controls[i].getMidY());
            for (int step = 0; step < 16; ++step) {
                // Sixteen directions, 22.5 degrees apart, make a ring around the centre.
                const float a = float(step) * 3.14159265f / 8;
                const pf::Vec2 p = centre + pf::Vec2(22 * std::cos(a) / pixels.x, 22 * std::sin(a) / pixels.y);
                // Starts from the control itself, so a tie stays with it and another control must
                // be strictly nearer to take the tap. Where one is, the aim has to land in that
                // one instead.
                size_t nearest = i;
                for (size_t j = 0; j < controls.size(); ++j)
                    if (screenDistance(p, controls[j]) < screenDistance(p, controls[nearest])) nearest = j;
                ++checked;
                EXPECT_TRUE(controls[nearest].containsPoint(touch_targets::aim(p, controls, pixels)))
                    << "control " << i << " at " << centre.x << "," << centre.y << ", tap " << p.x << "," << p.y;
            }
        }
    };
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 500);
    fillLevelInfo(*SelectionScene::levelInfo, 45);
    ASSERT_NE(startWithRecord(), nullptr);
    ASSERT_TRUE(waitForCustomer(3));
    ASSERT_NE(player->placeCone(1), nullptr);
    checkControls("the floor");
    // Really touched: 22 pixels beside a scoop tub's centre, where no other control is nearer, picks up
    // a scoop (the tubs are 65 x 37 pixels on this phone).
    BtnScoop* tub = nullptr;
    for (pf::Ref* item : *scene->btnScoopArr())
        if (!tub && static_cast<BtnScoop*>(item)->isUnlocked) tub = static_cast<BtnScoop*>(item);
    ASSERT_NE(tub, nullptr);
    {
        std::vector<pf::Rect> controls;
        touch_targets::runningControls(controls);
        const pf::Rect box = tub->getBoundingBox();
        bool touched = false;
        for (int step = 0; step < 16 && !touched; ++step) {
            const float a = float(step) * 3.14159265f / 8;
            const pf::Vec2 p =
                ScriptedPlayer::screenCentre(tub) + pf::Vec2(22 * std::cos(a) / pixels.x, 22 * std::sin(a) / pixels.y);
            // A point inside the tub would prove nothing. With 65 x 37 pixels, 22 sideways is
            // still inside, since half the width is 32.5, while 22 straight up is outside by 3.5.
            if (box.containsPoint(p)) continue;
            bool nearest = true;
            // Passes over points where another control is nearer, because the touch would rightly
            // go there.
            for (const pf::Rect& other : controls)
                if (screenDistance(p, other) < screenDistance(p, box)) nearest = false;
            if (!nearest) continue;
            touched = true;
            harness().touchDown(p.x, p.y);
            ASSERT_NE(scene->draggedScoop(), nullptr) << "touched at " << p.x << "," << p.y;
            EXPECT_EQ(scene->draggedScoop()->scoopName, tub->scoopName);
            harness().touchUp(p.x, p.y);
        }
        EXPECT_TRUE(touched) << "somewhere 22 pixels from the tub's centre is nearest to it";
    }
    // 8 pixels beside a tub, on the table where a waiting customer's picture reaches down behind it, the
    // tub is the nearest thing the player sees: the hidden part of the customer takes no touch.
    {
        std::vector<pf::Rect> controls;
        touch_targets::runningControls(controls);
        int behindCustomer = 0;
        for (pf::Ref* item : *scene->btnScoopArr()) {
            auto* each = static_cast<BtnScoop*>(item);
            if (!each->isUnlocked) continue;
            const pf::Rect box = each->getBoundingBox();
            // 8 pixels are about 9 design points across and 13 up.
            const float gapX = 8 / pixels.x, gapY = 8 / pixels.y;
            for (const pf::Vec2& p :
                 {pf::Vec2(box.getMaxX() + gapX, box.getMidY()), pf::Vec2(box.getMinX() - gapX, box.getMidY()),
                  pf::Vec2(box.getMidX(), box.getMaxY() + gapY), pf::Vec2(box.getMidX(), box.getMinY() - gapY)}) {
                bool behind = false;
                for (const pf::Sprite* customer : {scene->customer1(), scene->customer2(), scene->customer3()})
                    behind = behind || (customer && customer->getBoundingBox().containsPoint(p));
                // Keeps just the points that lie on a customer's picture and below the counter's
                // top edge, where the table hides the customer.
                if (!behind || p.y >= floor_layout::COUNTER_TOP_Y) continue;
                // The tub is nearest of the controls beside the point (a box the point lies in is what
                // the aim is tried on).
                bool nearest = true;
                // The margin of 4 pixels drops close calls: with the tub 8 pixels away, another
                // control within 12 rules the point out.
                for (const pf::Rect& other : controls)
                    if (other != box && !other.containsPoint(p) &&
                        screenDistance(p, other) <= screenDistance(p, box) + 4)
                        nearest = false;
                if (!nearest) continue;
                ++behindCustomer;
                EXPECT_TRUE(box.containsPoint(touch_targets::aim(p, controls, pixels)))
                    << "tub " << each->scoopName << ", tap " << p.x << "," << p.y;
            }
        }
        // Guards against the loop having found no such point and so having checked nothing.
        EXPECT_GT(behindCustomer, 0) << "some tub has a customer's picture behind a point beside it";
    }
    tapNodeCentre(scene->btnTime());
    harness().wait(1);
    EXPECT_EQ(scene->extraTime().state(), ExtraTimeWindow::State::Open);
    checkControls("the time offer");
    // 22 pixels to the right of the centre, 25 design points. The window closing shows that the
    // real touch path applies the aim, not just the direct calls above.
    tapAt(ScriptedPlayer::screenCentre(scene->btnTimeClose()) + pf::Vec2(22 / pixels.x, 0));
    harness().wait(1);
    EXPECT_EQ(scene->extraTime().state(), ExtraTimeWindow::State::Closed);
    ASSERT_TRUE(player->openStore());
    checkControls("the store");
    tapAt(ScriptedPlayer::screenCentre(scene->btnCloseWindow()) + pf::Vec2(0, 22 / pixels.y));
    harness().wait(1);
    EXPECT_FALSE(scene->isStoreWindowOpen());
    // A control adds 16 points each time its screen is checked, so more than 500 needs at least 32
    // controls over the floor, the time offer and the store together.
    EXPECT_GT(checked, 500);
    view->setFrameSize(before.width, before.height);
}

} // namespace
