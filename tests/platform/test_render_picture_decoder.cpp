// The picture decoder's guards: a picture is refused from what its header declares, before its pixels
// cost memory, and a path that is no file is refused without reading it.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/PictureDecoder.h"

namespace pf {
namespace {

void appendBigEndian(std::string& out, uint32_t n) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((n >> shift) & 0xff);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// A PNG of a few dozen bytes that declares `width` x `height` RGBA pixels and holds the first rows only.
std::string promisingPng(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter choice, not interlaced
    appendChunk(png, "IHDR", header);
    const std::string rows(64, '\0');
    std::vector<Bytef> packed(compressBound(uLong(rows.size())));
    uLongf packedSize = uLongf(packed.size());
    EXPECT_EQ(compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size())),
              Z_OK);
    appendChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    appendChunk(png, "IEND", "");
    return png;
}

TEST(PictureDecoder, APictureTooLargeInAllIsRefusedFromItsHeader) {
    const struct { uint32_t width, height; } cases[] = {{16384, 16384}, {8192, 4097}, {16385, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string png = promisingPng(c.width, c.height);
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
        std::string why;
        EXPECT_FALSE(picture::decode(reinterpret_cast<const unsigned char*>(png.data()), png.size(), w, h, rgba, why));
        EXPECT_NE(why.find("has a picture size of " + std::to_string(c.width) + " x " + std::to_string(c.height)),
                  std::string::npos)
            << why;
        EXPECT_TRUE(rgba.empty());
    }
    // At the limit, the same few bytes are read as a picture cut short, not refused for their size.
    const std::string fits = promisingPng(4096, 4096);
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::string why;
    EXPECT_FALSE(picture::decode(reinterpret_cast<const unsigned char*>(fits.data()), fits.size(), w, h, rgba, why));
    EXPECT_NE(why.find("not a readable PNG"), std::string::npos) << why;
}

TEST(PictureDecoder, AFolderNamedLikeAPictureIsRefusedWithoutReadingIt) {
    char pattern[] = "/tmp/scoopalo-decoder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = std::string(pattern) + "/scoop.png";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::string why;
    EXPECT_FALSE(picture::decodeFile(folder, w, h, rgba, why));
    EXPECT_EQ(why, "cannot be read");
    EXPECT_FALSE(picture::decodeFile(std::string(pattern) + "/missing.png", w, h, rgba, why));
    EXPECT_EQ(why, "cannot be read");
    std::filesystem::remove_all(pattern);
}

} // namespace
} // namespace pf
