// Embedded particle pictures: base64, then zlib's inflate for gzip and zlib wrappings, then libpng.
#include "scene/EmbeddedPicture.h"

#include <zlib.h>

#include "render/PictureDecoder.h"
#include "scene/PropertyList.h"

namespace pf {
namespace {

bool isGzip(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

// A zlib header: deflate method, and the two header bytes a multiple of 31.
bool isZlib(const std::string& bytes) {
    if (bytes.size() < 2) return false;
    const unsigned first = static_cast<unsigned char>(bytes[0]), second = static_cast<unsigned char>(bytes[1]);
    return (first & 0x0f) == 8 && ((first << 8) | second) % 31 == 0;
}

// A gzip member or a zlib stream to its bytes, never more than `limit` of them.
bool unpack(const std::string& packed, std::vector<unsigned char>& out, size_t limit, std::string& why) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) { // 15-bit window; + 32: either wrapping, told by its header
        why = "zlib cannot start";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    out.clear();
    unsigned char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const size_t made = sizeof chunk - stream.avail_out;
        if (out.size() + made > limit) {
            inflateEnd(&stream);
            why = "unpacks to more than " + std::to_string(limit) + " bytes";
            return false;
        }
        out.insert(out.end(), chunk, chunk + made);
    }
    const char* message = stream.msg;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        why = std::string("does not unpack (") + (message ? message : "the data stops before its end") + ")";
        return false;
    }
    return true;
}

} // namespace

bool decodeEmbeddedPicture(const std::string& base64, int& width, int& height, std::vector<unsigned char>& rgba,
                           std::string& why) {
    std::string packed;
    if (!plist::decodeBase64(base64, packed)) {
        why = "textureImageData is not base64";
        return false;
    }
    std::vector<unsigned char> png;
    if (isGzip(packed) || isZlib(packed)) {
        if (!unpack(packed, png, MAX_EMBEDDED_PICTURE_BYTES, why)) return false;
    } else if (packed.size() > MAX_EMBEDDED_PICTURE_BYTES) {
        why = "is larger than " + std::to_string(MAX_EMBEDDED_PICTURE_BYTES) + " bytes";
        return false;
    } else {
        png.assign(packed.begin(), packed.end());
    }
    return picture::decode(png.data(), png.size(), width, height, rgba, why, MAX_EMBEDDED_PICTURE_SIDE);
}

} // namespace pf
