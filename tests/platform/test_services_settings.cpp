// Settings store: round trips, typed reads, files outside tools can read, recovery from broken files, crash safety.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "services/Clock.h"
#include "services/SettingsStore.h"

namespace fs = std::filesystem;
using pf::SettingsStore;

namespace {

// Exercises the settings store on real SQLite files in a temporary folder made anew for each test.
// Values go in through the store's own calls and are checked through its typed reads, its full
// listing and a separate SQLite connection. The recovery tests spoil the file while the store is
// closed, keep a copy of its bytes, reopen it and compare the file moved aside with that copy. The
// store is one shared instance, so it is closed before a test rewrites its file and before the
// folder is removed. Captured log lines tell a reported outcome from a silent one.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content, and binary mode keeps the bytes as given. The stream closes on
// return, so the data is in the file before the caller opens it again.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the file directly, as the sqlite3 shell would; returns the first column of the first row.
std::string sql(const std::string& path, const std::string& statement) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::string first;
    int rc = sqlite3_step(st);
    // SQLite gives a null pointer for an SQL NULL, which must not reach the string. Such a row and
    // a missing row both come back as an empty string.
    if (rc == SQLITE_ROW && sqlite3_column_text(st, 0))
        first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    EXPECT_TRUE(rc == SQLITE_ROW || rc == SQLITE_DONE) << sqlite3_errmsg(db);
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinished statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return first;
}

struct LogLine {
    pf::LogLevel level{};
    std::string tag, message;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "scoopalo-settings-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and afterwards the
        // pattern holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/settings.db";
        // The instance outlives each test, so it is closed here whatever ran before; the test of a
        // closed store relies on it.
        store().close();
        pf::setLogSink([this](pf::LogLevel level, const std::string& tag, const std::string& message) {
            lines_.push_back({level, tag, message});
        });
    }
    void TearDown() override {
        // Closing comes first so that the files are released before the folder goes, and so that
        // anything logged meanwhile still finds a living sink.
        store().close();
        pf::setLogSink({});
        pf::clock::useReal();
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static SettingsStore& store() { return SettingsStore::getInstance(); }
    std::vector<LogLine> linesAtLeast(pf::LogLevel level) const {
        std::vector<LogLine> out;
        // Relies on the log levels being declared in rising order of severity.
        for (const auto& line : lines_)
            if (line.level >= level) out.push_back(line);
        return out;
    }
    // Every file in the folder whose name starts with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // A directory is listed in no particular order. Once sorted, a name comes before the same
        // name with a suffix, so front() is the main file moved aside and not its "-wal".
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_, path_;
    std::vector<LogLine> lines_;
};

TEST_F(SettingsStoreTest, TheFiveOperationsRoundTripAndSurviveReopening) {
    ASSERT_TRUE(store().open(path_));
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 0);
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN", 17), 17);
    EXPECT_FALSE(store().getBoolForKey("btnStore3"));
    EXPECT_TRUE(store().getBoolForKey("btnStore3", true));

    store().setIntegerForKey("TOTALCOIN", 250);
    store().setIntegerForKey("TOTALCOIN", 180); // overwrites
    store().setIntegerForKey("low", INT_MIN);
    store().setIntegerForKey("high", INT_MAX);
    store().setDoubleForKey("btnStore3", 1.0);
    store().setDoubleForKey("ratio", 0.25);
    store().setBoolForKey("flagOn", true);
    store().setBoolForKey("flagOff", false);
    store().flush();

    // Runs once on the open store and once after reopening, so the same expectations cover both
    // the live values and the saved ones.
    auto check = [] {
        EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 180);
        EXPECT_EQ(store().getIntegerForKey("low"), INT_MIN);
        EXPECT_EQ(store().getIntegerForKey("high"), INT_MAX);
        EXPECT_TRUE(store().getBoolForKey("btnStore3", false)); // a purchase flag written as 1.0
        EXPECT_EQ(store().getIntegerForKey("btnStore3"), 1);
        EXPECT_DOUBLE_EQ(store().getDoubleForKey("ratio"), 0.25);
        EXPECT_TRUE(store().getBoolForKey("flagOn", false));
        EXPECT_FALSE(store().getBoolForKey("flagOff", true));
    };
    check();
    store().close();
    ASSERT_TRUE(store().open(path_));
    check();
    // Seven distinct keys: the second write to TOTALCOIN replaced its row, and the reads of absent
    // keys at the start added none.
    EXPECT_EQ(store().allValues().size(), 7u);
    EXPECT_TRUE(linesAtLeast(pf::LogLevel::Warn).empty());
}

