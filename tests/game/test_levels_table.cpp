// The level table and the level record: every level's quota, time and openings, and the flags read as 1.0 or 0.0.
#include <gtest/gtest.h>

#include <array>

#include "levels/LevelInfo.h"
#include "levels/LevelTable.h"

namespace {

// The game's level table, written out again: customers, time, fruit, jelly, sprinkles, wafer,
// place 2, place 3, place 4, cone 2, cone 3.
struct Expected {
    // Kept as whole seconds, while the record hands its time back as a float, so the test casts
    // before comparing. In each row the time is seven seconds a customer: 5 and 35 in the first,
    // 90 and 630 in the last.
    int customers = 0, seconds = 0;
    // Each is 0 for shut or 1 for open. The rows are filled by position, so moving a field here
    // shifts the meaning of the columns without a compile error.
    int fruit = 0, jelly = 0, sprinkles = 0, wafer = 0, place2 = 0, place3 = 0, place4 = 0, cone2 = 0, cone3 = 0;
};
// Index 0 holds level 1. What has opened stays open: fruit from level 5, place 2 and cone 2 from
// 11, jelly and place 3 from 21, sprinkles, place 4 and cone 3 from 31, wafer from 41. Too many
// rows would not compile, but a missing one would be filled with zeros and only show up as a
// failed comparison.
constexpr std::array<Expected, 45> TABLE{{
    {5, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {7, 49, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {9, 63, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {11, 77, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {13, 91, 1, 0, 0, 0, 0, 0, 0, 0, 0},  {15, 105, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {15, 105, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {17, 119, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {20, 140, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {22, 154, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {24, 168, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {26, 182, 1, 0, 0, 0, 1, 0, 0, 1, 0},
    {28, 196, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {30, 210, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {32, 224, 1, 0, 0, 0, 1, 0, 0, 1, 0},
    {34, 238, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {36, 252, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {38, 266, 1, 0, 0, 0, 1, 0, 0, 1, 0},
    {40, 280, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {42, 294, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {42, 294, 1, 1, 0, 0, 1, 1, 0, 1, 0},
    {44, 308, 1, 1, 0, 0, 1, 1, 0, 1, 0}, {46, 322, 1, 1, 0, 0, 1, 1, 0, 1, 0}, {48, 336, 1, 1, 0, 0, 1, 1, 0, 1, 0},
    {50, 350, 1, 1, 0, 0, 1, 1, 0, 1, 0}, {52, 364, 1, 1, 0, 0, 1, 1, 0, 1, 0}, {54, 378, 1, 1, 0, 0, 1, 1, 0, 1, 0},
    {56, 392, 1, 1, 0, 0, 1, 1, 0, 1, 0}, {58, 406, 1, 1, 0, 0, 1, 1, 0, 1, 0}, {60, 420, 1, 1, 0, 0, 1, 1, 0, 1, 0},
    {62, 434, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {64, 448, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {66, 462, 1, 1, 1, 0, 1, 1, 1, 1, 1},
    {68, 476, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {70, 490, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {72, 504, 1, 1, 1, 0, 1, 1, 1, 1, 1},
    {74, 518, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {76, 532, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {78, 546, 1, 1, 1, 0, 1, 1, 1, 1, 1},
    {80, 560, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {82, 574, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {84, 588, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {86, 602, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {88, 616, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {90, 630, 1, 1, 1, 1, 1, 1, 1, 1, 1},
}};

// The rows above are a second copy, not read from the game's table, so a deliberate change to a
// level has to be made in both places.
TEST(LevelTable, EveryLevelFillsTheRecordWithItsRow) {
    for (int level = 1; level <= 45; ++level) {
        // The checks share their lines across 45 passes; the trace tells which level failed.
        SCOPED_TRACE("level " + std::to_string(level));
        // Levels count from 1 and the array from 0: level 21 reads TABLE[20], with 42 customers
        // and 294 seconds.
        const Expected& e = TABLE[static_cast<size_t>(level - 1)];
        // A new record each pass, so a value left by the level before cannot pass for one just
        // filled in.
        LevelInfo info;
        ASSERT_TRUE(fillLevelInfo(info, level));
        EXPECT_EQ(info.getLevelNum(), level);
        EXPECT_EQ(info.getNumOfCustomer(), e.customers);
        EXPECT_EQ(info.getLevelTime(), static_cast<float>(e.seconds));
        // Exact comparisons: the readers compare the flags with 1 and 0.
        EXPECT_EQ(info.getIsBtnFruitUnlock(), e.fruit ? 1.0f : 0.0f);
        EXPECT_EQ(info.getIsBtnJellyUnlock(), e.jelly ? 1.0f : 0.0f);
        EXPECT_EQ(info.getIsBtnSprinklesUnlock(), e.sprinkles ? 1.0f : 0.0f);
        EXPECT_EQ(info.getIsBtnWaferUnlock(), e.wafer ? 1.0f : 0.0f);
        EXPECT_EQ(info.getIsConePlace2Unlock(), e.place2 ? 1.0f : 0.0f);
        EXPECT_EQ(info.getIsConePlace3Unlock(), e.place3 ? 1.0f : 0.0f);
        EXPECT_EQ(info.getIsConePlace4Unlock(), e.place4 ? 1.0f : 0.0f);
        EXPECT_EQ(info.getIsSecondConeUnlock(), e.cone2 ? 1.0f : 0.0f);
        EXPECT_EQ(info.getIsThirdConeUnlock(), e.cone3 ? 1.0f : 0.0f);
    }
}

// Level 45 opens all nine flags and level 1 opens none. A fill that only switched flags on, and
// never wrote the zeros, would pass the test above with its new records but fail here.
TEST(LevelTable, ChoosingALevelRewritesEveryFieldOfAnEarlierOne) {
    LevelInfo info;
    ASSERT_TRUE(fillLevelInfo(info, 45));
    ASSERT_TRUE(fillLevelInfo(info, 1));
    EXPECT_EQ(info.getNumOfCustomer(), 5);
    EXPECT_EQ(info.getLevelTime(), 35.0f);
    for (float flag : {info.getIsBtnFruitUnlock(), info.getIsBtnJellyUnlock(), info.getIsBtnSprinklesUnlock(),
                       info.getIsBtnWaferUnlock(), info.getIsConePlace2Unlock(), info.getIsConePlace3Unlock(),
                       info.getIsConePlace4Unlock(), info.getIsSecondConeUnlock(), info.getIsThirdConeUnlock()}) {
        EXPECT_EQ(flag, 0.0f);
    }
}

// 0 and 46 are the nearest numbers outside 1 to 45, which catches a bound that is off by one; -1
// and 1000 lie further out.
TEST(LevelTable, LevelsOutsideTheTableAreRefusedAndLeaveTheRecordAlone) {
    for (int level : {0, -1, 46, 1000}) {
        LevelInfo info;
        // Level 21 differs from a new record, which stands at level 1, so both a reset and a
        // partial write by the refused call would show below.
        ASSERT_TRUE(fillLevelInfo(info, 21));
        EXPECT_FALSE(fillLevelInfo(info, level)) << level;
        EXPECT_EQ(info.getLevelNum(), 21);
        EXPECT_EQ(info.getNumOfCustomer(), 42);
        EXPECT_EQ(info.getIsBtnJellyUnlock(), 1.0f);
    }
}

TEST(LevelInfo, ANewRecordStandsAtLevelOne) {
    LevelInfo info;
    EXPECT_EQ(info.getLevelNum(), 1);
}

// The setters reduce their argument to 1.0 or 0.0, which is what lets readers compare a flag
// exactly.
TEST(LevelInfo, FlagSettersStoreWhetherTheirArgumentIsNonZero) {
    using Setter = void (LevelInfo::*)(float);
    using Getter = float (LevelInfo::*)();
    struct Flag {
        Setter set;
        Getter get;
    };
    // Pointers to members let one loop run the same cases on all nine flags. A new flag needs its
    // setter and getter added here as a pair.
    const Flag flags[] = {
        {&LevelInfo::setIsSecondConeUnlock, &LevelInfo::getIsSecondConeUnlock},
        {&LevelInfo::setIsThirdConeUnlock, &LevelInfo::getIsThirdConeUnlock},
        {&LevelInfo::setIsBtnFruitUnlock, &LevelInfo::getIsBtnFruitUnlock},
        {&LevelInfo::setIsBtnJellyUnlock, &LevelInfo::getIsBtnJellyUnlock},
        {&LevelInfo::setIsBtnSprinklesUnlock, &LevelInfo::getIsBtnSprinklesUnlock},
        {&LevelInfo::setIsBtnWaferUnlock, &LevelInfo::getIsBtnWaferUnlock},
        {&LevelInfo::setIsConePlace2Unlock, &LevelInfo::getIsConePlace2Unlock},
        {&LevelInfo::setIsConePlace3Unlock, &LevelInfo::getIsConePlace3Unlock},
        {&LevelInfo::setIsConePlace4Unlock, &LevelInfo::getIsConePlace4Unlock},
    };
    struct Case {
        float given = 0, read = 0;
    };
    // 0.25 would read 0 if the setter cut it to a whole number, and -3 would read 0 if it asked
    // for more than zero. Negative zero equals zero, so it counts as unset.
    const Case cases[] = {{1.0f, 1.0f}, {0.0f, 0.0f}, {0.25f, 1.0f}, {-3.0f, 1.0f}, {-0.0f, 0.0f}};
    for (size_t i = 0; i < std::size(flags); ++i) {
        for (const Case& c : cases) {
            // The check on the other flags expects 0.0, so every case needs a record in which
            // nothing has been set yet.
            LevelInfo info;
            (info.*flags[i].set)(c.given);
            EXPECT_EQ((info.*flags[i].get)(), c.read) << "flag " << i << " given " << c.given;
            // Each setter touches its own flag only.
            for (size_t j = 0; j < std::size(flags); ++j) {
                if (j != i) {
                    EXPECT_EQ((info.*flags[j].get)(), 0.0f) << "flag " << j << " after setting " << i;
                }
            }
        }
    }
}

} // namespace
