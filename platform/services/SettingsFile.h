// A settings database file we did not necessarily write: its schema held against ours, and every row
// that can still be read out of it.
#pragma once
#include <string>
#include <vector>

struct sqlite3;

namespace pf::settings_file {

// The one table of a store, as SQLite keeps its text in the schema.
extern const char* const CREATE_TABLE;
// The statement that makes it in a fresh file (SQLite keeps it as CREATE_TABLE).
extern const char* const CREATE_TABLE_IF_MISSING;

// Turns off whatever a hostile schema could make a connection run: triggers, views, schema functions
// with side effects, writes to the schema, and values beyond a settings store's size.
void lockDown(sqlite3* db);

// Empty when the file holds exactly our schema (or nothing yet); otherwise what is not ours, in words.
// `rc` is SQLite's answer when the schema itself could not be read, SQLITE_OK otherwise.
std::string schemaMismatch(sqlite3* db, int& rc);

// One row as it was read: a text key and a value of SQLite's own type.
struct Row {
    std::string key;
    int type = 0; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB
    long long whole = 0;
    double real = 0;
    std::string bytes; // text or blob
};

// Every row of a `settings` table with `key` and `value` columns that can still be read, one per key
// (the last one read wins), whatever else the file holds or however damaged its other pages are.
// Numbers that a text column turned into text are numbers again.
std::vector<Row> readableRows(sqlite3* db);

// Writes the rows into a store of our schema in one transaction; false with `error` when none were.
bool insertRows(sqlite3* db, const std::vector<Row>& rows, std::string& error);

} // namespace pf::settings_file