TEST_F(SettingsStoreTest, OutsideToolsSeeOneTypedRowPerKeyInAWriteAheadLoggedFile) {
    ASSERT_TRUE(store().open(path_));
    store().setIntegerForKey("1", 46);
    store().setDoubleForKey("btnStore9", 1.0);
    store().setBoolForKey("seen", true);
    // There is no flush before this: a finished write is already visible to a second connection
    // while the store stays open.
    EXPECT_EQ(sql(path_, "SELECT typeof(value) FROM settings WHERE key = '1'"), "integer");
    EXPECT_EQ(sql(path_, "SELECT value FROM settings WHERE key = '1'"), "46");
    EXPECT_EQ(sql(path_, "SELECT typeof(value) FROM settings WHERE key = 'btnStore9'"), "real");
    EXPECT_EQ(sql(path_, "SELECT typeof(value) FROM settings WHERE key = 'seen'"), "integer");
    EXPECT_EQ(sql(path_, "SELECT count(*) FROM settings"), "3");
    EXPECT_EQ(sql(path_, "PRAGMA journal_mode"), "wal");
    // SQLite keeps the column list as it was typed, so even a change of spacing in the store's
    // schema makes this comparison fail.
    EXPECT_EQ(sql(path_, "SELECT sql FROM sqlite_master WHERE name = 'settings'"),
              "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");

    auto values = store().allValues();
    ASSERT_EQ(values.size(), 3u);
    // std::get throws when the variant holds another type, so these lines check the type as well
    // as the value. A flag comes back as a long long because it is stored as the integer 0 or 1.
    EXPECT_EQ(std::get<long long>(values.at("1")), 46);
    EXPECT_EQ(std::get<double>(values.at("btnStore9")), 1.0);
    EXPECT_EQ(std::get<long long>(values.at("seen")), 1);
}

// What each read gives for a value another program (or an older build) left in the table.
TEST_F(SettingsStoreTest, ReadsCheckTheStoredTypeAndGiveTheDefaultForTheWrongOne) {
    struct Case {
        const char* literal = nullptr; // the SQL value stored
        std::optional<int> integer;    // nullopt: the default
        std::optional<bool> flag;
        std::optional<double> real;
    };
    // An integer read takes a real only if it is whole and fits an int: 1.0 gives 1, but 2.5 and
    // 1e300 give the default. A flag read counts a nonzero number as true and, of the texts here,
    // knows only the exact words 'true' and 'false'. A real read takes the numbers and none of the
    // texts. The blob gives the default in all three.
    const Case cases[] = {
        {"7", 7, true, 7.0},
        {"0", 0, false, 0.0},
        {"-3", -3, true, -3.0},
        {"1.0", 1, true, 1.0},
        {"0.0", 0, false, 0.0},
        {"2.5", std::nullopt, true, 2.5},
        {"1e300", std::nullopt, true, 1e300},
        {"1099511627776", std::nullopt, true, 1099511627776.0}, // 2^40: no int holds it
        {"'true'", std::nullopt, true, std::nullopt},
        {"'false'", std::nullopt, false, std::nullopt},
        {"'TRUE'", std::nullopt, std::nullopt, std::nullopt},
        {"'5'", std::nullopt, std::nullopt, std::nullopt},
        {"''", std::nullopt, std::nullopt, std::nullopt},
        {"x'01'", std::nullopt, std::nullopt, std::nullopt},
    };
    // Opening once makes the store create its own table, so the rows can then be inserted from
    // outside into a schema it accepts.
    ASSERT_TRUE(store().open(path_));
    store().close();
    for (size_t i = 0; i < std::size(cases); ++i)
        sql(path_, "INSERT INTO settings (key, value) VALUES ('k" + std::to_string(i) + "', " + cases[i].literal + ")");
    ASSERT_TRUE(store().open(path_));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string key = "k" + std::to_string(i);
        SCOPED_TRACE(c.literal);
        // None of the cases yields -99, nor -0.5 further down, so a default cannot be mistaken for
        // a stored value.
        EXPECT_EQ(store().getIntegerForKey(key, -99), c.integer.value_or(-99));
        // A flag has no spare value to serve as a marker, so it is read with both defaults. A
        // stored value gives the same answer twice, as 'false' does; a fallback follows the
        // default, as 'TRUE' does.
        EXPECT_EQ(store().getBoolForKey(key, false), c.flag.value_or(false));
        EXPECT_EQ(store().getBoolForKey(key, true), c.flag.value_or(true));
        EXPECT_EQ(store().getDoubleForKey(key, -0.5), c.real.value_or(-0.5));
    }
    EXPECT_EQ(store().getIntegerForKey("absent", -99), -99);
    EXPECT_TRUE(store().getBoolForKey("absent", true));
}

