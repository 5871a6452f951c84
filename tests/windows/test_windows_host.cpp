// The host on Windows: one copy per data folder by its lock file, the saves in %APPDATA%\Scoopalo,
// folders and files named outside ASCII, whole-file writes that replace a file and keep "\n" as is,
// a damaged store moved aside from such a folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AssetFolder.h"
#include "DataFolder.h"
#include "InstanceLock.h"
#include "OutputFile.h"
#include "RunningProgram.h"
#include "base/Log.h"
#include "io/FileSystem.h"
#include "services/SettingsStore.h"

namespace fs = std::filesystem;
using pf::files::pathOf;
using pf::files::textOf;

namespace {

// "Spielstände ❄ 雪": a German letter, a snowflake and a Chinese character, each more than one UTF-8 byte.
const std::wstring WIDE_NAME = L"Spielst\u00e4nde \u2744 \u96ea";
const std::string UTF8_NAME = "Spielst\xc3\xa4nde \xe2\x9d\x84 \xe9\x9b\xaa";

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WindowsHost : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t name[] = L"scoopalo-windows-XXXXXX";
        ASSERT_EQ(_wmktemp_s(name, sizeof name / sizeof name[0]), 0);
        root_ = fs::temp_directory_path() / name;
        ASSERT_TRUE(fs::create_directory(root_));
        pf::SettingsStore::getInstance().close();
        pf::setLogSink(
            [this](pf::LogLevel, const std::string&, const std::string& message) { log_ += message + "\n"; });
    }
    void TearDown() override {
        pf::SettingsStore::getInstance().close();
        pf::setLogSink({});
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string folder(const std::string& name) const { return textOf(root_ / pathOf(name)) + "\\"; }

    fs::path root_;
    std::string log_;
};

TEST_F(WindowsHost, OneCopyHoldsADataFolderUntilItLetsGo) {
    const std::string data = folder("data");
    fs::create_directory(pathOf(data));
    std::string error;
    {
        host::InstanceLock first;
        ASSERT_TRUE(first.acquire(data, error)) << error;
        host::InstanceLock second;
        EXPECT_FALSE(second.acquire(data, error));
        EXPECT_NE(error.find("Scoopalo is already running on the data folder " + data), std::string::npos) << error;
        // Nobody gets past it by deleting the lock file while the game runs.
        EXPECT_FALSE(DeleteFileW(pathOf(data + "scoopalo.lock").c_str()));
        // Another folder is another game's.
        const std::string other = folder("other");
        fs::create_directory(pathOf(other));
        host::InstanceLock elsewhere;
        EXPECT_TRUE(elsewhere.acquire(other, error)) << error;
    }
    host::InstanceLock after;
    EXPECT_TRUE(after.acquire(data, error)) << "the lock stays after its holder ended: " << error;
    EXPECT_TRUE(after.held());
    after.release();
    EXPECT_FALSE(after.held());
    host::InstanceLock next;
    EXPECT_TRUE(next.acquire(data, error)) << "the lock stays after its holder let go: " << error;
}

TEST_F(WindowsHost, TheSavesLiveInTheUsersRoamingApplicationData) {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr) << "Windows sets %APPDATA% for every user";
    std::string error;
    const std::string data = host::resolveDataFolder("", error);
    ASSERT_FALSE(data.empty()) << error;
    EXPECT_EQ(data.back(), '\\');
    std::error_code ec;
    // The folder ends in a separator: the folder itself is what stands before it.
    EXPECT_TRUE(fs::equivalent(pathOf(data).parent_path(), fs::path(appData) / L"Scoopalo", ec))
        << data << ec.message();
    EXPECT_TRUE(fs::is_directory(pathOf(data)));
}

