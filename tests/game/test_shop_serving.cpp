// Serving and payment: a match pays and brings the next customer, a wrong cone goes back, the quota wins the level.
#include <set>
#include <string>
#include <vector>

#include "base/Array.h"
#include "core/Director.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "services/Clock.h"
#include "shell/LoadingScene.h"
#include "shop/Cone.h"
#include "shop/Ingredient.h"
#include "shop/Scoop.h"
#include "test_shop_support.h"

namespace {

using Serving = ShopTest;

class WholeLevel : public ShopTest, public ::testing::WithParamInterface<int> {};

// The scripted player reads every order from the bubbles and builds and serves it through touches only.
TEST_P(WholeLevel, IsWonByTheScriptedPlayerThroughTouchesOnly) {
    const int level = GetParam();
    PlayingScene* s = startLevel(level);
    const int quota = SelectionScene::levelInfo->getNumOfCustomer();
    ASSERT_TRUE(player->playLevel(SelectionScene::levelInfo->getLevelTime()));
    EXPECT_EQ(s->servedCustomerCount(), quota);
    EXPECT_EQ(s->servedCustomerLabel()->getString(), std::to_string(quota));
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), level + 1);
    // Every customer paid at least one coin, at most four.
    const int coins = store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0);
    EXPECT_GE(coins, quota);
    EXPECT_LE(coins, 4 * quota);
    EXPECT_GE(s->timeLeft(), 0) << "won before the clock ran out";
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeLevel, ::testing::Values(1, 21, 45));

pf::Sprite* customerIn(const PlayingScene* s, int slot) {
    return slot == 1 ? s->customer1() : slot == 2 ? s->customer2() : s->customer3();
}

int countOf(const std::vector<std::string>& effects, const std::string& prefix) {
    int n = 0;
    for (const auto& e : effects) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// Another free flavour than the one wanted.
std::string otherFreeScoop(const std::string& wanted) { return wanted == "btnScoop4" ? "btnScoop8" : "btnScoop4"; }

TEST_F(Serving, AMatchingConeServesPaysFreesItsPlaceAndBringsTheNextCustomer) {
    PlayingScene* s = startLevel(1);
    ASSERT_TRUE(waitForCustomer(1));
    // Held here: the replaced customer leaves the floor once it has been hidden.
    pf::RefPtr<pf::Sprite> first = s->customer1();
    bool complete = false;
    Cone* cone = player->buildOrder(*player->readOrder(1), &complete);
    ASSERT_TRUE(complete);
    EXPECT_FALSE(s->conePlace().isPlace1Free);
    player->holdConeOver(cone, 1);
    EXPECT_EQ(first->getChildByName("grid")->getScale(), 1.2f);
    takeEffects();
    const float left = s->timeLeft();
    player->release();
    const auto effects = takeEffects();
    EXPECT_EQ(s->servedCustomerCount(), 1);
    EXPECT_EQ(s->servedCustomerLabel()->getString(), "1");
    EXPECT_EQ(s->coneArr()->count(), 0u);
    EXPECT_TRUE(s->conePlace().isPlace1Free);
    EXPECT_EQ(countOf(effects, "sound/child/"), 1);
    EXPECT_EQ(countOf(effects, "sound/small_decorative_bell_ring_version_4.mp3"), 1);
    // Served with more than three quarters of the level left: 4 coins.
    ASSERT_GT(left, 26.5f);
    EXPECT_EQ(store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0), 4);
    EXPECT_EQ(s->coinLabel()->getString(), "4");
    // The served customer is hidden and a new one walks into the slot at once.
    EXPECT_FALSE(first->isVisible());
    ASSERT_NE(s->customer1(), first.get());
    ASSERT_NE(s->customer1(), nullptr);
    EXPECT_TRUE(s->customer1()->isVisible());
    EXPECT_GT(s->customer1()->getNumberOfRunningActions(), 0u) << "walking in";
    EXPECT_EQ(countOf(effects, "sound/customer come.mp3"), 1);
    // Two coins fly to just left of the coin counter, one in 0.8 s and one in 1.0 s, and fade away.
    std::vector<pf::RefPtr<pf::Sprite>> coinSprites;
    for (pf::Node* child : s->getChildren())
        if (child->getLocalZOrder() == 10) coinSprites.emplace_back(static_cast<pf::Sprite*>(child));
    ASSERT_EQ(coinSprites.size(), 2u);
    const pf::Vec2 counter = s->topBar()->convertToWorldSpace(s->coinLabel()->getPosition() - pf::Vec2(40, 0));
    harness().wait(0.85f);
    EXPECT_NEAR(coinSprites[0]->getPositionX(), counter.x, 0.01f);
    EXPECT_NEAR(coinSprites[0]->getPositionY(), counter.y, 0.01f);
    EXPECT_GT(counter.x - coinSprites[1]->getPositionX(), 1.0f) << "the second coin is still on its way";
    harness().wait(0.2f);
    EXPECT_NEAR(coinSprites[1]->getPositionX(), counter.x, 0.01f);
    EXPECT_NEAR(coinSprites[1]->getPositionY(), counter.y, 0.01f);
    EXPECT_EQ(coinSprites[1]->getScale(), 0.3f);
    harness().wait(0.15f);
    int coins = 0;
    coins = 0;
    for (pf::Node* child : s->getChildren()) coins += child->getLocalZOrder() == 10 ? 1 : 0;
    EXPECT_EQ(coins, 0);
}

