// Holding a settings file against our schema, and reading what can be read out of one that fails.
#include "services/SettingsFile.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

#include "base/RealText.h"

namespace pf::settings_file {

// Judges whether a SQLite connection holds exactly one known table, and rescues rows when it does
// not. The connection is restricted first, then its schema is compared entry by entry with the
// text below. For a file that fails, rows are read into a map by key, from both ends of the table,
// and handed back as a list. That list can then be written through a second connection to a fresh
// store in a single transaction. No state is kept between calls; everything hangs on the
// connection passed in.
#define SETTINGS_TABLE " settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
const char* const CREATE_TABLE = "CREATE TABLE" SETTINGS_TABLE;
// SQLite drops IF NOT EXISTS when it stores the statement, so a table made by this one compares
// equal to CREATE_TABLE. Both must go on sharing one column text, or new files would fail
// schemaMismatch.
const char* const CREATE_TABLE_IF_MISSING = "CREATE TABLE IF NOT EXISTS" SETTINGS_TABLE;
#undef SETTINGS_TABLE

namespace {

// A settings store holds short keys and numbers; nothing in it comes near this.
constexpr int MAX_VALUE_BYTES = 1 << 20;
// Reading a damaged or hostile file gives up after this many steps of SQLite's machine.
constexpr int SALVAGE_STEP_BATCH = 1000;
// Together 1000 * 20000, about 20 million steps, shared by both reading passes.
constexpr int SALVAGE_MAX_BATCHES = 20000;

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // The length is asked for after the text, since fetching the text may convert the value; using
    // it keeps embedded zero bytes.
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// A column declared like "TEXT" or "VARCHAR" (and not "INT") turns every number written into it
// into text; those are turned back.
bool turnsNumbersIntoText(const char* declaredType) {
    if (!declaredType) return false;
    std::string type;
    for (const char* c = declaredType; *c; ++c) type += char(std::toupper(static_cast<unsigned char>(*c)));
    // INT is tested first, as in SQLite's own affinity rules: "CHARINT" is an integer column
    // although it contains CHAR.
    if (type.find("INT") != std::string::npos) return false;
    return type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
           type.find("TEXT") != std::string::npos;
}

// The number a text column made of a number, as it was written; false for any other text.
bool numberFromText(const std::string& text, Row& row) {
    // strtoll would skip leading white space, so such text is refused here; trailing characters
    // are caught by the `end` checks below.
    if (text.empty() || text.size() > 40 || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    errno = 0;
    char* end = nullptr;
    long long whole = std::strtoll(text.c_str(), &end, 10);
    if (errno == 0 && end == text.c_str() + text.size()) {
        row.type = SQLITE_INTEGER;
        row.whole = whole;
        return true;
    }
    // "0.5" and "1e3" go on to be read as reals. "inf", "nan" and a whole number too long for 64
    // bits have no '.' or 'e' and stay text.
    if (text.find_first_of(".eE") == std::string::npos) return false;
    errno = 0;
    double real = readDouble(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(real)) return false;
    row.type = SQLITE_FLOAT;
    row.real = real;
    return true;
}

// Reads rows from `sql` into `rows` until the end or the first error (a damaged page).
void readRows(sqlite3* db, const char* sql, std::map<std::string, Row>& rows) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    const bool textColumn = turnsNumbersIntoText(sqlite3_column_decltype(statement, 1));
    // Any answer but a row ends the loop, be it the end, a damaged page or the step limit; the
    // rows already read stay in `rows`.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 0) == SQLITE_NULL) continue;
        Row row;
        row.key = columnText(statement, 0);
        // The type is read before the value, because fetching a value in another form may convert
        // it and leave the type undefined.
        row.type = sqlite3_column_type(statement, 1);
        switch (row.type) {
        case SQLITE_INTEGER: row.whole = sqlite3_column_int64(statement, 1); break;
        case SQLITE_FLOAT: row.real = sqlite3_column_double(statement, 1); break;
        case SQLITE_TEXT:
            row.bytes = columnText(statement, 1);
            if (textColumn) numberFromText(row.bytes, row);
            break;
        case SQLITE_BLOB: {
            const void* blob = sqlite3_column_blob(statement, 1);
            // SQLite gives a null pointer for a blob of zero length; the row is still kept, with
            // empty bytes.
            if (blob)
                row.bytes.assign(static_cast<const char*>(blob),
                                 static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
            break;
        }
        default: continue; // NULL: nothing a store can keep
        }
        rows[row.key] = std::move(row);
    }
    sqlite3_finalize(statement);
}

} // namespace

void lockDown(sqlite3* db) {
    // These switches belong to the connection and are not stored in the file, so each new
    // connection needs them before its schema is read.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, MAX_VALUE_BYTES);
}

std::string schemaMismatch(sqlite3* db, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", -1,
                            &statement, nullptr);
    if (rc != SQLITE_OK) return "its schema cannot be read";
    std::string mismatch;
    int entries = 0;
    // The loop runs to the end even after a mismatch, so that `rc` tells whether the whole schema
    // could be read; only the first foreign entry is reported.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        ++entries;
        const std::string type = columnText(statement, 0), name = columnText(statement, 1);
        const std::string table = columnText(statement, 2);
        const bool noText = sqlite3_column_type(statement, 3) == SQLITE_NULL;
        const std::string text = columnText(statement, 3);
        bool ours = false;
        if (type == "table" && name == "settings")
            ours = text == CREATE_TABLE;
        else if (type == "index" && name == "sqlite_autoindex_settings_1")
            ours = table == "settings" && noText;
        if (!ours && mismatch.empty())
            mismatch = type == "table" && name == "settings" ? "its settings table has another shape"
                                                             : "it holds the " + type + " '" + name + "'";
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return "its schema cannot be read";
    rc = SQLITE_OK;
    // No entries is a new file, two are the table and its index. One alone passes the loop above
    // and is caught here.
    if (mismatch.empty() && entries != 0 && entries != 2) mismatch = "its settings table has no key index";
    return mismatch;
}

