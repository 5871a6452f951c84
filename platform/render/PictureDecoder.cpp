// PNG pictures through libpng's simplified reader, WebP pictures (the page's pack) through libwebp:
// sizes for textures, pixels for drawing them. A file is known by its first bytes, not its name.
#include "render/PictureDecoder.h"

#include <png.h>
#if SCOOPALO_WEBP
#include <webp/decode.h>
#endif

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "io/FileSystem.h"

namespace pf::picture {
namespace {

// A PNG ends with its empty closing chunk (length, "IEND", checksum): a file without it was cut short.
bool endsLikeAPng(std::FILE* file) {
    static constexpr std::array<unsigned char, 12> CLOSING = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    // The seek goes 12 bytes back from the end, so it fails on a shorter file. Extra bytes after
    // the closing chunk make the comparison fail too. The file position is moved, so a caller that
    // reads on must seek first.
    std::array<unsigned char, 12> tail{};
    return std::fseek(file, -long(tail.size()), SEEK_END) == 0 &&
           std::fread(tail.data(), 1, tail.size(), file) == tail.size() && tail == CLOSING;
}

std::string unreadable(const png_image& image) {
    return std::string("is not a readable PNG picture (") + (image.message[0] ? image.message : "no reason given") +
           ")";
}

// Sides are checked before the area, so `why` names the limit that was passed. 16384 x 1024 is
// exactly MAX_PIXELS and fits; 16384 x 1025 passes the side check but is refused for its area.
bool sideFits(unsigned width, unsigned height, int maxSide, std::string& why) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0 || width > unsigned(maxSide) || height > unsigned(maxSide)) {
        why = "has a picture size of " + size + " (at most " + std::to_string(maxSide) + " a side)";
        return false;
    }
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0 and pass.
    if (uint64_t(width) * height > MAX_PIXELS) {
        why = "has a picture size of " + size + " (at most " + std::to_string(MAX_PIXELS) + " pixels)";
        return false;
    }
    return true;
}
bool sideFits(const png_image& image, int maxSide, std::string& why) {
    return sideFits(image.width, image.height, maxSide, why);
}

