// A particle definition's own picture (textureImageData): base64 of a gzip'd, zlib'd or plain PNG.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace pf {

// The most bytes an embedded picture may unpack to before it is refused.
constexpr size_t MAX_EMBEDDED_PICTURE_BYTES = 16u << 20;
// The largest side of an embedded picture: a particle's picture is a small dot or star.
constexpr int MAX_EMBEDDED_PICTURE_SIDE = 1024;

// Decodes the picture held in `base64` to RGBA8 pixels, top row first; false with `why` when it is
// not base64, does not unpack, unpacks past MAX_EMBEDDED_PICTURE_BYTES, is not a readable PNG or
// has a side longer than MAX_EMBEDDED_PICTURE_SIDE.
bool decodeEmbeddedPicture(const std::string& base64, int& width, int& height, std::vector<unsigned char>& rgba,
                           std::string& why);

} // namespace pf
