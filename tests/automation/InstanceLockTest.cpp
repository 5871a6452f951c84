// The data folder's lock: whatever is done to the folder's files under a running copy, a second
// copy on the same folder is refused, by either way of locking the folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "InstanceLock.h"

namespace {

namespace fs = std::filesystem;
using Way = host::InstanceLock::Way;

// Each test runs once for each Way. The lock is taken on root_/data, one level below root_, so a
// test can prepare replacement files, or put the moved folder, beside the locked folder and inside
// the same temporary tree.
class InstanceLockTest : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        // The process id and the Way's number keep test programs running at once, and the two
        // Ways, out of each other's folders.
        root_ = fs::temp_directory_path() /
                ("scoopalo-lock-" + std::to_string(::getpid()) + "-" + std::to_string(int(GetParam())));
        // Process ids are used again, so a run that ended before TearDown may have left a folder
        // of this name.
        fs::remove_all(root_);
        fs::create_directories(folder());
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path folder() const { return root_ / "data"; }
    std::string folderText() const { return folder().string() + "/"; }
    void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path root_;
};

TEST_P(InstanceLockTest, ASecondCopyIsRefusedWhateverIsDoneToTheFolderMeanwhile) {
    struct Tampering {
        const char* what = nullptr;
        std::function<void()> run;
    };
    const Tampering tamperings[] = {
        {"nothing", [] {}},
        {"every file deleted",
         [&] {
             for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
         }},
        {"the lock file replaced by another",
         [&] {
             // Written beside the folder and then renamed over the name: the path leads to another
             // file at once, while the old file lives on for whoever has it open.
             write(root_ / "other.lock", "");
             fs::rename(root_ / "other.lock", folder() / "scoopalo.lock");
         }},
        {"the store replaced by another",
         [&] {
             write(root_ / "other.db", "");
             fs::rename(root_ / "other.db", folder() / "scoopalo.db");
         }},
        {"the folder moved away and a new one made in its place",
         [&] {
             // The path now names a new, empty directory, and whatever was opened in the old one
             // has gone with it to "moved".
             fs::rename(folder(), root_ / "moved");
             fs::create_directories(folder());
         }},
    };
    for (const Tampering& tampering : tamperings) {
        SCOPED_TRACE(tampering.what);
        // A directory cannot be renamed onto one that has files in it, so the place for the moved
        // folder is emptied first.
        fs::remove_all(root_ / "moved");
        fs::create_directories(folder());
        write(folder() / "scoopalo.db", "store");
        host::InstanceLock running;
        std::string error;
        // Without this first lock a refusal below would prove nothing, so the test stops here if
        // it fails.
        ASSERT_TRUE(running.acquire(folderText(), error, GetParam())) << error;
        tampering.run();

        host::InstanceLock second;
        std::string refused;
        EXPECT_FALSE(second.acquire(folderText(), refused, GetParam()));
        EXPECT_FALSE(second.held());
        EXPECT_NE(refused.find("Scoopalo is already running on the data folder"), std::string::npos) << refused;

        // Once the running copy has gone, the next one starts.
        running.release();
        std::string fine;
        // The object refused above is used again: a failed acquire must leave it able to take the
        // lock later, and in the folder as the tampering left it.
        EXPECT_TRUE(second.acquire(folderText(), fine, GetParam())) << fine;
        EXPECT_TRUE(second.held());
    }
}

TEST_P(InstanceLockTest, AnotherFolderIsNotHeldUp) {
    fs::create_directories(root_ / "elsewhere");
    host::InstanceLock one, two;
    std::string error;
    ASSERT_TRUE(one.acquire(folderText(), error, GetParam())) << error;
    EXPECT_TRUE(two.acquire((root_ / "elsewhere").string() + "/", error, GetParam())) << error;
}

// The lambda ends the test names in Folder and LockFile instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(BothWays, InstanceLockTest, ::testing::Values(Way::Folder, Way::LockFile),
                         [](const auto& info) { return info.param == Way::Folder ? "Folder" : "LockFile"; });

} // namespace
