// A whole campaign through touches only: from a fresh store, notice, menu, map, and all 45 levels won in turn with Next.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "GameTestFixture.h"
#include "ScriptedPlayer.h"
#include "base/RefPtr.h"
#include "levels/LevelCompleted.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "shell/AppDelegate.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"
#include "shop/PlayingScene.h"
#include "ui/Button.h"

namespace {

// Plays the game from its launch to the last level and checks the store, the labels and the serve
// list against one another on the way. The loop relies on where the previous round ended: Next on
// the result scene brings back the map, now with one more level, and the following round starts
// there. Coins are earned and not spent in this campaign, so the stored total must equal the
// expected pay summed over the player's whole list of serves, including the two extra wins of
// level 1 after the loop.
class Campaign : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player = std::make_unique<ScriptedPlayer>(harness());
        player->clockFollowsPlay(FIXED_NOW);
    }
    void TearDown() override {
        player.reset();
        GameTest::TearDown();
    }
    int coins() { return store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0); }
    int unlocked() { return store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0); }

    AppDelegate app;
    std::unique_ptr<ScriptedPlayer> player;
};

TEST_F(Campaign, AFreshPlayerWinsAllFortyFiveLevelsInTurnAndIsPaidForEveryServe) {
    host.install();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    PrivacyPolicy* privacy = player->waitFor<PrivacyPolicy>(0.2f);
    ASSERT_NE(privacy, nullptr);
    player->tapNode(privacy->okButton);
    MainScene* menu = player->waitFor<MainScene>(1);
    ASSERT_NE(menu, nullptr);
    player->tapNode(menu->playItem);
    ASSERT_NE(player->waitFor<LoadingScene>(0.5f), nullptr);
    ASSERT_NE(player->waitFor<SelectionScene>(13), nullptr);

    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelRow& row = LEVEL_TABLE[size_t(level - 1)];
        SelectionScene* map = player->current<SelectionScene>();
        ASSERT_NE(map, nullptr);
        auto buttons = map->levelButtons();
        for (int n = 1; n <= LEVEL_COUNT; ++n)
            ASSERT_EQ(buttons[size_t(n - 1)]->isVisible(), n <= level) << "the map shows levels 1 to " << level;

        pf::RefPtr<SelectionScene> leftMap = map;
        ASSERT_TRUE(player->startLevelOnMap(level));
        pf::RefPtr<PlayingScene> play = player->current<PlayingScene>();
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), row.customers);
        EXPECT_EQ(play->levelTime(), float(row.customers * SECONDS_PER_CUSTOMER));
        EXPECT_EQ(play->coinLabel()->getString(), std::to_string(coins()));
        const size_t servesBefore = player->serves().size();

        ASSERT_TRUE(player->playLevel(float(row.customers * SECONDS_PER_CUSTOMER) + 5)) << "not won";
        ASSERT_NE(player->waitFor<LoadingScene>(2), nullptr);
        EXPECT_EQ(LoadingScene::sceneNum, 2);
        EXPECT_EQ(unlocked(), level + 1);
        ASSERT_EQ(player->serves().size() - servesBefore, size_t(row.customers)) << "the quota, served once each";
        for (size_t i = servesBefore; i < player->serves().size(); ++i) {
            EXPECT_EQ(player->serves()[i].level, level);
            EXPECT_EQ(player->serves()[i].servedAfter, int(i - servesBefore) + 1);
        }

        LevelCompleted* done = player->waitFor<LevelCompleted>(13);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->coinLabel->getString(), std::to_string(coins()));
        // Nothing keeps the floor or the map behind: each is let go once the next scene is in.
        EXPECT_EQ(play->getReferenceCount(), 1u);
        EXPECT_EQ(leftMap->getReferenceCount(), 1u);
        player->tapNode(done->nextItem);
        ASSERT_NE(player->waitFor<SelectionScene>(1.5f), nullptr);
    }

    EXPECT_EQ(unlocked(), 46);
    // An old level, picked after scrolling back from the far end and won twice (the second time by
    // Replay on the level-completed scene), leaves the progress where it is.
    ASSERT_TRUE(player->startLevelOnMap(1));
    ASSERT_TRUE(player->playLevel(40));
    LevelCompleted* done = player->waitFor<LevelCompleted>(15);
    ASSERT_NE(done, nullptr);
    player->tapNode(done->replayItem);
    ASSERT_NE(player->waitFor<PlayingScene>(1), nullptr);
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 1);
    ASSERT_TRUE(player->playLevel(40));
    done = player->waitFor<LevelCompleted>(15);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(unlocked(), 46);
    player->tapNode(done->nextItem);
    ASSERT_NE(player->waitFor<SelectionScene>(1.5f), nullptr);

    int paid = 0;
    for (const ScriptedPlayer::Serve& serve : player->serves())
        paid += ScriptedPlayer::expectedPay(serve.levelTime, serve.timeLeft);
    EXPECT_EQ(coins(), paid) << "the coin total is what the serves paid, coin for coin";
    EXPECT_GT(paid, 0);
    // Customers came with every flavour a fresh store offers and nothing else, in every cone shape
    // and with every kind of topping, each first in the level that opens it.
    std::set<std::string> flavours;
    std::map<int, int> firstLevelOfShape;
    std::map<int, int> firstLevelOfFamily;
    for (const ScriptedPlayer::Serve& serve : player->serves()) {
        flavours.insert(serve.order.scoop);
        firstLevelOfShape.emplace(serve.order.shape, serve.level);
        for (int f = 0; f < 5; ++f)
            if (!serve.order.toppings[size_t(f)].empty()) firstLevelOfFamily.emplace(f, serve.level);
    }
    EXPECT_EQ(flavours, (std::set<std::string>{"btnScoop12", "btnScoop4", "btnScoop8"}));
    ASSERT_EQ(firstLevelOfShape.size(), 3u);
    EXPECT_EQ(firstLevelOfShape[1], 1);
    EXPECT_GE(firstLevelOfShape[2], 11);
    EXPECT_GE(firstLevelOfShape[3], 31);
    ASSERT_EQ(firstLevelOfFamily.size(), 5u) << "sauce, fruit, jelly, sprinkles and wafer were all ordered";
    EXPECT_GE(firstLevelOfFamily[ScriptedPlayer::FRUIT], 5);
    EXPECT_GE(firstLevelOfFamily[ScriptedPlayer::JELLY], 21);
    EXPECT_GE(firstLevelOfFamily[ScriptedPlayer::SPRINKLES], 31);
    EXPECT_GE(firstLevelOfFamily[ScriptedPlayer::WAFER], 41);

    // The map now shows every level; the store holds the coins and the progress and nothing else.
    for (pf::ui::Button* button : player->current<SelectionScene>()->levelButtons()) EXPECT_TRUE(button->isVisible());
    std::map<std::string, pf::SettingsStore::Value> expected{{"1", 46LL}, {"TOTALCOIN", (long long)paid}};
    // ... and the stars each won level earned.
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const int stars = readStars(level);
        EXPECT_TRUE(stars >= 1 && stars <= 3) << "level " << level << " was won";
        expected[starsKey(level)] = (long long)stars;
    }
    EXPECT_EQ(store().allValues(), expected);
    EXPECT_EQ(host.count("requestNewInterstitial"), 1 + LEVEL_COUNT + 2)
        << "one loading scene after Play and one per level won";
}

} // namespace
