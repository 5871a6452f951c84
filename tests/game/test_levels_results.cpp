// The two result scenes: the coin total, and Replay, Next and Home with their click and cross-fade.
#include <functional>
#include <optional>

#include "GameTestFixture.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "shell/MainScene.h"
#include "shop/PlayingScene.h"
#include "ui/Button.h"

namespace {

// One row for each result scene, so the same checks can run over both. The name only labels
// failures, and the title is the picture expected on the title sprite.
struct ResultCase {
    const char* name = nullptr;
    // A factory and not a ready scene, because the loops need a new scene on each round.
    std::function<pf::Scene*()> make;
    const char* title = nullptr;
};
// The order matters: some tests take RESULTS[0] for GameOver and RESULTS[1] for LevelCompleted
// directly.
const ResultCase RESULTS[] = {
    {"GameOver", [] { return GameOver::createScene(); }, "LastScene/gameover.png"},
    {"LevelCompleted", [] { return LevelCompleted::createScene(); }, "LastScene/level-completed.png"},
};

// The members the tests read, alike in both result scenes.
struct Shown {
    pf::Label* coinLabel = nullptr;
    pf::Sprite* titleSprite = nullptr;
    pf::MenuItemImage *replayItem = nullptr, *nextItem = nullptr, *homeItem = nullptr;
    pf::Menu* menu = nullptr;
};
template<class S>
Shown shownBy(const S* s) {
    // Works for both classes because their members have the same names. The values must follow the
    // order of the fields in Shown; the three items share one type, so a swapped pair would still
    // compile.
    return {s->coinLabel, s->titleSprite, s->replayItem, s->nextItem, s->homeItem, s->menu};
}

class Results : public GameTest {
protected:
    // The pointers in the result belong to the scene on screen and are good only while it lives.
    // Empty when the running scene has neither result layer, so callers check it before use.
    std::optional<Shown> start(const ResultCase& c) {
        pf::Scene* scene = c.make();
        harness().runWithScene(scene);
        if (runningGameScene() != scene) harness().frames(1);
        harness().frames(1);
        if (auto* over = layer<GameOver>()) return shownBy(over);
        if (auto* done = layer<LevelCompleted>()) return shownBy(done);
        return std::nullopt;
    }
    void tapItem(pf::Node* item) {
        // An item's position is given in its parent's space, so the parent does the conversion.
        pf::Vec2 p = item->getParent()->convertToWorldSpace(item->getPosition());
        harness().tap(p.x, p.y);
    }
};

TEST_F(Results, TheCoinLabelShowsTheStoredTotalInPlainDecimal) {
    struct Coins {
        int stored = 0; // -1: nothing stored
        const char* shown = nullptr;
    };
    // The store keeps its value from row to row, so the row that stores nothing has to come first.
    const Coins coins[] = {{-1, "0"}, {0, "0"}, {7, "7"}, {1234567, "1234567"}};
    for (const Coins& k : coins) {
        for (const ResultCase& c : RESULTS) {
            SCOPED_TRACE(std::string(c.name) + " " + k.shown);
            if (k.stored >= 0) store().setIntegerForKey(PlayingScene::TOTAL_COIN, k.stored);
            std::optional<Shown> r = start(c);
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->coinLabel->getString(), k.shown);
            EXPECT_EQ(r->coinLabel->getParent(), r->titleSprite);
            EXPECT_EQ(r->coinLabel->getColor(), (pf::Color3B{255, 0, 0}));
            EXPECT_EQ(r->titleSprite->getDumpPicture(), c.title);
        }
    }
}

TEST_F(Results, TheLabelIsNotRefreshedAfterSetUp) {
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 12);
    std::optional<Shown> r = start(RESULTS[0]);
    ASSERT_TRUE(r.has_value());
    // The total changes while the scene is standing. A second later the label must still read 12,
    // the value found at set-up.
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 40);
    harness().wait(1);
    EXPECT_EQ(r->coinLabel->getString(), "12");
}

