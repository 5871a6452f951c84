// The software renderer's copies: each quad through the SDL copy that draws it exactly, with the
// shortcuts that give the same pixels for less work (opaque pictures unblended, turned pictures
// sampled only where they show).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backends/SdlRenderer.h"
#include "base/Trig.h"
#include "render/Texture.h"

namespace pf {

namespace {
struct P {
    float x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }

constexpr float AXIS_TOLERANCE = 1e-4f;  // relative; below it a quad counts as upright
constexpr float SHEAR_TOLERANCE = 1e-3f; // relative; below it the edges count as square

// A quad's picture as its stored region lies on screen: the region's top-left corner, its right and
// down edges, and the mirrorings the copy takes (before any negative scale is read as one). `origin`
// is the quad's lower left, `u` its bottom edge and `v` its left edge, in output pixels.
struct StoredRegion {
    P topLeft, right, down;
    bool flipH = false, flipV = false;
};
StoredRegion storedRegion(const DrawCommand& command, P origin, P u, P v) {
    if (command.rotatedInAtlas) // stored turned a quarter clockwise
        return StoredRegion{origin, v, u, command.flipY, command.flipX};
    return StoredRegion{origin + v, u, v * -1.0f, command.flipX, command.flipY};
}
constexpr float SIZE_TOLERANCE = 0.01f; // output pixels; within it a turned copy is at the picture's size
constexpr int QUAD_INDICES[6] = {0, 1, 2, 1, 3, 2};
constexpr int COVER_SIDE = 128; // pictures at least this large on both sides are looked at as covers

SDL_BlendMode sdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
} // namespace

// On the software renderer a picture's texture can be read back (it is a surface in memory): a
// turned copy samples it where it shows instead of having SDL turn all of it.
SDL_Texture* SdlRenderer::textureOf(SDL_Surface* surface) {
    if (!software_) return SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!texture) return nullptr;
    SDL_LockSurface(surface);
    const int updated = SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
    if (updated != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Whether every pixel is fully opaque (32-bit pixels, alpha in the top byte); for a large picture,
// each row's longest fully opaque run is kept too, for what it will cover.
bool SdlRenderer::scanOpacity(SDL_Surface* surface, const Slots* key) {
    if (surface->format->BytesPerPixel != 4 || surface->format->Amask != 0xff000000u) return false;
    const bool large = surface->w >= COVER_SIDE && surface->h >= COVER_SIDE && surface->w <= 65535;
    OpaqueRows* rows = nullptr;
    if (large) {
        rows = &opaqueRows_[key];
        rows->width = surface->w;
        rows->from.assign(size_t(surface->h), 0);
        rows->to.assign(size_t(surface->h), 0);
    }
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && (opaque || rows); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface->pixels) +
                                                            size_t(y) * size_t(surface->pitch));
        int bestFrom = 0, bestTo = 0, runFrom = 0;
        for (int x = 0; x <= surface->w; ++x) {
            if (x < surface->w && (row[x] >> 24) == 255) continue;
            if (x - runFrom > bestTo - bestFrom) bestFrom = runFrom, bestTo = x;
            runFrom = x + 1;
            if (!rows) break; // a see-through pixel: only the answer was wanted
        }
        opaque = opaque && bestFrom == 0 && bestTo == surface->w;
        if (rows) rows->from[size_t(y)] = uint16_t(bestFrom), rows->to[size_t(y)] = uint16_t(bestTo);
    }
    SDL_UnlockSurface(surface);
    if (rows && !opaque) {
        bool any = false;
        for (size_t y = 0; y < rows->from.size(); ++y) any = any || rows->to[y] > rows->from[y];
        if (!any) opaqueRows_.erase(key);
    }
    return opaque;
}

