// Decoding embedded pictures: DEFLATE in gzip and zlib wrappings, and PNG pixels in every colour type.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>

#include "scene/Inflate.h"
#include "scene/PngDecoder.h"
#include "test_scene_support.h"

namespace pf {
namespace {

using testing_support::dataPath;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector and no error, so a caller that depends on the content has to check it.
std::vector<unsigned char> readBytes(const std::string& relative) {
    std::ifstream in(dataPath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Inflate, GzipAndZlibStreamsGiveBackTheText) {
    const std::vector<unsigned char> text = readBytes("inflate/scoops.txt");
    // Makes sure that the reference text was really read, since two empty buffers would also
    // compare equal.
    ASSERT_GT(text.size(), 5000u);
    std::vector<unsigned char> out;
    std::string error;
    const auto gz = readBytes("inflate/scoops.txt.gz");
    // 1 << 20 caps the output at 1048576 bytes, far above what this text needs. The error text is
    // printed only if the call fails.
    ASSERT_TRUE(inflate::inflateGzip(gz.data(), gz.size(), out, 1 << 20, error)) << error;
    EXPECT_EQ(out, text);
    const auto z = readBytes("inflate/scoops.txt.z"); // dynamic Huffman blocks
    // out still holds the text from the gzip call, so the comparison below also shows that the
    // output is replaced and not appended to.
    ASSERT_TRUE(inflate::inflateZlib(z.data(), z.size(), out, 1 << 20, error)) << error;
    EXPECT_EQ(out, text);
}

TEST(Inflate, CorruptOrOversizedStreamsFailWithAReason) {
    auto gz = readBytes("inflate/scoops.txt.gz");
    auto z = readBytes("inflate/scoops.txt.z");
    std::vector<unsigned char> out;
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        bool gzip;
        size_t limit;
    };
    std::vector<Case> cases;
    // The stream itself is intact; the text is over 5000 bytes, so only the limit of 1000 can stop
    // it.
    cases.push_back({"output larger than allowed", gz, true, 1000});
    // The gzip header survives, but the data ends in the middle and the trailer is gone.
    cases.push_back(
        {"cut in half", std::vector<unsigned char>(gz.begin(), gz.begin() + long(gz.size() / 2)), true, 1 << 20});
    auto flipped = gz;
    // A gzip stream ends with 4 bytes of CRC and 4 of length, so size - 6 is the third CRC byte.
    // The compressed data and the length stay correct, which leaves the checksum as the only thing
    // to fail on.
    flipped[gz.size() - 6] ^= 0xff; // inside the CRC
    cases.push_back({"wrong gzip checksum", flipped, true, 1 << 20});
    auto garbled = z;
    // Overwrites 40 bytes in the body and leaves the zlib header alone, so the failure has to come
    // from the data. The cast keeps the low byte: i = 40 gives 1480, stored as 200.
    for (size_t i = 40; i < 80; ++i) garbled[i] = static_cast<unsigned char>(i * 37);
    cases.push_back({"garbled zlib body", garbled, false, 1 << 20});
    cases.push_back({"not compressed at all", readBytes("inflate/scoops.txt"), true, 1 << 20});
    // With no bytes, data() may be null, so the decoder has to go by the size before it reads.
    cases.push_back({"empty", {}, false, 1 << 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, so a message from an earlier case cannot pass for this one. out is
        // shared on purpose or not, but its size is checked after every call.
        std::string error;
        const bool ok = c.gzip ? inflate::inflateGzip(c.data.data(), c.data.size(), out, c.limit, error)
                               : inflate::inflateZlib(c.data.data(), c.data.size(), out, c.limit, error);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty());
        // The limit holds on failure too: a stream refused for being too large must not have grown
        // the buffer past it.
        EXPECT_LE(out.size(), c.limit);
    }
}

// The fixtures hold 5 x 4 pixels of (x*40+10, y*50+20, (x+y)*17, 255-x*30), rows using every filter.
std::array<int, 4> expectedPixel(int x, int y) { return {x * 40 + 10, y * 50 + 20, (x + y) * 17, 255 - x * 30}; }

TEST(PngDecode, EveryColourTypeAndDepthComesOutAsRgba8) {
    // Each file is paired with a function giving the RGBA expected at (x, y), because colour types
    // that lack a channel cannot return the full pattern. The 16-bit file must come down to the
    // same 8-bit values as the plain one.
    struct Case {
        const char* file;
        std::function<std::array<int, 4>(int, int)> pixel;
    } cases[] = {
        {"png/rgba8.png", expectedPixel},
        {"png/rgba8-stored.png", expectedPixel},
        {"png/rgba16.png", expectedPixel},
        {"png/rgb8.png",
         [](int x, int y) {
             // The file stores no alpha, so the decoder has to fill in 255.
             auto p = expectedPixel(x, y);
             return std::array<int, 4>{p[0], p[1], p[2], 255};
         }},
        {"png/graya8.png",
         [](int x, int y) {
             // The single grey value follows the red formula and is copied to three channels,
             // while the alpha is kept: x = 1 gives (50, 50, 50, 225).
             auto p = expectedPixel(x, y);
             return std::array<int, 4>{p[0], p[0], p[0], p[3]};
         }},
        {"png/grey1.png",
         [](int x, int y) {
             // A one-bit sample is stretched to the full range, 0 or 255, and not left as 0 or 1.
             int g = (x + y) % 2 * 255;
             return std::array<int, 4>{g, g, g, 255};
         }},
        {"png/palette2.png",
         [](int x, int y) {
             // Palette entries carry their own alpha. Entry 2 is fully transparent and must still
             // keep its blue. Pixel (4, 3) has index 7 % 4 = 3, opaque white.
             const std::array<int, 4> entries[4] = {
                 {255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {255, 255, 255, 255}};
             return entries[(x + y) % 4];
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = readBytes(c.file);
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
        std::string error;
        ASSERT_TRUE(png::decode(bytes.data(), bytes.size(), w, h, rgba, error)) << error;
        ASSERT_EQ(w, 5);
        ASSERT_EQ(h, 4);
        // 80 bytes. Asserted before the loops so that the indexing below stays inside the buffer.
        ASSERT_EQ(rgba.size(), 5u * 4u * 4u);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const auto want = c.pixel(x, y);
                // Rows follow one another without padding: pixel (1, 2) starts at (2 * 5 + 1) * 4
                // = 44.
                const unsigned char* got = &rgba[size_t(y * w + x) * 4];
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(int(got[k]), want[size_t(k)]) << "pixel " << x << "," << y << " channel " << k;
            }
        }
    }
}

// Interlaced pictures are refused in the same way as damaged ones: the result is false with a
// reason, so a caller needs only one failure path.
TEST(PngDecode, UnreadablePicturesFailWithAReason) {
    for (const char* file :
         {"png/interlaced.png", "png/cut.png", "pictures/not a picture.png", "pictures/truncated.png"}) {
        SCOPED_TRACE(file);
        const auto bytes = readBytes(file);
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
        std::string error;
        EXPECT_FALSE(png::decode(bytes.data(), bytes.size(), w, h, rgba, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace pf