std::vector<Row> readableRows(sqlite3* db) {
    // Only a real table is read: a view or a virtual table would compute rows rather than hold them.
    sqlite3_stmt* kind = nullptr;
    bool table = false;
    if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1, &kind,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(kind) == SQLITE_ROW) {
        std::string text = columnText(kind, 0);
        for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
        // Virtual tables are also listed with type 'table', but their text starts with CREATE
        // VIRTUAL TABLE and fails this test.
        table = text.rfind("CREATE TABLE", 0) == 0;
    }
    sqlite3_finalize(kind);
    std::map<std::string, Row> rows;
    if (table) {
        // The count is not reset between the passes. Once it passes the limit, SQLite interrupts
        // the running statement, which readRows takes as the end of the rows.
        int batches = 0;
        sqlite3_progress_handler(
            db, SALVAGE_STEP_BATCH,
            [](void* count) -> int { return ++*static_cast<int*>(count) > SALVAGE_MAX_BATCHES; }, &batches);
        // Forwards up to the first damaged page, then backwards from the end up to it.
        readRows(db, "SELECT key, value FROM settings", rows);
        std::map<std::string, Row> fromTheEnd;
        readRows(db, "SELECT key, value FROM settings ORDER BY rowid DESC", fromTheEnd);
        // Rows of the forward pass win. With keys a to e and c on a damaged page, the first pass
        // gives a and b, the second e and d, and the result is a, b, d, e.
        for (auto& [key, row] : fromTheEnd) rows.try_emplace(key, std::move(row));
        // The handler points at the local `batches`, so it must be removed before this function
        // returns.
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
    }
    std::vector<Row> out;
    out.reserve(rows.size());
    for (auto& [key, row] : rows) out.push_back(std::move(row));
    return out;
}

bool insertRows(sqlite3* db, const std::vector<Row>& rows, std::string& error) {
    if (rows.empty()) return true;
    sqlite3_stmt* insert = nullptr;
    // IMMEDIATE takes the write lock now, so a busy database fails here and not halfway through
    // the rows.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &insert,
                                nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
        const Row& row = rows[i];
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; `rows` must stay
        // unchanged until the step is done.
        sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        switch (row.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(insert, 2, row.whole); break;
        case SQLITE_FLOAT: sqlite3_bind_double(insert, 2, row.real); break;
        case SQLITE_TEXT:
            sqlite3_bind_text(insert, 2, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC);
            break;
        default: sqlite3_bind_blob(insert, 2, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(insert);
        // A finished insert answers SQLITE_DONE; it is turned into SQLITE_OK, which the loop
        // condition and the commit wait for.
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before ROLLBACK, which would replace it. If BEGIN itself failed
        // there is nothing to roll back, and that answer is ignored.
        error = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

} // namespace pf::settings_file
