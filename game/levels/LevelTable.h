// The 45 levels as data: quota and which cone shapes, cone places and topping families each opens.
#pragma once
#include <array>

class LevelInfo;

// One level: customers to serve (the time is customers x 7 s) and nine openings (true = open).
struct LevelRow {
    int customers = 0;
    bool fruit = false, jelly = false, sprinkles = false, wafer = false;
    bool place2 = false, place3 = false, place4 = false;
    bool cone2 = false, cone3 = false;
};

inline constexpr int LEVEL_COUNT = 45;
inline constexpr int SECONDS_PER_CUSTOMER = 7;

// Row i is level i + 1.
inline constexpr std::array<LevelRow, LEVEL_COUNT> LEVEL_TABLE{{
    // customers, fruit, jelly, sprinkles, wafer, place2, place3, place4, cone2, cone3
    {5, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 1
    {7, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 2
    {9, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 3
    {11, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // 4
    {13, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // 5
    {15, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // 6
    {15, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // 7
    {17, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // 8
    {20, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // 9
    {22, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // 10
    {24, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 11
    {26, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 12
    {28, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 13
    {30, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 14
    {32, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 15
    {34, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 16
    {36, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 17
    {38, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 18
    {40, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 19
    {42, 1, 0, 0, 0, 1, 0, 0, 1, 0}, // 20
    {42, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 21
    {44, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 22
    {46, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 23
    {48, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 24
    {50, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 25
    {52, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 26
    {54, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 27
    {56, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 28
    {58, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 29
    {60, 1, 1, 0, 0, 1, 1, 0, 1, 0}, // 30
    {62, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 31
    {64, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 32
    {66, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 33
    {68, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 34
    {70, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 35
    {72, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 36
    {74, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 37
    {76, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 38
    {78, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 39
    {80, 1, 1, 1, 0, 1, 1, 1, 1, 1}, // 40
    {82, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // 41
    {84, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // 42
    {86, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // 43
    {88, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // 44
    {90, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // 45
}};

// Writes level `level` (1..45) into the record, in the order a released level button does:
// number, quota, time (quota x 7 as an integer), then fruit, jelly, sprinkles, wafer, places 2-4,
// second and third cone. False, and the record untouched, for a level outside 1..45.
bool fillLevelInfo(LevelInfo& info, int level);