TEST_F(SettingsStoreTest, ANotANumberIsRefusedWithAnErrorAndTheStoredValueKept) {
    ASSERT_TRUE(store().open(path_));
    store().setDoubleForKey("ratio", 3.0);
    // SQLite turns a NaN into NULL, which the NOT NULL column cannot hold. The store has to keep
    // the 3.0 and log one error that names the key.
    store().setDoubleForKey("ratio", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(store().getDoubleForKey("ratio"), 3.0);
    auto errors = linesAtLeast(pf::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("ratio"), std::string::npos);
}

TEST_F(SettingsStoreTest, AClosedOrUnopenableStoreGivesDefaultsAndChangesNothing) {
    EXPECT_FALSE(store().isOpen());
    store().setIntegerForKey("TOTALCOIN", 5);
    store().flush();
    // The write to the closed store was dropped, not kept for later, so the read gives its own
    // default of 3 and not 5.
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN", 3), 3);
    EXPECT_TRUE(store().getBoolForKey("x", true));
    EXPECT_TRUE(store().allValues().empty());
    EXPECT_FALSE(linesAtLeast(pf::LogLevel::Warn).empty()); // the lost write is reported

    // The store does not create missing parent folders: the open fails and leaves nothing behind.
    std::string impossible = dir_ + "/no/such/folder/settings.db";
    EXPECT_FALSE(store().open(impossible));
    EXPECT_FALSE(store().isOpen());
    EXPECT_FALSE(store().open(""));
    EXPECT_FALSE(fs::exists(dir_ + "/no"));
    EXPECT_TRUE(filesStartingWith("settings.db").empty());
}

// Builds a file that is not a usable store; the bytes it leaves are compared after recovery.
enum class Damage { NotADatabase, OtherSchema, DamagedPage };

// Inherits the temporary folder and the log capture, and runs its test once for each kind of
// damage. Each branch of damage() has to leave the store closed, because the test's own open is
// what starts the recovery.
class UnreadableStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {
protected:
    void damage(Damage kind) {
        switch (kind) {
        case Damage::NotADatabase:
            writeBytes(path_, "these are the player's coins, honest\n" + std::string(5000, 'x'));
            // The log and the journal get their own letter and length, so a leftover can later be
            // recognised by its content.
            writeBytes(path_ + "-wal", std::string(600, 'w'));
            writeBytes(path_ + "-journal", std::string(700, 'j'));
            break;
        case Damage::OtherSchema:
            // A valid database with a table of the right name, so only a look at its columns can
            // show that it is not a settings store.
            sql(path_, "CREATE TABLE settings (name TEXT, amount INTEGER)");
            sql(path_, "INSERT INTO settings VALUES ('TOTALCOIN', 9)");
            break;
        case Damage::DamagedPage: {
            ASSERT_TRUE(store().open(path_));
            for (int i = 0; i < 300; ++i)
                store().setIntegerForKey("a-rather-long-key-so-the-table-needs-pages-" + std::to_string(i), i);
            // Flushing and closing bring the rows into the main file, so the bytes edited below
            // are the ones the next open reads.
            store().flush();
            store().close();
            std::string bytes = readBytes(path_);
            ASSERT_GT(bytes.size(), 3 * 4096u);
            // Overwrites bytes 4112 to 8191, the second page without its first 16 bytes. The first
            // page, with the file header, is left alone, so SQLite still takes the file for a
            // database and meets the damage only when it reads that page.
            for (size_t i = 4096 + 16; i < 2 * 4096; ++i) bytes[i] = char(0x5a);
            writeBytes(path_, bytes);
            break;
        }
        }
    }
};

TEST_P(UnreadableStoreTest, IsMovedAsideWithItsLogAndAFreshStoreStarts) {
    pf::clock::setFixed(1766451600); // any fixed moment: the aside name carries it
    damage(GetParam());
    // A failed ASSERT inside damage() returns only from damage(), so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    std::string original = readBytes(path_);
    std::string originalLog = fs::exists(path_ + "-wal") ? readBytes(path_ + "-wal") : "";
    // Building the damage may log as well; from here on only the lines of the recovery count,
    // which is what the check for a single warning needs.
    lines_.clear();

    ASSERT_TRUE(store().open(path_));

    auto aside = filesStartingWith("settings.db.corrupt-");
    ASSERT_FALSE(aside.empty());
    const std::string asidePath = dir_ + "/" + aside.front();
    EXPECT_TRUE(readBytes(asidePath) == original); // never deleted, never altered
    if (!originalLog.empty()) {
        EXPECT_TRUE(readBytes(asidePath + "-wal") == originalLog);
        // The fresh store may have a log of its own at this path, so the file may exist; it just
        // must not hold the old content.
        EXPECT_FALSE(fs::exists(path_ + "-wal") && readBytes(path_ + "-wal") == originalLog);
    }
    // A rollback journal beside it (SQLite may already have dropped one it found invalid) never stays
    // to be replayed onto the fresh store.
    EXPECT_FALSE(fs::exists(path_ + "-journal") && readBytes(path_ + "-journal") == std::string(700, 'j'));
    // Only the length is compared, so the check holds whatever time zone the store writes the
    // moment in.
    EXPECT_EQ(aside.front().size(), std::string("settings.db.corrupt-20251223-010000").size());

    auto warnings = linesAtLeast(pf::LogLevel::Warn);
    ASSERT_EQ(warnings.size(), 1u);
    // The store names files by its folder's real path, in the system's own spelling.
    const std::string realAsidePath = (fs::canonical(dir_) / aside.front()).string();
    EXPECT_NE(warnings[0].message.find(realAsidePath), std::string::npos) << warnings[0].message;

    // Whatever could still be read came along unchanged; nothing else did.
    for (const auto& [key, value] : store().allValues()) {
        SCOPED_TRACE(key);
        // With the other two kinds of damage there is nothing to rescue, so a single entry in the
        // fresh store fails here.
        ASSERT_EQ(GetParam(), Damage::DamagedPage);
        ASSERT_EQ(key.rfind("a-rather-long-key-so-the-table-needs-pages-", 0), 0u);
        // Each key ends in the number stored under it, so "...-pages-42" must hold 42. How many
        // rows came through is not checked, since those on the damaged page may be lost.
        EXPECT_EQ(std::get<long long>(value), std::stoll(key.substr(key.rfind('-') + 1)));
    }
    // The fresh store must take writes and open again as it is, without being moved aside itself.
    store().setIntegerForKey("TOTALCOIN", 12);
    store().close();
    ASSERT_TRUE(store().open(path_));
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 12);
    EXPECT_TRUE(fs::exists(asidePath));
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableStoreTest,
                         ::testing::Values(Damage::NotADatabase, Damage::OtherSchema, Damage::DamagedPage),
                         [](const auto& info) {
                             // GoogleTest adds this text to the test's name, so each value needs a
                             // unique one made of plain letters.
                             switch (info.param) {
                             case Damage::NotADatabase: return std::string("NotADatabase");
                             case Damage::OtherSchema: return std::string("OtherSchema");
                             case Damage::DamagedPage: return std::string("DamagedPage");
                             }
                             return std::string("Unknown");
                         });