// A WebP file: "RIFF", its length less 8, "WEBP".
constexpr size_t WEBP_HEADER = 12;
// The size test comes first so that the comparisons stay inside `data`. Bytes 4 to 7, the length,
// are not looked at here.
bool isWebp(const unsigned char* data, size_t size) {
    return size >= WEBP_HEADER && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

#if SCOOPALO_WEBP
// The length is stored lowest byte first and leaves out the 8 bytes before "WEBP": 0x10 0x01 0 0
// is 272, so the file ends at 280. Needs at least 8 bytes, which isWebp has already made sure of.
// The sum is 64-bit, so the largest length does not wrap.
uint64_t riffEnd(const unsigned char* data) {
    return 8 + (uint64_t(data[4]) | uint64_t(data[5]) << 8 | uint64_t(data[6]) << 16 | uint64_t(data[7]) << 24);
}

// Expects the file at its start. The header sits in the first bytes, so the pixel data is not
// decoded here; damage inside it shows up only in decodeWebp.
bool readWebpSize(std::FILE* file, int& width, int& height, std::string& why) {
    std::array<unsigned char, 64> head{};
    const size_t got = std::fread(head.data(), 1, head.size(), file);
    int w = 0, h = 0;
    if (!WebPGetInfo(head.data(), got, &w, &h)) {
        why = "is not a readable WebP picture";
        return false;
    }
    if (!sideFits(unsigned(w), unsigned(h), MAX_SIDE, why)) return false;
    // A file longer than its stated length passes; a shorter one lacks part of the picture.
    if (std::fseek(file, 0, SEEK_END) != 0 || uint64_t(std::ftell(file)) < riffEnd(head.data())) {
        why = "is cut short";
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool decodeWebp(const unsigned char* data, size_t size, int& width, int& height, std::vector<unsigned char>& rgba,
                std::string& why, int maxSide) {
    int w = 0, h = 0;
    if (!WebPGetInfo(data, size, &w, &h)) {
        why = "is not a readable WebP picture";
        return false;
    }
    if (!sideFits(unsigned(w), unsigned(h), maxSide, why)) return false;
    // Four bytes a pixel, with rows of w * 4 bytes: 2 x 3 takes 24 bytes in rows of 8. sideFits
    // has already held this to MAX_PIXELS, so it must stay ahead of the allocation.
    std::vector<unsigned char> pixels(size_t(w) * size_t(h) * 4);
    if (!WebPDecodeRGBAInto(data, size, pixels.data(), pixels.size(), w * 4)) {
        // The decoder's failure alone does not tell a short file from a damaged one; the stated
        // length does.
        why = size < riffEnd(data) ? "is cut short" : "is not a readable WebP picture";
        return false;
    }
    width = w;
    height = h;
    // The outputs are set only after decoding succeeds, so a failure leaves the caller's size and
    // pixels as they were.
    rgba = std::move(pixels);
    return true;
}

#else
// A build without libwebp (Windows reads the desktop's PNG pack) knows a WebP file and refuses it.
bool readWebpSize(std::FILE*, int&, int&, std::string& why) {
    why = "is a WebP picture, which this build does not read";
    return false;
}
bool decodeWebp(const unsigned char*, size_t, int&, int&, std::vector<unsigned char>&, std::string& why, int) {
    why = "is a WebP picture, which this build does not read";
    return false;
}
#endif

} // namespace

bool readSize(const std::string& fullPath, int& width, int& height, std::string& why) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(files::openFile(fullPath, "rb"), &std::fclose);
    if (!file) {
        why = "cannot be opened";
        return false;
    }
    std::array<unsigned char, WEBP_HEADER> magic{};
    // A file under 12 bytes fails the read and goes on to libpng, which refuses it. Both ways
    // rewind first, because the readers start from the current position.
    if (std::fread(magic.data(), 1, magic.size(), file.get()) == magic.size() && isWebp(magic.data(), magic.size())) {
        std::rewind(file.get());
        return readWebpSize(file.get(), width, height, why);
    }
    std::rewind(file.get());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, file.get())) {
        why = unreadable(image);
        return false;
    }
    // Frees libpng's reading state, not the file, which endsLikeAPng still needs. The width and
    // height stay in `image`.
    png_image_free(&image);
    if (!sideFits(image, MAX_SIDE, why)) return false;
    if (!endsLikeAPng(file.get())) {
        why = "is cut short";
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    return true;
}

bool decode(const unsigned char* data, size_t size, int& width, int& height, std::vector<unsigned char>& rgba,
            std::string& why, int maxSide) {
    if (isWebp(data, size)) return decodeWebp(data, size, width, height, rgba, why, maxSide);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        why = unreadable(image);
        return false;
    }
    // Only the header has been read so far. Leaving here needs the explicit free;
    // png_image_finish_read does its own, whether it succeeds or fails.
    if (!sideFits(image, maxSide, why)) {
        png_image_free(&image);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which works out the buffer from the format as well as the sides.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    // A stride of 0 means rows packed without gaps, top row first. No background is needed as
    // alpha is kept, and no colour map as the format has none.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        why = unreadable(image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    rgba = std::move(pixels);
    return true;
}

bool decodeFile(const std::string& fullPath, int& width, int& height, std::vector<unsigned char>& rgba,
                std::string& why) {
    // Opened at its end, so that tellg gives the length; the seek back to 0 below must come before
    // reading.
    std::ifstream in(files::pathOf(fullPath), std::ios::binary | std::ios::ate);
    // A folder or a stream has no length to read up to: tellg answers -1 or a size no file has.
    const std::streamoff length = in ? std::streamoff(in.tellg()) : -1;
    if (length < 0 || length > MAX_FILE_BYTES) {
        why = "cannot be read";
        return false;
    }
    std::vector<unsigned char> bytes(size_t(length), 0);
    // Fewer bytes than the measured length count as a failure. An empty file gets through with no
    // bytes and is refused by libpng in decode().
    if (!in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        why = "cannot be read";
        return false;
    }
    return decode(bytes.data(), bytes.size(), width, height, rgba, why);
}

} // namespace pf::picture
