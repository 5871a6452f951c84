// The pack check at the start with files still on their way (the page streams its pack): those pass,
// and a file that is neither here nor coming is still named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetPack.h"
#include "io/ArrivingFiles.h"

namespace {

namespace fs = std::filesystem;

// Runs the pack check on a copy of the asset folder made of symbolic links in the temporary
// directory, so a file can go missing without the real pack being touched. Each case takes links
// away, announces some paths as arriving, runs the check and puts the links back.
class AssetPackArriving : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("scoopalo-arriving-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(dir_);
        const fs::path pack = SCOOPALO_ASSET_DIR;
        // The iterator gives a directory before its contents, so a link inside a subfolder finds
        // that folder already made.
        for (const auto& entry : fs::recursive_directory_iterator(pack)) {
            const fs::path to = dir_ / fs::relative(entry.path(), pack);
            if (entry.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
    }
    void TearDown() override {
        // The announced paths are kept outside the fixture, so they would otherwise last into
        // later tests.
        pf::arriving::reset();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(AssetPackArriving, AFileOnItsWayPassesAndOneNeitherHereNorComingIsNamed) {
    struct Case {
        const char* name;
        std::vector<std::string> removed, arriving;
        const char* named; // the file the check names, or null when it passes
    };
    const Case cases[] = {
        {"on its way under the page's own ending",
         {"PlayingScene/top/topBar.png"},
         {"PlayingScene/top/topBar.webp"},
         nullptr},
        {"on its way under the manifest's name", {"sound/drop.mp3"}, {"sound/drop.mp3"}, nullptr},
        {"another file coming does not cover it",
         {"PlayingScene/top/topBar.png", "LastScene/bg.png"},
         {"PlayingScene/top/topBar.webp"},
         "LastScene/bg.png"},
        {"nothing coming", {"PlayingScene/top/topBar.png"}, {}, "PlayingScene/top/topBar.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Paths announced by the case before must not count here: topBar.webp left over from the
        // third case would let the last one pass.
        pf::arriving::reset();
        // Removing a symbolic link leaves the file it points to alone.
        for (const std::string& path : c.removed) fs::remove(dir_ / path);
        for (const std::string& path : c.arriving) pf::arriving::expect(path);
        std::string error;
        const bool whole = host::checkAssetPack(dir_.string(), error);
        if (!c.named) {
            EXPECT_TRUE(whole) << error;
        } else {
            EXPECT_FALSE(whole);
            // The quotes around the name make the match cover the whole path and not just the end
            // of a longer one.
            EXPECT_NE(error.find(std::string("'") + c.named + "' cannot be read (it is missing)"), std::string::npos)
                << error;
        }
        // The next case needs a whole pack again, since topBar.png is removed in three of them.
        for (const std::string& path : c.removed) fs::create_symlink(fs::path(SCOOPALO_ASSET_DIR) / path, dir_ / path);
    }
}

} // namespace
