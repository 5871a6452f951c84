// What the game shows a new player: the lesson on the house card, hints on the floor during the first
// plays of levels 1 and 2, and news of what a level opens; the switches that turn them off.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace first_play {

// The store key of the player's hint setting: 1 = hints off. Absent (every store from before) = on.
inline constexpr const char* HINTS_OFF_KEY = "hintsOff";
// The floor waits this long without a touch before it hints at the next useful step.
inline constexpr float HINT_IDLE_SECONDS = 3.0f;

// The run's switch (on unless --no-hints or a script's "hints off"): off, the lesson card, the hints
// and the news card never show, and the floor is exactly the plain floor.
bool guidanceOn();
void setGuidanceOn(bool on);

// The player's own setting (the Hints switch on the pause panel), kept in the store.
bool hintsSettingOn();
void setHintsSetting(bool on);

// Levels 1 and 2 are in their first plays until they are won (the stored highest unlocked level says so).
bool isFirstPlay(int level);
// The floor of `level` hints when the run and the player allow it and the level is in its first plays.
bool hintsDue(int level);
// The house card teaches instead of tipping while level 2 has not been won.
bool lessonDue();

// One step of the lesson: its id in the dump, its words and its picture (drawn by our asset generator).
struct LessonStep {
    const char* id = nullptr;
    const char* words = nullptr;
    const char* picture = nullptr;
};
inline constexpr std::array<LessonStep, 4> LESSON{{
    {"lesson1", "Tap the cone button for a cone.", "house/lesson/1.png"},
    {"lesson2", "Drag a scoop from its tub onto the cone.", "house/lesson/2.png"},
    {"lesson3", "Add the toppings the order shows.", "house/lesson/3.png"},
    {"lesson4", "Drag the cone onto the order bubble.", "house/lesson/4.png"},
}};

// What level `level` opens that the level before did not (a topping family or a cone shape), as the
// news card says it: "New: sprinkles and sugar cones!"; empty when nothing new opens.
std::string newsForLevel(int level);
// The news card shows on a level that opens something new, during its plays until it is won.
bool newsDue(int level);

// Every lesson step, hint and news card shown in this run, in order, by id ("lesson1", "hint:cone",
// "news:5"...), for the automation dump.
void noteShown(const std::string& id);
const std::vector<std::string>& shown();
// A fresh run (tests): guidance on, nothing shown.
void reset();

} // namespace first_play