TEST_F(Serving, AServedConeFreesOnlyItsOwnPlace) {
    PlayingScene* s = startLevel(45);
    ASSERT_TRUE(waitForCustomer(1));
    Cone* spare1 = player->placeCone(1);
    bool complete = false;
    Cone* cone = player->buildOrder(*player->readOrder(1), &complete);
    ASSERT_TRUE(complete);
    ASSERT_EQ(cone->placeName, "place2");
    Cone* spare3 = player->placeCone(1);
    ASSERT_NE(spare3, nullptr);
    player->holdConeOver(cone, 1);
    player->release();
    ASSERT_EQ(s->servedCustomerCount(), 1);
    EXPECT_FALSE(s->conePlace().isPlace1Free);
    EXPECT_TRUE(s->conePlace().isPlace2Free);
    EXPECT_FALSE(s->conePlace().isPlace3Free);
    EXPECT_TRUE(s->conePlace().isPlace4Free);
    EXPECT_EQ(s->coneArr()->count(), 2u);
    EXPECT_TRUE(s->coneArr()->containsObject(spare1));
    EXPECT_TRUE(s->coneArr()->containsObject(spare3));
    Cone* next = player->placeCone(2);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->placeName, "place2");
}

// A cone held ready over a customer still walking in is served once the order has popped up, even
// when it is let go while the bubble is still growing.
TEST_F(Serving, AConeLetGoOverABubbleStillPoppingUpIsServed) {
    PlayingScene* s = startLevel(1);
    while (!s->customer1()) harness().frames(1);
    bool complete = false;
    Cone* cone = player->buildOrder(*player->readOrder(1), &complete);
    ASSERT_TRUE(complete);
    ASSERT_GT(s->customer1()->getNumberOfRunningActions(), 0u) << "still walking in";
    player->holdConeOver(cone, 1);
    pf::Node* bubble = s->customer1()->getChildByName("grid");
    while (bubble->getNumberOfRunningActions() == 0) harness().frames(1);
    harness().frames(3);
    ASSERT_GT(bubble->getNumberOfRunningActions(), 0u) << "popping up";
    const pf::Vec2 at = s->customer1()->convertToWorldSpace(bubble->getPosition()) -
                        pf::Vec2(0, cone->getContentSize().height / 2 - 25);
    harness().touchMove(at.x, at.y);
    harness().frames(1);
    EXPECT_EQ(bubble->getScale(), 1.2f);
    harness().touchUp(at.x, at.y);
    EXPECT_EQ(s->servedCustomerCount(), 1);
}

struct WrongCone {
    const char* name = nullptr;
    // Rejected outright (wrong shape or name), or a different set of items that is not judged at all.
    bool wrongShape = false, wrongFlavour = false, missingSauce = false, extraSauce = false;
    bool wrongSauce = false;
};

class WrongCones : public ShopTest, public ::testing::WithParamInterface<WrongCone> {
protected:
    // Opens level 11 (two shapes) in wall-clock seconds one after another until the first
    // customer's order has a sauce (or has none), and waits for that customer.
    ScriptedPlayer::Order openWithFirstOrder(bool withSauce) {
        for (long long second = FIXED_NOW; second < FIXED_NOW + 40; ++second) {
            pf::clock::setFixed(second);
            startLevel(11);
            if (!waitForCustomer(1)) break;
            ScriptedPlayer::Order o = *player->readOrder(1);
            if (o.toppings[0].empty() != withSauce) return o;
        }
        ADD_FAILURE() << "no first order " << (withSauce ? "with" : "without") << " a sauce in 40 seconds";
        return {};
    }
};

