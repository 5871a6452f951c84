// Progress kept between runs: the highest unlocked level, the coin total and the purchase keys.
#include "levels/SavedProgress.h"

#include "levels/SelectionScene.h"
#include "services/SettingsStore.h"
#include "shop/PlayingScene.h"

std::string storeItemKey(int item) { return "btnStore" + std::to_string(item); }

int readUnlockedLevel() {
    return pf::SettingsStore::getInstance().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0);
}

void raiseUnlockedLevel(int levelNum) {
    auto& store = pf::SettingsStore::getInstance();
    if (levelNum >= store.getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0)) {
        store.setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, levelNum + 1);
        store.flush();
    }
}

int readTotalCoin() { return pf::SettingsStore::getInstance().getIntegerForKey(PlayingScene::TOTAL_COIN, 0); }

int addToTotalCoin(int delta) {
    auto& store = pf::SettingsStore::getInstance();
    int total = store.getIntegerForKey(PlayingScene::TOTAL_COIN, 0) + delta;
    store.setIntegerForKey(PlayingScene::TOTAL_COIN, total);
    return total;
}