// Stores that SQLite opens happily but that are not ours: each is moved aside, and the player keeps
// every value it held, read as the game wrote it; the fresh store then takes purchases whole.
TEST_F(SettingsStoreTest, AStoreThatIsNotExactlyOursIsReplacedKeepingEveryReadableValue) {
    struct Case {
        const char* name = nullptr;
        std::vector<std::string> hostile; // SQL run on a store holding the player's progress
        const char* reason = nullptr;     // what the log line says is wrong
    };
    const std::string bigTable = "CREATE TABLE filler (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                 "FROM n WHERE i < 400) INSERT INTO filler SELECT randomblob(200) FROM n";
    // In the TEXT case the column's affinity turns 150 into '150' and 1.0 into '1.0' as the rows
    // are copied, so the recovery has to turn text back into numbers for the reads below to
    // succeed.
    const Case cases[] = {
        {"a trigger that wipes the progress",
         {"CREATE TRIGGER wipe AFTER UPDATE ON settings BEGIN DELETE FROM settings; END"},
         "it holds the trigger 'wipe'"},
        {"a trigger that aborts coin writes",
         {"CREATE TRIGGER keep BEFORE UPDATE ON settings WHEN NEW.key = 'TOTALCOIN' BEGIN "
          "SELECT RAISE(ABORT, 'coins stay'); END"},
         "it holds the trigger 'keep'"},
        {"a value column of type TEXT",
         {"ALTER TABLE settings RENAME TO old", "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value TEXT)",
          "INSERT INTO settings SELECT key, value FROM old", "DROP TABLE old"},
         "its settings table has another shape"},
        {"a view", {"CREATE VIEW everything AS SELECT * FROM settings"}, "it holds the view 'everything'"},
        {"an extra table", {"CREATE TABLE notes (text)"}, "it holds the table 'notes'"},
        {"a damaged page outside the settings table", {bigTable, "DROP TABLE filler"}, "integrity check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // The previous round ended by closing the store, so its folder can go. Its moved-aside
        // file would otherwise be found again in this round.
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_);
        ASSERT_TRUE(store().open(path_));
        store().setIntegerForKey("TOTALCOIN", 150);
        store().setIntegerForKey("1", 7);
        store().setDoubleForKey("btnStore3", 1.0);
        store().setDoubleForKey("ratio", 0.25);
        store().close();
        for (const std::string& statement : c.hostile) sql(path_, statement);
        // The reason also selects this step: the damage here is made by patching bytes, once sql()
        // has closed its connection.
        if (std::string(c.reason) == "integrity check") {
            // The freed pages stay in the file as a free list; its first trunk page now lies about its length.
            std::string bytes = readBytes(path_);
            // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended, which
            // would spoil the number put together below.
            const auto byteAt = [&](size_t i) { return uint32_t(uint8_t(bytes[i])); };
            // Bytes 32 to 35 of an SQLite header hold the number of the first free-list trunk
            // page, highest byte first, or 0 if no page is free.
            const uint32_t trunk = byteAt(32) << 24 | byteAt(33) << 16 | byteAt(34) << 8 | byteAt(35);
            ASSERT_GT(trunk, 1u);
            // Pages count from 1, so trunk page 5 would start at 4 * 4096 = 16384. Its first four
            // bytes name the next trunk and the next four count its entries, hence the + 4. The
            // count becomes 0x7f7f7f7f, far more than a 4096-byte page can list, and the integrity
            // check reports it.
            const size_t at = (trunk - 1) * 4096 + 4;
            ASSERT_LT(at + 4, bytes.size());
            for (size_t i = at; i < at + 4; ++i) bytes[i] = char(0x7f);
            writeBytes(path_, bytes);
        }
        // Taken after the last change to the file, as these are the bytes that must turn up aside.
        const std::string hostileBytes = readBytes(path_);
        lines_.clear();

        ASSERT_TRUE(store().open(path_));
        auto aside = filesStartingWith("settings.db.corrupt-");
        ASSERT_FALSE(aside.empty()); // with the log and index that reading it made, if any
        EXPECT_TRUE(readBytes(dir_ + "/" + aside.front()) == hostileBytes);
        auto warnings = linesAtLeast(pf::LogLevel::Warn);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].message.find(c.reason), std::string::npos) << warnings[0].message;
        // The four are TOTALCOIN, 1, btnStore3 and ratio, all written before the file was altered.
        EXPECT_NE(warnings[0].message.find("with the 4 values"), std::string::npos) << warnings[0].message;

        EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 150);
        EXPECT_EQ(store().getIntegerForKey("1"), 7);
        EXPECT_TRUE(store().getBoolForKey("btnStore3"));
        EXPECT_EQ(store().getDoubleForKey("ratio"), 0.25);
        // The batch changes TOTALCOIN, the very write one of the triggers was made to abort, so it
        // also shows that no trigger came along.
        EXPECT_TRUE(store().setValuesTogether({{"btnStore4", 1.0}, {"TOTALCOIN", 20LL}}));
        store().close();
        // Two entries are the settings table and the index SQLite makes by itself for a TEXT
        // primary key.
        EXPECT_EQ(sql(path_, "SELECT count(*) FROM sqlite_master"), "2");
        EXPECT_EQ(sql(path_, "SELECT value FROM settings WHERE key = 'TOTALCOIN'"), "20");
        EXPECT_EQ(sql(path_, "SELECT typeof(value) FROM settings WHERE key = 'btnStore4'"), "real");
    }
}

