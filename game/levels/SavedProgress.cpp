// Progress kept between runs: the highest unlocked level, the coin total and the purchase keys.
#include "levels/SavedProgress.h"

#include <algorithm>
#include <limits>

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

namespace {
int saturatedTotal(int total, long long delta) {
    return int(std::clamp<long long>(total + delta, 0, std::numeric_limits<int>::max()));
}
} // namespace

int addToTotalCoin(int delta) {
    auto& store = pf::SettingsStore::getInstance();
    const int total = saturatedTotal(store.getIntegerForKey(PlayingScene::TOTAL_COIN, 0), delta);
    store.setIntegerForKey(PlayingScene::TOTAL_COIN, total);
    return total;
}

int payCoins(int price, const std::string& boughtKey) {
    auto& store = pf::SettingsStore::getInstance();
    const int total = saturatedTotal(store.getIntegerForKey(PlayingScene::TOTAL_COIN, 0), -(long long)price);
    std::vector<std::pair<std::string, pf::SettingsStore::Number>> values;
    if (!boughtKey.empty()) values.emplace_back(boughtKey, 1.0);
    values.emplace_back(PlayingScene::TOTAL_COIN, (long long)total);
    // Nothing saved (the store has said why): the total stays what it was.
    if (!store.setValuesTogether(values)) return store.getIntegerForKey(PlayingScene::TOTAL_COIN, 0);
    return total;
}