TEST_F(Results, EachItemClicksEvenWithEffectsOffThenCrossFadesToItsScene) {
    struct Way {
        const char* item = nullptr;
        const char* scene = nullptr;
    };
    const Way ways[] = {{"replay", "PlayingScene"}, {"next", "SelectionScene"}, {"home", "MainScene"}};
    for (const ResultCase& c : RESULTS) {
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(c.name) + " " + w.item);
            // The record is static and outlives the scenes, so it is filled again for each round.
            fillLevelInfo(*SelectionScene::levelInfo, 3);
            audio().setEffectsVolume(0);
            std::optional<Shown> r = start(c);
            ASSERT_TRUE(r.has_value());
            pf::Node* item = std::string(w.item) == "replay" ? static_cast<pf::Node*>(r->replayItem)
                             : std::string(w.item) == "next" ? static_cast<pf::Node*>(r->nextItem)
                                                             : static_cast<pf::Node*>(r->homeItem);
            // Empties the list of sounds, so the next call returns only what the tap played.
            takeEffects();
            tapItem(item);
            EXPECT_EQ(takeEffects(), std::vector<std::string>{"sound/click.mp3"});
            harness().frames(1);
            auto* fade = dynamic_cast<pf::TransitionCrossFade*>(runningTransition());
            ASSERT_NE(fade, nullptr);
            EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
            ASSERT_NE(layer<pf::Node>(), nullptr);
            // While the fade is still running, layer() already finds the layer of the incoming
            // scene.
            EXPECT_EQ(std::string(layer<pf::Node>()->getDumpClassName()), w.scene);
            // Outlasts the 0.5 s fade, so the next round does not start in the middle of a
            // transition.
            harness().wait(0.6f);
            audio().setEffectsVolume(1);
        }
    }
}

TEST_F(Results, ReplayKeepsTheLevelRecordAsItWasChosen) {
    fillLevelInfo(*SelectionScene::levelInfo, 21);
    std::optional<Shown> r = start(RESULTS[0]);
    ASSERT_TRUE(r.has_value());
    tapItem(r->replayItem);
    harness().wait(0.6f);
    ASSERT_NE(layer<PlayingScene>(), nullptr);
    LevelInfo& info = *SelectionScene::levelInfo;
    EXPECT_EQ(info.getLevelNum(), 21);
    // Level 21 has 42 customers at 7 s each, which gives the 294 s below.
    EXPECT_EQ(info.getNumOfCustomer(), 42);
    EXPECT_EQ(info.getLevelTime(), 294.0f);
    EXPECT_EQ(info.getIsBtnJellyUnlock(), 1.0f);
    EXPECT_EQ(info.getIsConePlace3Unlock(), 1.0f);
    EXPECT_EQ(info.getIsThirdConeUnlock(), 0.0f);
}

TEST_F(Results, NextShowsTheMapAsStored) {
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 4);
    std::optional<Shown> r = start(RESULTS[0]);
    ASSERT_TRUE(r.has_value());
    tapItem(r->nextItem);
    harness().wait(0.6f);
    SelectionScene* map = layer<SelectionScene>();
    ASSERT_NE(map, nullptr);
    // The array counts from 0: entry 3 is level 4, the highest one stored, and entry 4 is level 5,
    // which must stay hidden.
    EXPECT_TRUE(map->levelButtons()[3]->isVisible());
    EXPECT_FALSE(map->levelButtons()[4]->isVisible());
}

TEST_F(Results, TheItemsPulseAndStandReplayHomeNextFromLeftToRight) {
    std::optional<Shown> r = start(RESULTS[1]);
    ASSERT_TRUE(r.has_value());
    EXPECT_LT(r->replayItem->getPositionX(), r->homeItem->getPositionX());
    EXPECT_LT(r->homeItem->getPositionX(), r->nextItem->getPositionX());
    EXPECT_EQ(r->menu->getLocalZOrder(), 10);
    harness().wait(0.75f);
    // From here the scale falls by 0.05 in the next 0.25 s, or 0.2 a second. The one or two frames
    // that start() has already run shift it by less than 0.007, which the tolerance covers.
    EXPECT_NEAR(r->replayItem->getScale(), 0.95f, 0.01f);
    harness().wait(0.25f);
    EXPECT_NEAR(r->replayItem->getScale(), 0.9f, 0.01f);
    // The icon is the last child and has a scale of its own. Both being at 0.9 makes it 0.81 of
    // its full size on screen.
    pf::Node* icon = r->replayItem->getChildren().back();
    EXPECT_NEAR(icon->getScale(), 0.9f, 0.01f);
}

} // namespace
