// Settings store: round trips, typed reads, files outside tools can read, recovery from broken files, crash safety.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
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

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
    if (rc == SQLITE_ROW && sqlite3_column_text(st, 0))
        first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    EXPECT_TRUE(rc == SQLITE_ROW || rc == SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return first;
}

struct LogLine {
    pf::LogLevel level;
    std::string tag, message;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/scoopalo-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/settings.db";
        store().close();
        pf::setLogSink([this](pf::LogLevel level, const std::string& tag, const std::string& message) {
            lines_.push_back({level, tag, message});
        });
    }
    void TearDown() override {
        store().close();
        pf::setLogSink({});
        pf::clock::useReal();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static SettingsStore& store() { return SettingsStore::getInstance(); }
    std::vector<LogLine> linesAtLeast(pf::LogLevel level) const {
        std::vector<LogLine> out;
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
    EXPECT_EQ(store().allValues().size(), 7u);
    EXPECT_TRUE(linesAtLeast(pf::LogLevel::Warn).empty());
}

TEST_F(SettingsStoreTest, OutsideToolsSeeOneTypedRowPerKeyInAWriteAheadLoggedFile) {
    ASSERT_TRUE(store().open(path_));
    store().setIntegerForKey("1", 46);
    store().setDoubleForKey("btnStore9", 1.0);
    store().setBoolForKey("seen", true);
    EXPECT_EQ(sql(path_, "SELECT typeof(value) FROM settings WHERE key = '1'"), "integer");
    EXPECT_EQ(sql(path_, "SELECT value FROM settings WHERE key = '1'"), "46");
    EXPECT_EQ(sql(path_, "SELECT typeof(value) FROM settings WHERE key = 'btnStore9'"), "real");
    EXPECT_EQ(sql(path_, "SELECT typeof(value) FROM settings WHERE key = 'seen'"), "integer");
    EXPECT_EQ(sql(path_, "SELECT count(*) FROM settings"), "3");
    EXPECT_EQ(sql(path_, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(sql(path_, "SELECT sql FROM sqlite_master WHERE name = 'settings'"),
              "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");

    auto values = store().allValues();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(std::get<long long>(values.at("1")), 46);
    EXPECT_EQ(std::get<double>(values.at("btnStore9")), 1.0);
    EXPECT_EQ(std::get<long long>(values.at("seen")), 1);
}

// What each read gives for a value another program (or an older build) left in the table.
TEST_F(SettingsStoreTest, ReadsCheckTheStoredTypeAndGiveTheDefaultForTheWrongOne) {
    struct Case {
        const char* literal;        // the SQL value stored
        std::optional<int> integer; // nullopt: the default
        std::optional<bool> flag;
        std::optional<double> real;
    };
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
    ASSERT_TRUE(store().open(path_));
    store().close();
    for (size_t i = 0; i < std::size(cases); ++i)
        sql(path_, "INSERT INTO settings (key, value) VALUES ('k" + std::to_string(i) + "', " + cases[i].literal + ")");
    ASSERT_TRUE(store().open(path_));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string key = "k" + std::to_string(i);
        SCOPED_TRACE(c.literal);
        EXPECT_EQ(store().getIntegerForKey(key, -99), c.integer.value_or(-99));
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
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN", 3), 3);
    EXPECT_TRUE(store().getBoolForKey("x", true));
    EXPECT_TRUE(store().allValues().empty());
    EXPECT_FALSE(linesAtLeast(pf::LogLevel::Warn).empty()); // the lost write is reported

    std::string impossible = dir_ + "/no/such/folder/settings.db";
    EXPECT_FALSE(store().open(impossible));
    EXPECT_FALSE(store().isOpen());
    EXPECT_FALSE(store().open(""));
    EXPECT_FALSE(fs::exists(dir_ + "/no"));
    EXPECT_TRUE(filesStartingWith("settings.db").empty());
}

// Builds a file that is not a usable store; the bytes it leaves are compared after recovery.
enum class Damage { NotADatabase, OtherSchema, DamagedPage };

class UnreadableStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {
protected:
    void damage(Damage kind) {
        switch (kind) {
        case Damage::NotADatabase:
            writeBytes(path_, "these are the player's coins, honest\n" + std::string(5000, 'x'));
            writeBytes(path_ + "-wal", std::string(600, 'w'));
            break;
        case Damage::OtherSchema:
            sql(path_, "CREATE TABLE settings (name TEXT, amount INTEGER)");
            sql(path_, "INSERT INTO settings VALUES ('TOTALCOIN', 9)");
            break;
        case Damage::DamagedPage: {
            ASSERT_TRUE(store().open(path_));
            for (int i = 0; i < 300; ++i)
                store().setIntegerForKey("a-rather-long-key-so-the-table-needs-pages-" + std::to_string(i), i);
            store().flush();
            store().close();
            std::string bytes = readBytes(path_);
            ASSERT_GT(bytes.size(), 3 * 4096u);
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
    if (HasFatalFailure()) return;
    std::string original = readBytes(path_);
    std::string originalLog = fs::exists(path_ + "-wal") ? readBytes(path_ + "-wal") : "";
    lines_.clear();

    ASSERT_TRUE(store().open(path_));

    auto aside = filesStartingWith("settings.db.corrupt-");
    ASSERT_FALSE(aside.empty());
    const std::string asidePath = dir_ + "/" + aside.front();
    EXPECT_TRUE(readBytes(asidePath) == original); // never deleted, never altered
    if (!originalLog.empty()) {
        EXPECT_TRUE(readBytes(asidePath + "-wal") == originalLog);
        EXPECT_FALSE(fs::exists(path_ + "-wal") && readBytes(path_ + "-wal") == originalLog);
    }
    EXPECT_EQ(aside.front().size(), std::string("settings.db.corrupt-20251223-010000").size());

    auto warnings = linesAtLeast(pf::LogLevel::Warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find(asidePath), std::string::npos);

    EXPECT_TRUE(store().allValues().empty());
    store().setIntegerForKey("TOTALCOIN", 12);
    store().close();
    ASSERT_TRUE(store().open(path_));
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 12);
    EXPECT_TRUE(fs::exists(asidePath));
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableStoreTest,
                         ::testing::Values(Damage::NotADatabase, Damage::OtherSchema, Damage::DamagedPage),
                         [](const auto& info) {
                             switch (info.param) {
                             case Damage::NotADatabase: return std::string("NotADatabase");
                             case Damage::OtherSchema: return std::string("OtherSchema");
                             case Damage::DamagedPage: return std::string("DamagedPage");
                             }
                             return std::string("Unknown");
                         });

TEST_F(SettingsStoreTest, TwoBrokenFilesInTheSameSecondBothStayAside) {
    pf::clock::setFixed(1766451600);
    writeBytes(path_, std::string(4096, 'a'));
    ASSERT_TRUE(store().open(path_));
    store().close();
    writeBytes(path_, std::string(4096, 'b'));
    ASSERT_TRUE(store().open(path_));
    auto aside = filesStartingWith("settings.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_TRUE(readBytes(dir_ + "/" + aside[0]) == std::string(4096, 'a'));
    EXPECT_TRUE(readBytes(dir_ + "/" + aside[1]) == std::string(4096, 'b'));
}

TEST_F(SettingsStoreTest, FlushPutsEverythingIntoTheMainFile) {
    ASSERT_TRUE(store().open(path_));
    store().setIntegerForKey("1", 8);
    store().setDoubleForKey("btnStore2", 1.0);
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
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "needs fork(), which the web build has not";
#endif
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        if (!store().open(path_)) _exit(2);
        for (int i = 0; i < 1000000; ++i) {
            store().setIntegerForKey("key" + std::to_string(i), i);
            store().setIntegerForKey("last", i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    close(fds[1]);
    int reported = -1, value = 0;
    while (reported < 400 && read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
    ASSERT_GE(reported, 400);

    ASSERT_TRUE(store().open(path_));
    EXPECT_TRUE(filesStartingWith("settings.db.corrupt-").empty());
    EXPECT_GE(store().getIntegerForKey("last", -1), reported);
    int missing = 0;
    for (int i = 0; i <= reported; ++i) missing += store().getIntegerForKey("key" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(sql(path_, "PRAGMA integrity_check"), "ok");
}

} // namespace
