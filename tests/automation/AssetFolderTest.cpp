// Finding the asset pack: a folder asked for that cannot be looked at is refused with the reason, never
// a crash of the whole program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "AssetFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetFolder, AChosenFolderThatIsMissingOrUnreadableIsRefusedWithTheReason) {
    const fs::path dir = fs::temp_directory_path() / ("scoopalo-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "pack");
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    const struct {
        fs::path chosen;
        std::string found, error;
    } cases[] = {
        {dir / "pack", (dir / "pack").string(), ""},
        {dir / "missing", "", "the asset folder '" + (dir / "missing").string() + "' does not exist"},
        {dir / "loop-a" / "pack", "", "the asset folder '" + (dir / "loop-a" / "pack").string() + "' cannot be read: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.string());
        std::string error;
        EXPECT_EQ(host::findAssets(c.chosen.string(), error), c.found);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
    }
    fs::remove_all(dir);
}

} // namespace
