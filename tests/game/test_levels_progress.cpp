// Saved progress: the keys of the purchases, a purchase flag written as 1.0, and the coin total kept only in the store.
#include <sqlite3.h>

#include <climits>
#include <filesystem>

#include "CrashingFiles.h"
#include "GameTestFixture.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "shop/PlayingScene.h"

namespace {

class Progress : public GameTest {
protected:
    // The integer under `key` as the store's main file holds it on its own, without the write-ahead
    // log: what has been flushed to storage; -1 when the key is not there yet.
    int flushedInteger(const char* key) {
        const std::string copy = storePath() + ".main-only";
        std::filesystem::copy_file(storePath(), copy, std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        int value = -1;
        if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* read = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?", -1, &read, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(read, 1, key, -1, SQLITE_TRANSIENT);
                if (sqlite3_step(read) == SQLITE_ROW) value = sqlite3_column_int(read, 0);
            }
            sqlite3_finalize(read);
        }
        sqlite3_close(db);
        std::filesystem::remove(copy);
        return value;
    }
};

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

// The coin total neither wraps past the largest int nor goes below 0, whatever is added or paid.
TEST_F(Progress, TheCoinTotalSaturatesAtBothEnds) {
    struct Case {
        int stored = 0, delta = 0, total = 0;
    };
    const Case cases[] = {
        {INT_MAX, 4, INT_MAX}, {INT_MAX - 2, 4, INT_MAX}, {5, INT_MAX, INT_MAX},
        {10, -30, 0},          {0, INT_MIN, 0},           {INT_MAX, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.delta));
        store().setIntegerForKey(PlayingScene::TOTAL_COIN, c.stored);
        EXPECT_EQ(addToTotalCoin(c.delta), c.total);
        EXPECT_EQ(readTotalCoin(), c.total);
    }
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 20);
    EXPECT_EQ(payCoins(30, storeItemKey(2)).total, 0);
    EXPECT_EQ(readTotalCoin(), 0);
    EXPECT_TRUE(store().getBoolForKey(storeItemKey(2), false));
}

// A child process buys an item and is ended just before each write, sync or truncation of the store
// in turn; whatever moment it dies at, the store holds the item and the lowered total, or neither.
TEST_F(Progress, APurchaseKilledAtAnyWriteKeepsTheItemAndTheCoinsTogether) {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    GTEST_SKIP() << "needs fork(), which the web build and Windows have not";
#endif
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 150);
    store().close();
    int bought = 0;
    const int crashes = crashing_files::endAtEveryWrite(
        storePath(), [] { return payCoins(100, storeItemKey(1)).total == 50; },
        [&](bool ranToEnd) {
            const bool hasItem = store().getBoolForKey(storeItemKey(1), false);
            EXPECT_EQ(readTotalCoin(), hasItem ? 50 : 150);
            EXPECT_TRUE(!ranToEnd || hasItem) << "a purchase that ran to its end is stored";
            bought += hasItem;
            // back to the moment before the purchase for the next trial
            store().setValuesTogether({{storeItemKey(1), 0LL}, {PlayingScene::TOTAL_COIN, 150LL}});
        });
    EXPECT_GE(crashes, 2) << "the purchase reached the file in fewer steps than a transaction takes";
    EXPECT_GE(bought, 2) << "no trial ended after the purchase had been committed";
    ASSERT_TRUE(store().open(storePath()));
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
        int won = 0, stored = 0;
    };
    const Step steps[] = {{1, 2}, {1, 2}, {2, 3}, {1, 3}, {3, 4}, {45, 46}, {45, 46}, {44, 46}};
    for (const Step& s : steps) {
        raiseUnlockedLevel(s.won);
        EXPECT_EQ(readUnlockedLevel(), s.stored) << "after winning " << s.won;
    }
}

TEST_F(Progress, OnlyRaisingTheUnlockedLevelIsFlushedToStorage) {
    // Coin changes are written through but not flushed: the main file does not hold them yet.
    addToTotalCoin(9);
    EXPECT_EQ(readTotalCoin(), 9);
    EXPECT_EQ(flushedInteger(PlayingScene::TOTAL_COIN), -1);

    raiseUnlockedLevel(1);
    EXPECT_EQ(flushedInteger(SelectionScene::UNLOCK_LEVEL_NUM), 2);
    // The flush takes everything written before it along.
    EXPECT_EQ(flushedInteger(PlayingScene::TOTAL_COIN), 9);

    addToTotalCoin(3);
    EXPECT_EQ(flushedInteger(PlayingScene::TOTAL_COIN), 9);
    // Replaying an older level stores nothing, so nothing is flushed.
    raiseUnlockedLevel(1);
    EXPECT_EQ(flushedInteger(PlayingScene::TOTAL_COIN), 9);
    raiseUnlockedLevel(2);
    EXPECT_EQ(flushedInteger(SelectionScene::UNLOCK_LEVEL_NUM), 3);
    EXPECT_EQ(flushedInteger(PlayingScene::TOTAL_COIN), 12);
}

} // namespace
