// The picture decoder reading files: a path that is no file is refused without reading it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/PictureDecoder.h"

namespace pf {
namespace {

// A folder has no length to read up to; reading one must answer "cannot be read", not try to make
// room for the size the system reports for it.
TEST(PictureDecoder, AFolderNamedLikeAPictureOrAMissingFileIsRefusedWithoutReadingIt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "scoopalo-decoder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = std::string(pattern) + "/scoop.png";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    for (const std::string& path : {folder, std::string(pattern) + "/missing.png"}) {
        SCOPED_TRACE(path);
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
        std::string why;
        EXPECT_FALSE(picture::decodeFile(path, w, h, rgba, why));
        EXPECT_EQ(why, "cannot be read");
        EXPECT_TRUE(rgba.empty());
    }
    std::filesystem::remove_all(pattern);
}

} // namespace
} // namespace pf
