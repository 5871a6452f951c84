// The turned copy's geometry and its smoothed sampling, in the software renderer's own arithmetic
// (16.16 fixed point, from the destination pixel's centre back into the picture), so that the
// pixels come out the very ones SDL would have drawn.
#include "backends/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf {

bool TurnedCopy::prepare(int srcW, int srcH, float x, float y, float w, float h, double angle, bool flipH, bool flipV) {
    // The software renderer takes the destination in whole pixels, cut towards zero, and turns
    // about the centre of the destination as given.
    const int dstX = int(x), dstY = int(y), dstW = int(w), dstH = int(h);
    if (dstW != srcW || dstH != srcH || srcW < 2 || srcH < 2) return false; // scaled first: SDL's way
    const int quarters = int(angle / 90);
    if (double(quarters) == angle / 90) return false; // a quarter turn is a plain copy there
    srcW_ = srcW, srcH_ = srcH;
    flipH_ = flipH, flipV_ = flipV;
    centreX_ = w / 2.0f;
    centreY_ = h / 2.0f;

    // The box around the turned picture: its corner pixels' centres turned, out to whole pixels.
    const double radians = angle * (std::numbers::pi / 180.0);
    const double s = std::sin(radians), c = std::cos(radians);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const double px : {0.5, double(srcW) - 0.5})
        for (const double py : {0.5, double(srcH) - 0.5}) {
            const double ux = px - double(centreX_), uy = py - double(centreY_);
            const double tx = c * ux - s * uy + double(centreX_), ty = s * ux + c * uy + double(centreY_);
            minX = std::min(minX, tx), maxX = std::max(maxX, tx);
            minY = std::min(minY, ty), maxY = std::max(maxY, ty);
        }
    const int left = int(std::floor(minX)), right = int(std::ceil(maxX));
    const int top = int(std::floor(minY)), bottom = int(std::ceil(maxY));
    turned_ = PixelBox{left, top, right - left, bottom - top};
    bounds_ = PixelBox{dstX + left, dstY + top, right - left, bottom - top};
    // Sampling runs from the output back into the picture: the turn the other way.
    sin16_ = int(-s * 65536.0);
    cos16_ = int(c * 65536.0);
    return true;
}

namespace {
// One byte of a pixel, smoothed between its four neighbours by the 16-bit fractions fx and fy.
inline uint32_t blendChannel(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int fx, int fy, int shift) {
    const int a = int((c00 >> shift) & 255), b = int((c01 >> shift) & 255);
    const int d = int((c10 >> shift) & 255), e = int((c11 >> shift) & 255);
    const int top = ((((b - a) * fx) >> 16) + a) & 255;
    const int below = ((((e - d) * fx) >> 16) + d) & 255;
    return uint32_t(((((below - top) * fy) >> 16) + top) & 255) << shift;
}

#if defined(__SSE2__)
// (d * f) >> 16 in each of four 32-bit lanes, for 16-bit lanes d (within +-511) and a 16-bit
// fraction f: f = low + 32768 * high, so one multiply-add of (d, 2d) by (low, 16384 * high) per lane
// gives d * f exactly.
inline __m128i scaleLanes(__m128i pairs, __m128i fraction) {
    return _mm_srai_epi32(_mm_madd_epi16(pairs, fraction), 16);
}
inline __m128i fractionPairs(int f) {
    return _mm_set1_epi32(int((uint32_t(f >> 15) * 16384u) << 16 | uint32_t(f & 0x7fff)));
}
#endif
} // namespace

namespace {
inline uint32_t smoothedPortably(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int fx, int fy) {
    return blendChannel(c00, c01, c10, c11, fx, fy, 0) | blendChannel(c00, c01, c10, c11, fx, fy, 8) |
           blendChannel(c00, c01, c10, c11, fx, fy, 16) | blendChannel(c00, c01, c10, c11, fx, fy, 24);
}

// The same arithmetic four bytes at a time. Every intermediate stays within 0..255, where the
// portable version's masks change nothing.
inline uint32_t smoothed(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int fx, int fy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Left neighbours (c00, c10) and right ones (c01, c11), a byte to a 16-bit lane.
    const __m128i left = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(c10), int(c00)), zero);
    const __m128i right = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(c11), int(c01)), zero);
    const __m128i d = _mm_sub_epi16(right, left), d2 = _mm_add_epi16(d, d);
    const __m128i fxPairs = fractionPairs(fx);
    const __m128i top = _mm_add_epi32(scaleLanes(_mm_unpacklo_epi16(d, d2), fxPairs), _mm_unpacklo_epi16(left, zero));
    const __m128i below = _mm_add_epi32(scaleLanes(_mm_unpackhi_epi16(d, d2), fxPairs), _mm_unpackhi_epi16(left, zero));
    const __m128i rows = _mm_packs_epi32(top, below); // top in lanes 0-3, below in 4-7
    const __m128i dv = _mm_sub_epi16(_mm_srli_si128(rows, 8), rows);
    const __m128i mixed = _mm_add_epi32(scaleLanes(_mm_unpacklo_epi16(dv, _mm_add_epi16(dv, dv)), fractionPairs(fy)),
                                        _mm_unpacklo_epi16(rows, zero));
    const __m128i packed = _mm_packs_epi32(mixed, zero);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(packed, zero)));