// A cone that is not the order goes back to its place with everything on it, and nobody pays.
TEST_P(WrongCones, AreSentBackToTheirPlaceWithNothingServed) {
    const WrongCone c = GetParam();
    const ScriptedPlayer::Order order = openWithFirstOrder(!c.extraSauce);
    PlayingScene* s = scene.get();
    ASSERT_TRUE(player->isWaiting(1));
    ScriptedPlayer::Order made = order;
    if (c.wrongShape) made.shape = order.shape == 1 ? 2 : 1;
    if (c.wrongFlavour) made.scoop = otherFreeScoop(order.scoop);
    if (c.missingSauce) made.toppings = {};
    if (c.extraSauce) made.toppings[0] = "btnBottle2";
    if (c.wrongSauce) made.toppings[0] = order.toppings[0] == "btnBottle2" ? "btnBottle4" : "btnBottle2";
    bool complete = false;
    // Held here, so that a cone wrongly served can still be read.
    pf::RefPtr<Cone> cone = player->buildOrder(made, &complete);
    ASSERT_TRUE(complete);
    const pf::Vec2 place = cone->getPosition();
    const size_t children = cone->getChildrenCount();
    player->holdConeOver(cone, 1);
    ASSERT_EQ(s->customer1()->getChildByName("grid")->getScale(), 1.2f);
    takeEffects();
    player->release();
    ASSERT_EQ(s->servedCustomerCount(), 0);
    EXPECT_EQ(store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0), 0);
    EXPECT_TRUE(takeEffects().empty()) << "no sound for a wrong cone";
    EXPECT_EQ(s->draggedCone(), nullptr);
    EXPECT_EQ(s->customer1()->getChildByName("grid")->getScale(), 1.0f);
    EXPECT_TRUE(s->customer1()->isVisible());
    EXPECT_EQ(cone->getLocalZOrder(), 2);
    harness().wait(0.6f);
    EXPECT_EQ(cone->getPosition(), place);
    EXPECT_EQ(cone->getChildrenCount(), children);
    EXPECT_TRUE(s->coneArr()->containsObject(cone));
    // The customer still waits for the right cone, and takes it.
    player->binCone(cone);
    EXPECT_TRUE(player->serveOrder(1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrongCones,
                         ::testing::Values(WrongCone{"WrongShape", true, false, false, false},
                                           WrongCone{"WrongFlavour", false, true, false, false},
                                           WrongCone{"ScoopOnlyForASauceOrder", false, false, true, false},
                                           WrongCone{"SauceForAScoopOnlyOrder", false, false, false, true},
                                           WrongCone{"WrongSauce", false, false, false, false, true}),
                         [](const ::testing::TestParamInfo<WrongCone>& info) { return std::string(info.param.name); });

TEST_F(Serving, AServedCustomerIsNotReplacedNearTheQuotaAndItsBubbleNoLongerReacts) {
    PlayingScene* s = startLevel(1); // quota 5: the third, fourth and fifth serves bring nobody
    std::vector<pf::Sprite*> served;
    for (int frame = 0; frame < 30 * 60 && s->servedCustomerCount() < 3; ++frame) {
        bool done = false;
        for (int slot = 1; slot <= 3 && !done; ++slot) {
            if (!player->isWaiting(slot)) continue;
            pf::Sprite* c = customerIn(s, slot);
            ASSERT_TRUE(player->serveOrder(slot));
            served.push_back(c);
            done = true;
            if (s->servedCustomerCount() <= 2) {
                EXPECT_NE(customerIn(s, slot), c) << "replaced while the quota needs more";
            } else {
                EXPECT_EQ(customerIn(s, slot), c) << "the third serve brings nobody";
                EXPECT_FALSE(c->isVisible());
            }
        }
        if (!done) harness().frames(1);
    }
    ASSERT_EQ(s->servedCustomerCount(), 3);
    // The hidden customer's bubble takes no more cones.
    pf::Sprite* gone = served.back();
    const int slot = gone == s->customer1() ? 1 : gone == s->customer2() ? 2 : 3;
    Cone* cone = player->placeCone(1);
    ASSERT_NE(cone, nullptr);
    ASSERT_TRUE(player->addScoop(cone, "btnScoop4"));
    takeEffects();
    player->holdConeOver(cone, slot);
    EXPECT_EQ(gone->getChildByName("grid")->getScale(), 1.0f);
    EXPECT_EQ(countOf(takeEffects(), "sound/multimedia_beep.mp3"), 0);
    player->release();
    EXPECT_EQ(s->servedCustomerCount(), 3);
}

TEST_F(Serving, ExactlyTheQuotaOfCustomersArrivesAndTheLastServeWinsHalfASecondLater) {
    PlayingScene* s = startLevel(1);
    std::set<pf::Sprite*> arrived;
    std::vector<pf::RefPtr<pf::Sprite>> keptAlive; // an ended customer's address could be reused by the next
    int lastServeFrame = -1, winFrame = -1;
    for (int frame = 0; frame < 35 * 60 && winFrame < 0; ++frame) {
        for (int slot = 1; slot <= 3; ++slot)
            if (pf::Sprite* c = customerIn(s, slot); c && arrived.insert(c).second) keptAlive.emplace_back(c);
        if (s->servedCustomerCount() < 5) {
            for (int slot = 1; slot <= 3; ++slot)
                if (player->isWaiting(slot) && player->serveOrder(slot) && s->servedCustomerCount() == 5)
                    lastServeFrame = int(pf::Director::getInstance()->getTotalFrames());
        }
        harness().frames(1);
        if (LoadingScene::sceneNum == 2) winFrame = int(pf::Director::getInstance()->getTotalFrames());
    }
    EXPECT_EQ(arrived.size(), 5u);
    ASSERT_GE(lastServeFrame, 0);
    ASSERT_GE(winFrame, 0);
    EXPECT_NEAR(winFrame - lastServeFrame, 30, 1);
}

} // namespace
