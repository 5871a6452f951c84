// The play scene's core: the floor as set up, the level clock and its time-out, the pay by time left, and winning.
#include <cmath>
#include <string>
#include <vector>

#include "base/Array.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "shell/LoadingScene.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "test_shop_support.h"

namespace {

using ShopCore = ShopTest;

TEST_F(ShopCore, SetUpHidesTheBannerAndShowsQuotaServedAndStoredCoins) {
    host.install();
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 37);
    PlayingScene* s = startLevel(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(host.count("hideAddBanner"), 1);
    EXPECT_EQ(host.count("showAddBanner"), 0);
    EXPECT_EQ(s->numOfCustomerLabel()->getString(), "5");
    EXPECT_EQ(s->servedCustomerLabel()->getString(), "0");
    EXPECT_EQ(s->coinLabel()->getString(), "37");
    EXPECT_EQ(s->servedCustomerCount(), 0);
    EXPECT_EQ(s->levelTime(), 35.0f);
    EXPECT_EQ(s->timeLeft(), 35.0f);
    EXPECT_EQ(s->tickInterval(), 0.1f);
    EXPECT_EQ(s->timeBarScale(), 0.0f);
    EXPECT_EQ(s->timeBar()->getScaleX(), 0.0f);
    // The top bar's top edge is the top of the screen.
    EXPECT_FLOAT_EQ(s->topBar()->getBoundingBox().getMaxY(), 640.0f);
    EXPECT_TRUE(s->conePlace().isPlace1Free && s->conePlace().isPlace2Free && s->conePlace().isPlace3Free &&
                s->conePlace().isPlace4Free);
    EXPECT_EQ(s->coneArr()->count(), 0u);
}

TEST_F(ShopCore, TheFirstThreeCustomersArriveAtHalfOneAndAHalfAndTwoAndAHalfSecondsUntouched) {
    PlayingScene* s = startLevel(1);
    struct Arrival {
        float at = 0;
        int slot = 0;
    };
    const Arrival arrivals[] = {{0.5f, 1}, {1.5f, 2}, {2.5f, 3}};
    float now = 0;
    for (const Arrival& a : arrivals) {
        harness().wait(a.at - now - 0.05f);
        EXPECT_EQ(s->customers().customer(a.slot), nullptr) << "too early at " << a.at;
        harness().wait(0.1f);
        EXPECT_NE(s->customers().customer(a.slot), nullptr) << "missing at " << a.at;
        now = a.at + 0.05f;
    }
}

struct ClockCase {
    int customers = 0;
    float levelTime = 0;
    int timeOutTick = 0;
};

class LevelClock : public ShopTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LevelClock, TimesOutOnTheFirstTickThatFindsTheClockBelowZeroWithTheBarOneTickBehind) {
    const ClockCase c = GetParam();
    LevelInfo& info = *SelectionScene::levelInfo;
    fillLevelInfo(info, 1);
    info.setNumOfCustomer(c.customers);
    info.setLevelTime(c.levelTime);
    PlayingScene* s = startWithRecord();
    int ticks = 0;
    int frame = 0;
    const int frameLimit = int(c.levelTime * 60) + 120;
    while (LoadingScene::sceneNum != 3 && frame < frameLimit) {
        const float before = s->timeLeft();
        const float barBefore = s->timeBarScale();
        harness().frames(1);
        ++frame;
        if (s->timeLeft() != before) {
            ++ticks;
            ASSERT_LT(s->timeLeft(), before);
            ASSERT_EQ(s->timeBar()->getScaleX(), barBefore) << "the bar shows the previous tick's value";
        }
        ASSERT_TRUE(LoadingScene::sceneNum != 3 || s->timeLeft() < 0) << "timed out with time left";
    }
    ASSERT_EQ(LoadingScene::sceneNum, 3);
    // The time-out tick itself leaves the clock as it is.
    EXPECT_EQ(ticks + 1, c.timeOutTick);
    // Ticks come every 0.1 s of 1/60 s frames.
    EXPECT_NEAR(frame, c.timeOutTick * 6, 1);
    EXPECT_NEAR(s->timeBar()->getScaleX(), 1.0f, 0.01f);
    harness().frames(3);
    EXPECT_NE(layer<LoadingScene>(), nullptr) << "the time-out goes through the loading scene";
}

// Repeated steps of 0.1 do not land exactly on zero. The 35 s clock is already below zero after
// 350 ticks, so tick 351 ends the level. The 7 s clock is not yet below zero after 70, needs tick
// 71 to get there and ends on tick 72.
INSTANTIATE_TEST_SUITE_P(Levels, LevelClock, ::testing::Values(ClockCase{5, 35, 351}, ClockCase{1, 7, 72}));

