// The persistent key-value store (SQLite): coins, progress and purchases survive the process.
#pragma once
#include <map>
#include <string>
#include <variant>

// SQLite's handles live in the global namespace.
struct sqlite3;
struct sqlite3_stmt;

namespace pf {

class SettingsStore {
public:
    static SettingsStore& getInstance();
    // Opens (or creates) the database file; an unreadable one is moved aside with a timestamped
    // name, a fresh one is started and one log line says so. False only when no store can be made.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& getPath() const { return path_; }

    // A wrong type (text, a non-integer) or a missing key reads as the default.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    // True for a stored non-zero number or the text "true"; false for 0 and "false".
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    // Each set is its own transaction (INTEGER / REAL columns).
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setBoolForKey(const std::string& key, bool value);
    // Checkpoints the write-ahead log with a full sync.
    void flush();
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
    bool moveAside(const std::string& path);
    void finalizeStatements();
    // The stored value's cell for `key`, stepped and ready to read; null when absent or closed.
    sqlite3_stmt* lookUp(const std::string& key) const;
    void write(const std::string& key, const Value& value);

    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* select_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    ::sqlite3_stmt* selectAll_ = nullptr;
    std::string path_;
    std::string unreadableReason_; // why the last open found the file unreadable
    unsigned long long changeCount_ = 0;
};

} // namespace pf
