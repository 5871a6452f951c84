// Progress kept between runs: the highest unlocked level, the coin total and the purchase keys.
#include "levels/SavedProgress.h"

#include "services/SettingsStore.h"

std::string storeItemKey(int item) { return "btnStore" + std::to_string(item); }

int readUnlockedLevel() { return pf::SettingsStore::getInstance().getIntegerForKey(UNLOCKED_LEVEL_KEY, 0); }

void raiseUnlockedLevel(int levelNum) {
    auto& store = pf::SettingsStore::getInstance();
    if (levelNum >= store.getIntegerForKey(UNLOCKED_LEVEL_KEY, 0)) {
        store.setIntegerForKey(UNLOCKED_LEVEL_KEY, levelNum + 1);
        store.flush();
    }
}

int readTotalCoin() { return pf::SettingsStore::getInstance().getIntegerForKey(TOTAL_COIN_KEY, 0); }

int addToTotalCoin(int delta) {
    auto& store = pf::SettingsStore::getInstance();
    int total = store.getIntegerForKey(TOTAL_COIN_KEY, 0) + delta;
    store.setIntegerForKey(TOTAL_COIN_KEY, total);
    return total;
}
