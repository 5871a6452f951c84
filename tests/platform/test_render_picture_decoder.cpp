// The picture decoder reading files: a path that is no file is refused without reading it; WebP
// pictures (the page's pack) read as PNGs do, under a documented .png name found as .webp.
#include <gtest/gtest.h>
#include <unistd.h>

#if SCOOPALO_WEBP
#include <webp/encode.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/FileUtils.h"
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

#if SCOOPALO_WEBP
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(PictureDecoder, AWebpPictureReadsItsSizeAndExactPixelsAndACutOneIsRefused) {
    char pattern[] = "/tmp/scoopalo-decoder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // 3 x 2, straight alpha, one pixel wholly transparent with colour under it.
    const std::vector<unsigned char> pixels = {255, 0, 0,   255, 0,  255, 0,  128, 10, 20, 30, 0,
                                               0,   0, 255, 255, 90, 90,  90, 255, 1,  2,  3,  4};
    WebPConfig config;
    ASSERT_TRUE(WebPConfigInit(&config));
    config.lossless = 1;
    config.exact = 1;
    WebPPicture picture;
    ASSERT_TRUE(WebPPictureInit(&picture));
    picture.width = 3;
    picture.height = 2;
    picture.use_argb = 1;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    ASSERT_TRUE(WebPPictureImportRGBA(&picture, pixels.data(), 12) && WebPEncode(&config, &picture));
    WebPPictureFree(&picture);
    const std::string bytes(reinterpret_cast<const char*>(writer.mem), writer.size);
    WebPMemoryWriterClear(&writer);
    writeFile(dir + "/dot.webp", bytes);

    int w = 0, h = 0;
    std::string why;
    ASSERT_TRUE(picture::readSize(dir + "/dot.webp", w, h, why)) << why;
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(picture::decodeFile(dir + "/dot.webp", w, h, rgba, why)) << why;
    EXPECT_EQ(rgba, pixels);

    writeFile(dir + "/cut.webp", bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(picture::readSize(dir + "/cut.webp", w, h, why));
    EXPECT_EQ(why, "is cut short");
    EXPECT_FALSE(picture::decodeFile(dir + "/cut.webp", w, h, rgba, why));

    // The game names dot.png; the pack holds dot.webp. A PNG of that name, where there is one, wins.
    FileUtils& files = FileUtils::getInstance();
    const std::string root = files.getAssetRoot();
    files.setAssetRoot(dir);
    EXPECT_EQ(files.fullPathForFilename("dot.png"), dir + "/dot.webp");
    EXPECT_EQ(files.fullPathForFilename("dot.mp3"), "");
    writeFile(dir + "/dot.ogg", "OggS");
    EXPECT_EQ(files.fullPathForFilename("dot.mp3"), dir + "/dot.ogg");
    writeFile(dir + "/dot.png", "png");
    EXPECT_EQ(files.fullPathForFilename("dot.png"), dir + "/dot.png");
    EXPECT_EQ(files.fullPathForFilename("dot.wav"), "");
    files.setAssetRoot(root);
    std::filesystem::remove_all(pattern);
}

#endif

} // namespace
} // namespace pf
