// How a level went: the star rule at its boundaries, the result line on both result scenes, the stars
// popping in, kept per level (best first, through a restart) and shown on the map; an old store has none.
#include <string>

#include "GameTestFixture.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/LevelOutcome.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

class Stars : public GameTest {
protected:
    ResultScene* show(pf::Scene* scene) {
        harness().runWithScene(scene);
        harness().frames(1);
        return layer<ResultScene>();
    }
    SelectionScene* showMap() {
        harness().runWithScene(SelectionScene::createScene());
        harness().frames(1);
        return layer<SelectionScene>();
    }
    static const pf::Node* starRow(const pf::ui::Button* button) { return button->getChildByName("stars"); }
};

// The level clock after `ticks` ticks of 0.1 s from `start`, as the floor counts it down.
float clockAfter(float start, int ticks) {
    float left = start;
    for (int i = 0; i < ticks; ++i) left -= 0.1f;
    return left;
}

TEST_F(Stars, TheRuleAndTheLineForATableOfWinsAndLosses) {
    struct Case {
        int level = 0, quota = 0, served = 0;
        float levelTime = 0, timeLeft = 0;
        bool won = false;
        int coins = 0;
        int stars = 0;
        const char* line = nullptr;
    };
    const Case cases[] = {
        // level 1: 35 s; half is 17.5 s, a quarter 8.75 s
        {1, 5, 5, 35, clockAfter(35, 175), true, 17, 3, "Served 5 / 5 \u00b7 +17 coins"},
        {1, 5, 5, 35, clockAfter(35, 176), true, 16, 2, "Served 5 / 5 \u00b7 +16 coins"},
        {1, 5, 5, 35, clockAfter(35, 262), true, 12, 2, "Served 5 / 5 \u00b7 +12 coins"},
        {1, 5, 5, 35, clockAfter(35, 263), true, 12, 1, "Served 5 / 5 \u00b7 +12 coins"},
        {1, 5, 5, 35, clockAfter(35, 349), true, 5, 1, "Served 5 / 5 \u00b7 +5 coins"},
        // level 45: 630 s, the exact half and quarter, and a tick short of each
        {45, 90, 90, 630, 315.0f, true, 300, 3, "Served 90 / 90 \u00b7 +300 coins"},
        {45, 90, 90, 630, 314.9f, true, 300, 2, "Served 90 / 90 \u00b7 +300 coins"},
        {45, 90, 90, 630, 157.5f, true, 250, 2, "Served 90 / 90 \u00b7 +250 coins"},
        {45, 90, 90, 630, 157.4f, true, 250, 1, "Served 90 / 90 \u00b7 +250 coins"},
        // losses: one short, none served, a single coin
        {1, 5, 4, 35, 0, false, 9, 0, "Served 4 / 5 \u00b7 1 more needed \u00b7 +9 coins"},
        {2, 7, 0, 49, 0, false, 0, 0, "Served 0 / 7 \u00b7 7 more needed \u00b7 +0 coins"},
        {3, 9, 1, 63, 0, false, 1, 0, "Served 1 / 9 \u00b7 8 more needed \u00b7 +1 coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.timeLeft) + " s left");
        lastLevelOutcome() = LevelOutcome{c.level, c.won, c.served, c.quota, c.coins, c.timeLeft, c.levelTime};
        EXPECT_EQ(starsOf(lastLevelOutcome()), c.stars);
        ResultScene* result = show(c.won ? LevelCompleted::createScene() : GameOver::createScene());
        ASSERT_NE(result, nullptr);
        EXPECT_STREQ(result->getDumpClassName(), c.won ? "LevelCompleted" : "GameOver");
        EXPECT_EQ(result->resultLabel->getString(), c.line);
        EXPECT_EQ(result->resultLabel->getParent(), result->titleSprite);
        if (!c.won) {
            // The calm look: no stars at all, the evening sky over the festive background.
            for (const pf::Sprite* star : result->stars) EXPECT_EQ(star, nullptr);
            ASSERT_NE(result->calmBackdrop, nullptr);
            EXPECT_EQ(result->calmBackdrop->getDumpPicture(), "LastScene/calm.png");
            continue;
        }
        EXPECT_EQ(result->calmBackdrop, nullptr);
        // Separate stars, the earned ones gold and popping in one after another, the rest hollow.
        int gold = 0;
        for (int i = 0; i < 3; ++i) {
            const bool earned = i < c.stars;
            EXPECT_EQ(result->stars[i]->getDumpPicture(), earned ? "LastScene/star.png" : "LastScene/star-empty.png");
            if (earned) {
                EXPECT_FLOAT_EQ(result->stars[i]->getScaleX(), 0.0f) << "star " << i + 1 << " starts unseen";
            }
            gold += earned;
        }
        EXPECT_EQ(gold, c.stars);
        harness().frames(int((ResultScene::STAR_FIRST_DELAY + ResultScene::STAR_GAP * 3 + 0.7f) * 60));
        for (int i = 0; i < c.stars; ++i) {
            EXPECT_NEAR(result->stars[i]->getScaleX(), i == 1 ? 1.0f : 0.8f, 1e-3) << "star " << i + 1 << " popped";
        }
    }
}

TEST_F(Stars, NoLevelPlayedShowsNoLineAndNoStars) {
    ResultScene* result = show(LevelCompleted::createScene());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->resultLabel->getString(), "");
    EXPECT_EQ(result->starsWon, 0);
}

