// Customers and their orders: what an order may hold in each level, the arrivals, and the walk to the counter.
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/Array.h"
#include "base/Rand48.h"
#include "scene/Sprite.h"
#include "services/Clock.h"
#include "shop/Cone.h"
#include "shop/CustomerSeed.h"
#include "test_shop_support.h"

namespace {

using Orders = ShopTest;
using Order = ScriptedPlayer::Order;

pf::Sprite* customerIn(const PlayingScene* s, int slot) {
    return slot == 1 ? s->customer1() : slot == 2 ? s->customer2() : s->customer3();
}

// Free on a fresh store: tubs 4, 8, 12; bottles 2, 4, 5; fruit 1, 2, 4; slots 1-3 of the other three.
const std::array<std::set<std::string>, 5> FREE_TOPPINGS{{
    {"btnBottle2", "btnBottle4", "btnBottle5"},
    {"btnFruit1", "btnFruit2", "btnFruit4"},
    {"btnJelly1", "btnJelly2", "btnJelly3"},
    {"btnSprinkle1", "btnSprinkle2", "btnSprinkle3"},
    {"btnWafer1", "btnWafer2", "btnWafer3"},
}};
const std::set<std::string> FREE_TUBS{"btnScoop4", "btnScoop8", "btnScoop12"};

struct Tally {
    int orders = 0;
    std::set<int> shapes, sizes, looks;
    std::array<int, 5> toppings{};
};

class OrdersByLevel : public ShopTest, public ::testing::WithParamInterface<int> {
protected:
    // Checks one order against what the level offers and a fresh store sells.
    void check(const Order& o, Tally& tally) {
        LevelInfo& info = *SelectionScene::levelInfo;
        const bool open[5] = {true, info.getIsBtnFruitUnlock() == 1, info.getIsBtnJellyUnlock() == 1,
                              info.getIsBtnSprinklesUnlock() == 1, info.getIsBtnWaferUnlock() == 1};
        ++tally.orders;
        tally.shapes.insert(o.shape);
        EXPECT_TRUE(o.shape == 1 || (o.shape == 2 && info.getIsSecondConeUnlock() == 1) ||
                    (o.shape == 3 && info.getIsThirdConeUnlock() == 1))
            << "shape " << o.shape;
        EXPECT_EQ(FREE_TUBS.count(o.scoop), 1u) << o.scoop;
        int thirds = 0;
        for (int f = 0; f < 5; ++f) {
            const std::string& t = o.toppings[size_t(f)];
            if (t.empty()) continue;
            ++tally.toppings[size_t(f)];
            EXPECT_TRUE(open[f]) << t << " from a family the level withholds";
            EXPECT_EQ(FREE_TOPPINGS[size_t(f)].count(t), 1u) << t;
            if (f >= 2) ++thirds;
        }
        EXPECT_LE(thirds, 1) << "two of jelly, sprinkles and wafer";
        // One of the six item sets: a fruit only with a sauce, a third topping only with both.
        const bool sauce = !o.toppings[0].empty(), fruit = !o.toppings[1].empty();
        EXPECT_TRUE(!fruit || sauce);
        EXPECT_TRUE(thirds == 0 || (sauce && fruit));
        tally.sizes.insert(int(sauce) + int(fruit) + thirds);
    }
};

// Over many customers, each drawn in its own wall-clock second, every order is one the level can
// make from what a fresh store offers.
TEST_P(OrdersByLevel, EveryOrderIsAnItemSetTheLevelAndTheStoreCanMake) {
    const int level = GetParam();
    PlayingScene* s = startLevel(level);
    Tally tally;
    std::array<pf::Sprite*, 3> seen{};
    long long second = FIXED_NOW;
    for (int step = 0; step < 20000 && tally.orders < 40 && layer<PlayingScene>() == s; ++step) {
        for (int slot = 1; slot <= 3; ++slot) {
            pf::Sprite* c = customerIn(s, slot);
            if (c && c != seen[size_t(slot - 1)] && c->isVisible()) {
                seen[size_t(slot - 1)] = c;
                tally.looks.insert(c->getTag());
                check(*player->readOrder(slot), tally);
            }
        }
        pf::clock::setFixed(++second);
        bool served = false;
        for (int slot = 1; slot <= 3 && !served; ++slot)
            if (player->isWaiting(slot)) served = player->serveOrder(slot);
        if (!served) harness().frames(1);
    }
    const int quota = SelectionScene::levelInfo->getNumOfCustomer();
    EXPECT_EQ(tally.orders, std::min(quota, 40));
    // The draw really varies: several looks and sizes, and every shape the level offers.
    EXPECT_GT(tally.looks.size(), 1u);
    EXPECT_GT(tally.sizes.size(), 1u);
    const size_t shapes = 1 + size_t(SelectionScene::levelInfo->getIsSecondConeUnlock() == 1) +
                          size_t(SelectionScene::levelInfo->getIsThirdConeUnlock() == 1);
    EXPECT_EQ(tally.shapes.size(), shapes);
    if (level == 45) {
        for (int f = 0; f < 5; ++f) EXPECT_GT(tally.toppings[size_t(f)], 0) << "family " << f;
    }
}

// Level 1 offers neither fruit nor a second shape; 21 adds jelly; 31 sprinkles and shape 3; 45 everything.
INSTANTIATE_TEST_SUITE_P(Levels, OrdersByLevel, ::testing::Values(1, 5, 21, 31, 45));

TEST_F(Orders, ACustomerWalksToItsSlotAndOnlyThenPopsUpTheOrder) {
    PlayingScene* s = startLevel(1);
    harness().wait(0.55f);
    ASSERT_NE(s->customer1(), nullptr);
    pf::Node* bubble = s->customer1()->getChildByName("grid");
    ASSERT_NE(bubble, nullptr);
    auto* order = static_cast<Cone*>(bubble->getChildByTag(2211));
    ASSERT_NE(order, nullptr);
    EXPECT_FLOAT_EQ(order->getPositionX(), 61);
    EXPECT_EQ(bubble->getScale(), 0.0f);
    harness().wait(0.9f);
    EXPECT_EQ(bubble->getScale(), 0.0f) << "still walking";
    harness().wait(0.7f);
    EXPECT_FLOAT_EQ(s->customer1()->getPositionX(), 114.61676f);
    EXPECT_EQ(bubble->getScale(), 1.0f);
    EXPECT_TRUE(player->isWaiting(1));
}

// What a customer made in a given wall-clock second must come out as: every customer reseeds the C
// library's generator from that second and its number in the level and draws, in this order, its look,
// the two waits of its sad face, the order's size, the third topping's family (largest orders only) and
// the side it enters from; the next draw, when it is served, is the child's voice.
struct CustomerDraws {
    int look = 0, happyWait = 0, sadWait = 0, size = 0, family = 0, side = 0, voice = 0;
};

CustomerDraws replayGenerator(long long second, int number) {
    pf::rand48::seed(customer_seed::seedFor(second, number));
    CustomerDraws d{};
    d.look = 1 + int(pf::rand48::next() % 10);
    d.happyWait = 10 + int(pf::rand48::next() % 9);
    d.sadWait = 10 + int(pf::rand48::next() % 9);
    d.size = int(pf::rand48::next() % 4);
    d.family = d.size == 3 ? int(pf::rand48::next() % 3) : -1;
    d.side = 1 + int(pf::rand48::next() % 2);
    d.voice = 1 + int(pf::rand48::next() % 7);
    return d;
}

struct DrawCase {
    long long second;
    int level = 0;
};

class GeneratorDraws : public ShopTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(GeneratorDraws, ACustomerIsDrawnInOrderFromTheGeneratorSeededWithItsSecond) {
    const long long second = GetParam().second;
    const CustomerDraws want = replayGenerator(second, 1);
    pf::clock::setFixed(second);
    PlayingScene* s = startLevel(GetParam().level);
    LevelInfo& info = *SelectionScene::levelInfo;
    // A topping the level withholds is left out, never replaced by another.
    const bool fruitOpen = info.getIsBtnFruitUnlock() == 1;
    const bool thirdOpen[3] = {info.getIsBtnJellyUnlock() == 1, info.getIsBtnSprinklesUnlock() == 1,
                               info.getIsBtnWaferUnlock() == 1};
    while (!s->customer1()) harness().frames(1);
    pf::Sprite* c = s->customer1();
    EXPECT_EQ(c->getTag(), want.look);
    const std::string look = std::to_string(want.look);
    EXPECT_EQ(c->getDumpPicture(), "PlayingScene/characters/" + look + "/character" + look + ".png");
    harness().frames(1);
    EXPECT_EQ(c->getPositionX() < 114.61676f ? 1 : 2, want.side);