TEST_F(SettingsStoreTest, ValuesSetTogetherAreAllSavedOrNoneIs) {
    ASSERT_TRUE(store().open(path_));
    store().setIntegerForKey("TOTALCOIN", 300);
    EXPECT_TRUE(store().setValuesTogether({{"btnStore1", 1.0}, {"TOTALCOIN", 200LL}}));
    EXPECT_TRUE(store().getBoolForKey("btnStore1"));
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 200);

    // One value that cannot be stored keeps every one of them out.
    EXPECT_FALSE(store().setValuesTogether(
        {{"btnStore2", 1.0}, {"TOTALCOIN", 90LL}, {"ratio", std::numeric_limits<double>::quiet_NaN()}}));
    EXPECT_FALSE(store().getBoolForKey("btnStore2"));
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 200);
    // One error for the whole refused batch, although three values were kept out.
    EXPECT_EQ(linesAtLeast(pf::LogLevel::Error).size(), 1u);

    // Another connection holding the write lock: the batch fails whole, and later ones work again.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the first
    // statement, and the store's batch would get through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store().setValuesTogether({{"btnStore2", 1.0}, {"TOTALCOIN", 90LL}}));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Neither value of the failed batch got in: the balance is still the 200 of the first one.
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 200);
    EXPECT_TRUE(store().setValuesTogether({{"btnStore2", 1.0}, {"TOTALCOIN", 90LL}}));
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 90);
    EXPECT_TRUE(store().getBoolForKey("btnStore2"));
}

