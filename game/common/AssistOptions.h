// The assist options: what each one is called, where it is kept, and its value for this run.
#pragma once
#include <string>

namespace assist {

enum class Option { GameSpeed, TapToPlace, GenerousDrops, MistakeCue, BiggerTargets, CalmMotion, ReadableOrders };
inline constexpr int OPTION_COUNT = 7;

// One option as the player and the tester meet it: the command line's name, the settings-store key,
// the page's label and the one line saying what it does.
struct OptionInfo {
    Option option{};
    const char* name = nullptr;
    const char* key = nullptr;
    const char* label = nullptr;
    const char* line = nullptr;
};
extern const OptionInfo OPTIONS[OPTION_COUNT];
const OptionInfo& info(Option option);

// The game speeds the player may choose, in percent of the usual speed; 100 is the usual game.
inline constexpr int GAME_SPEEDS[4] = {100, 85, 70, 55};

// What this run plays with: the stored choices, an option the command line set for this run instead,
// and for an option never chosen its default (all off, the usual speed; bigger touch targets on where
// the only pointer is touch). Read without touching the store while nothing was written to it.
int value(Option option);
inline bool isOn(Option option) { return value(option) != 0; }
// The game speed as a factor of the usual speed (1, 0.85, 0.7 or 0.55).
float speedFactor();

// The player's choice on the page: stored, and it holds for this run from now on.
void choose(Option option, int value);
// Reads the command line's "NAME" or "NAME=VALUE" (on/off, or a speed); false, with `error` saying
// what is wrong, for a name or value the game does not know.
bool parseSetting(const std::string& argument, Option& option, int& value, std::string& error);
// Sets an option for this run only; the store keeps what the player chose.
void setForThisRun(Option option, int value);
// Forgets every option set for this run (a fresh run).
void clearThisRun();
// The host says whether the only pointer is a touch screen (a phone's web page).
void setTouchOnlyDevice(bool touchOnly);

// The names and values of --assist, one option a line, for --help.
std::string commandLineHelp();

} // namespace assist