#else
    return smoothedPortably(c00, c01, c10, c11, fx, fy);
#endif
}
} // namespace

uint32_t TurnedCopy::smoothPortable(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int fx, int fy) {
    return smoothedPortably(c00, c01, c10, c11, fx, fy);
}

uint32_t TurnedCopy::smooth(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int fx, int fy) {
    return smoothed(c00, c01, c10, c11, fx, fy);
}

void TurnedCopy::sample(const uint8_t* src, int srcPitch, const PixelBox& area, uint8_t* out, int outPitch,
                        const int* skipFrom, const int* skipTo) const {
    const PixelBox inside = area.intersect(bounds_);
    const int lastX = srcW_ - 1, lastY = srcH_ - 1;
    const int centreX16 = int(double(centreX_) * 65536.0), centreY16 = int(double(centreY_) * 65536.0);
    constexpr int HALF = 1 << 15;
    for (int row = 0; row < area.h; ++row) {
        auto* line = reinterpret_cast<uint32_t*>(out + size_t(row) * size_t(outPitch));
        const int outY = area.y + row;
        if (outY < inside.y || outY >= inside.y + inside.h) {
            std::memset(line, 0, size_t(area.w) * 4);
            continue;
        }
        // The turned box's row and first column for this output row, then the picture point it
        // samples, as the software renderer reaches it: from the box's left edge, a step a column.
        const int y = outY - bounds_.y;
        const double fromX = double(turned_.x) + 0 + 0.5 - double(centreX_);
        const double fromY = double(turned_.y + y) + 0.5 - double(centreY_);
        int sx = int((double(cos16_) * fromX - double(sin16_) * fromY) + centreX16 - HALF);
        int sy = int((double(sin16_) * fromX + double(cos16_) * fromY) + centreY16 - HALF);
        const int skip = area.x - bounds_.x;
        sx += skip * cos16_;
        sy += skip * sin16_;
        // The columns something opaque will cover later are left transparent, unsampled.
        int coverFrom = area.w, coverTo = area.w;
        if (skipFrom && skipFrom[row] < skipTo[row]) {
            coverFrom = std::clamp(skipFrom[row] - area.x, 0, area.w);
            coverTo = std::clamp(skipTo[row] - area.x, coverFrom, area.w);
        }
        for (int col = 0; col < area.w; ++col, sx += cos16_, sy += sin16_) {
            if (col == coverFrom && coverTo > coverFrom) {
                std::memset(line + col, 0, size_t(coverTo - coverFrom) * 4);
                const int over = coverTo - coverFrom;
                sx += (over - 1) * cos16_;
                sy += (over - 1) * sin16_;
                col = coverTo - 1;
                continue;
            }
            int px = sx >> 16, py = sy >> 16;
            if (flipH_) px = lastX - px;
            if (flipV_) py = lastY - py;
            if (px <= -1 || py <= -1 || px >= lastX || py >= lastY) {
                line[col] = 0;
                continue;
            }
            const auto* at = reinterpret_cast<const uint32_t*>(src + size_t(py) * size_t(srcPitch)) + px;
            const auto* next = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(at) + srcPitch);
            uint32_t c00 = at[0], c01 = at[1], c10 = next[0], c11 = next[1];
            if (flipH_) std::swap(c00, c01), std::swap(c10, c11);
            if (flipV_) std::swap(c00, c10), std::swap(c01, c11);
            const int fx = sx & 0xffff, fy = sy & 0xffff;
            line[col] = smoothed(c00, c01, c10, c11, fx, fy);
        }
    }
}

} // namespace pf
