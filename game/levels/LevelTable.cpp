// Choosing a level: the table's row written into the level record, in the order the level buttons write it.
#include "levels/LevelTable.h"

#include <cstddef>

#include "levels/LevelInfo.h"

namespace {
float open(bool flag) { return flag ? 1.0f : 0.0f; }
}

bool fillLevelInfo(LevelInfo& info, int level) {
    if (level < 1 || level > LEVEL_COUNT) return false;
    const LevelRow& row = LEVEL_TABLE[static_cast<size_t>(level - 1)];
    info.setLevelNum(level);
    info.setNumOfCustomer(row.customers);
    info.setLevelTime(static_cast<float>(info.getNumOfCustomer() * SECONDS_PER_CUSTOMER));
    info.setIsBtnFruitUnlock(open(row.fruit));
    info.setIsBtnJellyUnlock(open(row.jelly));
    info.setIsBtnSprinklesUnlock(open(row.sprinkles));
    info.setIsBtnWaferUnlock(open(row.wafer));
    info.setIsConePlace2Unlock(open(row.place2));
    info.setIsConePlace3Unlock(open(row.place3));
    info.setIsConePlace4Unlock(open(row.place4));
    info.setIsSecondConeUnlock(open(row.cone2));
    info.setIsThirdConeUnlock(open(row.cone3));
    return true;
}
