// Embedded particle pictures: every wrapping the particle files use gives the same pixels, and
// broken or oversized data is refused with a reason before it can cost memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <iterator>

#include "render/PictureDecoder.h"
#include "scene/EmbeddedPicture.h"
#include "test_scene_support.h"

namespace pf {
namespace {

std::string readBytes(const std::string& relative) {
    std::ifstream in(testing_support::dataPath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes as a particle designer writes them: zlib's deflate in a gzip (windowBits 31) or zlib (15) wrapping.
std::string pack(const std::string& bytes, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64(const std::string& bytes) {
    static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
        out += ALPHABET[n >> 18 & 63];
        out += ALPHABET[n >> 12 & 63];
        out += i + 1 < bytes.size() ? ALPHABET[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? ALPHABET[n & 63] : '=';
    }
    return out;
}

const std::string GRADIENT = "pictures/gradient 5x4.png";

// A PNG whose header claims `width` x `height` and whose few pixel bytes are all there is: what a
// crafted file would hold to make a reader allocate the claimed size.
std::string pngClaiming(uint32_t width, uint32_t height) {
    auto chunk = [](const std::string& type, const std::string& data) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out += char(data.size() >> shift & 0xff);
        out += type + data;
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + 4), uInt(out.size() - 4));
        for (int shift = 24; shift >= 0; shift -= 8) out += char(crc >> shift & 0xff);
        return out;
    };
    std::string header;
    for (uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += char(side >> shift & 0xff);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", pack(std::string(64, '\0'), 15)) + chunk("IEND", "");
}

TEST(EmbeddedPicture, GzipZlibAndPlainPngAllGiveTheSamePixels) {
    const std::string png = readBytes(GRADIENT);
    ASSERT_GT(png.size(), 60u);
    const struct {
        const char* wrapping;
        std::string text;
    } cases[] = {{"gzip", base64(pack(png, 31))}, {"zlib", base64(pack(png, 15))}, {"plain", base64(png)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrapping);
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
        std::string why;
        ASSERT_TRUE(decodeEmbeddedPicture(c.text, w, h, rgba, why)) << why;
        ASSERT_EQ(w, 5);
        ASSERT_EQ(h, 4);
        ASSERT_EQ(rgba.size(), 5u * 4u * 4u);
        // The fixture's pixel (x, y) is (x*40+10, y*50+20, (x+y)*17, 255-x*30), top row first.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* px = &rgba[size_t(y * w + x) * 4];
                EXPECT_EQ((std::array<int, 4>{px[0], px[1], px[2], px[3]}),
                          (std::array<int, 4>{x * 40 + 10, y * 50 + 20, (x + y) * 17, 255 - x * 30}))
                    << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(EmbeddedPicture, BrokenOrOversizedDataIsRefusedWithAReason) {
    const std::string png = readBytes(GRADIENT);
    const std::string gz = pack(png, 31);
    std::string wrongCheck = gz;
    wrongCheck[gz.size() - 6] ^= 0x5a; // inside the gzip checksum
    std::string wrongPixels = png;
    for (size_t i = 40; i < 60; ++i) wrongPixels[i] = char(i * 37);
    const struct {
        const char* what;
        std::string text;
        const char* why;
    } cases[] = {
        {"not base64", "H4sI!!!", "not base64"},
        {"gzip cut in half", base64(gz.substr(0, gz.size() / 2)), "does not unpack"},
        {"gzip with a wrong checksum", base64(wrongCheck), "does not unpack"},
        {"a PNG with garbled pixels", base64(pack(wrongPixels, 15)), "not a readable PNG"},
        {"text, not a picture", base64("scoops of vanilla"), "not a readable PNG"},
        {"empty", "", "not a readable PNG"},
        {"unpacks past the limit", base64(pack(std::string(MAX_EMBEDDED_PICTURE_BYTES + 1, '\0'), 31)),
         "unpacks to more than"},
        {"a side past the limit", base64(pack(pngClaiming(4096, 8), 31)), "at most 1024 a side"},
        {"a picture of 16384 x 16384 in a few bytes", base64(pack(pngClaiming(16384, 16384), 31)),
         "at most 1024 a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
        std::string why;
        EXPECT_FALSE(decodeEmbeddedPicture(c.text, w, h, rgba, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_TRUE(rgba.empty());
    }
}

// Any picture, file or embedded, is refused from its header when its pixels would pass MAX_PIXELS.
TEST(EmbeddedPicture, APictureOfTooManyPixelsIsRefusedBeforeItsPixelsAreMade) {
    const std::string png = pngClaiming(8192, 8192);
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::string why;
    EXPECT_FALSE(picture::decode(reinterpret_cast<const unsigned char*>(png.data()), png.size(), w, h, rgba, why));
    EXPECT_NE(why.find("at most 16777216 pixels"), std::string::npos) << why;
    EXPECT_TRUE(rgba.empty());
}

} // namespace
} // namespace pf
