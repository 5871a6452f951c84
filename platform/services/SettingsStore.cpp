// The settings store on SQLite: one row per key, typed reads, crash-safe writes, recovery from a broken file.
#include "services/SettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "io/FileSystem.h"
#include "services/Clock.h"
#include "services/SettingsFile.h"

namespace pf {

namespace {

constexpr const char* TAG = "settings";

// Resets a looked-up statement when the read is done, so the next look-up starts clean.
struct CellGuard {
    sqlite3_stmt* statement = nullptr;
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

namespace fs = std::filesystem;

// Whether anything, even a dangling symbolic link, stands at `path`.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(files::pathOf(path), ec));
}

// The store's file in the real folder (symbolic links in the folder's path resolved), so that only
// the file itself and its companions have to be free of links.
bool resolveStorePath(const std::string& path, std::string& target, std::string& error) {
    if (path.empty()) {
        error = "cannot open the settings store: no file path given";
        return false;
    }
    const fs::path given = files::pathOf(path);
    const std::string name = files::textOf(given.filename());
    if (name.empty() || name == "." || name == "..") {
        error = "cannot open the settings store " + path + ": it names a folder, not a file";
        return false;
    }
    const std::string folder = given.has_parent_path() ? files::textOf(given.parent_path()) : ".";
    std::error_code ec;
    const fs::path real = fs::canonical(files::pathOf(folder), ec);
    if (ec) {
        error = "cannot open the settings store " + path + ": the folder " + folder + " cannot be used (" +
                ec.message() + ")";
        return false;
    }
    target = files::textOf(real / files::pathOf(name));
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::file_status info = fs::symlink_status(files::pathOf(target + suffix), ec);
        if (!fs::exists(info)) continue;
        if (fs::is_symlink(info)) {
            error = "refusing to open the settings store: " + target + suffix +
                    " is a symbolic link (the saved progress is never read or written through one)";
            return false;
        }
        // A pipe or a device in its place would hang or feed the store; only plain files are opened.
        if (!fs::is_regular_file(info)) {
            error = "refusing to open the settings store: " + target + suffix + " is not a plain file";
            return false;
        }
    }
    return true;
}

// A store file that does not exist yet is made readable by its owner only, whatever the umask;
// SQLite gives its log and index the same mode.
bool createPrivately(const std::string& path, std::string& error) {
    std::string why;
    if (files::createPrivateFile(path, why)) return true;
    error = "cannot create the settings store " + path + ": " + why;
    return false;
}

std::string timestamp() {
    const std::tm parts = files::localTime(static_cast<std::time_t>(clock::now()));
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
    openError_.clear();
    std::string target;
    if (!resolveStorePath(path, target, openError_)) return false;
    if (!createPrivately(target, openError_)) return false;
    OpenResult result = openAndCheck(target);
    if (result == OpenResult::Unreadable) {
        // What can still be read is kept; the file itself goes aside exactly as it was found.
        std::vector<settings_file::Row> rows =
            db_ ? settings_file::readableRows(db_) : std::vector<settings_file::Row>{};
        // Closed without a checkpoint, SQLite leaves the log and its index as they are: they go
        // aside with the file (a file that is open cannot be moved on every system).
        if (db_) {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
        std::string aside = moveAside(target);
        if (aside.empty()) return false;
        if (createPrivately(target, openError_)) result = openAndCheck(target);
        if (result != OpenResult::Ok) {
            close();
            if (openError_.empty()) openError_ = "cannot start a fresh settings store at " + target;
            return false;
        }
        std::string error;
        const bool kept = settings_file::insertRows(db_, rows, error);
        logWarn(TAG, "the settings store " + target + " was unreadable (" + unreadableReason_ + "); moved it to " +
                         aside + " and started a fresh one" +
                         (rows.empty() ? std::string()
                          : kept       ? " with the " + std::to_string(rows.size()) + " values that could be read"
                                       : " without its " + std::to_string(rows.size()) +
                                       " readable values, which could not be written: " + error));
    }
    if (result != OpenResult::Ok) return false;
    path_ = target;
    return true;
}

SettingsStore::OpenResult SettingsStore::openAndCheck(const std::string& path) {
    // The folder is resolved already, so "no symbolic link" only concerns the file and its log and index.
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // `code` is SQLite's answer, or SQLITE_CORRUPT with `own` set when a check of ours failed.
    auto fail = [&](int code, const std::string& what, bool own = false) {
        std::string reason = own ? what : what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        finalizeStatements();
        // An unreadable file keeps its connection until what can be read is read, and is then closed
        // without a checkpoint, so that SQLite keeps the log that belongs to it.
        if (isUnreadableCode(code)) {
            unreadableReason_ = reason;
            return OpenResult::Unreadable;
        }
        sqlite3_close(db_);
        db_ = nullptr;
        openError_ = "cannot open the settings store " + path + " (" + reason + ")";
        return OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    settings_file::lockDown(db_);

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
        if (verdict.size() > 160) {
            verdict.resize(160); // shortened in place: an optimised g++ sees a false overflow in substr() + "..."
            verdict += "...";
        }
        return fail(SQLITE_CORRUPT, "the integrity check found: " + verdict, true);
    }

    // Anything but exactly our table and its key index (a trigger, a view, another table, another
    // column type) is not a store we trust.
    std::string mismatch = settings_file::schemaMismatch(db_, rc);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    if (!mismatch.empty()) return fail(SQLITE_CORRUPT, mismatch, true);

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

    rc = sqlite3_exec(db_, settings_file::CREATE_TABLE_IF_MISSING, nullptr, nullptr, nullptr);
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
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, keep, &delete_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "statements");
    return OpenResult::Ok;
}

std::string SettingsStore::moveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + timestamp();
    std::string aside = base;
    for (int n = 2; fileExists(aside) || fileExists(aside + "-wal") || fileExists(aside + "-shm") ||
                    fileExists(aside + "-journal");
         ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(files::pathOf(path), files::pathOf(aside), ec);
    if (ec) {
        openError_ = "the settings store " + path + " is unreadable (" + unreadableReason_ +
                     ") and cannot be moved aside to " + aside + ": " + ec.message();
        return {};
    }
    // The old log, index and rollback journal go with it: replayed onto a fresh file they would damage it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fileExists(path + suffix)) continue;
        fs::rename(files::pathOf(path + suffix), files::pathOf(aside + suffix), ec);
        if (ec) {
            openError_ = "the settings store " + path + " was moved aside to " + aside + " but its " + suffix +
                         " file cannot follow it: " + ec.message();
            return {};
        }
    }
    return aside;
}

