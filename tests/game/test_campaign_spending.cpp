// A spending campaign through touches only: coins earned in levels 1 to 4 buy tub 9 in the store and extra time in level 5, kept after a restart.
#include <map>
#include <memory>
#include <string>

#include "GameTestFixture.h"
#include "ScriptedPlayer.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "levels/LevelCompleted.h"
#include "levels/LevelInfo.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "shell/AppDelegate.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"
#include "shop/BtnScoop.h"
#include "shop/CustomButton.h"
#include "shop/PlayingScene.h"

namespace {

class SpendingCampaign : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player = std::make_unique<ScriptedPlayer>(harness());
        player->clockFollowsPlay(FIXED_NOW);
    }
    void TearDown() override {
        play.reset();
        player.reset();
        GameTest::TearDown();
    }
    int coins() { return store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0); }
    // Whether the level clock ticks over the next second.
    bool clockRuns() {
        const float before = play->timeLeft();
        harness().wait(1);
        return play->timeLeft() < before;
    }
    int earned() const {
        int sum = 0;
        for (const auto& serve : player->serves()) sum += ScriptedPlayer::expectedPay(serve.levelTime, serve.timeLeft);
        return sum;
    }

    std::unique_ptr<ScriptedPlayer> player;
    pf::RefPtr<PlayingScene> play;
};

TEST_F(SpendingCampaign,
       EarnedCoinsBuyTubNineWhoseFlavourIsThenServedAndExtraTimeOnceTheClockHasRunAndARestartKeepsItAll) {
    harness().runWithScene(SelectionScene::createScene());
    ASSERT_NE(player->waitFor<SelectionScene>(0.5f), nullptr);
    for (int level = 1; level <= 4; ++level) ASSERT_TRUE(player->winLevelFromMap(level)) << "level " << level;
    ASSERT_EQ(coins(), earned());
    ASSERT_GE(coins(), 100) << "four levels pay for the first flavour";

    ASSERT_TRUE(player->startLevelOnMap(5));
    play = player->current<PlayingScene>();
    BtnScoop* tub9 = play->btnScoopArr()->at<BtnScoop>(8);
    ASSERT_FALSE(tub9->isUnlocked);
    ASSERT_EQ(tub9->getName(), "btnStore1");
    // Serve two customers first, so the flavour comes in the middle of the level.
    ASSERT_TRUE(player->serveUntil([&] { return play->servedCustomerCount() >= 2; }, 30));

    // Touching the locked tub opens the store and the clock stands still.
    const int before = coins();
    ASSERT_TRUE(player->openStore());
    EXPECT_FALSE(clockRuns());
    player->tapStoreItem(1);
    EXPECT_EQ(coins(), before - 100);
    EXPECT_EQ(play->coinLabel()->getString(), std::to_string(before - 100));
    EXPECT_TRUE(play->btnStore1()->isPurchased);
    EXPECT_TRUE(tub9->isUnlocked);
    EXPECT_FALSE(tub9->getChildByName("lock")->isVisible());
    player->closeStore();
    EXPECT_FALSE(play->isStoreWindowOpen());
    EXPECT_TRUE(clockRuns());
    const size_t servesBeforeBuying = player->serves().size();
    for (size_t i = 0; i < servesBeforeBuying; ++i) EXPECT_NE(player->serves()[i].order.scoop, "btnScoop9");

    // With 30 coins back and 20 s run (the player stops to look around), the first offer turns the clock back 20 s.
    ASSERT_TRUE(player->serveUntil([&] { return coins() >= 30 && play->servedCustomerCount() >= 4; }, 30));
    const float step = play->tickInterval() / play->levelTime();
    for (int frame = 0; frame < 60 * 60 && play->timeBarScale() <= step * 210; ++frame) harness().frames(1);
    ASSERT_GT(play->timeBarScale(), step * 210);
    const int coinsBeforeTime = coins();
    const float leftBefore = play->timeLeft();
    player->buyExtraTime(1);
    EXPECT_EQ(coins(), coinsBeforeTime - 30);
    EXPECT_NEAR(play->timeLeft(), leftBefore + 20, 0.25f);
    EXPECT_TRUE(clockRuns()) << "the clock runs again once the window is closed";

    ASSERT_TRUE(player->playLevel(120)) << "level 5 not won";
    ASSERT_NE(player->waitFor<LevelCompleted>(15), nullptr);
    player->tapNode(player->current<LevelCompleted>()->nextItem);
    ASSERT_NE(player->waitFor<SelectionScene>(1.5f), nullptr);
    // Customers ask for the bought flavour in the following level as well.
    ASSERT_TRUE(player->winLevelFromMap(6));

    int servedFromTub9 = 0;
    for (size_t i = servesBeforeBuying; i < player->serves().size(); ++i)
        servedFromTub9 += player->serves()[i].order.scoop == "btnScoop9" ? 1 : 0;
    EXPECT_GT(servedFromTub9, 0) << "orders for the new flavour came and were served from tub 9";

    std::map<std::string, pf::SettingsStore::Value> expected{
        {"1", 7LL}, {"TOTALCOIN", (long long)(earned() - 100 - 30)}, {"btnStore1", 1.0}};
    // ... and the stars of the six levels won.
    for (int level = 1; level <= 6; ++level) {
        const int stars = readStars(level);
        EXPECT_TRUE(stars >= 1 && stars <= 3) << "level " << level << " was won";
        expected[starsKey(level)] = (long long)stars;
    }
    EXPECT_EQ(store().allValues(), expected);

    // The game is closed and started again: the notice, the menu, Play and the map lead to level 7
    // with the coins and tub 9 as they were.
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    PrivacyPolicy* privacy = player->waitFor<PrivacyPolicy>(1);
    ASSERT_NE(privacy, nullptr);
    player->tapNode(privacy->okButton);
    MainScene* menu = player->waitFor<MainScene>(1);
    ASSERT_NE(menu, nullptr);
    player->tapNode(menu->playItem);
    ASSERT_NE(player->waitFor<SelectionScene>(14), nullptr);
    ASSERT_TRUE(player->startLevelOnMap(7));
    PlayingScene* seventh = player->current<PlayingScene>();
    EXPECT_EQ(seventh->coinLabel()->getString(), std::to_string(earned() - 130));
    EXPECT_TRUE(seventh->btnScoopArr()->at<BtnScoop>(8)->isUnlocked);
    EXPECT_TRUE(seventh->btnStore1()->isPurchased);
    EXPECT_EQ(store().allValues(), expected);
}

} // namespace
