// The SDL2 renderer: pictures placed on atlas pages, quads batched into as few SDL calls as draw them
// right, groups through targets.
#include "backends/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Log.h"
#include "render/PictureDecoder.h"
#include "render/Texture.h"

namespace pf {

namespace {
struct P {
    float x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }

constexpr size_t MAX_RENDERERS = 4;
// Atlas pages: a picture bigger than this on either side gets a texture of its own.
constexpr int MAX_SHARED_SIDE = 1024;
constexpr int PAGE_SIDE = 4096;
constexpr int FOOTPRINT_MARGIN = 2; // output pixels around a quad's box that it may still touch
constexpr size_t MAX_PAGES = 8;     // beyond them, pictures get textures of their own

SDL_BlendMode sdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
} // namespace

// Where one platform texture was placed: at most one placement per live renderer.
struct SdlRenderer::Slots {
    struct Slot {
        SdlRenderer* owner = nullptr;
        bool readable = false; // false when the picture could not be read (not retried)
        Placement placement;
    };
    std::array<Slot, MAX_RENDERERS> slots{};
    size_t count = 0;

    static void release(void* handle) {
        auto* self = static_cast<Slots*>(handle);
        for (size_t i = 0; i < self->count; ++i) {
            if (self->slots[i].readable) self->slots[i].owner->giveBack(self->slots[i].placement);
            self->slots[i].owner->forget(self);
        }
        delete self;
    }
};

SdlRenderer::SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, std::string& error) {
    // Batching stays on even when a driver is named through SDL_HINT_RENDER_DRIVER.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Drawn by the software renderer, an X window shows its picture through X's shared memory, not
    // through a second, OpenGL renderer that SDL would otherwise put behind the window's surface
    // (on a machine without a graphics card that costs a software OpenGL pass a frame). Only X has
    // a surface of its own to fall back on; the hint matters to nothing but a window's surface.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string(video) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    pageSize_ = PAGE_SIDE;
    if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
    if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
    updateOutputSize();
    return true;
}

SdlRenderer::~SdlRenderer() {
    // Textures made by this renderer die with it; the platform textures forget them.
    for (Slots* slots : known_) {
        size_t kept = 0;
        for (size_t i = 0; i < slots->count; ++i) {
            if (slots->slots[i].owner == this) {
                const Placement& p = slots->slots[i].placement;
                if (slots->slots[i].readable && ownsTexture(p)) SDL_DestroyTexture(p.texture);
            } else {
                slots->slots[kept++] = slots->slots[i];
            }
        }
        for (size_t i = kept; i < slots->count; ++i) slots->slots[i] = {};
        slots->count = kept;
    }
    known_.clear();
    for (Page& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
    for (SDL_Texture* target : targets_)
        if (target) SDL_DestroyTexture(target);
    if (turnLayer_) SDL_DestroyTexture(turnLayer_);
    if (kept_) SDL_DestroyTexture(kept_);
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
        if (turnLayer_) SDL_DestroyTexture(turnLayer_);
        turnLayer_ = nullptr;
        if (kept_) SDL_DestroyTexture(kept_);
        kept_ = nullptr;
        keptValid_ = false;
        outW_ = w;
        outH_ = h;
    }
    sx_ = float(outW_) / designW_;
    sy_ = float(outH_) / designH_;
}

const SdlRenderer::Placement* SdlRenderer::placementFor(Texture2D* texture) {
    if (!texture) return nullptr;
    if (texture->rendererHandle && texture->rendererFree != &Slots::release) return nullptr; // another backend's
    auto* slots = static_cast<Slots*>(texture->rendererHandle);
    if (!slots) {
        slots = new Slots();
        texture->rendererHandle = slots;
        texture->rendererFree = &Slots::release;
    }
    for (size_t i = 0; i < slots->count; ++i)
        if (slots->slots[i].owner == this) return slots->slots[i].readable ? &slots->slots[i].placement : nullptr;
    if (slots->count == MAX_RENDERERS) return nullptr;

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
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The pages hold this format; the software rasteriser also blends fastest from it.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    Slots::Slot& slot = slots->slots[slots->count++];
    slot.owner = this;
    slot.readable = surface && place(surface, slot.placement);
    if (slot.readable) slot.placement.opaque = scanOpacity(surface, slots);
    if (surface) SDL_FreeSurface(surface);
    if (!slot.readable) {
        const std::string& name = texture->getFullPath().empty() ? texture->getPath() : texture->getFullPath();
        logError("render", "cannot draw picture '" + name + "': " + (why.empty() ? SDL_GetError() : why));
    }
    known_.insert(slots);
    return slot.readable ? &slot.placement : nullptr;
}