TEST_F(WindowsHost, AFolderNamedOutsideAsciiHoldsTheSaves) {
    std::string error;
    const std::string data = host::resolveDataFolder(folder(UTF8_NAME + "\\" + UTF8_NAME), error);
    ASSERT_FALSE(data.empty()) << error;
    // Windows itself sees the letters, not their UTF-8 bytes read in another code page.
    EXPECT_TRUE(fs::is_directory(root_ / WIDE_NAME / WIDE_NAME));
    host::InstanceLock lock;
    ASSERT_TRUE(lock.acquire(data, error)) << error;
    pf::SettingsStore& store = pf::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(data + "scoopalo.db")) << store.openError();
    store.setIntegerForKey("TOTALCOIN", 321);
    store.flush();
    store.close();
    EXPECT_TRUE(fs::is_regular_file(root_ / WIDE_NAME / WIDE_NAME / L"scoopalo.db"));
    ASSERT_TRUE(store.open(data + "scoopalo.db"));
    EXPECT_EQ(store.getIntegerForKey("TOTALCOIN"), 321);
}

// The damaged store in such a folder is closed, then moved aside with its log, and a fresh one starts.
TEST_F(WindowsHost, ADamagedStoreInSuchAFolderIsMovedAsideWithItsLog) {
    std::string error;
    const std::string data = host::resolveDataFolder(folder(UTF8_NAME), error);
    ASSERT_FALSE(data.empty()) << error;
    const fs::path store = root_ / WIDE_NAME / L"scoopalo.db";
    std::ofstream(store, std::ios::binary) << std::string(4096, 'x');
    std::ofstream(fs::path(store) += L"-wal", std::ios::binary) << std::string(100, 'w');
    ASSERT_TRUE(pf::SettingsStore::getInstance().open(data + "scoopalo.db"))
        << pf::SettingsStore::getInstance().openError();
    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(root_ / WIDE_NAME)) {
        const std::wstring name = entry.path().filename().wstring();
        if (name.rfind(L"scoopalo.db.corrupt-", 0) != 0) continue;
        const auto endsWith = [&](const wchar_t* end) {
            const std::wstring tail(end);
            return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (endsWith(L"-shm")) continue; // SQLite's index of the log, made when it opened the file
        ++asideFiles;
        EXPECT_TRUE(bytesOf(entry.path()) == (endsWith(L"-wal") ? std::string(100, 'w') : std::string(4096, 'x')))
            << "not as it was found: " << textOf(entry.path());
    }
    EXPECT_EQ(asideFiles, 2) << log_;
    EXPECT_NE(log_.find("moved it to " + data + "scoopalo.db.corrupt-"), std::string::npos) << log_;
    pf::SettingsStore::getInstance().setIntegerForKey("TOTALCOIN", 5);
    EXPECT_EQ(pf::SettingsStore::getInstance().getIntegerForKey("TOTALCOIN"), 5);
}

TEST_F(WindowsHost, AWholeFileReplacesTheOldOneByteForByte) {
    const std::string path = textOf(root_ / pathOf(UTF8_NAME + ".json"));
    std::string error;
    ASSERT_TRUE(host::writeWholeFile(path, "{\n  \"old\": true\n}\n", error)) << error;
    const std::string bytes = std::string("{\n  \"scene\": \"") + UTF8_NAME + "\"\n}\n" + std::string(3, '\0') + "\r\n";
    ASSERT_TRUE(host::writeWholeFile(path, bytes, error)) << error;
    EXPECT_EQ(bytesOf(root_ / (WIDE_NAME + L".json")), bytes);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "the part file stays behind";
    EXPECT_FALSE(host::writeWholeFile(textOf(root_ / L"missing" / L"x.png"), "x", error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(host::writeWholeFile(textOf(root_), "x", error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

// Scripts name their dumps and shots relative to the folder they run in.
TEST_F(WindowsHost, AWholeFileNamedRelativeToTheCurrentFolderIsWrittenThere) {
    const fs::path before = fs::current_path();
    fs::current_path(root_);
    std::string error;
    const bool written = host::writeWholeFile(UTF8_NAME + ".json", "{}\n", error);
    fs::current_path(before);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(bytesOf(root_ / (WIDE_NAME + L".json")), "{}\n");
}

TEST_F(WindowsHost, TheAssetsLieBesideTheProgram) {
    const std::string program = host::runningProgram();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(pathOf(program).filename(), fs::path(L"tests_windows.exe"));
    EXPECT_TRUE(fs::is_regular_file(pathOf(program)));
    EXPECT_EQ(pathOf(host::installedAssetsBeside(program)), pathOf(program).parent_path() / L"assets");
}

} // namespace
