// The SDL2 renderer: each quad through the cheapest SDL call that draws it right, groups through targets.
#include "backends/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "render/PictureDecoder.h"
#include "render/Texture.h"

namespace pf {

namespace {
struct P {
    float x, y;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a) { return {-a.x, -a.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }

constexpr size_t kMaxRenderers = 4;
constexpr float kAxisTolerance = 1e-4f;  // relative; below it a quad counts as axis-aligned
constexpr float kShearTolerance = 1e-3f; // relative; below it the edges count as square

SDL_BlendMode sdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
} // namespace

// The SDL textures made for one platform texture: at most one per live renderer.
struct SdlRenderer::Slots {
    struct Slot {
        SdlRenderer* owner = nullptr;
        SDL_Texture* texture = nullptr; // null when the picture could not be read (not retried)
    };
    std::array<Slot, kMaxRenderers> slots{};
    size_t count = 0;

    static void release(void* handle) {
        auto* self = static_cast<Slots*>(handle);
        for (size_t i = 0; i < self->count; ++i) {
            if (self->slots[i].texture) SDL_DestroyTexture(self->slots[i].texture);
            self->slots[i].owner->forget(self);
        }
        delete self;
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, std::string& error) {
    // Batching stays on even when a driver is named through SDL_HINT_RENDER_DRIVER.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    if (!self->init(renderer, nullptr, error)) return nullptr;
    return self;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForPicture(int width, int height, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) {
        error = std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) +
                " picture: " + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
    if (!renderer) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(picture);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    if (!self->init(renderer, picture, error)) return nullptr;
    return self;
}

bool SdlRenderer::init(SDL_Renderer* renderer, SDL_Surface* picture, std::string& error) {
    renderer_ = renderer;
    picture_ = picture;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) {
        error = std::string("cannot query the renderer: ") + SDL_GetError();
        return false;
    }
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || picture_ != nullptr;
    if (!picture_) logInfo("render", std::string("drawing the window through SDL's ") + info.name + " renderer");
    targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    updateOutputSize();
    return true;
}

SdlRenderer::~SdlRenderer() {
    // Textures made by this renderer die with it; the platform textures forget them.
    for (Slots* slots : known_) {
        size_t kept = 0;
        for (size_t i = 0; i < slots->count; ++i) {
            if (slots->slots[i].owner == this) {
                if (slots->slots[i].texture) SDL_DestroyTexture(slots->slots[i].texture);
            } else {
                slots->slots[kept++] = slots->slots[i];
            }
        }
        for (size_t i = kept; i < slots->count; ++i) slots->slots[i] = {};
        slots->count = kept;
    }
    known_.clear();
    for (SDL_Texture* target : targets_)
        if (target) SDL_DestroyTexture(target);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (picture_) SDL_FreeSurface(picture_);
}

void SdlRenderer::updateOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = int(designW_);
        h = int(designH_);
    }
    if (w != outW_ || h != outH_) {
        // Group targets match the output; a resized window needs new ones.
        for (SDL_Texture*& target : targets_) {
            if (target) SDL_DestroyTexture(target);
            target = nullptr;
        }
        outW_ = w;
        outH_ = h;
    }
    sx_ = float(outW_) / designW_;
    sy_ = float(outH_) / designH_;
}

SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    if (!texture) return nullptr;
    if (texture->rendererHandle && texture->rendererFree != &Slots::release) return nullptr; // another backend's
    auto* slots = static_cast<Slots*>(texture->rendererHandle);
    if (!slots) {
        slots = new Slots();
        texture->rendererHandle = slots;
        texture->rendererFree = &Slots::release;
    }
    for (size_t i = 0; i < slots->count; ++i)
        if (slots->slots[i].owner == this) return slots->slots[i].texture;
    if (slots->count == kMaxRenderers) return nullptr;

    // Pictures drawn in memory bring their pixels; picture files are decoded here, once, by the
    // same decoder that read their size.
    const std::vector<unsigned char>* pixels = &texture->getPixels();
    int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    std::vector<unsigned char> decoded;
    std::string why;
    if (pixels->empty() && !texture->getFullPath().empty()) {
        if (picture::decodeFile(texture->getFullPath(), width, height, decoded, why)) {
            pixels = &decoded;
        } else if (width > 0 && height > 0) {
            // Pixels that do not decode show a placeholder of the picture's size, so the gap is seen.
            logError("render",
                     "cannot draw picture '" + texture->getFullPath() + "': " + why + "; showing a placeholder");
            decoded = placeholderPixels(width, height);
            pixels = &decoded;
        }
    }
    SDL_Surface* surface = nullptr;
    if (!pixels->empty()) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels->data()), width, height, 32,
                                                     width * 4, SDL_PIXELFORMAT_RGBA32);
    }
    SDL_Texture* made = nullptr;
    if (surface) {
        if (software_ && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // The software rasteriser blends fastest from its own pixel format.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surface);
            surface = converted;
        }
        if (surface) {
            made = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
    }
    if (made) {
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    } else {
        const std::string& name = texture->getFullPath().empty() ? texture->getPath() : texture->getFullPath();
        logError("render", "cannot draw picture '" + name + "': " + (why.empty() ? SDL_GetError() : why));
    }
    slots->slots[slots->count++] = {this, made};
    known_.insert(slots);
    return made;
}

void SdlRenderer::drawFrame(DrawList& list) {
    beginFrame();
    drawCommands(list);
    present();
}

void SdlRenderer::beginFrame() {
    updateOutputSize();
    stats_ = {};
    groups_.clear();
    targetDepth_ = 0;
    skipDepth_ = 0;
    alpha_ = 255;
    clip_ = {};
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::present() {
    // A group left open by a malformed list still reaches the screen.
    while (!groups_.empty()) endGroup(DrawCommand{});
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawCommands(const DrawList& list) {
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
        case DrawCommand::Kind::Quad:
            // A fully transparent quad (a closed window's backdrop) would cost a full blend for nothing.
            if (skipDepth_ > 0 || command.color.a == 0 || alpha_ == 0) break;
            if (command.texture)
                drawQuad(command);
            else
                drawFill(command);
            break;
        case DrawCommand::Kind::BeginGroup: beginGroup(command); break;
        case DrawCommand::Kind::EndGroup: endGroup(command); break;
        }
    }
}

SDL_Texture* SdlRenderer::groupTarget(size_t depth) {
    if (targets_.size() <= depth) targets_.resize(depth + 1, nullptr);
    if (!targets_[depth]) {
        targets_[depth] =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
        if (!targets_[depth]) {
            logError("render", std::string("cannot make a layer for a fading group: ") + SDL_GetError());
            return nullptr;
        }
        // A layer holds premultiplied colour; where the renderer can blend it as such, it fades
        // exactly. SDL's software renderer cannot, and there a half-transparent pixel inside a
        // fading layer comes out somewhat darker.
        const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        premultipliedTargets_ = !software_ && SDL_SetTextureBlendMode(targets_[depth], premultiplied) == 0;
        if (!premultipliedTargets_) SDL_SetTextureBlendMode(targets_[depth], SDL_BLENDMODE_BLEND);
    }
    return targets_[depth];
}

