// The first-play guidance: the run's switch, the player's setting, which plays are first plays, the news.
#include "levels/FirstPlay.h"

#include "levels/LevelTable.h"
#include "levels/SavedProgress.h"
#include "services/SettingsStore.h"

namespace first_play {

namespace {
// Decides when a new player sees the lesson, hints and news. The switch and the list of shown ids
// live in one Run for the whole process, while the player's setting is read from the store at each
// question. The lesson and the hints need both switch and setting; the news needs only the switch.
struct Run {
    bool on = true;
    std::vector<std::string> shown;
};
Run& run() {
    static Run state;
    return state;
}
} // namespace

bool guidanceOn() { return run().on; }
void setGuidanceOn(bool on) { run().on = on; }

bool hintsSettingOn() { return pf::SettingsStore::getInstance().getIntegerForKey(HINTS_OFF_KEY, 0) == 0; }

void setHintsSetting(bool on) {
    auto& store = pf::SettingsStore::getInstance();
    // The key stores "off", so the value is inverted: hints on writes 0, the same as the default
    // for an absent key.
    store.setIntegerForKey(HINTS_OFF_KEY, on ? 0 : 1);
    store.flush();
}

bool isFirstPlay(int level) { return (level == 1 || level == 2) && readUnlockedLevel() <= level; }

bool hintsDue(int level) { return guidanceOn() && hintsSettingOn() && isFirstPlay(level); }

bool lessonDue() { return guidanceOn() && hintsSettingOn() && readUnlockedLevel() <= 2; }

// Compares the level's row with the one before, so level 1 has no news. Level 31 first opens
// sprinkles and cone3, giving "New: sprinkles and sugar cones!"; newly opened cone places are not
// announced.
std::string newsForLevel(int level) {
    if (level < 2 || level > LEVEL_COUNT) return {};
    const LevelRow& now = LEVEL_TABLE[size_t(level - 1)];
    const LevelRow& before = LEVEL_TABLE[size_t(level - 2)];
    const struct {
        bool opens = false;
        const char* name = nullptr;
    } items[] = {
        {now.fruit && !before.fruit, "fruit"},
        {now.jelly && !before.jelly, "jelly"},
        {now.sprinkles && !before.sprinkles, "sprinkles"},
        {now.wafer && !before.wafer, "wafers"},
        {now.cone2 && !before.cone2, "cake cups"},
        {now.cone3 && !before.cone3, "sugar cones"},
    };
    std::string news;
    for (const auto& item : items) {
        if (!item.opens) continue;
        news += news.empty() ? "New: " : " and ";
        news += item.name;
    }
    return news.empty() ? news : news + "!";
}

bool newsDue(int level) { return guidanceOn() && !newsForLevel(level).empty() && readUnlockedLevel() <= level; }

void noteShown(const std::string& id) { run().shown.push_back(id); }
const std::vector<std::string>& shown() { return run().shown; }

// Replaces only the in-memory state; the stored hint setting stays.
void reset() { run() = Run{}; }

} // namespace first_play
