// Textures: size from the picture's header, one per path, clear failures for missing and broken files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Harness.h"
#include "scene/Sprite.h"
#include "render/Texture.h"
#include "test_scene_support.h"

namespace pf {
namespace {

using testing_support::LogCapture;

// Loads pictures through TextureCache, FileUtils and Texture2D, with a Harness that makes the test
// data folder the asset root. The cache hands out one shared texture per path and answers an
// unusable file with null and one error line; sprites turn that null into a 32 x 32 placeholder.
// Some broken pictures are cut from a good one at run time in a temporary folder. Cache sizes are
// compared exactly, so the tests count on starting with an empty cache.
class TextureLoading : public ::testing::Test {
protected:
    Harness harness_{SCOOPALO_TEST_DATA};
};

TEST_F(TextureLoading, SizeComesFromThePictureHeaderAndPathsMayHoldSpaces) {
    Texture2D* t = TextureCache::getInstance().addImage("pictures/tile 4x3.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 4);
    EXPECT_EQ(t->getPixelsHigh(), 3);
    EXPECT_EQ(t->getPath(), "pictures/tile 4x3.png");
    EXPECT_EQ(t->getFullPath(), std::string(SCOOPALO_TEST_DATA) + "/pictures/tile 4x3.png");
    EXPECT_TRUE(t->getPixels().empty()); // the renderer decodes it on first draw
}

TEST_F(TextureLoading, OneTexturePerPath) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* a = cache.addImage("pictures/wide.png");
    Texture2D* b = cache.addImage("pictures/wide.png");
    Texture2D* c = cache.addImage("pictures/tile 4x3.png");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.getTextureForKey("pictures/wide.png"), a);
    EXPECT_EQ(cache.getTextureForKey("pictures/other.png"), nullptr);
    // Sprites load through the same cache, so two more requests for a known path leave its size at
    // 2.
    Sprite* s1 = Sprite::create("pictures/wide.png");
    Sprite* s2 = Sprite::create("pictures/wide.png");
    EXPECT_EQ(s1->getTexture(), s2->getTexture());
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextureLoading, BadFilesGiveNullAndOneLogLineNamingThePathAndSpritesAPlaceholder) {
    // A good picture cut short, and one without its pixel data.
    std::string pattern = (std::filesystem::temp_directory_path() / "scoopalo-texture-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer, and pattern
    // holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    std::ifstream in(testing_support::dataPath("pictures/gradient 5x4.png"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the arithmetic below: size() - 20 would wrap around on a shorter file.
    ASSERT_GT(good.size(), 60u);
    const std::string cut = dir + "/cut.png", empty = dir + "/empty.png";
    // A PNG ends with a 12-byte IEND chunk, so losing 20 bytes also takes the last 8 of the chunk
    // before it, while the header stays whole.
    std::ofstream(cut, std::ios::binary) << good.substr(0, good.size() - 20);
    // find lands on the chunk's type; the chunk itself starts 4 bytes earlier, at its length.
    const size_t idat = good.find("IDAT") - 4;
    // The length is big-endian and only its low two bytes are read, enough for data under 65536
    // bytes: bytes 1 and 2 give 256 + 2 = 258.
    const auto idatLength = size_t(uint8_t(good[idat + 2])) << 8 | size_t(uint8_t(good[idat + 3]));
    // Leaves out the whole chunk: 4 bytes of length, 4 of type, 4 of checksum and the data. A
    // length of 30 skips 42 bytes.
    std::ofstream(empty, std::ios::binary) << good.substr(0, idat) + good.substr(idat + 12 + idatLength);

    struct Case {
        std::string path;
        const char* why = nullptr;
    } cases[] = {
        {"pictures/missing.png", "not found"},
        {"pictures/not a picture.png", "not a readable PNG"},
        {"pictures/truncated.png", "not a readable PNG"},
        {cut, "cut short"},
        {empty, "not a readable PNG"},
        {"pictures", "not found"}, // a folder is not a picture
        {"", "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture capture;
        EXPECT_EQ(TextureCache::getInstance().addImage(c.path), nullptr);
        ASSERT_EQ(capture.lines.size(), 1u);
        // The quotes matter for the empty path: a search for an empty string succeeds in every
        // message, a search for two adjacent quotes does not.
        EXPECT_NE(capture.lines[0].message.find(std::string("\"") + c.path + "\""), std::string::npos)
            << capture.lines[0].message;
        EXPECT_NE(capture.lines[0].message.find(c.why), std::string::npos) << capture.lines[0].message;
        EXPECT_EQ(capture.lines[0].level, LogLevel::Error);
    }
    EXPECT_EQ(TextureCache::getInstance().size(), 0u); // failures are not cached
    std::filesystem::remove_all(dir);
    // A sprite of a picture that cannot be had shows a placeholder under the path asked for; the log
    // names it once however many sprites ask.
    LogCapture capture;
    // The sprites are made one after another under a single capture, so a line logged for each
    // would give 3 instead of 1.
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = Sprite::create("pictures/missing.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
        EXPECT_EQ(sprite->getTexture()->getPath(), "pictures/missing.png");
        EXPECT_EQ(sprite->getDumpPicture(), "pictures/missing.png");
        DrawList list;
        sprite->visit(list, AffineTransform::IDENTITY);
        ASSERT_EQ(list.inDrawingOrder().size(), 1u) << "the placeholder is drawn";
    }
    EXPECT_EQ(capture.lines.size(), 1u);
    // The placeholder must not enter the cache under this path, or the cache would pass it off as
    // a loaded picture.
    EXPECT_EQ(TextureCache::getInstance().addImage("pictures/missing.png"), nullptr) << "no picture was made up";
}

TEST_F(TextureLoading, AbsolutePathsAndTheAssetRoot) {
    FileUtils& files = FileUtils::getInstance();
    const std::string absolute = std::string(SCOOPALO_TEST_DATA) + "/pictures/wide.png";
    // An absolute path comes back unchanged, without the asset root in front.
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files.isFileExist("pictures/wide.png"));
    EXPECT_FALSE(files.isFileExist("pictures/nothing.png"));
    std::string bytes;
    EXPECT_TRUE(files.readFile("pictures/not a picture.png", bytes));
    EXPECT_EQ(bytes, "this is text, not a picture\n");
    EXPECT_FALSE(files.readFile("pictures/nothing.png", bytes));
    // Relative names now start one folder deeper, so the name that worked before would need a
    // second pictures folder inside the first.
    files.setAssetRoot(std::string(SCOOPALO_TEST_DATA) + "/pictures");
    EXPECT_TRUE(files.isFileExist("wide.png"));
    EXPECT_FALSE(files.isFileExist("pictures/wide.png"));
}

TEST_F(TextureLoading, PixelTexturesCheckTheirSize) {
    LogCapture capture;
    // Four bytes per pixel: 2 x 2 needs 16, so 15 is one short.
    EXPECT_EQ(Texture2D::createFromPixels("bad", 2, 2, std::vector<unsigned char>(15)), nullptr);
    EXPECT_EQ(capture.lines.size(), 1u);
    Texture2D* t = Texture2D::createFromPixels("good", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(2, 1));
    // Index 4 is the first byte of the second pixel, so the bytes are kept in the order given.
    EXPECT_EQ(t->getPixels()[4], 5);
}

} // namespace
} // namespace pf
