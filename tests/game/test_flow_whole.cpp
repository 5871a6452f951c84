// The whole game through touches only: notice, menu, loading, map, a won level, its result, and a lost one replayed.
#include "GameTestFixture.h"
#include "ScriptedPlayer.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "shell/AppDelegate.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"
#include "shop/PlayingScene.h"
#include "ui/Button.h"

namespace {

// Plays through the scenes by taps and stepped frames, then checks the settings store and the
// statics that scenes share. One test launches the application, wins level 1 and follows the
// result back to the map; the other opens the map directly and lets level 2 run out of time. Every
// tap is followed by a wait for the scene it leads to, and pointers are fetched anew from that
// scene.
class WholeFlow : public GameTest {
protected:
    // A node's position is relative to its parent, so the parent does the conversion; the node
    // must have one.
    void tapNode(const pf::Node* node) {
        pf::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
        harness().tap(p.x, p.y);
    }
    // Waits (at most `seconds`) until a scene of class T runs with no transition over it.
    template<class T>
    T* waitFor(float seconds) {
        // Time is counted in frames, 60 to a second: a limit of 13 gives up after 780. A scene
        // that is already up returns without stepping any.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (layer<T>() && !runningTransition()) return layer<T>();
            harness().frames(1);
        }
        // The loop looks before each step, so the scene reached by the last frame still has to be
        // checked here.
        return layer<T>() && !runningTransition() ? layer<T>() : nullptr;
    }
    // From the level map, releases the button of `level` (on the first screen).
    PlayingScene* startLevelFromMap(SelectionScene* map, int level) {
        harness().wait(2.1f); // the opening scroll
        // Levels count from 1 and buttons from 0: level 2 is button 1.
        tapNode(map->levelButtons()[static_cast<size_t>(level - 1)]);
        return waitFor<PlayingScene>(1);
    }
    AppDelegate app;
};

TEST_F(WholeFlow, FromTheNoticeThroughAWonLevelToTheNextLevelOpenOnTheMap) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    PrivacyPolicy* privacy = waitFor<PrivacyPolicy>(0.1f);
    ASSERT_NE(privacy, nullptr);

    tapNode(privacy->okButton);
    MainScene* menu = waitFor<MainScene>(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(audio().getMusicPath(), "sound/sound/best_friends.mp3");

    tapNode(menu->playItem);
    ASSERT_NE(waitFor<LoadingScene>(0.2f), nullptr);
    // The number tells where loading leads: 1 to the map, and further down 2 to the won result and
    // 3 to the lost one.
    EXPECT_EQ(LoadingScene::sceneNum, 1);
    SelectionScene* map = waitFor<SelectionScene>(13);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->levelButtons()[1]->isVisible()) << "level 2 is closed on a fresh store";

    PlayingScene* play = startLevelFromMap(map, 1);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 1);

    ScriptedPlayer player(harness());
    ASSERT_TRUE(player.playLevel(60)) << "the scripted player did not win level 1";
    ASSERT_NE(waitFor<LoadingScene>(2), nullptr);
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 2);

    LevelCompleted* done = waitFor<LevelCompleted>(13);
    ASSERT_NE(done, nullptr);
    const int coins = store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0);
    EXPECT_GE(coins, 5) << "five customers paid at least a coin each";
    EXPECT_EQ(done->coinLabel->getString(), std::to_string(coins));

    tapNode(done->nextItem);
    map = waitFor<SelectionScene>(1);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->levelButtons()[0]->isVisible());
    EXPECT_TRUE(map->levelButtons()[1]->isVisible());
    EXPECT_FALSE(map->levelButtons()[2]->isVisible());
}

TEST_F(WholeFlow, ALostLevelEndsInGameOverAndReplayStartsTheSameLevelAgain) {
    // Stored before the map is created, so that level 2 is open to the tap.
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 2);
    harness().runWithScene(SelectionScene::createScene());
    SelectionScene* map = waitFor<SelectionScene>(0.1f);
    ASSERT_NE(map, nullptr);
    PlayingScene* play = startLevelFromMap(map, 2);
    ASSERT_NE(play, nullptr);
    // Seven customers at 7 seconds each.
    EXPECT_EQ(play->levelTime(), 49.0f);

    // Nobody serves: the clock runs out.
    ASSERT_NE(waitFor<LoadingScene>(51), nullptr);
    EXPECT_EQ(LoadingScene::sceneNum, 3);
    GameOver* over = waitFor<GameOver>(13);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->coinLabel->getString(), "0");
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 2) << "a loss unlocks nothing";

    tapNode(over->replayItem);
    play = waitFor<PlayingScene>(1);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 2);
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), 7);
    EXPECT_EQ(play->levelTime(), 49.0f);
    // Some of the clock may have run before the wait returns, hence the tolerance.
    EXPECT_NEAR(play->timeLeft(), 49.0f, 1.0f);
    EXPECT_EQ(play->servedCustomerCount(), 0);

    // Home from a later loss leads back to the main menu.
    ASSERT_NE(waitFor<GameOver>(65), nullptr);
    tapNode(layer<GameOver>()->homeItem);
    EXPECT_NE(waitFor<MainScene>(1), nullptr);
}

} // namespace
