// The settings store on SQLite: one row per key, typed reads, crash-safe writes, recovery from a broken file.
#include "services/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "services/Clock.h"

namespace pf {

namespace {

constexpr const char* TAG = "settings";

// Resets a looked-up statement when the read is done, so the next look-up starts clean.
struct CellGuard {
    sqlite3_stmt* statement;
    ~CellGuard() {
        if (statement) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
};

// A file that is not a database, or one whose pages are damaged: only these are moved aside.
bool isUnreadableCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string timestamp() {
    std::time_t seconds = static_cast<std::time_t>(clock::now());
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

} // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() { close(); }

bool SettingsStore::open(const std::string& path) {
    close();
    if (path.empty()) {
        logError(TAG, "cannot open the settings store: no file path given");
        return false;
    }
    OpenResult result = openAndCheck(path);
    if (result == OpenResult::Unreadable) {
        bool moved = moveAside(path);
        sqlite3_close(db_);
        db_ = nullptr;
        if (!moved) return false;
        result = openAndCheck(path);
        if (result != OpenResult::Ok) {
            close();
            logError(TAG, "cannot start a fresh settings store at " + path);
            return false;
        }
    }
    if (result != OpenResult::Ok) return false;
    path_ = path;
    return true;
}

SettingsStore::OpenResult SettingsStore::openAndCheck(const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // `code` is SQLite's answer, or SQLITE_CORRUPT with `own` set when a check of ours failed.
    auto fail = [&](int code, const std::string& what, bool own = false) {
        std::string reason = own ? what : what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        finalizeStatements();
        // An unreadable file keeps its connection until it has been moved aside: closing it first
        // would let SQLite delete the log that belongs to it.
        if (isUnreadableCode(code)) {
            unreadableReason_ = reason;
            return OpenResult::Unreadable;
        }
        sqlite3_close(db_);
        db_ = nullptr;
        logError(TAG, "cannot open the settings store " + path + " (" + reason + ")");
        return OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // The checks only read, so a file that fails them is moved aside exactly as it was found.
    // Damaged pages: the quick check reads every page of the (small) file.
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "check");
    rc = sqlite3_step(statement);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) return fail(rc, "check");
    if (verdict != "ok") {
        for (char& c : verdict)
            if (c == '\n') c = ' ';
        if (verdict.size() > 160) verdict = verdict.substr(0, 160) + "...";
        return fail(SQLITE_CORRUPT, "the integrity check found: " + verdict, true);
    }

    // A `settings` table of another shape is a broken schema.
    rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('settings')", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    int columns = 0;
    bool shaped = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        int pk = sqlite3_column_int(statement, 2);
        ++columns;
        if (name == "key")
            shaped = shaped && type == "TEXT" && pk == 1;
        else if (name == "value")
            shaped = shaped && pk == 0;
        else
            shaped = false;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return fail(rc, "schema");
    if (columns != 0 && (columns != 2 || !shaped))
        return fail(SQLITE_CORRUPT, "the settings table has another shape", true);

    // Write-ahead log, synced at checkpoints: a finished write survives a crash of the process.
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "journal mode");
    rc = sqlite3_step(statement);
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) return fail(rc, "journal mode");
    if (mode != "wal") logWarn(TAG, "the settings store " + path + " runs without a write-ahead log (" + mode + ")");
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous mode");

    rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create table");

    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    rc = sqlite3_prepare_v3(db_, "SELECT value FROM settings WHERE key = ?1", -1, keep, &select_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_,
                                "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, keep, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "SELECT key, value FROM settings ORDER BY key", -1, keep, &selectAll_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "statements");
    return OpenResult::Ok;
}

bool SettingsStore::moveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + timestamp();
    std::string aside = base;
    for (int n = 2; fileExists(aside) || fileExists(aside + "-wal") || fileExists(aside + "-shm"); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        logError(TAG, "the settings store " + path + " is unreadable (" + unreadableReason_ +
                          ") and cannot be moved aside to " + aside + ": " + ec.message());
        return false;
    }
    // The old log and index go with it: replayed onto a fresh file they would damage it.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fileExists(path + suffix)) continue;
        std::filesystem::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            logError(TAG, "the settings store " + path + " was moved aside to " + aside + " but its " + suffix +
                              " file cannot follow it: " + ec.message());
            return false;
        }
    }
    logWarn(TAG, "the settings store " + path + " was unreadable (" + unreadableReason_ + "); moved it to " + aside +
                     " and started a fresh one");
    return true;
}

void SettingsStore::finalizeStatements() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &selectAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

