// Progress kept between runs: the highest unlocked level, the coin total and the purchase keys.
#include "levels/SavedProgress.h"

#include <algorithm>
#include <limits>

#include "levels/LevelTable.h"
#include "services/SettingsStore.h"

std::string storeItemKey(int item) { return "btnStore" + std::to_string(item); }

int readUnlockedLevel() { return pf::SettingsStore::getInstance().getIntegerForKey(UNLOCKED_LEVEL_KEY, 0); }

// The test is "at or above" because the stored level is itself open and may be the one just won:
// with 5 stored, winning 5 stores 6 and winning 4 changes nothing. Winning level 45 stores 46, one
// past the last level, so readers must bound the number themselves.
void raiseUnlockedLevel(int levelNum) {
    auto& store = pf::SettingsStore::getInstance();
    if (levelNum >= store.getIntegerForKey(UNLOCKED_LEVEL_KEY, 0)) {
        store.setIntegerForKey(UNLOCKED_LEVEL_KEY, levelNum + 1);
        store.flush();
    }
}

std::string starsKey(int level) { return "stars" + std::to_string(level); }

int readStars(int level) {
    if (level < 1 || level > LEVEL_COUNT) return 0;
    // The clamp matters to the level map, which builds a picture name from this number.
    return std::clamp(pf::SettingsStore::getInstance().getIntegerForKey(starsKey(level), 0), 0, 3);
}

int keepBestStars(int level, int stars) {
    if (level < 1 || level > LEVEL_COUNT) return 0;
    const int best = std::max(readStars(level), std::clamp(stars, 0, 3));
    auto& store = pf::SettingsStore::getInstance();
    // Compares with the raw stored number, not the clamped one: a stored 7 reads as 3, differs
    // from it and is rewritten as 3.
    if (best != store.getIntegerForKey(starsKey(level), 0)) {
        store.setIntegerForKey(starsKey(level), best);
        store.flush();
    }
    return best;
}

int readTotalCoin() { return pf::SettingsStore::getInstance().getIntegerForKey(TOTAL_COIN_KEY, 0); }

namespace {
// The sum is made in long long, so 2147483647 + 1 is clamped to 2147483647 and does not overflow.
int saturatedTotal(int total, long long delta) {
    return int(std::clamp<long long>(total + delta, 0, std::numeric_limits<int>::max()));
}
} // namespace

int addToTotalCoin(int delta) {
    auto& store = pf::SettingsStore::getInstance();
    const int total = saturatedTotal(store.getIntegerForKey(TOTAL_COIN_KEY, 0), delta);
    store.setIntegerForKey(TOTAL_COIN_KEY, total);
    return total;
}

Payment payCoins(int price, const std::string& boughtKey) {
    auto& store = pf::SettingsStore::getInstance();
    // The price is widened before it is negated, so the negation cannot overflow. A total of 20
    // and a price of 30 leave 0.
    const int total = saturatedTotal(store.getIntegerForKey(TOTAL_COIN_KEY, 0), -(long long)price);
    std::vector<std::pair<std::string, pf::SettingsStore::Number>> values;
    if (!boughtKey.empty()) values.emplace_back(boughtKey, 1.0);
    values.emplace_back(TOTAL_COIN_KEY, (long long)total);
    // Nothing saved (the store has said why): the total stays what it was.
    if (!store.setValuesTogether(values)) return {false, store.getIntegerForKey(TOTAL_COIN_KEY, 0)};
    return {true, total};
}