// A store file, log or index that is a symbolic link is never followed: the open is refused, the
// link's target stays untouched, and the reason names the link.
TEST_F(SettingsStoreTest, ASymbolicLinkOrAnythingButAFileForTheStoreOrItsCompanionsIsRefused) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows lets administrators alone make symbolic links, and has no pipes in folders";
#endif
    // The empty suffix stands for the store file itself.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        SCOPED_TRACE(suffix);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_);
        const std::string target = dir_ + "/elsewhere";
        // The target is no database, so a store that followed the link would give itself away by
        // changed bytes or by a file moved aside.
        writeBytes(target, "someone else's file");
        fs::create_symlink(target, path_ + suffix);
        EXPECT_FALSE(store().open(path_));
        EXPECT_FALSE(store().isOpen());
        EXPECT_NE(store().openError().find(path_ + suffix + " is a symbolic link"), std::string::npos)
            << store().openError();
        EXPECT_EQ(readBytes(target), "someone else's file");
        // Refusing is not recovering: the link stays where it is and nothing is renamed.
        EXPECT_TRUE(filesStartingWith("settings.db.corrupt-").empty());
    }
    // Nor is anything but a plain file: a pipe would hang the game, a folder could never be a store.
    std::error_code gone;
    fs::remove_all(dir_, gone);
    fs::create_directories(dir_);
#ifndef __EMSCRIPTEN__ // node's file system, under the web build's suites, shows a pipe as a plain file
    // The type has to be checked before the file is opened, because opening a pipe for reading
    // waits until someone opens it for writing.
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    EXPECT_FALSE(store().open(path_));
    EXPECT_NE(store().openError().find(path_ + " is not a plain file"), std::string::npos) << store().openError();
    fs::remove(path_);
#endif
    // The main file is absent now, so the refusal can only come from the companion.
    fs::create_directory(path_ + "-wal");
    EXPECT_FALSE(store().open(path_));
    EXPECT_NE(store().openError().find(path_ + "-wal is not a plain file"), std::string::npos) << store().openError();

    // A link in the folder's own path is the player's business and is followed.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_ + "/real");
    fs::create_directory_symlink(dir_ + "/real", dir_ + "/linked");
    ASSERT_TRUE(store().open(dir_ + "/linked/settings.db")) << store().openError();
    store().setIntegerForKey("TOTALCOIN", 3);
    store().close();
    EXPECT_TRUE(fs::exists(dir_ + "/real/settings.db"));
}

