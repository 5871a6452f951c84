// Reading PNG pictures (libpng) and WebP pictures (libwebp): a file's pixel size without its pixels,
// and pixels from memory. The format is told by the first bytes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace pf::picture {

// The largest side accepted, in pixels: anything larger is refused before pixels are made.
constexpr int MAX_SIDE = 16384;
// The most pixels a picture may have (64 MB of RGBA): the game's largest is 1500 x 1500.
constexpr unsigned long long MAX_PIXELS = 4096ull * 4096ull;
// The largest picture file read whole: far more than any picture of MAX_PIXELS packs to.
constexpr long long MAX_FILE_BYTES = 256LL << 20;

// The size a PNG or WebP file declares, read from its header; false with `why` ("is cut short", "is not a
// readable PNG picture (...)") when it cannot be opened, is no PNG, does not end where a PNG ends, or
// is larger than MAX_SIDE a side or MAX_PIXELS in all.
bool readSize(const std::string& fullPath, int& width, int& height, std::string& why);

// A whole PNG or WebP held in memory to RGBA8 pixels, row-major, top row first; false with `why` when the
// bytes are not a picture libpng can read, either side passes `maxSide` or it has more than
// MAX_PIXELS pixels (checked from the header, before any pixel is made).
bool decode(const unsigned char* data, size_t size, int& width, int& height, std::vector<unsigned char>& rgba,
            std::string& why, int maxSide = MAX_SIDE);

// A whole PNG or WebP file to RGBA8 pixels, as decode() does for bytes in memory.
bool decodeFile(const std::string& fullPath, int& width, int& height, std::vector<unsigned char>& rgba,
                std::string& why);

} // namespace pf::picture
