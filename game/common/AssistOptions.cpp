// The assist options: their table, the stored choices, this run's command-line settings and the defaults.
#include "common/AssistOptions.h"

#include <array>
#include <optional>

#include "services/SettingsStore.h"

namespace assist {

// Works out an option's value in three layers: a setting made for this run wins, then the stored
// choice, then the default for a key the store lacks. value() looks for the run's setting first
// and otherwise goes through readStore(), which keeps the stored values in memory until the store
// changes. It all shares one RunState, and option values entering it pass through sane(). The rows
// of this table must stand in the enum's order, since info() indexes it by the option's number.
const OptionInfo OPTIONS[OPTION_COUNT] = {
    {Option::GameSpeed, "speed", "assistGameSpeed", "Game speed", "How fast the level clock and customers run."},
    {Option::TapToPlace, "tap-to-place", "assistTapToPlace", "Tap to place",
     "Tap a piece to pick it up, then tap where it goes."},
    {Option::GenerousDrops, "generous-drops", "assistGenerousDrops", "Generous drops",
     "A piece lands when it touches the cone; serve on the customer too."},
    {Option::MistakeCue, "mistake-cue", "assistMistakeCue", "Mistake cue",
     "A sound and a shake when a cone is not the one ordered."},
    {Option::BiggerTargets, "bigger-targets", "assistBiggerTargets", "Bigger touch targets",
     "A touch just beside a button counts as on it."},
    {Option::CalmMotion, "calm-motion", "assistCalmMotion", "Calm motion",
     "No confetti, bursts or pulsing; fades instead of bounces."},
    {Option::ReadableOrders, "readable-orders", "assistReadableOrders", "Readable orders",
     "Toppings in the order bubble drawn larger, with an outline."},
};

const OptionInfo& info(Option option) { return OPTIONS[int(option)]; }

namespace {
struct RunState {
    std::array<std::optional<int>, OPTION_COUNT> thisRun;
    bool touchOnly = false;
    // The stored values as last read, and which store and write they were read after.
    std::array<int, OPTION_COUNT> stored{};
    std::string readFrom;
    unsigned long long readAfter = 0;
    bool read = false;
};
RunState& state() {
    static RunState s;
    return s;
}

// The touch-only answer matters only where nothing was stored for bigger targets; a stored 0 keeps
// them off on a phone too.
int defaultValue(Option option) {
    if (option == Option::GameSpeed) return 100;
    if (option == Option::BiggerTargets) return state().touchOnly ? 1 : 0;
    return 0;
}

bool isSpeed(int v) {
    for (int speed : GAME_SPEEDS)
        if (speed == v) return true;
    return false;
}

// A stored value the game cannot play with (a hand-edited store) reads as the default.
int sane(Option option, int v) {
    // A speed of 90 becomes 100, and a switch stored as 3 becomes 1.
    if (option == Option::GameSpeed) return isSpeed(v) ? v : 100;
    return v != 0 ? 1 : 0;
}

void readStore() {
    RunState& s = state();
    pf::SettingsStore& store = pf::SettingsStore::getInstance();
    // The path is compared as well as the count, because a different store could stand at the same
    // count.
    if (s.read && s.readFrom == store.getPath() && s.readAfter == store.changeCount()) return;
    for (const OptionInfo& o : OPTIONS)
        s.stored[size_t(o.option)] = sane(o.option, store.getIntegerForKey(o.key, defaultValue(o.option)));
    s.readFrom = store.getPath();
    s.readAfter = store.changeCount();
    s.read = true;
}
} // namespace

int value(Option option) {
    const std::optional<int>& run = state().thisRun[size_t(option)];
    if (run) return *run;
    readStore();
    return state().stored[size_t(option)];
}

float speedFactor() { return float(value(Option::GameSpeed)) / 100.0f; }

void choose(Option option, int v) {
    v = sane(option, v);
    // value() would otherwise keep returning the run's setting: with speed=55 set for this run,
    // choosing 70 has to give 70 at once.
    state().thisRun[size_t(option)].reset();
    pf::SettingsStore::getInstance().setIntegerForKey(info(option).key, v);
    state().read = false;
}

bool parseSetting(const std::string& argument, Option& option, int& value, std::string& error) {
    const size_t eq = argument.find('=');
    const std::string name = argument.substr(0, eq);
    const bool hasValue = eq != std::string::npos;
    const std::string text = hasValue ? argument.substr(eq + 1) : "";
    for (const OptionInfo& o : OPTIONS) {
        if (name != o.name) continue;
        int v = 0;
        if (o.option == Option::GameSpeed) {
            for (int speed : GAME_SPEEDS)
                if (text == std::to_string(speed)) v = speed;
            // No speed is 0, so a 0 left here means no exact match: "speed=70%" and a bare "speed"
            // both end in this error.
            if (v == 0) {
                error = "--assist speed wants speed=100, 85, 70 or 55, not '" + argument + "'";
                return false;
            }
        } else if (!hasValue || text == "on") {
            v = 1;
        } else if (text == "off") {
            v = 0;
        } else {
            error = std::string("--assist ") + o.name + " wants on or off, not '" + text + "'";
            return false;
        }
        // Written only once the setting is known to be good, so on failure the caller's option and
        // value are untouched.
        option = o.option;
        value = v;
        return true;
    }
    error = "--assist does not know '" + name + "' (try --help)";
    return false;
}

void setForThisRun(Option option, int v) { state().thisRun[size_t(option)] = sane(option, v); }

// The stored values need no new read, since value() looks at the run's settings before them.
void clearThisRun() {
    for (auto& run : state().thisRun) run.reset();
}

void setTouchOnlyDevice(bool touchOnly) {
    state().touchOnly = touchOnly;
    // A default may have changed although the store has not, and readStore() would not notice that
    // by itself.
    state().read = false;
}

std::string commandLineHelp() {
    std::string text;
    for (const OptionInfo& o : OPTIONS) {
        std::string left =
            o.option == Option::GameSpeed ? std::string(o.name) + "=100|85|70|55" : std::string(o.name) + "[=on|off]";
        // Pads the left part to 24 characters: the speed's 18 get 6 spaces, and a part of 24 or
        // more still gets one.
        text += "      " + left + std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') + o.line + "\n";
    }
    return text;
}

} // namespace assist
