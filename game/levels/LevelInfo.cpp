// The level record: plain accessors, flags kept as booleans and answered as 1.0 or 0.0.
#include "levels/LevelInfo.h"

#include "base/DumpFields.h"
#include "levels/SelectionScene.h"

namespace {
// Holds the chosen level's values and writes them to a dump. Flags pass through the accessors as
// floats but are kept as booleans, so a setter reduces its argument to zero or non-zero and
// asFloat turns the flag back into 1.0 or 0.0. fillLevelInfo sets the whole record through these
// setters, none of which checks a range or updates another field.
float asFloat(bool open) { return open ? 1.0f : 0.0f; }
}

LevelInfo::LevelInfo() { levelNum = 1; }

void LevelInfo::setLevelNum(int value) { levelNum = value; }
int LevelInfo::getLevelNum() { return levelNum; }
void LevelInfo::setNumOfCustomer(int value) { numOfCustomer = value; }
int LevelInfo::getNumOfCustomer() { return numOfCustomer; }
// Not derived from the quota here: a caller that changes the quota must set the time as well, as
// fillLevelInfo does (5 customers give 35).
void LevelInfo::setLevelTime(float value) { levelTime = value; }
float LevelInfo::getLevelTime() { return levelTime; }

// Any non-zero value opens, so 0.5 or -1 reads back as 1.0.
void LevelInfo::setIsSecondConeUnlock(float open) { isSecondConeUnlock = open != 0.0f; }
float LevelInfo::getIsSecondConeUnlock() { return asFloat(isSecondConeUnlock); }
void LevelInfo::setIsThirdConeUnlock(float open) { isThirdConeUnlock = open != 0.0f; }
float LevelInfo::getIsThirdConeUnlock() { return asFloat(isThirdConeUnlock); }
void LevelInfo::setIsBtnFruitUnlock(float open) { isBtnFruitUnlock = open != 0.0f; }
float LevelInfo::getIsBtnFruitUnlock() { return asFloat(isBtnFruitUnlock); }
void LevelInfo::setIsBtnJellyUnlock(float open) { isBtnJellyUnlock = open != 0.0f; }
float LevelInfo::getIsBtnJellyUnlock() { return asFloat(isBtnJellyUnlock); }
void LevelInfo::setIsBtnSprinklesUnlock(float open) { isBtnSprinklesUnlock = open != 0.0f; }
float LevelInfo::getIsBtnSprinklesUnlock() { return asFloat(isBtnSprinklesUnlock); }
void LevelInfo::setIsBtnWaferUnlock(float open) { isBtnWaferUnlock = open != 0.0f; }
float LevelInfo::getIsBtnWaferUnlock() { return asFloat(isBtnWaferUnlock); }
void LevelInfo::setIsConePlace2Unlock(float open) { isConePlace2Unlock = open != 0.0f; }
float LevelInfo::getIsConePlace2Unlock() { return asFloat(isConePlace2Unlock); }
void LevelInfo::setIsConePlace3Unlock(float open) { isConePlace3Unlock = open != 0.0f; }
float LevelInfo::getIsConePlace3Unlock() { return asFloat(isConePlace3Unlock); }
void LevelInfo::setIsConePlace4Unlock(float open) { isConePlace4Unlock = open != 0.0f; }
float LevelInfo::getIsConePlace4Unlock() { return asFloat(isConePlace4Unlock); }

// Reads the fields directly because the getters are not const and could not be called from here.
// The flags therefore go into the dump as booleans, not as the 1.0 or 0.0 the getters answer.
void LevelInfo::dumpFields(pf::DumpFields& fields) const {
    fields.set("levelNum", levelNum);
    fields.set("numOfCustomer", numOfCustomer);
    fields.set("levelTime", levelTime);
    fields.set("isSecondConeUnlock", isSecondConeUnlock);
    fields.set("isThirdConeUnlock", isThirdConeUnlock);
    fields.set("isBtnFruitUnlock", isBtnFruitUnlock);
    fields.set("isBtnJellyUnlock", isBtnJellyUnlock);
    fields.set("isBtnSprinklesUnlock", isBtnSprinklesUnlock);
    fields.set("isBtnWaferUnlock", isBtnWaferUnlock);
    fields.set("isConePlace2Unlock", isConePlace2Unlock);
    fields.set("isConePlace3Unlock", isConePlace3Unlock);
    fields.set("isConePlace4Unlock", isConePlace4Unlock);
}

// SelectionScene::levelInfo is dereferenced unchecked, so it must point to a record before a scene
// is dumped.
void dumpLevelInfo(pf::DumpFields& fields) { SelectionScene::levelInfo->dumpFields(fields.group("levelInfo")); }