// The opaque copies from `from` on at the top level of the list being drawn that reach into
// `area`, each drawn at its own size without a tint: whatever is under them is overwritten.
bool SdlRenderer::gatherCovers(size_t from, const PixelBox& area) {
    covers_.clear();
    if (!drawing_ || opaqueRows_.empty()) return false;
    int depth = int(groups_.size());
    const DrawOrder& order = *drawing_;
    for (size_t k = from; k < order.size(); ++k) {
        const DrawCommand& c = order[k];
        if (c.kind == DrawCommand::Kind::BeginGroup) ++depth;
        if (c.kind == DrawCommand::Kind::EndGroup) depth = std::max(0, depth - 1);
        if (c.kind != DrawCommand::Kind::Quad || depth > 0 || !c.texture) continue;
        if (c.color != Color4B{255, 255, 255, 255} || c.blend != BlendMode::Alpha || c.rotatedInAtlas) continue;
        if (!placementFor(c.texture)) continue;
        const auto rows = opaqueRows_.find(static_cast<const Slots*>(c.texture->rendererHandle));
        if (rows == opaqueRows_.end()) continue;
        UprightCopy copy;
        if (!uprightCopy(c, copy) || copy.flipH || copy.flipV) continue;
        const int srcW = int(std::lround(c.source.size.width)), srcH = int(std::lround(c.source.size.height));
        // At the picture's own size: cut to whole pixels as SDL cuts them, or (smoothed) within a hair.
        const int x = int(copy.x), y = int(copy.y), w = int(copy.w), h = int(copy.h);
        if (software_ ? (w != srcW || h != srcH)
                      : (std::fabs(copy.w - float(srcW)) > SIZE_TOLERANCE ||
                         std::fabs(copy.h - float(srcH)) > SIZE_TOLERANCE))
            continue;
        const Cover cover{x,
                          y,
                          srcW,
                          srcH,
                          copy.x,
                          copy.y,
                          int(std::lround(c.source.origin.x)),
                          int(std::lround(c.source.origin.y)),
                          &rows->second};
        if (!PixelBox{x - 1, y - 1, srcW + 2, srcH + 2}.intersect(area).empty()) covers_.push_back(cover);
    }
    return !covers_.empty();
}

// The longest run of output columns [from, to) of row outY the gathered covers will overwrite. On
// the software renderer a cover's pixels land on whole pixels; a smoothed one's pixel is opaque only
// where both picture rows and both columns it is smoothed from are.
void SdlRenderer::coveredSpan(int outY, int& from, int& to) const {
    from = to = 0;
    for (const Cover& cover : covers_) {
        int l = 0, r = 0, at = 0;
        if (software_) {
            if (outY < cover.y || outY >= cover.y + cover.h) continue;
            const size_t row = size_t(cover.srcY + outY - cover.y);
            l = std::max(int(cover.rows->from[row]), cover.srcX);
            r = std::min(int(cover.rows->to[row]), cover.srcX + cover.w);
            at = cover.x;
        } else {
            // The pixel's centre inside the copy; beyond a whole picture's edge the smoothing reads
            // the edge again (its page border, or the edge of a texture of its own).
            const float down = float(outY) + 0.5f - cover.top;
            if (down < 0 || down >= float(cover.h)) continue;
            const bool whole = cover.srcX == 0 && cover.srcY == 0 && cover.w == cover.rows->width &&
                               cover.h == int(cover.rows->from.size());
            const int first = int(std::floor(down - 0.5f));
            if (!whole && (first < 0 || first + 1 >= cover.h)) continue;
            const size_t rowA = size_t(cover.srcY + std::clamp(first, 0, cover.h - 1));
            const size_t rowB = size_t(cover.srcY + std::clamp(first + 1, 0, cover.h - 1));
            l = std::max({int(cover.rows->from[rowA]), int(cover.rows->from[rowB]), cover.srcX});
            r = std::min({int(cover.rows->to[rowA]), int(cover.rows->to[rowB]), cover.srcX + cover.w});
            if (l >= r) continue;
            // Columns whose both smoothing neighbours are opaque: [l, r - 1) from the copy's left,
            // out to the pixel centres at a whole picture's edges.
            const float a = whole && l == 0 ? -0.5f : float(l - cover.srcX);
            const float b = whole && r == cover.w ? float(cover.w) - 0.5f : float(r - cover.srcX) - 1;
            const int coverFrom = int(std::ceil(cover.left + a)), coverTo = int(std::ceil(cover.left + b));
            if (coverTo <= coverFrom) continue;
            if (to > from && coverFrom <= to && coverTo >= from)
                from = std::min(from, coverFrom), to = std::max(to, coverTo);
            else if (coverTo - coverFrom > to - from)
                from = coverFrom, to = coverTo;
            continue;
        }
        if (l >= r) continue;
        const int coverFrom = at + l - cover.srcX, coverTo = at + r - cover.srcX;
        if (to > from && coverFrom <= to && coverTo >= from)
            from = std::min(from, coverFrom), to = std::max(to, coverTo);
        else if (coverTo - coverFrom > to - from)
            from = coverFrom, to = coverTo;
    }
}

