// Decoding PNG pictures held in memory into RGBA pixels (embedded particle pictures).
#pragma once
#include <string>
#include <vector>

namespace pf::png {

// Any non-interlaced PNG (grey, grey+alpha, RGB, RGBA, palette; 1 to 16 bits) to RGBA8, top row
// first; false with a reason when the data is not a PNG it can read.
bool decode(const unsigned char* data, size_t size, int& width, int& height, std::vector<unsigned char>& rgba,
            std::string& error);

} // namespace pf::png
