// A progress copy between the settings store and the outside: saved whole, loaded in one transaction.
#include "levels/ProgressTransfer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/Log.h"
#include "common/GameLog.h"
#include "services/SettingsStore.h"

namespace {

// The name is fixed, so each load overwrites the copy kept by the load before it: undo reaches
// back one load.
constexpr const char* REPLACED_FILE = "progress-before-last-load.scoopalo";

// Binary mode keeps the bytes exactly as they are on disk. An empty file is a success with empty
// `bytes`; a file that cannot be opened gives false.
bool readWhole(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Written beside its place and renamed over it, so the old copy stays whole until the new one is.
bool writeWhole(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string fresh = path + ".new";
    {
        // The inner block closes the stream before the rename below, since Windows does not rename
        // a file that is still open for writing. `trunc` drops whatever an interrupted earlier
        // write left under this name.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Pushes the buffered bytes out now, so that a full disk shows in the test below; the
        // stream's destructor would fail silently.
        out.flush();
        if (!out) {
            error = "cannot write " + fresh;
            std::error_code ignored;
            std::filesystem::remove(fresh, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(fresh, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        // `ec` is reused here, which is possible because its message has already been copied into
        // `error`.
        std::filesystem::remove(fresh, ec);
        return false;
    }
    return true;
}

// The note starts with "; " because loadProgress appends it to the summary. Seven unknown keys a
// to g in a copy of this version give "; left out 7 keys this version does not know (a, b, c, d,
// e, ...)". It is empty when nothing was left out and the copy is not newer.
std::string leftOutNote(const ProgressCopy& copy) {
    if (copy.leftOut.empty()) return copy.newer ? "; it was made by a newer Scoopalo" : "";
    std::string keys;
    for (size_t i = 0; i < copy.leftOut.size() && i < 5; ++i) keys += (i ? ", " : "") + copy.leftOut[i];
    if (copy.leftOut.size() > 5) keys += ", ...";
    const std::string count = std::to_string(copy.leftOut.size());
    return std::string(copy.newer ? "; it was made by a newer Scoopalo: " : "; ") + "left out " + count +
           (copy.leftOut.size() == 1 ? " key" : " keys") + " this version does not know (" + keys + ")";
}

} // namespace

std::vector<SavedValue> storedValues() {
    std::vector<SavedValue> values;
    for (const auto& [key, value] : pf::SettingsStore::getInstance().allValues()) {
        SavedValue saved{key, {}};
        std::visit([&](const auto& v) { saved.value = v; }, value);
        values.push_back(std::move(saved));
    }
    return values;
}

ProgressCopy storedProgress() {
    ProgressCopy copy;
    for (SavedValue& v : storedValues())
        if (isProgressKey(v.key)) copy.values.push_back(std::move(v));
    return copy;
}

std::string storedProgressFile() { return writeProgressFile(storedValues()); }

std::string storedProgressCode() { return progressCode(storedValues()); }

// Empty when the store has no path, which hasReplacedProgress takes as nothing to undo.
std::string replacedProgressPath() {
    const std::string& store = pf::SettingsStore::getInstance().getPath();
    if (store.empty()) return {};
    return (std::filesystem::path(store).parent_path() / REPLACED_FILE).string();
}

bool hasReplacedProgress() {
    std::error_code ec;
    const std::string path = replacedProgressPath();
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool readProgressCopy(const std::string& text, ProgressCopy& out, std::string& error) {
    // A file begins with its header; anything short without one is taken as a typed code.
    if (text.rfind("Scoopalo progress", 0) == 0 || text.size() > 64) return readProgressFile(text, out, error);
    // Reached only with at most 64 characters and no header, so a long text with a damaged header
    // gets the file reader's error, not the code reader's.
    return readProgressCode(text, out, error);
}

bool loadProgress(const ProgressCopy& copy, std::string& message) {
    auto& store = pf::SettingsStore::getInstance();
    if (!store.isOpen()) {
        message = "the saved progress is not open here; nothing changed";
        return false;
    }
    std::string error;
    // The kept copy must be on disk before the store changes, or a wrong load could not be undone.
    if (!writeWhole(replacedProgressPath(), storedProgressFile(), error)) {
        message = "the current progress cannot be kept first (" + error + "); nothing changed";
        pf::logError(GAME_LOG_TAG, message);
        return false;
    }
    std::vector<std::pair<std::string, pf::SettingsStore::Number>> values;
    for (const SavedValue& v : copy.values) {
        if (const long long* whole = std::get_if<long long>(&v.value))
            values.emplace_back(v.key, *whole);
        else if (const double* real = std::get_if<double>(&v.value))
            values.emplace_back(v.key, *real);
    }
    // Keys stored now but absent from the copy. With "stars1" and "stars2" stored and only
    // "stars1" in the copy, "stars2" is removed; otherwise old stars would mix with the loaded
    // progress. storedProgress lists game keys only, so other settings stay.
    std::vector<std::string> removed;
    for (const SavedValue& now : storedProgress().values) {
        bool kept = false;
        for (const auto& [key, value] : values) kept = kept || key == now.key;
        if (!kept) removed.push_back(now.key);
    }
    if (!store.setValuesTogether(values, removed)) {
        message = "saving failed (is the disk full?); nothing changed";
        return false;
    }
    store.flush();
    message = "loaded " + copy.summary() + leftOutNote(copy) + "; the progress it replaced is kept, to undo";
    pf::logInfo(GAME_LOG_TAG, "progress " + message);
    return true;
}

bool undoLastLoad(std::string& message) {
    std::string bytes, error;
    ProgressCopy copy;
    if (!hasReplacedProgress()) {
        message = "no load to undo";
        return false;
    }
    if (!readWhole(replacedProgressPath(), bytes, error) || !readProgressFile(bytes, copy, error)) {
        message = error;
        return false;
    }
    // `copy` is already in memory, so loadProgress may overwrite the very file it was read from.
    // The two swap: after A is replaced by B, an undo stores A and keeps B, and a second undo
    // stores B again.
    return loadProgress(copy, message);
}