    const Order o = *player->readOrder(1);
    EXPECT_EQ(!o.toppings[0].empty(), want.size >= 1) << "sauce";
    EXPECT_EQ(!o.toppings[1].empty(), want.size >= 2 && fruitOpen) << "fruit";
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(!o.toppings[size_t(2 + f)].empty(), want.family == f && thirdOpen[f]) << "third-topping family " << f;

    // The sad face stays hidden for the first wait, then shows for the second.
    pf::Node* face = c->getChildByName("sad");
    ASSERT_NE(face, nullptr);
    int frames = 1;
    while (face->getOpacity() == 0 && frames < 20 * 60) harness().frames(1), ++frames;
    EXPECT_NEAR(frames, want.happyWait * 60, 2);
    frames = 0;
    while (face->getOpacity() != 0 && frames < 20 * 60) harness().frames(1), ++frames;
    EXPECT_NEAR(frames, want.sadWait * 60, 2);

    ASSERT_TRUE(waitForCustomer(1));
    takeEffects();
    ASSERT_TRUE(player->serveOrder(1));
    std::vector<std::string> voices;
    for (const std::string& e : takeEffects())
        if (e.rfind("sound/child/", 0) == 0) voices.push_back(e);
    // By then the third customer has walked in, and the voice is the draw after its own.
    const int voice = replayGenerator(second, 3).voice;
    EXPECT_EQ(voices, std::vector<std::string>{"sound/child/" + std::to_string(voice) + ".mp3"});
}

// Seconds from 2026-01-01 00:00:00 UTC whose first customer's draws give every order size, each
// third-topping family and both sides: on level 45 everything shows; level 21 withholds sprinkles and
// wafer (offering jelly), level 1 the fruit too.
constexpr long long NEW_YEAR = 1767225600;
INSTANTIATE_TEST_SUITE_P(Seconds, GeneratorDraws,
                         ::testing::Values(DrawCase{NEW_YEAR, 45}, DrawCase{NEW_YEAR + 1, 45},
                                           DrawCase{NEW_YEAR + 2, 45}, DrawCase{NEW_YEAR + 3, 45},
                                           DrawCase{NEW_YEAR + 5, 45}, DrawCase{NEW_YEAR + 27, 45},
                                           DrawCase{NEW_YEAR + 1, 21}, DrawCase{NEW_YEAR + 2, 21},
                                           DrawCase{NEW_YEAR + 27, 21}, DrawCase{NEW_YEAR + 1, 1},
                                           DrawCase{NEW_YEAR + 5, 1}));

// The customers of a level are numbered in the order they walk in, the replacements of served ones
// included: with the clock standing still, each still gets its own draws.
TEST_F(Orders, CustomersMadeInOneSecondAreDrawnByTheirNumberInTheLevel) {
    PlayingScene* s = startLevel(45);
    for (int slot = 1; slot <= 3; ++slot) ASSERT_TRUE(waitForCustomer(slot));
    std::vector<int> looks, want;
    for (int slot = 1; slot <= 3; ++slot) looks.push_back(customerIn(s, slot)->getTag());
    ASSERT_TRUE(player->serveOrder(2));
    ASSERT_TRUE(waitForCustomer(2));
    looks.push_back(s->customer2()->getTag());
    for (int number = 1; number <= 4; ++number) want.push_back(replayGenerator(FIXED_NOW, number).look);
    EXPECT_EQ(looks, want);
}

// Neighbouring customers are unrelated: over many seconds, a customer shares its look with the next one
// (made in the same second or the next) about as often as chance has it, one time in ten.
TEST(CustomerSeeds, NeighbouringCustomersShareALookAsOftenAsChance) {
    constexpr int SECONDS = 100000;
    int sameSecond = 0, nextSecond = 0;
    auto look = [](long long second, int number) {
        pf::rand48::seed(customer_seed::seedFor(second, number));
        return 1 + int(pf::rand48::next() % 10);
    };
    for (int t = 0; t < SECONDS; ++t) {
        const long long second = NEW_YEAR + t;
        const int number = 1 + t % 30;
        const int first = look(second, number);
        sameSecond += first == look(second, number + 1);
        nextSecond += first == look(second + 1, number + 1);
    }
    // one in ten, give or take six standard deviations of 100,000 draws (0.1 percentage points each)
    EXPECT_NEAR(sameSecond / double(SECONDS), 0.1, 0.006);
    EXPECT_NEAR(nextSecond / double(SECONDS), 0.1, 0.006);
}

// Bought flavours and sauces join the draw at once: orders ask for them like for the free ones.
TEST_F(Orders, BoughtFlavoursAndSaucesAreOrderedToo) {
    for (int item = 1; item <= 12; ++item) store().setDoubleForKey("btnStore" + std::to_string(item), 1.0);
    PlayingScene* s = startLevel(9);
    std::set<std::string> scoops, sauces;
    std::array<pf::Sprite*, 3> seen{};
    long long second = FIXED_NOW;
    for (int step = 0; step < 20000 && layer<PlayingScene>() == s; ++step) {
        for (int slot = 1; slot <= 3; ++slot) {
            pf::Sprite* c = customerIn(s, slot);
            if (c && c != seen[size_t(slot - 1)] && c->isVisible()) {
                seen[size_t(slot - 1)] = c;
                const Order o = *player->readOrder(slot);
                scoops.insert(o.scoop);
                if (!o.toppings[0].empty()) sauces.insert(o.toppings[0]);
            }
        }
        pf::clock::setFixed(++second);
        bool served = false;
        for (int slot = 1; slot <= 3 && !served; ++slot)
            if (player->isWaiting(slot)) served = player->serveOrder(slot);
        if (!served) harness().frames(1);
    }
    EXPECT_EQ(s->servedCustomerCount(), 20) << "the scripted player makes bought flavours too";
    int boughtScoops = 0, boughtSauces = 0;
    for (const auto& name : scoops) boughtScoops += FREE_TUBS.count(name) ? 0 : 1;
    for (const auto& name : sauces) boughtSauces += FREE_TOPPINGS[0].count(name) ? 0 : 1;
    EXPECT_GT(boughtScoops, 0);
    EXPECT_GT(boughtSauces, 0);
}

} // namespace
