// A picture copied turned through an angle, worked out pixel for pixel as SDL's software renderer
// turns it, but only over the part of the output it can show: SDL turns the whole picture into a
// new surface of its own on every such copy, a large sunburst many times the window's size.
#pragma once
#include <cstdint>

#include "render/PixelBox.h"

namespace pf {

class TurnedCopy {
public:
    // Sets up the copy of a whole srcW x srcH picture to the destination (x, y, w, h) in output
    // pixels, turned `angle` degrees clockwise about the destination's centre and mirrored as asked,
    // exactly as SDL_RenderCopyExF hands it to the software renderer. False when the software
    // renderer would not turn it this way (the copy is also scaled, or the angle is a whole number
    // of quarter turns): then SDL draws it itself.
    bool prepare(int srcW, int srcH, float x, float y, float w, float h, double angle, bool flipH, bool flipV);
    // The output pixels the turned picture's box covers.
    PixelBox bounds() const { return bounds_; }
    // Writes the turned picture's pixels over `area` (output pixels, inside bounds()) to `out`, whose
    // rows are `outPitch` bytes apart, reading the picture's 32-bit pixels from `src` (rows
    // `srcPitch` bytes apart). Where the picture does not reach, the pixel is 0 (fully transparent).
    // With skipFrom and skipTo (one each per row of `area`), the output columns [skipFrom, skipTo) of
    // a row are left 0 too, unsampled: something opaque will cover them.
    void sample(const uint8_t* src, int srcPitch, const PixelBox& area, uint8_t* out, int outPitch,
                const int* skipFrom = nullptr, const int* skipTo = nullptr) const;

    // A pixel smoothed between its four neighbours (left and right above, left and right below) by
    // 16-bit fractions across and down, each byte on its own; with vector instructions where there
    // are, portably otherwise: both give the same bits.
    static uint32_t smooth(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int fx, int fy);
    static uint32_t smoothPortable(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int fx, int fy);

private:
    int srcW_ = 0, srcH_ = 0;
    bool flipH_ = false, flipV_ = false;
    PixelBox turned_; // the turned box, relative to the destination's corner
    PixelBox bounds_; // the same in output pixels
    float centreX_ = 0, centreY_ = 0;
    int sin16_ = 0, cos16_ = 0; // the turn's sine and cosine in 16.16 fixed point, turned back
};

} // namespace pf