// Packs the picture into an atlas page, with its edge pixels repeated once around it so that a
// smoothly scaled edge never picks up a neighbour; too big a picture gets a texture of its own.
bool SdlRenderer::place(SDL_Surface* surface, Placement& placement) {
    const int w = surface->w, h = surface->h;
    if (atlasEnabled_ && w + 2 <= MAX_SHARED_SIDE && h + 2 <= MAX_SHARED_SIDE) {
        AtlasPacker::Cell cell;
        size_t index = 0;
        for (; index < pages_.size(); ++index)
            if (pages_[index].packer.place(w + 2, h + 2, cell)) break;
        if (index == pages_.size() && pages_.size() < MAX_PAGES) {
            // The software renderer keeps only the page's plan: copying from a picture of its own
            // is much faster there than from a row of a page thousands of pixels wide.
            SDL_Texture* page = software_ ? nullptr
                                          : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                              SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
            if (page || software_) {
                if (page) SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
                pages_.push_back(Page{page, AtlasPacker(pageSize_)});
                if (!pages_.back().packer.place(w + 2, h + 2, cell)) index = pages_.size();
            }
        }
        if (index < pages_.size() && software_) {
            SDL_Texture* own = textureOf(surface);
            if (!own) {
                pages_[index].packer.giveBack(cell);
                return false;
            }
            SDL_SetTextureScaleMode(own, SDL_ScaleModeLinear);
            placement = Placement{own, 0, 0, w, h, int(index), cell};
            return true;
        }
        if (index < pages_.size()) {
            const int bw = w + 2;
            border_.resize(size_t(bw) * size_t(h + 2));
            SDL_LockSurface(surface);
            for (int y = -1; y <= h; ++y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface->pixels) +
                                                      size_t(std::clamp(y, 0, h - 1)) * size_t(surface->pitch));
                uint32_t* out = &border_[size_t(y + 1) * size_t(bw)];
                out[0] = row[0];
                std::copy(row, row + w, out + 1);
                out[w + 1] = row[w - 1];
            }
            SDL_UnlockSurface(surface);
            const SDL_Rect at{cell.x, cell.y, bw, h + 2};
            if (SDL_UpdateTexture(pages_[index].texture, &at, border_.data(), bw * 4) != 0) {
                pages_[index].packer.giveBack(cell);
                return false;
            }
            placement =
                Placement{pages_[index].texture, cell.x + 1, cell.y + 1, pageSize_, pageSize_, int(index), cell};
            return true;
        }
    }
    SDL_Texture* own = textureOf(surface);
    if (!own) return false;
    SDL_SetTextureScaleMode(own, SDL_ScaleModeLinear);
    placement = Placement{own, 0, 0, w, h, -1, {}};
    return true;
}

void SdlRenderer::giveBack(const Placement& placement) {
    if (placement.page >= 0 && size_t(placement.page) < pages_.size())
        pages_[size_t(placement.page)].packer.giveBack(placement.cell);
    if (ownsTexture(placement)) SDL_DestroyTexture(placement.texture);
}

// A picture not on a page, or on the software renderer's plan of one, has a texture of its own.
bool SdlRenderer::ownsTexture(const Placement& placement) const {
    return placement.texture && (placement.page < 0 || software_);
}

// Quads batch together when they come from one texture, or one page on the software renderer.
uintptr_t SdlRenderer::batchKey(const Placement* placement) {
    if (!placement) return 0;
    if (placement->page >= 0) return uintptr_t(placement->page) + 1;
    return reinterpret_cast<uintptr_t>(placement->texture);
}

