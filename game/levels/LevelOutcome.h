// How the last level went: what it served and earned, the time left, and the stars that earns.
#pragma once
#include <string>

// Written by the play scene while a level runs and when it ends; read by the result scenes.
struct LevelOutcome {
    int levelNum = 0; // 0: no level has been played in this run
    bool won = false;
    int served = 0;
    int quota = 0;
    int coinsEarned = 0; // paid for served cones in this level (purchases not taken off)
    float timeLeft = 0;
    float levelTime = 0;
};

// The one record of the run.
LevelOutcome& lastLevelOutcome();

// Our star rule, by the level clock left at the win, counted in the clock's tenths of a second:
// 3 stars with at least half of the level time left, 2 with at least a quarter, 1 for any other win.
int starsForTimeLeft(float timeLeft, float levelTime);
// The stars of an outcome: starsForTimeLeft for a win, 0 for a loss or no level.
int starsOf(const LevelOutcome& outcome);

// The result scenes' line: "Served 5 / 5 · +17 coins"; on a loss "Served 3 / 5 · 2 more needed · +6 coins";
// empty when no level has been played.
std::string resultLine(const LevelOutcome& outcome);
