// How the last level went, the star rule and the result line.
#include "levels/LevelOutcome.h"

#include <cmath>

LevelOutcome& lastLevelOutcome() {
    static LevelOutcome outcome;
    return outcome;
}

int starsForTimeLeft(float timeLeft, float levelTime) {
    // The clock steps by a tenth of a second; rounding to tenths keeps float steps off the boundaries.
    const long left = std::lround(double(timeLeft) * 10), total = std::lround(double(levelTime) * 10);
    if (left * 2 >= total) return 3;
    if (left * 4 >= total) return 2;
    return 1;
}

int starsOf(const LevelOutcome& outcome) {
    if (outcome.levelNum == 0 || !outcome.won) return 0;
    return starsForTimeLeft(outcome.timeLeft, outcome.levelTime);
}

std::string resultLine(const LevelOutcome& outcome) {
    if (outcome.levelNum == 0) return {};
    const char* dot = " \u00b7 ";
    std::string line = "Served " + std::to_string(outcome.served) + " / " + std::to_string(outcome.quota);
    if (!outcome.won && outcome.served < outcome.quota)
        line += dot + std::to_string(outcome.quota - outcome.served) + " more needed";
    line += dot;
    line += "+" + std::to_string(outcome.coinsEarned) + (outcome.coinsEarned == 1 ? " coin" : " coins");
    return line;
}
