// Embedded particle pictures: every wrapping the particle files use gives the same pixels, and
// broken or oversized data is refused with a reason before it can cost memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <iterator>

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

} // namespace
} // namespace pf