void SdlRenderer::drawFrame(DrawList& list) {
    beginFrame();
    drawCommands(list);
    present();
}

void SdlRenderer::beginFrame(bool keep) {
    startFrame();
    // Off the software renderer the picture is kept in a layer of its own, when asked for.
    drawingKept_ = !software_ && keep && keptLayer();
    keptValid_ = false;
    SDL_SetRenderTarget(renderer_, baseTarget());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::beginFrame(const PixelBox& area) {
    startFrame();
    drawingKept_ = !software_ && keptValid_;
    SDL_SetRenderTarget(renderer_, baseTarget());
    const PixelBox inside = area.intersect(PixelBox{0, 0, outW_, outH_});
    clip_ = {inside.x, inside.y, inside.w, inside.h, true};
    if (inside.empty()) {
        ++skipDepth_; // nothing of the output to draw: the frame's quads are passed over
        return;
    }
    applyClip();
    const SDL_Rect rect{inside.x, inside.y, inside.w, inside.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlRenderer::startFrame() {
    updateOutputSize();
    stats_ = {};
    vertices_.clear();
    batches_.clear();
    pending_ = 0;
    anyDrawn_ = false;
    lastDrawn_ = 0;
    groups_.clear();
    targetDepth_ = 0;
    skipDepth_ = 0;
    alpha_ = 255;
    clip_ = {};
}

SDL_Texture* SdlRenderer::baseTarget() const { return drawingKept_ ? kept_ : nullptr; }

// The layer a picture is kept in between frames, the output's size (made on first use).
SDL_Texture* SdlRenderer::keptLayer() {
    if (!kept_ && targetsSupported_) {
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
        if (kept_) {
            SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
        }
    }
    return kept_;
}

// The kept picture onto the output, as it is.
void SdlRenderer::showKept() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    keptValid_ = true;
    ++stats_.drawCalls;
}

void SdlRenderer::finishFrame() {
    flush();
    // A group left open by a malformed list still reaches the screen.
    while (!groups_.empty()) endGroup(DrawCommand{});
}

void SdlRenderer::present() {
    finishFrame();
    if (drawingKept_) showKept();
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::present(const PixelBox* areas, int count) {
    finishFrame();
    SDL_Window* window = picture_ ? nullptr : SDL_RenderGetWindow(renderer_);
    if (!software_) {
        if (drawingKept_) showKept();
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    if (!window) return; // a picture: drawn, nothing to show it on
    SDL_Rect rects[MAX_PRESENTED_AREAS];
    int n = 0;
    for (int i = 0; i < count && n < MAX_PRESENTED_AREAS; ++i) {
        const PixelBox inside = areas[i].intersect(PixelBox{0, 0, outW_, outH_});
        if (!inside.empty()) rects[n++] = SDL_Rect{inside.x, inside.y, inside.w, inside.h};
    }
    if (n > 0) SDL_UpdateWindowSurfaceRects(window, rects, n);
}

// The software renderer draws into memory of its own (the window's surface or the picture): what
// it drew stays until drawn over. Elsewhere only the kept layer holds the last picture, once a frame
// has been drawn into it.
bool SdlRenderer::keepsPicture() const { return software_ || keptValid_; }

bool SdlRenderer::readShown(std::vector<uint32_t>& argb) {
    argb.assign(size_t(outW_) * size_t(outH_), 0);
    SDL_Texture* from = kept_ && keptValid_ ? kept_ : nullptr;
    if (!from && !software_) return false;
    SDL_SetRenderTarget(renderer_, from);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), outW_ * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    return read;
}

bool SdlRenderer::refreshOutputSize() {
    const int w = outW_, h = outH_;
    updateOutputSize();
    return w != outW_ || h != outH_;
}

// The box of the quad's corners on the output, out to whole pixels, with room for smoothing and for
// SDL cutting a copy's place to whole pixels.
PixelBox SdlRenderer::footprint(const DrawCommand& command) const {
    const AffineTransform& m = command.toWorld;
    const float w = command.size.width, h = command.size.height;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const float qx : {0.0f, w})
        for (const float qy : {0.0f, h}) {
            const float x = sx_ * (m.a * qx + m.c * qy + m.tx), y = sy_ * (designH_ - (m.b * qx + m.d * qy + m.ty));
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (!(minX <= maxX && minY <= maxY)) return PixelBox{0, 0, outW_, outH_}; // not a number: all of it
    const float limit = 1e7f;
    const int x0 = int(std::floor(std::max(minX, -limit))) - FOOTPRINT_MARGIN;
    const int y0 = int(std::floor(std::max(minY, -limit))) - FOOTPRINT_MARGIN;
    const int x1 = int(std::ceil(std::min(maxX, limit))) + FOOTPRINT_MARGIN;
    const int y1 = int(std::ceil(std::min(maxY, limit))) + FOOTPRINT_MARGIN;
    return PixelBox{x0, y0, x1 - x0, y1 - y0}.intersect(PixelBox{0, 0, outW_, outH_});
}

void SdlRenderer::drawCommands(const DrawList& list) {
    const DrawOrder order = list.inDrawingOrder();
    drawing_ = &order;
    for (drawingAt_ = 0; drawingAt_ < order.size(); ++drawingAt_) {
        const DrawCommand& command = order[drawingAt_];
        switch (command.kind) {
        case DrawCommand::Kind::Quad:
            // A fully transparent quad (a closed window's backdrop) would cost a full blend for nothing.
            if (skipDepth_ > 0 || command.color.a == 0 || alpha_ == 0) break;
            addQuad(command);
            break;
        case DrawCommand::Kind::BeginGroup:
            flush();
            beginGroup(command);
            break;
        case DrawCommand::Kind::EndGroup:
            flush();
            endGroup(command);
            break;
        }
    }
    drawing_ = nullptr;
    flush();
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
    SDL_SetRenderTarget(renderer_, targetDepth_ > 0 ? targets_[targetDepth_ - 1] : baseTarget());
    applyClip();
    const auto opacity = uint8_t(group.opacity * alpha_ / 255);
    if (premultipliedTargets_) SDL_SetTextureColorMod(target, opacity, opacity, opacity);
    SDL_SetTextureAlphaMod(target, opacity);
    SDL_RenderCopy(renderer_, target, nullptr, nullptr);
    ++stats_.groups;
    ++stats_.drawCalls;
    if (!anyDrawn_ || lastDrawn_ != reinterpret_cast<uintptr_t>(target)) ++stats_.textureSwitches;
    anyDrawn_ = true;
    lastDrawn_ = reinterpret_cast<uintptr_t>(target);
}

// Adds the quad to the batch being filled, or starts a new batch when its texture or blend mode
// differs. Every corner goes through the quad's own transform, so turned, flipped and sheared
// quads are all the same two triangles; the tint and opacity ride on the vertices.
void SdlRenderer::addQuad(const DrawCommand& command) {
    const float w = command.size.width, h = command.size.height;
    if (!(w > 0 && h > 0)) return;
    const Placement* placement = nullptr;
    SDL_FRect src{0, 0, 0, 0};
    if (command.texture) {
        placement = placementFor(command.texture);
        if (!placement) return;
        // For a rotated frame the stored region is the picture's height wide and its width high.
        const Rect& s = command.source;
        const float sw = float(std::lround(command.rotatedInAtlas ? s.size.height : s.size.width));
        const float sh = float(std::lround(command.rotatedInAtlas ? s.size.width : s.size.height));
        if (sw <= 0 || sh <= 0) return;
        src = {float(std::lround(s.origin.x)), float(std::lround(s.origin.y)), sw, sh};
    }
    // Quad space (y up) through the design-to-output stretch (y down) into output pixels.
    const AffineTransform& m = command.toWorld;
    const P origin{sx_ * m.tx, sy_ * (designH_ - m.ty)};
    const P u{sx_ * m.a * w, -sy_ * m.b * w}; // along the quad's bottom edge
    const P v{sx_ * m.c * h, -sy_ * m.d * h}; // up the quad's left edge
    // A quad squashed to a line or a point covers no pixel (and the software rasteriser must not
    // be handed one).
    const float area = u.x * v.y - u.y * v.x;
    if (!(std::fabs(area) > 1e-6f)) return;
    SDL_Texture* texture = placement ? placement->texture : nullptr;
    const uintptr_t key = batchKey(placement);
    const int blend = int(sdlBlend(command.blend));
    if (batches_.empty() || batches_.back().key != key || batches_.back().blend != blend || pending_ == 0) {
        flush();
        batches_.push_back(RenderBatch{texture, key, blend, uint32_t(vertices_.size()), 0});
    }
    const Color4B& c = command.color;
    const SDL_Color colour{c.r, c.g, c.b, uint8_t(c.a * alpha_ / 255)};
    // Corners in the order 0 1 2 1 3 2 draws: top left, top right, bottom left, bottom right.
    static constexpr float CORNER_X[4] = {0, 1, 0, 1}, CORNER_Y[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
        const float qx = CORNER_X[k], qy = CORNER_Y[k];
        SDL_Vertex vertex;
        const P at = origin + u * qx + v * qy;
        vertex.position = {at.x, at.y};
        vertex.color = colour;
        vertex.tex_coord = {0, 0};
        if (placement) {
            const float fx = command.flipX ? 1 - qx : qx, fy = command.flipY ? 1 - qy : qy;
            // Stored turned a quarter clockwise: the region's top-left is the picture's lower left,
            // its x runs up the picture and its y along it.
            const float tx = command.rotatedInAtlas ? src.x + fy * src.w : src.x + fx * src.w;
            const float ty = command.rotatedInAtlas ? src.y + fx * src.h : src.y + (1 - fy) * src.h;
            vertex.tex_coord = {(float(placement->x) + tx) / float(placement->textureW),
                                (float(placement->y) + ty) / float(placement->textureH)};
        }
        vertices_.push_back(vertex);
    }
    ++pending_;
    ++batches_.back().quads;
    batches_.back().area += std::fabs(area);
    ++stats_.quads;
    if (software_) copyQuad(command, placement);
}

// Sends the batch being filled in one SDL_RenderGeometry call.
void SdlRenderer::flush() {
    if (pending_ == 0) return;
    const RenderBatch& batch = batches_.back();
    pending_ = 0;
    ++stats_.drawCalls;
    if (!anyDrawn_ || batch.key != lastDrawn_) ++stats_.textureSwitches;
    anyDrawn_ = true;
    lastDrawn_ = batch.key;
    if (software_) return; // drawn quad by quad already
    const size_t indexCount = size_t(batch.quads) * 6;
    for (size_t quad = indices_.size() / 6; indices_.size() < indexCount; ++quad)
        for (int corner : {0, 1, 2, 1, 3, 2}) indices_.push_back(int(quad * 4) + corner);
    if (batch.texture)
        SDL_SetTextureBlendMode(batch.texture, SDL_BlendMode(batch.blend));
    else
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BlendMode(batch.blend));
    // A large batch at the top of the list is not drawn in the rows an opaque picture drawn later
    // covers from edge to edge (a sky under its hills): the same picture, less to fill.
    int top = 0, bottom = outH_;
    const bool trimmed = shortcuts_ && groups_.empty() && batch.area * 8 > float(outW_) * float(outH_) &&
                         coveredRows(drawingAt_, top, bottom);
    if (trimmed) {
        PixelBox keep = PixelBox{0, top, outW_, bottom - top};
        if (clip_.on) keep = keep.intersect(PixelBox{clip_.x, clip_.y, clip_.w, clip_.h});
        ++stats_.batchesTrimmed;
        if (keep.empty()) return;
        const SDL_Rect rect{keep.x, keep.y, keep.w, keep.h};
        SDL_RenderSetClipRect(renderer_, &rect);
    }
    SDL_RenderGeometry(renderer_, batch.texture, &vertices_[batch.firstVertex], int(batch.quads * 4), indices_.data(),
                       int(indexCount));
    if (trimmed) applyClip();
}

} // namespace pf
