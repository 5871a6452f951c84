// The settings-store keys the game remembers between runs, and the reads and writes of progress.
#pragma once
#include <string>

// The store key of the highest unlocked level (SelectionScene::UNLOCK_LEVEL_NUM).
inline constexpr const char* UNLOCKED_LEVEL_KEY = "1";
// The store key of the player's coin total (PlayingScene::TOTAL_COIN).
inline constexpr const char* TOTAL_COIN_KEY = "TOTALCOIN";

// The store key of purchase flag `item` (1..24): "btnStore1" .. "btnStore24", the store button's own name.
std::string storeItemKey(int item);

// The stored highest unlocked level ("1", default 0).
int readUnlockedLevel();

// After winning `levelNum`: when it is at or above the stored highest unlocked level, stores
// levelNum + 1 and flushes the store. Replaying an older level changes nothing.
void raiseUnlockedLevel(int levelNum);

// The store key of the stars won on level `level` (1..45): "stars1" .. "stars45". A store from before
// stars were kept has none of these keys: every level reads as no stars.
std::string starsKey(int level);
// The best stars won on `level` so far (0 when never won, or outside 1..45).
int readStars(int level);
// After a win of `level` with `stars` (1..3): keeps the better of the stored and the new count and
// flushes the store when it changed. Returns the count kept.
int keepBestStars(int level, int stars);

// The stored coin total ("TOTALCOIN", default 0).
int readTotalCoin();
// Read-modify-write of the coin total by `delta` (not flushed); returns the new total. The total
// saturates: it never wraps past the largest int and never goes below 0.
int addToTotalCoin(int delta);
// What a payment left in the store: whether it was saved, and the stored total afterwards.
struct Payment {
    bool saved = false;
    int total = 0;
};
// Takes `price` coins from the total (never below 0) and, when `boughtKey` is given, stores its
// purchase flag 1.0 in the same transaction: a crash keeps the coins and the item together or
// neither. Not flushed. A payment that cannot be saved (a full disk) changes nothing: what it
// pays for must not be granted.
Payment payCoins(int price, const std::string& boughtKey = {});