// For each row of `area`, the longest run of its columns that opaque copies still to come will
// cover goes into skipFrom_ and skipTo_. False when none does.
bool SdlRenderer::findCovers(const PixelBox& area) {
    if (!gatherCovers(drawingAt_ + 1, area)) return false;
    skipFrom_.assign(size_t(area.h), 0);
    skipTo_.assign(size_t(area.h), 0);
    bool any = false;
    for (int row = 0; row < area.h; ++row) {
        int from = 0, to = 0;
        coveredSpan(area.y + row, from, to);
        from = std::max(from, area.x), to = std::min(to, area.x + area.w);
        skipFrom_[size_t(row)] = from;
        skipTo_[size_t(row)] = to;
        if (to > from) stats_.pixelsCovered += uint32_t(to - from);
        any = any || to > from;
    }
    return any;
}

// The output's rows [0, top) and [bottom, height) that opaque copies from `from` on will cover from
// edge to edge. False when there are none.
bool SdlRenderer::coveredRows(size_t from, int& top, int& bottom) {
    top = 0, bottom = outH_;
    if (!gatherCovers(from, PixelBox{0, 0, outW_, outH_})) return false;
    auto whole = [&](int y) {
        int l = 0, r = 0;
        coveredSpan(y, l, r);
        return l <= 0 && r >= outW_;
    };
    while (bottom > 0 && whole(bottom - 1)) --bottom;
    while (top < bottom && whole(top)) ++top;
    return top > 0 || bottom < outH_;
}

