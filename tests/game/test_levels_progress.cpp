// Saved progress: the keys of the purchases, a purchase flag written as 1.0, and the coin total kept only in the store.
#include "GameTestFixture.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "shop/PlayingScene.h"

namespace {

class Progress : public GameTest {};

TEST_F(Progress, PurchaseKeysAreTheStoreButtonNamesInPlainDecimal) {
    EXPECT_EQ(storeItemKey(1), "btnStore1");
    EXPECT_EQ(storeItemKey(9), "btnStore9");
    EXPECT_EQ(storeItemKey(10), "btnStore10");
    EXPECT_EQ(storeItemKey(24), "btnStore24");
}

TEST_F(Progress, AFlagWrittenAsTheNumberOneReadsBackAsBoughtAndOthersStayUnbought) {
    for (int item = 1; item <= 24; ++item) EXPECT_FALSE(store().getBoolForKey(storeItemKey(item), false)) << item;
    store().setDoubleForKey(storeItemKey(10), 1.0);
    for (int item = 1; item <= 24; ++item) {
        EXPECT_EQ(store().getBoolForKey(storeItemKey(item), false), item == 10) << item;
    }
}

TEST_F(Progress, AFreshStoreHoldsNoCoinsAndNoUnlockedLevel) {
    EXPECT_EQ(readTotalCoin(), 0);
    EXPECT_EQ(readUnlockedLevel(), 0);
}

TEST_F(Progress, TheCoinTotalIsReadFromTheStoreAtEveryChange) {
    EXPECT_EQ(addToTotalCoin(4), 4);
    EXPECT_EQ(store().getIntegerForKey(PlayingScene::TOTAL_COIN, -1), 4);
    // Whatever else wrote the total meanwhile is what the next change starts from.
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 100);
    EXPECT_EQ(addToTotalCoin(-30), 70);
    EXPECT_EQ(readTotalCoin(), 70);
}

TEST_F(Progress, TheProgressSurvivesReopeningTheStore) {
    raiseUnlockedLevel(1);
    addToTotalCoin(12);
    store().setDoubleForKey(storeItemKey(3), 1.0);
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    EXPECT_EQ(readUnlockedLevel(), 2);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 2);
    EXPECT_EQ(readTotalCoin(), 12);
    EXPECT_TRUE(store().getBoolForKey(storeItemKey(3), false));
}

TEST_F(Progress, RaisingTheUnlockedLevelOnlyFromTheHighestOpenOne) {
    struct Step {
        int won, stored;
    };
    const Step steps[] = {{1, 2}, {1, 2}, {2, 3}, {1, 3}, {3, 4}, {45, 46}, {45, 46}, {44, 46}};
    for (const Step& s : steps) {
        raiseUnlockedLevel(s.won);
        EXPECT_EQ(readUnlockedLevel(), s.stored) << "after winning " << s.won;
    }
}

} // namespace