// Under any umask the store and its log and index are for their owner only.
TEST_F(SettingsStoreTest, TheStoreFilesAreMadeForTheirOwnerOnly) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no file modes: the store takes the access list of its folder, the user's own";
#endif
    // A umask of 0 takes no permission away, so the modes seen are the ones the store asked for.
    // It applies to the whole process and is therefore put back at the end.
    const mode_t previous = umask(0);
    ASSERT_TRUE(store().open(path_));
    store().setIntegerForKey("TOTALCOIN", 1);
    // Checked while the store is open, because SQLite normally removes the log and its index when
    // the last connection closes.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(fs::status(path_ + suffix).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    store().close();
    umask(previous);
}

TEST_F(SettingsStoreTest, TwoBrokenFilesInTheSameSecondBothStayAside) {
    // With the clock fixed, both files get the same time in their names, so the store has to tell
    // them apart by something else or the second would replace the first.
    pf::clock::setFixed(1766451600);
    writeBytes(path_, std::string(4096, 'a'));
    ASSERT_TRUE(store().open(path_));
    store().close();
    writeBytes(path_, std::string(4096, 'b'));
    ASSERT_TRUE(store().open(path_));
    auto aside = filesStartingWith("settings.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    // The names are sorted, so whatever marks the second file has to sort after the plain name.
    EXPECT_TRUE(readBytes(dir_ + "/" + aside[0]) == std::string(4096, 'a'));
    EXPECT_TRUE(readBytes(dir_ + "/" + aside[1]) == std::string(4096, 'b'));
}

TEST_F(SettingsStoreTest, FlushPutsEverythingIntoTheMainFile) {
    ASSERT_TRUE(store().open(path_));
    store().setIntegerForKey("1", 8);
    store().setDoubleForKey("btnStore2", 1.0);
    // New rows sit in the write-ahead log until a checkpoint moves them to the main file. The copy
    // is made before close(), which could do that work itself and hide a flush that did nothing.
    store().flush();
    // A copy of the main file alone, as if the log had been lost in a power cut.
    fs::copy_file(path_, dir_ + "/copy.db");
    store().close();
    ASSERT_TRUE(store().open(dir_ + "/copy.db"));
    EXPECT_EQ(store().getIntegerForKey("1"), 8);
    EXPECT_TRUE(store().getBoolForKey("btnStore2"));
}

// A child writes keys one after another and reports each finished write through a pipe; it is killed
// in the middle. Every write it reported must be in the store afterwards, and the file must open as is.
TEST_F(SettingsStoreTest, AProcessKilledMidWriteLosesNoFinishedWrite) {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    GTEST_SKIP() << "needs fork(), which the web build and Windows have not";
#endif
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The store is still closed here, and has to be: an SQLite connection must not be carried
    // across a fork, so child and parent each open their own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // _exit leaves without running the exit handlers and test code inherited from the parent.
        if (!store().open(path_)) _exit(2);
        for (int i = 0; i < 1000000; ++i) {
            store().setIntegerForKey("key" + std::to_string(i), i);
            store().setIntegerForKey("last", i);
            // Sent only after both writes have returned, so a reported i means that key i and
            // "last" are finished. So few bytes go into a pipe in one piece.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    // While the parent holds a write end of its own, its reads would never see the end of the
    // pipe, and the loop after the kill would wait for ever.
    close(fds[1]);
    int reported = -1, value = 0;
    while (reported < 400 && read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    // SIGKILL cannot be caught, so the child gets no chance to flush or close its store.
    kill(child, SIGKILL);
    int status = 0;
    // The child is gone before the pipe is drained, so the loop that follows collects the reports
    // still waiting in it and then meets the end.
    waitpid(child, &status, 0);
    while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
    ASSERT_GE(reported, 400);

    ASSERT_TRUE(store().open(path_));
    // The log a killed process leaves behind is a normal state that SQLite replays, so it must not
    // be taken for damage.
    EXPECT_TRUE(filesStartingWith("settings.db.corrupt-").empty());
    // May be larger than the last report: a child killed after writing 413 but before reporting it
    // leaves reported at 412.
    EXPECT_GE(store().getIntegerForKey("last", -1), reported);
    int missing = 0;
    // The default of -1 equals no i, so an absent key counts as missing just as a wrong value
    // does.
    for (int i = 0; i <= reported; ++i) missing += store().getIntegerForKey("key" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(sql(path_, "PRAGMA integrity_check"), "ok");
}

} // namespace
