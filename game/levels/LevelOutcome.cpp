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
    // Appended piece by piece: g++ 12 at -O3 sees a false overflow in chained string additions.
    const char* dot = " \u00b7 ";
    std::string line = "Served ";
    line.append(std::to_string(outcome.served)).append(" / ").append(std::to_string(outcome.quota));
    if (!outcome.won && outcome.served < outcome.quota)
        line.append(dot).append(std::to_string(outcome.quota - outcome.served)).append(" more needed");
    line.append(dot).append("+").append(std::to_string(outcome.coinsEarned));
    line.append(outcome.coinsEarned == 1 ? " coin" : " coins");
    return line;
}
