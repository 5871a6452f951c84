// The SDL2 renderer: draws a frame's draw list into a window or into a picture in memory.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Color.h"
#include "render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace pf {

// How many quads took each SDL path in the last frame (the cheapest one that draws them right).
struct RenderStats {
    uint32_t copies = 0;   // SDL_RenderCopy: translation and scale only
    uint32_t copiesEx = 0; // SDL_RenderCopyEx: rotation or flips
    uint32_t geometry = 0; // SDL_RenderGeometry: a sheared quad
    uint32_t fills = 0;    // plain rectangles without a picture
    uint32_t groups = 0;   // layers drawn into a target and faded as a whole
};

class SdlRenderer : public Renderer {
public:
    // Draws into the window: hardware-accelerated where available, SDL's software renderer otherwise.
    // Null, with `error` filled in, when no renderer can be made for the window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, std::string& error);
    // Draws into a width x height picture in memory through SDL's software renderer; needs no display.
    static std::unique_ptr<SdlRenderer> createForPicture(int width, int height, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears, draws the (already ordered) list and shows the result.
    void drawFrame(DrawList& list) override;
    // The same in steps, so the host can draw its own layers over the game before presenting.
    void beginFrame();
    void drawCommands(const DrawList& list);
    void present();

    // The design area (960 x 640 points, origin lower left) is stretched over the whole output.
    void setDesignSize(float width, float height) {
        designW_ = width;
        designH_ = height;
    }
    void setClearColor(Color4B color) { clear_ = color; }
    const RenderStats& getStats() const { return stats_; }
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // The picture drawn into (picture renderers only; null for a window).
    SDL_Surface* getPicture() const { return picture_; }
    // True when quads are drawn by SDL's software rasteriser.
    bool isSoftware() const { return software_; }

    // This renderer's SDL texture for a platform texture, decoded and uploaded on first use;
    // null (logged once per texture) when the picture cannot be read.
    SDL_Texture* textureFor(Texture2D* texture);

    // Per-texture record of the SDL textures made for it, one per renderer (internal).
    struct Slots;
    void forget(Slots* slots) { known_.erase(slots); }

private:
    SdlRenderer() = default;
    bool init(SDL_Renderer* renderer, SDL_Surface* picture, std::string& error);
    void drawQuad(const DrawCommand& command);
    void drawFill(const DrawCommand& command);
    void beginGroup(const DrawCommand& command);
    void endGroup(const DrawCommand& command);
    SDL_Texture* groupTarget(size_t depth);
    void updateOutputSize();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* picture_ = nullptr; // owned, picture renderers only
    bool software_ = false;
    bool targetsSupported_ = false;
    bool premultipliedTargets_ = false; // layers composited exactly (not on the software renderer)
    float designW_ = 960, designH_ = 640;
    int outW_ = 0, outH_ = 0;
    float sx_ = 1, sy_ = 1;
    Color4B clear_{0, 0, 0, 255};
    RenderStats stats_;
    std::unordered_set<Slots*> known_;
    // Render targets for groups, one per nesting depth, reused frame after frame.
    std::vector<SDL_Texture*> targets_;
    // The clip rectangle in output pixels; `on` false: the whole output.
    struct ClipBox {
        int x = 0, y = 0, w = 0, h = 0;
        bool on = false;
    };
    struct OpenGroup {
        bool usesTarget; // drawn into targets_[depth], composited at its end
        bool skipped;    // fully transparent: its members are not drawn at all
        uint8_t opacity;
        uint32_t outerAlpha;
        bool clips; // narrowed the clip; outerClip is the one to go back to
        ClipBox outerClip;
    };
    void applyClip();
    ClipBox clip_;
    std::vector<OpenGroup> groups_;
    size_t targetDepth_ = 0; // how many open groups draw into targets
    int skipDepth_ = 0;      // open groups that are fully transparent
    uint32_t alpha_ = 255;   // opacity multiplier of open groups drawn without a target
};

} // namespace pf
