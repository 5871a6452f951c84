// The settings store once it is open, on a disk that fills up or fails: a save, a commit or a flush
// that does not reach the disk says so, keeps what was stored, and the store works again after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FailingDisk.h"
#include "base/Log.h"
#include "services/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using pf::SettingsStore;

class SettingsStoreFailures : public ::testing::Test {
protected:
    void SetUp() override {
        testing_disk::install();
        char pattern[] = "/tmp/scoopalo-failing-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/settings.db";
        pf::setLogSink([this](pf::LogLevel level, const std::string&, const std::string& message) {
            if (level >= pf::LogLevel::Error) errors_.push_back(message);
        });
        ASSERT_TRUE(store().open(path_));
        store().setIntegerForKey("TOTALCOIN", 500);
        store().setIntegerForKey("1", 7);
        ASSERT_TRUE(store().flush());
        errors_.clear();
    }
    void TearDown() override {
        testing_disk::setFull(false);
        testing_disk::setSyncFails(false);
        store().close();
        pf::setLogSink({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static SettingsStore& store() { return SettingsStore::getInstance(); }
    // The stored progress as a fresh start would read it.
    void expectStoredAfterReopen(int coins, bool item) {
        store().close();
        ASSERT_TRUE(store().open(path_)) << store().openError();
        EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), coins);
        EXPECT_EQ(store().getBoolForKey("btnStore4"), item);
        EXPECT_EQ(store().getIntegerForKey("1"), 7);
    }

    std::string dir_, path_;
    std::vector<std::string> errors_;
};

TEST_F(SettingsStoreFailures, ASaveOrACommitOnAFullDiskSaysSoAndKeepsWhatWasStored) {
    struct Case {
        const char* what = nullptr;
        std::function<bool()> save;
        const char* says = nullptr;
    };
    const Case cases[] = {
        {"one value", [] { return store().setIntegerForKey("TOTALCOIN", 100); }, "saving 'TOTALCOIN' failed"},
        {"a flag", [] { return store().setDoubleForKey("btnStore4", 1.0); }, "saving 'btnStore4' failed"},
        // In a write-ahead log the transaction's pages reach the disk at its commit: that is what fails.
        {"values together",
         [] {
             return store().setValuesTogether({{"btnStore4", 1.0}, {"TOTALCOIN", 100LL}});
         },
         "cannot commit"},
        {"values together with one removed",
         [] {
             return store().setValuesTogether({{"btnStore4", 1.0}}, {"TOTALCOIN"});
         },
         "cannot commit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors_.clear();
        const unsigned long long changes = store().changeCount();
        const int refusedBefore = testing_disk::refusals();
        testing_disk::setFull(true);
        EXPECT_FALSE(c.save());
        testing_disk::setFull(false);
        EXPECT_GT(testing_disk::refusals(), refusedBefore) << "the disk was asked to write";
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.says), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("kept"), std::string::npos) << errors_[0];
        // Nothing of it is read back, now or after a restart, and nothing asks for a copy-out.
        EXPECT_EQ(store().changeCount(), changes);
        EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 500);
        EXPECT_FALSE(store().getBoolForKey("btnStore4"));
        expectStoredAfterReopen(500, false);
    }
    // With room again, the same saves go through and stay.
    EXPECT_TRUE(store().setValuesTogether({{"btnStore4", 1.0}, {"TOTALCOIN", 100LL}}));
    EXPECT_TRUE(store().flush());
    expectStoredAfterReopen(100, true);
}

TEST_F(SettingsStoreFailures, AFlushOnAFailingDiskSaysSoAndTheNextOneCarriesItsWrites) {
    ASSERT_TRUE(store().setValuesTogether({{"btnStore4", 1.0}, {"TOTALCOIN", 320LL}}));
    const unsigned long long changes = store().changeCount();
    testing_disk::setSyncFails(true);
    EXPECT_FALSE(store().flush());
    testing_disk::setSyncFails(false);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("flushing the settings store failed"), std::string::npos) << errors_[0];
    EXPECT_EQ(store().changeCount(), changes);
    // The purchase is committed in the log: read now, and carried by the next flush.
    EXPECT_EQ(store().getIntegerForKey("TOTALCOIN"), 320);
    EXPECT_TRUE(store().flush());
    EXPECT_GT(store().changeCount(), changes);
    expectStoredAfterReopen(320, true);
}

TEST_F(SettingsStoreFailures, AClosedStoreSavesNothingAndSaysSo) {
    store().close();
    EXPECT_FALSE(store().setIntegerForKey("TOTALCOIN", 1));
    EXPECT_FALSE(store().setValuesTogether({{"btnStore4", 1.0}}));
    EXPECT_FALSE(store().flush());
    expectStoredAfterReopen(500, false);
}

} // namespace
