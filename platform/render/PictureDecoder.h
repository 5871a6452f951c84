// Reading PNG pictures with libpng: a file's pixel size without its pixels, and pixels from memory.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace pf::picture {

// The largest side accepted, in pixels, and the most pixels in all (64 MiB of RGBA8): a picture past
// either is refused from its header, before its pixels are made, however few bytes declare it.
constexpr int MAX_SIDE = 16384;
constexpr long long MAX_PIXELS = 4096LL * 4096LL;
// The largest picture file read whole: far more than any picture of MAX_PIXELS packs to.
constexpr long long MAX_FILE_BYTES = 256LL << 20;

// The size a PNG file declares, read from its header; false with `why` ("is cut short", "is not a
// readable PNG picture (...)") when it cannot be opened, is no PNG, or does not end where a PNG ends.
bool readSize(const std::string& fullPath, int& width, int& height, std::string& why);

// A whole PNG held in memory to RGBA8 pixels, row-major, top row first; false with `why` when the
// bytes are not a picture libpng can read, a side passes MAX_SIDE or the picture MAX_PIXELS.
bool decode(const unsigned char* data, size_t size, int& width, int& height, std::vector<unsigned char>& rgba,
            std::string& why);

// A whole PNG file to RGBA8 pixels, as decode() does for bytes in memory.
bool decodeFile(const std::string& fullPath, int& width, int& height, std::vector<unsigned char>& rgba,
                std::string& why);

} // namespace pf::picture
