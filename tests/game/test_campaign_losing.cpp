// Losing campaigns through touches only: level 1 lost after none, some or all but one of its serves, game over, Replay, won.
#include <map>
#include <memory>
#include <string>

#include "GameTestFixture.h"
#include "ScriptedPlayer.h"
#include "base/RefPtr.h"
#include "levels/GameOver.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "shell/LoadingScene.h"
#include "shop/PlayingScene.h"

namespace {

// Plays level 1 twice in one run, with the test parameter as the number of customers served before
// the first round is left to time out. The scripted player logs its serves across both rounds, and
// the pay worked out from that log is checked against the coin labels and the store. The fixture's
// player must exist before the first scene runs.
class LosingCampaign : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player = std::make_unique<ScriptedPlayer>(harness());
        player->clockFollowsPlay(FIXED_NOW);
    }
    void TearDown() override {
        // The player was built on the harness, so it goes before the base class tears down.
        player.reset();
        GameTest::TearDown();
    }
    int earned() const {
        int sum = 0;
        for (const auto& serve : player->serves()) sum += ScriptedPlayer::expectedPay(serve.levelTime, serve.timeLeft);
        return sum;
    }
    std::unique_ptr<ScriptedPlayer> player;
};

TEST_P(LosingCampaign, TheLostLevelIsReplayedFromGameOverAndTheCoinsEarnedBeforeTheLossAreKept) {
    const int servedBeforeLoss = GetParam();
    harness().runWithScene(SelectionScene::createScene());
    ASSERT_NE(player->waitFor<SelectionScene>(0.5f), nullptr);
    ASSERT_TRUE(player->startLevelOnMap(1));
    // The counted reference keeps the lost floor alive after the scene changes, so its serve count
    // and clock can still be read, and its address cannot be reused by the replayed floor compared
    // with it below.
    pf::RefPtr<PlayingScene> first = player->current<PlayingScene>();
    if (servedBeforeLoss > 0) {
        ASSERT_TRUE(player->serveUntil([&] { return first->servedCustomerCount() >= servedBeforeLoss; }, 30));
    }
    // Then the player stands idle until the clock runs out.
    ASSERT_NE(player->waitFor<LoadingScene>(36), nullptr);
    EXPECT_EQ(LoadingScene::sceneNum, 3);
    EXPECT_EQ(first->servedCustomerCount(), servedBeforeLoss);
    EXPECT_LT(first->timeLeft(), 0);

    GameOver* over = player->waitFor<GameOver>(13);
    ASSERT_NE(over, nullptr);
    const int kept = earned();
    EXPECT_EQ(over->coinLabel->getString(), std::to_string(kept));
    // A loss unlocks nothing; only the coins of the serves are stored.
    std::map<std::string, pf::SettingsStore::Value> expected;
    // With no serves the store must stay empty: even a zero coin total would fail the comparison.
    if (servedBeforeLoss > 0) expected["TOTALCOIN"] = (long long)kept;
    EXPECT_EQ(store().allValues(), expected);

    player->tapNode(over->replayItem);
    PlayingScene* again = player->waitFor<PlayingScene>(1);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first.get());
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 1);
    EXPECT_EQ(again->servedCustomerCount(), 0);
    EXPECT_EQ(again->levelTime(), 35.0f);
    EXPECT_EQ(again->coinLabel()->getString(), std::to_string(kept));

    ASSERT_TRUE(player->playLevel(40)) << "the replayed level is won";
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 2);
    EXPECT_EQ(store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0), earned());
    // The replay starts from zero and takes five serves of its own, so two before the loss make
    // seven in the log.
    EXPECT_EQ(player->serves().size(), size_t(servedBeforeLoss + 5));
}

INSTANTIATE_TEST_SUITE_P(ServedBeforeTheLoss, LosingCampaign, ::testing::Values(0, 2, 4),
                         [](const auto& info) { return "Served" + std::to_string(info.param); });

} // namespace
