// The play scene's core: the floor as set up, the level clock and its time-out, the pay by time left, and winning.
#include <string>
#include <vector>

#include "base/Array.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "shell/LoadingScene.h"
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
    EXPECT_EQ(s->numOfCustomerLabel->getString(), "5");
    EXPECT_EQ(s->servedCustomerLabel->getString(), "0");
    EXPECT_EQ(s->coinLabel->getString(), "37");
    EXPECT_EQ(s->servedCustomerCount, 0);
    EXPECT_EQ(s->levelTime, 35.0f);
    EXPECT_EQ(s->timeLeft, 35.0f);
    EXPECT_EQ(s->tickInterval, 0.1f);
    EXPECT_EQ(s->timeBarScale, 0.0f);
    EXPECT_EQ(s->timeBar->getScaleX(), 0.0f);
    // The top bar's top edge is the top of the screen.
    EXPECT_FLOAT_EQ(s->topBar->getBoundingBox().getMaxY(), 640.0f);
    EXPECT_TRUE(s->conePlace.isPlace1Free && s->conePlace.isPlace2Free && s->conePlace.isPlace3Free &&
                s->conePlace.isPlace4Free);
    EXPECT_EQ(s->coneArr->count(), 0u);
}

TEST_F(ShopCore, TheFirstThreeCustomersArriveAtHalfOneAndAHalfAndTwoAndAHalfSecondsUntouched) {
    PlayingScene* s = startLevel(1);
    struct Arrival { float at; pf::Sprite* PlayingScene::*field; };
    const Arrival arrivals[] = {{0.5f, &PlayingScene::customer1}, {1.5f, &PlayingScene::customer2},
                                {2.5f, &PlayingScene::customer3}};
    float now = 0;
    for (const Arrival& a : arrivals) {
        harness().wait(a.at - now - 0.05f);
        EXPECT_EQ(s->*a.field, nullptr) << "too early at " << a.at;
        harness().wait(0.1f);
        EXPECT_NE(s->*a.field, nullptr) << "missing at " << a.at;
        now = a.at + 0.05f;
    }
}

struct ClockCase {
    int customers;
    float levelTime;
    int timeOutTick;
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
        const float before = s->timeLeft;
        const float barBefore = s->timeBarScale;
        harness().frames(1);
        ++frame;
        if (s->timeLeft != before) {
            ++ticks;
            ASSERT_LT(s->timeLeft, before);
            ASSERT_EQ(s->timeBar->getScaleX(), barBefore) << "the bar shows the previous tick's value";
        }
        ASSERT_TRUE(LoadingScene::sceneNum != 3 || s->timeLeft < 0) << "timed out with time left";
    }
    ASSERT_EQ(LoadingScene::sceneNum, 3);
    // The time-out tick itself leaves the clock as it is.
    EXPECT_EQ(ticks + 1, c.timeOutTick);
    // Ticks come every 0.1 s of 1/60 s frames.
    EXPECT_NEAR(frame, c.timeOutTick * 6, 1);
    EXPECT_NEAR(s->timeBar->getScaleX(), 1.0f, 0.01f);
    harness().frames(3);
    EXPECT_NE(layer<LoadingScene>(), nullptr) << "the time-out goes through the loading scene";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelClock,
                         ::testing::Values(ClockCase{5, 35, 351}, ClockCase{1, 7, 72}));

TEST_F(ShopCore, AStoppedClockNeverTimesOut) {
    fillLevelInfo(*SelectionScene::levelInfo, 1);
    SelectionScene::levelInfo->setLevelTime(7);
    PlayingScene* s = startWithRecord();
    harness().wait(2);
    // A window over the floor stops the clock by taking its tick away.
    s->unschedule("changeTime");
    const float left = s->timeLeft;
    harness().wait(10);
    EXPECT_EQ(s->timeLeft, left);
    EXPECT_EQ(LoadingScene::sceneNum, 1);
    EXPECT_EQ(layer<PlayingScene>(), s);
}

} // namespace