void SettingsStore::finalizeStatements() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &selectAll_, &delete_}) {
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

bool SettingsStore::upsert(const std::string& key, const Number& value, std::string& error) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const long long* whole = std::get_if<long long>(&value))
        sqlite3_bind_int64(upsert_, 2, *whole);
    else
        sqlite3_bind_double(upsert_, 2, std::get<double>(value));
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) error = "saving '" + key + "' failed: " + sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool SettingsStore::remove(const std::string& key, std::string& error) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE) error = "removing '" + key + "' failed: " + sqlite3_errmsg(db_);
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    return rc == SQLITE_DONE;
}

bool SettingsStore::write(const std::string& key, const Number& value) {
    if (!upsert_) {
        logWarn(TAG, "the settings store is not open; '" + key + "' is not saved");
        return false;
    }
    // Outside an explicit transaction the statement is its own: durable once it returns.
    std::string error;
    if (upsert(key, value, error)) {
        ++changeCount_;
        return true;
    }
    logError(TAG, error + "; the stored value is kept");
    return false;
}

bool SettingsStore::setValuesTogether(const std::vector<std::pair<std::string, Number>>& values,
                                      const std::vector<std::string>& removed) {
    std::string keys;
    for (const auto& [key, value] : values) keys += (keys.empty() ? "'" : ", '") + key + "'";
    for (const std::string& key : removed) keys += (keys.empty() ? "'" : ", '") + key + "'";
    if (!upsert_) {
        logWarn(TAG, "the settings store is not open; " + keys + " are not saved");
        return false;
    }
    for (const auto& [key, value] : values) {
        if (const double* real = std::get_if<double>(&value); real && std::isnan(*real)) {
            logError(TAG, keys + " are not saved: '" + key + "' is not a number; the stored values are kept");
            return false;
        }
    }
    std::string error;
    bool saved = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!saved) error = std::string("cannot begin: ") + sqlite3_errmsg(db_);
    for (size_t i = 0; saved && i < values.size(); ++i) saved = upsert(values[i].first, values[i].second, error);
    for (size_t i = 0; saved && i < removed.size(); ++i) saved = remove(removed[i], error);
    if (saved && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = std::string("cannot commit: ") + sqlite3_errmsg(db_);
        saved = false;
    }
    if (saved) ++changeCount_; // only what was committed counts as a change
    if (!saved) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        logError(TAG, keys + " are not saved (" + error + "); the stored values are kept");
    }
    return saved;
}

bool SettingsStore::setIntegerForKey(const std::string& key, int value) {
    return write(key, static_cast<long long>(value));
}

bool SettingsStore::setDoubleForKey(const std::string& key, double value) {
    if (std::isnan(value)) {
        logError(TAG, "'" + key + "' is not saved: the value is not a number; the stored value is kept");
        return false;
    }
    return write(key, value);
}

bool SettingsStore::setBoolForKey(const std::string& key, bool value) { return write(key, value ? 1LL : 0LL); }

bool SettingsStore::flush() {
    if (!db_) return false;
    // A full checkpoint copies the log into the file; in NORMAL mode SQLite syncs the log before it
    // and the database file after it, so what was written survives a power cut as well.
    int logFrames = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copied);
    if (rc != SQLITE_OK) {
        logError(TAG, std::string("flushing the settings store failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    ++changeCount_;
    if (copied < logFrames)
        logWarn(TAG, "flushing the settings store copied " + std::to_string(copied) + " of " +
                         std::to_string(logFrames) + " log frames");
    // The folder too, so that the name of a freshly made file survives a power cut with its contents.
    files::syncFolderNames(files::textOf(files::pathOf(path_).parent_path()));
    return true;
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