// The clock stands still while anything holds it, and ticks on once the last hold is released;
// releasing what does not hold it changes nothing.
TEST_F(ShopCore, TheClockTicksOnlyWhileNothingHoldsIt) {
    pf::Scene* floor = pf::Scene::create();
    harness().runWithScene(floor);
    harness().frames(1);
    pf::Sprite* bar = pf::Sprite::create("PlayingScene/top/timeBar.png");
    floor->addChild(bar);
    ::LevelClock clock(*floor);
    int timeUps = 0;
    clock.onTimeUp([&timeUps] { ++timeUps; });
    clock.begin(bar, 2);
    using Hold = ::LevelClock::Hold;
    auto ticksIn = [&](float seconds) {
        const float before = clock.timeLeft();
        harness().wait(seconds);
        return int(std::lround((before - clock.timeLeft()) / clock.tickInterval()));
    };
    EXPECT_EQ(ticksIn(0.5f), 5);
    clock.hold(Hold::StoreWindow);
    clock.hold(Hold::ExtraTimeWindow);
    EXPECT_TRUE(clock.isHeld());
    EXPECT_EQ(ticksIn(0.5f), 0);
    clock.release(Hold::StoreWindow);
    EXPECT_EQ(ticksIn(0.5f), 0) << "one hold is left";
    clock.release(Hold::ExtraTimeWindow);
    clock.release(Hold::ExtraTimeWindow);
    EXPECT_FALSE(clock.isHeld());
    EXPECT_EQ(ticksIn(0.5f), 5);
    // Time that has run can be turned back; time not yet run cannot.
    const float left = clock.timeLeft();
    EXPECT_TRUE(clock.turnBack(5));
    EXPECT_NEAR(clock.timeLeft(), left + 0.5f, 1e-4f);
    EXPECT_FALSE(clock.turnBack(100));
    EXPECT_EQ(timeUps, 0);
    harness().wait(2.5f);
    EXPECT_GT(timeUps, 0) << "the clock ran out";
}

TEST_F(ShopCore, ALockedTubOpensTheStoreAndTheStoppedClockNeverTimesOut) {
    fillLevelInfo(*SelectionScene::levelInfo, 1);
    SelectionScene::levelInfo->setLevelTime(7);
    PlayingScene* s = startWithRecord();
    harness().wait(2);
    // Tub 1 is for sale on a fresh store.
    const pf::Vec2 tub1 = s->btnScoopArr()->at<BtnScoop>(0)->getPosition();
    harness().tap(tub1.x, tub1.y);
    EXPECT_TRUE(s->isStoreWindowOpen());
    const float left = s->timeLeft();
    harness().wait(10);
    EXPECT_EQ(s->timeLeft(), left);
    EXPECT_EQ(LoadingScene::sceneNum, 1);
    EXPECT_EQ(layer<PlayingScene>(), s);
}

struct AwardCase {
    float levelTime = 0;
    float timeLeft = 0;
    int coins = 0;
};

class CoinAward : public ::testing::TestWithParam<AwardCase> {};

// A served customer pays by the time left; a value on a quarter limit takes the smaller award.
TEST_P(CoinAward, PaysByTheQuarterOfTheLevelTimeLeft) {
    const AwardCase c = GetParam();
    EXPECT_EQ(coinsForServe(c.levelTime, c.timeLeft), c.coins);
}

// Level 1: T = 35, limits 8, 17, 26, 35. Level 5: T = 91, limits 22, 45, 68, 91. Level 9: T = 140.
INSTANTIATE_TEST_SUITE_P(Limits, CoinAward,
                         ::testing::Values(AwardCase{35, 8.0f, 1}, AwardCase{35, 8.05f, 2}, AwardCase{35, 30, 4},
                                           AwardCase{35, 0, 1}, AwardCase{35, 17, 2}, AwardCase{35, 17.05f, 3},
                                           AwardCase{35, 26, 3}, AwardCase{35, 26.05f, 4}, AwardCase{35, 35, 4},
                                           AwardCase{35, -0.05f, 0}, AwardCase{91, 22, 1}, AwardCase{91, 22.5f, 2},
                                           AwardCase{91, 45.5f, 3}, AwardCase{91, 68.2f, 4}, AwardCase{140, 35, 1},
                                           AwardCase{140, 105.1f, 4}));

struct ServeAwardCase {
    float releaseBelow = 0; // the cone is held over the bubble until the time left is below this
    int coins = 0;
};

