// The persistent key-value store (SQLite): coins, progress and purchases survive the process.
#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

// SQLite's handles live in the global namespace.
struct sqlite3;
struct sqlite3_stmt;

namespace pf {

class SettingsStore {
public:
    static SettingsStore& getInstance();
    // Opens (or creates, mode 0600) the database file. A file that is unreadable, or whose schema is
    // not exactly ours (one `settings` table and its key index, nothing else), is moved aside with a
    // timestamped name; a fresh one is started with every row that could still be read, and one log
    // line says so. False, with openError() saying why, when no store can be made; a database, log or
    // index file that is a symbolic link is refused and never followed.
    bool open(const std::string& path);
    const std::string& openError() const { return openError_; }
    void close();
    bool isOpen() const;
    const std::string& getPath() const { return path_; }

    // A wrong type (text, a non-integer) or a missing key reads as the default.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    // True for a stored non-zero number or the text "true"; false for 0 and "false".
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    // Each set is its own transaction (INTEGER / REAL columns). False, with one log line, when the
    // value was not saved (the store is closed, the disk is full): the stored value is kept.
    bool setIntegerForKey(const std::string& key, int value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setBoolForKey(const std::string& key, bool value);
    // Values that must change together (the coins and the item they bought) commit in one
    // transaction: after a crash the store holds all of them or none. False, with one log line,
    // when nothing was saved. Keys in `removed` go in the same transaction (a whole progress replaced).
    using Number = std::variant<long long, double>;
    bool setValuesTogether(const std::vector<std::pair<std::string, Number>>& values,
                           const std::vector<std::string>& removed = {});
    // Checkpoints the write-ahead log with a full sync. False, with one log line, when it could not
    // (what was written stays in the log, readable, for the next flush).
    bool flush();
    // Goes up with every write and flush that reached the file: a
    // host that keeps a copy of the data folder elsewhere copies it out again when this has moved.
    unsigned long long changeCount() const { return changeCount_; }

    // Every key with its stored value, for the automation dump.
    using Value = std::variant<long long, double, std::string>;
    std::map<std::string, Value> allValues() const;

private:
    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    enum class OpenResult { Ok, Unreadable, Failed };
    OpenResult openAndCheck(const std::string& path);
    // The name the unreadable file now has; empty, with openError_, when it cannot be moved.
    std::string moveAside(const std::string& path);
    void finalizeStatements();
    // The stored value's cell for `key`, stepped and ready to read; null when absent or closed.
    sqlite3_stmt* lookUp(const std::string& key) const;
    // One upsert, inside or outside a transaction; false with the reason in `error`.
    bool upsert(const std::string& key, const Number& value, std::string& error);
    bool remove(const std::string& key, std::string& error);
    bool write(const std::string& key, const Number& value);

    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* select_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    ::sqlite3_stmt* delete_ = nullptr;
    ::sqlite3_stmt* selectAll_ = nullptr;
    std::string path_;
    std::string unreadableReason_; // why the last open found the file unreadable or untrusted
    std::string openError_;        // why the last open made no store
    unsigned long long changeCount_ = 0;
};

} // namespace pf
