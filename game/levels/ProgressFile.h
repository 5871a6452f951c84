// A copy of the saved progress a player can carry: the `.scoopalo` file and the short transfer code,
// written and read the same way on every system (plain text with line feeds, numbers in decimal).
#pragma once
#include <string>
#include <variant>
#include <vector>

// The file's format: a reader takes files of its own major version and any minor one, leaving out
// the keys it does not know; another major version is one it cannot read.
inline constexpr int PROGRESS_FORMAT_MAJOR = 1;
inline constexpr int PROGRESS_FORMAT_MINOR = 0;
// The file name's ending, and the most a file may hold (the game's keys take well under 1 KB).
inline constexpr const char* PROGRESS_FILE_ENDING = ".scoopalo";
inline constexpr size_t PROGRESS_FILE_MAX_BYTES = 64 * 1024;

// One saved key with its value as the settings store keeps it.
struct SavedValue {
    std::string key;
    std::variant<long long, double, std::string> value;
};

// What a copy holds, the game's own keys only, in key order.
struct ProgressCopy {
    std::vector<SavedValue> values;
    // The keys of the copy that this version does not know: read but not kept.
    std::vector<std::string> leftOut;
    // The copy came from a newer version of the game (a higher minor version, or a code's).
    bool newer = false;

    // What it holds, in words for the player: "level 7, 500 coins, 3 of 24 store items".
    std::string summary() const;
    int unlockedLevel() const;
    int coins() const;
    int items() const;
};

// Whether `key` is one the game keeps: "1", "TOTALCOIN", "btnStore1" .. "btnStore24".
bool isProgressKey(const std::string& key);

// The file for `values` (every saved key; keys that cannot be written in the file are left out).
std::string writeProgressFile(const std::vector<SavedValue>& values);
// Reads a file; false with one line in `error` (what is wrong, for the player) when it is damaged,
// cut short, too big, of another major version, or not a progress file at all.
bool readProgressFile(const std::string& bytes, ProgressCopy& out, std::string& error);

// The transfer code of the game's progress in `values`: 16 letters and digits in four groups,
// "ABCD-EFGH-JKMN-PQRS", the last one a check digit. Only the level, the coins and the items travel.
std::string progressCode(const std::vector<SavedValue>& values);
// Reads a code as a person types it (any case, spaces or dashes anywhere, O for 0, I and L for 1);
// false with one line in `error` when it is mistyped, edited or not a code.
bool readProgressCode(const std::string& typed, ProgressCopy& out, std::string& error);