void SdlRenderer::applyClip() {
    if (!clip_.on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::beginGroup(const DrawCommand& command) {
    OpenGroup group{false, false, command.color.a, alpha_, false, clip_};
    if (command.clips && skipDepth_ == 0) {
        // The box around the clip quad in output pixels, within any clip already in force.
        const AffineTransform& m = command.toWorld;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (P corner : {P{0, 0}, P{command.size.width, 0}, P{0, command.size.height},
                         P{command.size.width, command.size.height}}) {
            float x = sx_ * (m.a * corner.x + m.c * corner.y + m.tx);
            float y = sy_ * (designH_ - (m.b * corner.x + m.d * corner.y + m.ty));
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        int x0 = int(std::lround(minX)), y0 = int(std::lround(minY)), x1 = int(std::lround(maxX)),
            y1 = int(std::lround(maxY));
        if (clip_.on) {
            x0 = std::max(x0, clip_.x), y0 = std::max(y0, clip_.y);
            x1 = std::min(x1, clip_.x + clip_.w), y1 = std::min(y1, clip_.y + clip_.h);
        }
        group.clips = true;
        clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
        if (clip_.w == 0 || clip_.h == 0) {
            group.skipped = true; // nothing of it can show
            ++skipDepth_;
        } else {
            applyClip();
        }
        groups_.push_back(group);
        return;
    }
    if (skipDepth_ > 0 || command.color.a == 0) {
        group.skipped = true;
        ++skipDepth_;
    } else if (command.color.a == 255) {
        // Fully opaque: drawing the members straight gives the same picture, without a layer.
    } else if (SDL_Texture* target = targetsSupported_ ? groupTarget(targetDepth_) : nullptr) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        applyClip();
        group.usesTarget = true;
        ++targetDepth_;
        alpha_ = 255;
    } else {
        // No render targets: fade each member instead (overlaps show through, the rest is the same).
        alpha_ = alpha_ * command.color.a / 255;
    }
    groups_.push_back(group);
}

void SdlRenderer::endGroup(const DrawCommand&) {
    if (groups_.empty()) return;
    OpenGroup group = groups_.back();
    groups_.pop_back();
    alpha_ = group.outerAlpha;
    if (group.clips) {
        clip_ = group.outerClip;
        applyClip();
    }
    if (group.skipped) {
        --skipDepth_;
        return;
    }
    if (!group.usesTarget) return;
    SDL_Texture* target = targets_[--targetDepth_];
    SDL_SetRenderTarget(renderer_, targetDepth_ > 0 ? targets_[targetDepth_ - 1] : nullptr);
    applyClip();
    const auto opacity = uint8_t(group.opacity * alpha_ / 255);
    if (premultipliedTargets_) SDL_SetTextureColorMod(target, opacity, opacity, opacity);
    SDL_SetTextureAlphaMod(target, opacity);
    SDL_RenderCopy(renderer_, target, nullptr, nullptr);
    ++stats_.groups;
}

void SdlRenderer::drawQuad(const DrawCommand& command) {
    const float w = command.size.width, h = command.size.height;
    if (!(w > 0 && h > 0)) return;
    SDL_Texture* texture = textureFor(command.texture);
    if (!texture) return;

    // Quad space (y up) through the design-to-output stretch (y down) into output pixels.
    const AffineTransform& m = command.toWorld;
    const P origin{sx_ * m.tx, sy_ * (designH_ - m.ty)};
    const P u{sx_ * m.a * w, -sy_ * m.b * w}; // along the quad's bottom edge
    const P v{sx_ * m.c * h, -sy_ * m.d * h}; // up the quad's left edge

    // The source region as stored in the texture: its top-left corner, right and down edges on screen.
    SDL_Rect src;
    P topLeft, right, down;
    bool flipH, flipV;
    const Rect& s = command.source;
    if (!command.rotatedInAtlas) {
        src = {int(std::lround(s.origin.x)), int(std::lround(s.origin.y)), int(std::lround(s.size.width)),
               int(std::lround(s.size.height))};
        topLeft = origin + v;
        right = u;
        down = -v;
        flipH = command.flipX;
        flipV = command.flipY;
    } else {
        // Stored turned a quarter clockwise: the region's right edge is the picture's left edge, upwards.
        src = {int(std::lround(s.origin.x)), int(std::lround(s.origin.y)), int(std::lround(s.size.height)),
               int(std::lround(s.size.width))};
        topLeft = origin;
        right = v;
        down = u;
        flipH = command.flipY;
        flipV = command.flipX;
    }
    if (src.w <= 0 || src.h <= 0) return;

    const Color4B& c = command.color;
    SDL_SetTextureBlendMode(texture, sdlBlend(command.blend));
    SDL_SetTextureAlphaMod(texture, uint8_t(c.a * alpha_ / 255));

    const float lenR = std::hypot(right.x, right.y), lenD = std::hypot(down.x, down.y);
    if (lenR == 0 || lenD == 0) return;
    if (std::fabs(right.y) <= kAxisTolerance * lenR && std::fabs(down.x) <= kAxisTolerance * lenD) {
        // Translation and scale only; a negative scale is a flip.
        flipH ^= right.x < 0;
        flipV ^= down.y < 0;
        SDL_FRect dst{std::min(topLeft.x, topLeft.x + right.x), std::min(topLeft.y, topLeft.y + down.y),
                      std::fabs(right.x), std::fabs(down.y)};
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        if (!flipH && !flipV) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            ++stats_.copies;
        } else {
            auto flip = SDL_RendererFlip((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0));
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, flip);
            ++stats_.copiesEx;
        }
        return;
    }
    const float dot = right.x * down.x + right.y * down.y;
    if (std::fabs(dot) <= kShearTolerance * lenR * lenD) {
        // A rotated rectangle: SDL turns the destination clockwise about its centre.
        const double angle = std::atan2(right.y, right.x) * 180.0 / std::numbers::pi;
        flipV ^= (right.x * down.y - right.y * down.x) < 0; // mirrored: down points the other way
        const P centre = topLeft + (right + down) * 0.5f;
        SDL_FRect dst{centre.x - lenR * 0.5f, centre.y - lenD * 0.5f, lenR, lenD};
        auto flip = SDL_RendererFlip((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0));
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, flip);
        ++stats_.copiesEx;
        return;
    }

    // Sheared by a nested transform: two triangles.
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    if (texW <= 0 || texH <= 0) return;
    float u0 = float(src.x) / float(texW), u1 = float(src.x + src.w) / float(texW);
    float v0 = float(src.y) / float(texH), v1 = float(src.y + src.h) / float(texH);
    if (flipH) std::swap(u0, u1);
    if (flipV) std::swap(v0, v1);
    const SDL_Color colour{c.r, c.g, c.b, uint8_t(c.a * alpha_ / 255)};
    const P tr = topLeft + right, bl = topLeft + down, br = topLeft + right + down;
    const SDL_Vertex vertices[4] = {
        {{topLeft.x, topLeft.y}, colour, {u0, v0}},
        {{tr.x, tr.y}, colour, {u1, v0}},
        {{bl.x, bl.y}, colour, {u0, v1}},
        {{br.x, br.y}, colour, {u1, v1}},
    };
    static const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
    ++stats_.geometry;
}