TEST_F(Stars, TheBestIsKeptPerLevelThroughARestartAndShownUnderItsButton) {
    raiseUnlockedLevel(1);
    raiseUnlockedLevel(2);
    EXPECT_EQ(keepBestStars(1, 2), 2);
    EXPECT_EQ(keepBestStars(1, 1), 2) << "a worse win keeps the best";
    EXPECT_EQ(keepBestStars(2, 1), 1);
    EXPECT_EQ(keepBestStars(2, 3), 3);
    EXPECT_EQ(keepBestStars(0, 3), 0);
    EXPECT_EQ(keepBestStars(46, 3), 0);
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    EXPECT_EQ(readStars(1), 2);
    EXPECT_EQ(readStars(2), 3);
    EXPECT_EQ(readStars(3), 0);
    EXPECT_EQ(store().getIntegerForKey("stars1", -1), 2);

    SelectionScene* map = showMap();
    ASSERT_NE(map, nullptr);
    const auto buttons = map->levelButtons();
    ASSERT_NE(starRow(buttons[0]), nullptr);
    EXPECT_EQ(starRow(buttons[0])->getDumpPicture(), "selection/stars/2.png");
    ASSERT_NE(starRow(buttons[1]), nullptr);
    EXPECT_EQ(starRow(buttons[1])->getDumpPicture(), "selection/stars/3.png");
    EXPECT_EQ(starRow(buttons[2]), nullptr) << "level 3 is open but not won yet";
    // The row stands under its button.
    const pf::Rect button = buttons[0]->getBoundingBox();
    const pf::Vec2 row = buttons[0]->convertToWorldSpace(starRow(buttons[0])->getPosition());
    const pf::Vec2 bottom = buttons[0]->getParent()->convertToWorldSpace({button.getMidX(), button.getMinY()});
    EXPECT_NEAR(row.x, bottom.x, 0.5f);
    EXPECT_LT(row.y, bottom.y);
}

TEST_F(Stars, AnOldStoreWithoutStarKeysReadsAsNoStars) {
    // As a store written before stars were kept: progress, coins and a purchase, no star keys.
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 12);
    store().setIntegerForKey(TOTAL_COIN_KEY, 340);
    store().setDoubleForKey(storeItemKey(2), 1.0);
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    for (int level = 1; level <= 45; ++level) EXPECT_EQ(readStars(level), 0) << "level " << level;
    SelectionScene* map = showMap();
    ASSERT_NE(map, nullptr);
    for (const pf::ui::Button* button : map->levelButtons()) EXPECT_EQ(starRow(button), nullptr);
    EXPECT_TRUE(map->levelButtons()[11]->isVisible());
}

} // namespace
