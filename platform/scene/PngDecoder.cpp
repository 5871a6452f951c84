// PNG decoding into RGBA8: chunks, inflating the pixel stream, undoing the row filters, expanding samples.
#include "scene/PngDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "scene/Inflate.h"

namespace pf::png {
namespace {

// Turns a PNG held in memory into RGBA8 pixels. decode walks the chunks to gather the header
// fields, the palette with its alpha, and the joined IDAT bytes, then checks the header before
// computing sizes from it. The stream is inflated into raw, which holds one filter byte plus
// packed samples for each row. Filters are undone inside that buffer, so the last loop reads true
// samples. Each failure returns false with a reason, and the picture outputs are written only
// after the last check has passed.
uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by taking the one
// nearest to a + b - c. Ties go to a, then b, and the encoder relied on the same order. With 10,
// 20 and 12, p is 18 and the distances are 8, 2 and 6, so b wins.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

} // namespace

bool decode(const unsigned char* data, size_t size, int& width, int& height, std::vector<unsigned char>& rgba,
            std::string& error) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(data, SIGNATURE, 8) != 0) {
        error = "not a PNG picture";
        return false;
    }
    uint32_t w = 0, h = 0;
    int depth = 0, colorType = -1;
    std::vector<unsigned char> idat, palette, transparency;
    bool seenHeader = false, seenEnd = false;
    // Length, type and the four bytes after the body take 12 bytes, so even an empty chunk needs
    // that many.
    for (size_t p = 8; p + 12 <= size && !seenEnd;) {
        const uint32_t length = be32(data + p);
        // The loop condition keeps this subtraction from wrapping, while p + 12 + length could
        // overflow a 32-bit size_t.
        if (length > size - p - 12) {
            error = "a chunk runs past the end";
            return false;
        }
        const unsigned char* type = data + p + 4;
        const unsigned char* body = data + p + 8;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length < 13) {
                error = "short header";
                return false;
            }
            w = be32(body);
            h = be32(body + 4);
            depth = body[8];
            colorType = body[9];
            if (body[10] != 0 || body[11] != 0) {
                error = "unknown compression or filter method";
                return false;
            }
            if (body[12] != 0) {
                error = "interlaced pictures are not supported";
                return false;
            }
            seenHeader = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette.assign(body, body + length);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            transparency.assign(body, body + length);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The zlib stream may be cut at any byte between IDAT chunks, so the pieces are joined
            // before inflating.
            idat.insert(idat.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            seenEnd = true;
        }
        p += 12 + length;
    }
    // The side limit also bounds the products below: 16384 by 16384 at 8 bytes per pixel makes raw
    // about 2 GB, which still fits 32 unsigned bits.
    if (!seenHeader || w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "missing or bad picture header";
        return false;
    }
    int samples;
    switch (colorType) {
    case 0: samples = 1; break;
    case 2: samples = 3; break;
    case 3: samples = 1; break;
    case 4: samples = 2; break;
    case 6: samples = 4; break;
    default: error = "unknown colour type"; return false;
    }
    const bool depthOk =
        depth == 8 || depth == 16 || ((colorType == 0 || colorType == 3) && (depth == 1 || depth == 2 || depth == 4));
    if (!depthOk || (colorType == 3 && depth == 16)) {
        error = "unsupported bit depth";
        return false;
    }
    if (colorType == 3 && palette.size() < 3) {
        error = "palette picture without a palette";
        return false;
    }

    const size_t bitsPerPixel = size_t(samples) * size_t(depth);
    // Rows end on a whole byte: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const size_t rowBytes = (size_t(w) * bitsPerPixel + 7) / 8;
    // Filters work on bytes, so below 8 bits per pixel the left neighbour is the previous byte;
    // 16-bit RGBA steps by 8.
    const size_t bpp = bitsPerPixel >= 8 ? bitsPerPixel / 8 : 1; // filter step in bytes
    std::vector<unsigned char> raw;
    if (!inflate::inflateZlib(idat.data(), idat.size(), raw, (rowBytes + 1) * h, error)) {
        error = "pixel data: " + error;
        return false;
    }
    // The loops below index raw by row without further checks, so the size must match exactly.
    if (raw.size() != (rowBytes + 1) * h) {
        error = "pixel data has the wrong size";
        return false;
    }

    // Undo the row filters in place: each row starts with its filter type.
    std::vector<unsigned char> prior(rowBytes, 0);
    for (uint32_t y = 0; y < h; ++y) {
        unsigned char* row = &raw[y * (rowBytes + 1)];
        const int filter = row[0];
        unsigned char* cur = row + 1;
        for (size_t i = 0; i < rowBytes; ++i) {
            // Both cur[i - bpp] and prior are already unfiltered, which the filters need.
            // Neighbours outside the picture count as 0.
            const int a = i >= bpp ? cur[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
            int v = cur[i];
            switch (filter) {
            case 0: break;
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += paeth(a, b, c); break;
            default: error = "unknown row filter"; return false;
            }
            // The cast wraps modulo 256, as the filters require: 200 + 100 is stored as 44.
            cur[i] = static_cast<unsigned char>(v);
        }
        std::memcpy(prior.data(), cur, rowBytes);
    }

    // Expand every pixel to RGBA8.
    rgba.assign(size_t(w) * h * 4, 255);
    const int maxSample = (1 << depth) - 1;
    for (uint32_t y = 0; y < h; ++y) {
        const unsigned char* row = &raw[y * (rowBytes + 1) + 1];
        auto sample = [&](size_t index) -> int { // the index-th sample of the row, scaled to its depth
            if (depth == 8) return row[index];
            if (depth == 16) return row[index * 2]; // the high byte
            const size_t bit = index * size_t(depth);
            // The first packed sample sits in the high bits. At depth 2, index 5 starts at bit 10,
            // so byte 1 is shifted right by 8 - 2 - 2 = 4.
            return (row[bit / 8] >> (8 - depth - int(bit % 8))) & maxSample;
        };
        for (uint32_t x = 0; x < w; ++x) {
            unsigned char* out = &rgba[(size_t(y) * w + x) * 4];
            const size_t s = size_t(x) * size_t(samples);
            switch (colorType) {
            case 0: {
                // Short grey samples are stretched to 0..255: at depth 2, a sample of 2 becomes 2
                // * 255 / 3 = 170.
                const int g = depth < 8 ? sample(s) * 255 / maxSample : sample(s);
                out[0] = out[1] = out[2] = static_cast<unsigned char>(g);
                break;
            }
            case 2:
                out[0] = static_cast<unsigned char>(sample(s));
                out[1] = static_cast<unsigned char>(sample(s + 1));
                out[2] = static_cast<unsigned char>(sample(s + 2));
                break;
            case 3: {
                const size_t i = size_t(sample(s));
                // An index past the palette keeps the white that rgba was filled with.
                if (i * 3 + 2 < palette.size()) {
                    out[0] = palette[i * 3];
                    out[1] = palette[i * 3 + 1];
                    out[2] = palette[i * 3 + 2];
                }
                // The alpha list may be shorter than the palette; the remaining entries stay
                // opaque.
                if (i < transparency.size()) out[3] = transparency[i];
                break;
            }
            case 4:
                out[0] = out[1] = out[2] = static_cast<unsigned char>(sample(s));
                out[3] = static_cast<unsigned char>(sample(s + 1));
                break;
            case 6:
                out[0] = static_cast<unsigned char>(sample(s));
                out[1] = static_cast<unsigned char>(sample(s + 1));
                out[2] = static_cast<unsigned char>(sample(s + 2));
                out[3] = static_cast<unsigned char>(sample(s + 3));
                break;
            }
        }
    }
    width = int(w);
    height = int(h);
    return true;
}

} // namespace pf::png