void SdlRenderer::drawFill(const DrawCommand& command) {
    const float w = command.size.width, h = command.size.height;
    if (!(w > 0 && h > 0)) return;
    const AffineTransform& m = command.toWorld;
    const P origin{sx_ * m.tx, sy_ * (designH_ - m.ty)};
    const P u{sx_ * m.a * w, -sy_ * m.b * w};
    const P v{sx_ * m.c * h, -sy_ * m.d * h};
    const Color4B& c = command.color;
    const uint8_t alpha = uint8_t(c.a * alpha_ / 255);
    const float lenU = std::hypot(u.x, u.y), lenV = std::hypot(v.x, v.y);
    if (lenU == 0 || lenV == 0) return;
    ++stats_.fills;
    if (std::fabs(u.y) <= kAxisTolerance * lenU && std::fabs(v.x) <= kAxisTolerance * lenV) {
        SDL_FRect dst{std::min(origin.x, origin.x + u.x), std::min(origin.y, origin.y + v.y), std::fabs(u.x),
                      std::fabs(v.y)};
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(command.blend));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    const SDL_Color colour{c.r, c.g, c.b, alpha};
    const P a = origin, b = origin + u, d = origin + v, e = origin + u + v;
    const SDL_Vertex vertices[4] = {
        {{a.x, a.y}, colour, {0, 0}},
        {{b.x, b.y}, colour, {0, 0}},
        {{d.x, d.y}, colour, {0, 0}},
        {{e.x, e.y}, colour, {0, 0}},
    };
    static const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(command.blend));
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

} // namespace pf