// The turned copy prepared in turned_, sampled over the part of the output it can show into a
// layer kept for the purpose, then copied from there as SDL would have copied its own turned
// surface: same pixels, same blending.
bool SdlRenderer::copyTurned(SDL_Texture* texture, int blend, uint8_t alpha, Color4B colour) {
    PixelBox visible = turned_.bounds().intersect(PixelBox{0, 0, outW_, outH_});
    if (clip_.on) visible = visible.intersect(PixelBox{clip_.x, clip_.y, clip_.w, clip_.h});
    if (visible.empty()) return true; // nothing of it shows
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
    if (!turnLayer_ || turnLayerFormat_ != format) {
        if (turnLayer_) SDL_DestroyTexture(turnLayer_);
        turnLayer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, outW_, outH_);
        turnLayerFormat_ = format;
        if (!turnLayer_) return false;
    }
    // Rows wholly covered by what comes later, above and below, are neither sampled nor copied.
    const bool covered = findCovers(visible);
    size_t skipped = 0;
    if (covered) {
        auto whole = [&](size_t row) { return skipFrom_[row] <= visible.x && skipTo_[row] >= visible.x + visible.w; };
        size_t top = 0, bottom = size_t(visible.h);
        while (top < bottom && whole(top)) ++top;
        while (bottom > top && whole(bottom - 1)) --bottom;
        if (top == bottom) return true; // all of it covered
        visible.y += int(top);
        visible.h = int(bottom - top);
        skipped = top;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const SDL_Rect area{visible.x, visible.y, visible.w, visible.h};
    void* out = nullptr;
    int outPitch = 0;
    if (SDL_LockTexture(turnLayer_, &area, &out, &outPitch) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    turned_.sample(static_cast<const uint8_t*>(pixels), pitch, visible, static_cast<uint8_t*>(out), outPitch,
                   covered ? skipFrom_.data() + skipped : nullptr, covered ? skipTo_.data() + skipped : nullptr);
    SDL_UnlockTexture(turnLayer_);
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(turnLayer_, SDL_BlendMode(blend));
    SDL_SetTextureAlphaMod(turnLayer_, alpha);
    SDL_SetTextureColorMod(turnLayer_, colour.r, colour.g, colour.b);
    SDL_RenderCopy(renderer_, turnLayer_, &area, &area);
    return true;
}

// Where the software renderer copies an upright quad (plain, mirrored, or stored turned on its
// page): its box in output pixels before SDL cuts it to whole ones, and the mirrorings the copy
// takes. False for a turned or sheared quad.
bool SdlRenderer::uprightCopy(const DrawCommand& command, UprightCopy& copy) const {
    const float w = command.size.width, h = command.size.height;
    const AffineTransform& m = command.toWorld;
    const P origin{sx_ * m.tx, sy_ * (designH_ - m.ty)};
    const P u{sx_ * m.a * w, -sy_ * m.b * w};
    const P v{sx_ * m.c * h, -sy_ * m.d * h};
    // The box of an upright quad from one corner and its edges along x and along y; false when turned.
    auto box = [&copy](P corner, P alongX, P alongY) {
        const float lenX = length(alongX.x, alongX.y), lenY = length(alongY.x, alongY.y);
        if (!(std::fabs(alongX.y) <= AXIS_TOLERANCE * lenX && std::fabs(alongY.x) <= AXIS_TOLERANCE * lenY))
            return false;
        copy = UprightCopy{std::min(corner.x, corner.x + alongX.x),
                           std::min(corner.y, corner.y + alongY.y),
                           std::fabs(alongX.x),
                           std::fabs(alongY.y),
                           false,
                           false};
        return true;
    };
    if (!command.texture) return box(origin, u, v);
    const auto [topLeft, right, down, flipH, flipV] = storedRegion(command, origin, u, v);
    if (!box(topLeft, right, down)) return false;
    copy.flipH = flipH != (right.x < 0); // a negative scale is a flip
    copy.flipV = flipV != (down.y < 0);
    return true;
}

// Two quads of the same picture, tint and blending drawn at places that differ by less than SDL's
// cut to whole pixels (the software renderer's upright copies and filled rectangles): the very same
// pixels. Anywhere else the smallest difference in place can change a smoothed pixel.
bool SdlRenderer::drawsAlike(const DrawCommand& a, const DrawCommand& b) const {
    if (!software_) return false;
    UprightCopy x, y;
    if (!uprightCopy(a, x) || !uprightCopy(b, y) || x.flipH != y.flipH || x.flipV != y.flipV) return false;
    if (int(x.x) != int(y.x) || int(x.y) != int(y.y)) return false;
    if (!a.texture)
        return std::max(int(x.w), 1) == std::max(int(y.w), 1) && std::max(int(x.h), 1) == std::max(int(y.h), 1);
    return int(x.w) == int(y.w) && int(x.h) == int(y.h);
}

// The software renderer's way: each quad through the SDL copy that draws it exactly, from its
// place on the atlas page (a turned rectangle is a turned copy; only a sheared one is triangles).
void SdlRenderer::copyQuad(const DrawCommand& command, const Placement* placement) {
    ++stats_.softwareCopies;
    const Color4B& c = command.color;
    const auto alpha = uint8_t(c.a * alpha_ / 255);
    const SDL_BlendMode blend = sdlBlend(command.blend);
    UprightCopy upright;
    const bool isUpright = uprightCopy(command, upright);
    const SDL_FRect dst{upright.x, upright.y, upright.w, upright.h};
    if (!placement) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        if (!isUpright) { // a turned plain rectangle: its last four vertices are the quad
            SDL_RenderGeometry(renderer_, nullptr, &vertices_[vertices_.size() - 4], 4, QUAD_INDICES, 6);
            return;
        }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    const Rect& s = command.source;
    SDL_Rect src{placement->x + int(std::lround(s.origin.x)), placement->y + int(std::lround(s.origin.y)),
                 int(std::lround(command.rotatedInAtlas ? s.size.height : s.size.width)),
                 int(std::lround(command.rotatedInAtlas ? s.size.width : s.size.height))};
    SDL_Texture* texture = placement->texture;
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    if (isUpright) {
        if (!upright.flipH && !upright.flipV) { // the plain copy: SDL's turning copy costs more even unturned
            // An opaque picture copied at its own size, untinted, covers what is under it: copied
            // without blending, it gives the same pixels for a fraction of the work.
            if (shortcuts_ && placement->opaque && blend == SDL_BLENDMODE_BLEND && alpha == 255 &&
                (c.r & c.g & c.b) == 255 && int(dst.w) == src.w && int(dst.h) == src.h)
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            return;
        }
        const auto flip =
            SDL_RendererFlip((upright.flipH ? SDL_FLIP_HORIZONTAL : 0) | (upright.flipV ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, flip);
        return;
    }
    const float w = command.size.width, h = command.size.height;
    const AffineTransform& m = command.toWorld;
    const P origin{sx_ * m.tx, sy_ * (designH_ - m.ty)};
    const P u{sx_ * m.a * w, -sy_ * m.b * w};
    const P v{sx_ * m.c * h, -sy_ * m.d * h};
    auto [topLeft, right, down, flipH, flipV] = storedRegion(command, origin, u, v);
    const float lenR = length(right.x, right.y), lenD = length(down.x, down.y);
    if (std::fabs(right.x * down.x + right.y * down.y) <= SHEAR_TOLERANCE * lenR * lenD) {
        // A turned rectangle: SDL turns the destination clockwise about its centre.
        const double angle = arcTangent2(right.y, right.x) * 180.0 / std::numbers::pi;
        flipV ^= (right.x * down.y - right.y * down.x) < 0; // mirrored: down points the other way
        const P centre = topLeft + (right + down) * 0.5f;
        // A picture turned at its own size comes out of the turn's arithmetic a hair longer or
        // shorter: cut to whole pixels, that would squeeze it by a pixel in some frames and not others.
        const float turnedW = std::fabs(lenR - float(src.w)) <= SIZE_TOLERANCE ? float(src.w) : lenR;
        const float turnedH = std::fabs(lenD - float(src.h)) <= SIZE_TOLERANCE ? float(src.h) : lenD;
        const SDL_FRect turnedDst{centre.x - turnedW * 0.5f, centre.y - turnedH * 0.5f, turnedW, turnedH};
        if (shortcuts_ && src.x == 0 && src.y == 0 && src.w == placement->textureW && src.h == placement->textureH &&
            turned_.prepare(src.w, src.h, turnedDst.x, turnedDst.y, turnedDst.w, turnedDst.h, angle, flipH, flipV) &&
            copyTurned(texture, int(blend), alpha, c)) {
            ++stats_.turnsSampled;
            return;
        }
        const auto flip = SDL_RendererFlip((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyExF(renderer_, texture, &src, &turnedDst, angle, nullptr, flip);
        return;
    }
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_RenderGeometry(renderer_, texture, &vertices_[vertices_.size() - 4], 4, QUAD_INDICES, 6);
}

} // namespace pf