class ServeAward : public ShopTest, public ::testing::WithParamInterface<ServeAwardCase> {};

// On the floor, the customer is paid by the time left when the cone is let go, and the labels follow.
TEST_P(ServeAward, PaysByTheTimeLeftAtTheRelease) {
    const ServeAwardCase c = GetParam();
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 100);
    PlayingScene* s = startLevel(1);
    ASSERT_TRUE(waitForCustomer(1));
    bool complete = false;
    Cone* cone = player->buildOrder(*player->readOrder(1), &complete);
    ASSERT_TRUE(complete);
    player->holdConeOver(cone, 1);
    for (int frame = 0; frame < 40 * 60 && s->timeLeft() >= c.releaseBelow; ++frame) harness().frames(1);
    const float left = s->timeLeft();
    ASSERT_EQ(ScriptedPlayer::expectedPay(35, left), c.coins) << "released at " << left;
    player->release();
    ASSERT_EQ(s->servedCustomerCount(), 1);
    EXPECT_EQ(store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0), 100 + c.coins);
    EXPECT_EQ(s->coinLabel()->getString(), std::to_string(100 + c.coins));
    EXPECT_EQ(s->servedCustomerLabel()->getString(), "1");
}

// Level 1 (T = 35): one release in each quarter.
INSTANTIATE_TEST_SUITE_P(Quarters, ServeAward,
                         ::testing::Values(ServeAwardCase{35, 4}, ServeAwardCase{21, 3}, ServeAwardCase{12, 2},
                                           ServeAwardCase{4, 1}));

struct UnlockCase {
    int storedBefore = 0; // -1: never stored
    int level = 0;
    int storedAfter = 0;
};

class UnlockedLevel : public ShopTest, public ::testing::WithParamInterface<UnlockCase> {};

// Winning raises the highest unlocked level to the next one, and only from the highest level.
TEST_P(UnlockedLevel, WinningStoresTheNextLevelOnlyFromTheHighestOpenOne) {
    const UnlockCase c = GetParam();
    if (c.storedBefore >= 0) store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, c.storedBefore);
    fillLevelInfo(*SelectionScene::levelInfo, c.level);
    SelectionScene::levelInfo->setNumOfCustomer(1); // one serve wins
    PlayingScene* s = startWithRecord();
    ASSERT_TRUE(waitForCustomer(1));
    ASSERT_TRUE(player->serveOrder(1));
    harness().wait(0.4f);
    EXPECT_EQ(LoadingScene::sceneNum, 1) << "the win comes half a second after the last serve";
    harness().wait(0.2f);
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_NE(layer<LoadingScene>(), nullptr);
    EXPECT_EQ(s->servedCustomerCount(), 1);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), c.storedAfter);
}

// Winning level 1 with 2 already open changes nothing, and neither does level 3 with 10 open.
// Winning level 45 stores 46, one more than the last level.
INSTANTIATE_TEST_SUITE_P(Progress, UnlockedLevel,
                         ::testing::Values(UnlockCase{-1, 1, 2}, UnlockCase{2, 1, 2}, UnlockCase{2, 2, 3},
                                           UnlockCase{45, 45, 46}, UnlockCase{10, 3, 10}));

// A level ends once: the last customer served just before the clock runs out still wins.
TEST_F(ShopCore, AWinOnItsWayIsNotTurnedIntoATimeOut) {
    fillLevelInfo(*SelectionScene::levelInfo, 1);
    SelectionScene::levelInfo->setNumOfCustomer(1);
    SelectionScene::levelInfo->setLevelTime(7); // times out on tick 72, at 7.2 s
    PlayingScene* s = startWithRecord();
    ASSERT_TRUE(waitForCustomer(1));
    bool complete = false;
    Cone* cone = player->buildOrder(*player->readOrder(1), &complete);
    ASSERT_TRUE(complete);
    player->holdConeOver(cone, 1);
    // Hand the cone over 0.2 s before the time-out tick: the win is due 0.3 s after it.
    while (s->timeLeft() > 0.15f) harness().frames(1);
    player->release();
    ASSERT_EQ(s->servedCustomerCount(), 1);
    for (int frame = 0; frame < 60 && LoadingScene::sceneNum == 1; ++frame) {
        harness().frames(1);
        ASSERT_NE(LoadingScene::sceneNum, 3) << "the clock ended a won level";
    }
    EXPECT_LT(s->timeLeft(), 0) << "the clock ran out before the win was announced";
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 2);
    harness().frames(2);
    EXPECT_NE(layer<LoadingScene>(), nullptr);
}

} // namespace