void SettingsStore::close() {
    finalizeStatements();
    if (db_) {
        if (sqlite3_close(db_) != SQLITE_OK)
            logError(TAG, std::string("closing the settings store: ") + sqlite3_errmsg(db_));
        db_ = nullptr;
    }
    path_.clear();
}

bool SettingsStore::isOpen() const { return db_ != nullptr; }

sqlite3_stmt* SettingsStore::lookUp(const std::string& key) const {
    if (!select_) return nullptr;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return select_;
    if (rc != SQLITE_DONE) logError(TAG, "reading '" + key + "': " + sqlite3_errmsg(db_));
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return nullptr;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    CellGuard cell{lookUp(key)};
    if (!cell.statement) return defaultValue;
    switch (sqlite3_column_type(cell.statement, 0)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(cell.statement, 0);
        return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : defaultValue;
    }
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(cell.statement, 0);
        bool whole = std::isfinite(v) && v == std::floor(v) && v >= INT_MIN && v <= INT_MAX;
        return whole ? static_cast<int>(v) : defaultValue;
    }
    default: return defaultValue;
    }
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    CellGuard cell{lookUp(key)};
    if (!cell.statement) return defaultValue;
    switch (sqlite3_column_type(cell.statement, 0)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(cell.statement, 0) != 0;
    case SQLITE_FLOAT: return sqlite3_column_double(cell.statement, 0) != 0.0;
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(cell.statement, 0));
        int length = sqlite3_column_bytes(cell.statement, 0);
        if (length == 4 && std::memcmp(text, "true", 4) == 0) return true;
        if (length == 5 && std::memcmp(text, "false", 5) == 0) return false;
        return defaultValue;
    }
    default: return defaultValue;
    }
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    CellGuard cell{lookUp(key)};
    if (!cell.statement) return defaultValue;
    switch (sqlite3_column_type(cell.statement, 0)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_column_int64(cell.statement, 0));
    case SQLITE_FLOAT: return sqlite3_column_double(cell.statement, 0);
    default: return defaultValue;
    }
}

void SettingsStore::write(const std::string& key, const Value& value) {
    if (!upsert_) {
        logWarn(TAG, "the settings store is not open; '" + key + "' is not saved");
        return;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const long long* whole = std::get_if<long long>(&value))
        sqlite3_bind_int64(upsert_, 2, *whole);
    else
        sqlite3_bind_double(upsert_, 2, std::get<double>(value));
    // Outside an explicit transaction the statement is its own: durable once it returns.
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE)
        logError(TAG, "saving '" + key + "' failed: " + sqlite3_errmsg(db_));
    else
        ++changeCount_;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { write(key, static_cast<long long>(value)); }

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    if (std::isnan(value)) {
        logError(TAG, "'" + key + "' is not saved: the value is not a number; the stored value is kept");
        return;
    }
    write(key, value);
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { write(key, value ? 1LL : 0LL); }

void SettingsStore::flush() {
    if (!db_) return;
    // A full checkpoint copies the log into the file; in NORMAL mode SQLite syncs the log before it
    // and the database file after it, so what was written survives a power cut as well.
    int logFrames = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copied);
    if (rc != SQLITE_OK) {
        logError(TAG, std::string("flushing the settings store failed: ") + sqlite3_errmsg(db_));
        return;
    }
    ++changeCount_;
    if (copied < logFrames)
        logWarn(TAG, "flushing the settings store copied " + std::to_string(copied) + " of " +
                         std::to_string(logFrames) + " log frames");
    // The folder too, so that the name of a freshly made file survives a power cut with its contents.
    std::string folder = std::filesystem::path(path_).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::map<std::string, SettingsStore::Value> SettingsStore::allValues() const {
    std::map<std::string, Value> values;
    if (!selectAll_) return values;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
        switch (sqlite3_column_type(selectAll_, 1)) {
        case SQLITE_INTEGER: values.emplace(key, static_cast<long long>(sqlite3_column_int64(selectAll_, 1))); break;
        case SQLITE_FLOAT: values.emplace(key, sqlite3_column_double(selectAll_, 1)); break;
        default: {
            const unsigned char* text = sqlite3_column_text(selectAll_, 1);
            values.emplace(key, std::string(text ? reinterpret_cast<const char*>(text) : "",
                                            static_cast<size_t>(sqlite3_column_bytes(selectAll_, 1))));
        }
        }
    }
    if (rc != SQLITE_DONE) logError(TAG, std::string("listing the settings store: ") + sqlite3_errmsg(db_));
    sqlite3_reset(selectAll_);
    return values;
}

} // namespace pf
