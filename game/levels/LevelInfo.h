// The record of the level being played: its number, quota, time and which parts of the shop are open.
#pragma once

namespace pf {
struct DumpFields;
}

// One instance is shared through SelectionScene::levelInfo; a level button fills it, the play scene reads it.
class LevelInfo {
public:
    // A new record stands at level 1; the rest is filled when a level is chosen.
    LevelInfo();

    void setLevelNum(int levelNum);
    int getLevelNum();
    void setNumOfCustomer(int numOfCustomer);
    int getNumOfCustomer();
    void setLevelTime(float levelTime);
    float getLevelTime();

    // Each flag setter stores whether its argument is non-zero; each getter answers 1.0 (open) or 0.0 (closed).
    void setIsSecondConeUnlock(float open);
    float getIsSecondConeUnlock();
    void setIsThirdConeUnlock(float open);
    float getIsThirdConeUnlock();
    void setIsBtnFruitUnlock(float open);
    float getIsBtnFruitUnlock();
    void setIsBtnJellyUnlock(float open);
    float getIsBtnJellyUnlock();
    void setIsBtnSprinklesUnlock(float open);
    float getIsBtnSprinklesUnlock();
    void setIsBtnWaferUnlock(float open);
    float getIsBtnWaferUnlock();
    void setIsConePlace2Unlock(float open);
    float getIsConePlace2Unlock();
    void setIsConePlace3Unlock(float open);
    float getIsConePlace3Unlock();
    void setIsConePlace4Unlock(float open);
    float getIsConePlace4Unlock();

    // The record's fields, under their own names, into a dump group.
    void dumpFields(pf::DumpFields& fields) const;

private:
    int levelNum = 1;
    int numOfCustomer = 0;
    float levelTime = 0;
    bool isSecondConeUnlock = false;
    bool isThirdConeUnlock = false;
    bool isBtnFruitUnlock = false;
    bool isBtnJellyUnlock = false;
    bool isBtnSprinklesUnlock = false;
    bool isBtnWaferUnlock = false;
    bool isConePlace2Unlock = false;
    bool isConePlace3Unlock = false;
    bool isConePlace4Unlock = false;
};

// Adds the shared level record (SelectionScene::levelInfo) to a scene's dump as the group "levelInfo".
void dumpLevelInfo(pf::DumpFields& fields);
