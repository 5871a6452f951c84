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
constexpr float SIZE_TOLERANCE = 0.01f;  // output pixels; within it a turned copy is at the picture's size
constexpr int QUAD_INDICES[6] = {0, 1, 2, 1, 3, 2};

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

// Every pixel fully opaque (32-bit pixels, alpha in the top byte).
bool SdlRenderer::isOpaque(SDL_Surface* surface) {
    if (surface->format->BytesPerPixel != 4 || surface->format->Amask != 0xff000000u) return false;
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; opaque && y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface->pixels) +
                                                            size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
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
    turned_.sample(static_cast<const uint8_t*>(pixels), pitch, visible, static_cast<uint8_t*>(out), outPitch);
    SDL_UnlockTexture(turnLayer_);
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(turnLayer_, SDL_BlendMode(blend));
    SDL_SetTextureAlphaMod(turnLayer_, alpha);
    SDL_SetTextureColorMod(turnLayer_, colour.r, colour.g, colour.b);
    SDL_RenderCopy(renderer_, turnLayer_, &area, &area);
    return true;
}

// The software renderer's way: each quad through the SDL copy that draws it exactly, from its
// place on the atlas page (a turned rectangle is a turned copy; only a sheared one is triangles).
void SdlRenderer::copyQuad(const DrawCommand& command, const Placement* placement) {
    ++stats_.softwareCopies;
    const float w = command.size.width, h = command.size.height;
    const AffineTransform& m = command.toWorld;
    const P origin{sx_ * m.tx, sy_ * (designH_ - m.ty)};
    const P u{sx_ * m.a * w, -sy_ * m.b * w};
    const P v{sx_ * m.c * h, -sy_ * m.d * h};
    const Color4B& c = command.color;
    const auto alpha = uint8_t(c.a * alpha_ / 255);
    const SDL_BlendMode blend = sdlBlend(command.blend);
    const float lenU = length(u.x, u.y), lenV = length(v.x, v.y);
    const bool upright = std::fabs(u.y) <= AXIS_TOLERANCE * lenU && std::fabs(v.x) <= AXIS_TOLERANCE * lenV;
    if (!placement) {
        if (!upright) { // a turned plain rectangle: its last four vertices are the quad
            SDL_SetRenderDrawBlendMode(renderer_, blend);
            SDL_RenderGeometry(renderer_, nullptr, &vertices_[vertices_.size() - 4], 4, QUAD_INDICES, 6);
            return;
        }
        const SDL_FRect dst{std::min(origin.x, origin.x + u.x), std::min(origin.y, origin.y + v.y), std::fabs(u.x),
                            std::fabs(v.y)};
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    // The stored region: its top-left corner, right and down edges on screen.
    const Rect& s = command.source;
    SDL_Rect src{placement->x + int(std::lround(s.origin.x)), placement->y + int(std::lround(s.origin.y)),
                 int(std::lround(command.rotatedInAtlas ? s.size.height : s.size.width)),
                 int(std::lround(command.rotatedInAtlas ? s.size.width : s.size.height))};
    P topLeft = origin + v, right = u, down = v * -1.0f;
    bool flipH = command.flipX, flipV = command.flipY;
    if (command.rotatedInAtlas) { // stored turned a quarter clockwise
        topLeft = origin;
        right = v;
        down = u;
        flipH = command.flipY;
        flipV = command.flipX;
    }
    SDL_Texture* texture = placement->texture;
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    const float lenR = length(right.x, right.y), lenD = length(down.x, down.y);
    if (std::fabs(right.y) <= AXIS_TOLERANCE * lenR && std::fabs(down.x) <= AXIS_TOLERANCE * lenD) {
        flipH ^= right.x < 0; // a negative scale is a flip
        flipV ^= down.y < 0;
        const SDL_FRect dst{std::min(topLeft.x, topLeft.x + right.x), std::min(topLeft.y, topLeft.y + down.y),
                            std::fabs(right.x), std::fabs(down.y)};
        if (!flipH && !flipV) { // the plain copy: SDL's turning copy costs more even unturned
            // An opaque picture copied at its own size, untinted, covers what is under it: copied
            // without blending, it gives the same pixels for a fraction of the work.
            if (shortcuts_ && placement->opaque && blend == SDL_BLENDMODE_BLEND && alpha == 255 &&
                (c.r & c.g & c.b) == 255 && int(dst.w) == src.w && int(dst.h) == src.h)
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            return;
        }
        const auto flip = SDL_RendererFlip((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, flip);
        return;
    }
    if (std::fabs(right.x * down.x + right.y * down.y) <= SHEAR_TOLERANCE * lenR * lenD) {
        // A turned rectangle: SDL turns the destination clockwise about its centre.
        const double angle = arcTangent2(right.y, right.x) * 180.0 / std::numbers::pi;
        flipV ^= (right.x * down.y - right.y * down.x) < 0; // mirrored: down points the other way
        const P centre = topLeft + (right + down) * 0.5f;
        // A picture turned at its own size comes out of the turn's arithmetic a hair longer or
        // shorter: cut to whole pixels, that would squeeze it by a pixel in some frames and not others.
        const float turnedW = std::fabs(lenR - float(src.w)) <= SIZE_TOLERANCE ? float(src.w) : lenR;
        const float turnedH = std::fabs(lenD - float(src.h)) <= SIZE_TOLERANCE ? float(src.h) : lenD;
        const SDL_FRect dst{centre.x - turnedW * 0.5f, centre.y - turnedH * 0.5f, turnedW, turnedH};
        if (shortcuts_ && src.x == 0 && src.y == 0 && src.w == placement->textureW && src.h == placement->textureH &&
            turned_.prepare(src.w, src.h, dst.x, dst.y, dst.w, dst.h, angle, flipH, flipV) &&
            copyTurned(texture, int(blend), alpha, c)) {
            ++stats_.turnsSampled;
            return;
        }
        const auto flip = SDL_RendererFlip((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, flip);
        return;
    }
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_RenderGeometry(renderer_, texture, &vertices_[vertices_.size() - 4], 4, QUAD_INDICES, 6);
}

} // namespace pf
