// The SDL2 renderer: draws a frame's draw list into a window or into a picture in memory.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backends/TurnedCopy.h"
#include "base/Color.h"
#include "render/AtlasPacker.h"
#include "render/DrawList.h"
#include "render/PixelBox.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace pf {

// What the last frame cost in draw calls. Quads of one texture and blend mode in a row (and the
// same clip and layer) make one batch, sent as one SDL_RenderGeometry call. SDL 2.26's software
// renderer reads sub-rectangles of a large texture wrongly through that call, so there (pictures
// and screenshots without a GPU) the same batches are drawn quad by quad with exact copies; the
// counts below are the batched calls either way, the same on every renderer.
struct RenderStats {
    uint32_t drawCalls = 0;       // batches of quads, and layers composited
    uint32_t textureSwitches = 0; // draw calls whose texture differs from the call before
    uint32_t quads = 0;           // quads drawn (pictures and plain rectangles)
    uint32_t groups = 0;          // layers drawn into a target and faded as a whole
    uint32_t softwareCopies = 0;  // software renderer: the quads drawn one SDL call each
    uint32_t turnsSampled = 0;    // software renderer: turned copies sampled only where they show
    uint32_t pixelsCovered = 0;   // of those, pixels left unsampled: something opaque covers them later
    uint32_t batchesTrimmed = 0;  // batches not drawn in rows something opaque covers later
};

// One batch of the last frame: its quads' vertices are [firstVertex, firstVertex + 4 * quads).
struct RenderBatch {
    SDL_Texture* texture = nullptr; // null: plain rectangles
    uintptr_t key = 0;              // what the quads share: their page, or their own texture
    int blend = 0;                  // SDL_BlendMode
    uint32_t firstVertex = 0, quads = 0;
    float area = 0; // output pixels its quads cover, overlaps counted twice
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
    // The same in steps, so the host can draw its own layers over the game before presenting. A frame
    // begun with `keep` is kept for the next to draw only what changed (see keepsPicture).
    void beginFrame(bool keep = false);
    void drawCommands(const DrawList& list);
    void present();

    // Drawing only what changed, where the output keeps its picture from one frame to the next (the
    // software renderer's window or picture; elsewhere a layer the last frame begun with `keep` was
    // drawn into): each area is begun (cleared), drawn and finished in turn, then all are shown at once.
    static constexpr int MAX_PRESENTED_AREAS = 8;
    bool keepsPicture() const;
    void beginFrame(const PixelBox& area);
    void finishFrame();
    void present(const PixelBox* areas, int count);
    // The output pixels a quad can touch (smoothing included), within the output.
    PixelBox footprint(const DrawCommand& command) const;
    // Two quads of the same picture, tint and blending whose places differ put the very same pixels
    // on the output (the software renderer cuts an upright copy's place and size to whole pixels).
    bool drawsAlike(const DrawCommand& a, const DrawCommand& b) const;
    // The picture shown (on the software renderer, or kept in its layer elsewhere), as ARGB pixels
    // row by row; false when it cannot be read.
    bool readShown(std::vector<uint32_t>& argb);
    // Reads the output's size again; true when it changed since the last frame.
    bool refreshOutputSize();
    PixelBox outputBox() const { return PixelBox{0, 0, outW_, outH_}; }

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

    // Where a platform texture's pixels sit for this renderer: a region of a shared atlas page (or
    // a texture of its own when it is too big to share), decoded and packed on first use.
    struct Placement {
        // What its quads are drawn from: the page, or (too big to share, or on the software
        // renderer, which keeps only the page's plan) a texture of its own.
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0; // the picture's top-left pixel in `texture`
        int textureW = 0, textureH = 0;
        int page = -1;          // index in pages_; -1: a texture of its own
        AtlasPacker::Cell cell; // the page cell it holds (picture and its one-pixel border)
        bool opaque = false;    // software renderer: every pixel fully opaque
    };
    // Null (logged once per texture) when the picture cannot be read.
    const Placement* placementFor(Texture2D* texture);
    // The atlas pages made so far.
    size_t getPageCount() const { return pages_.size(); }
    // On (the default), pictures share atlas pages; off, each picture placed from then on gets a
    // texture of its own (for comparing the two).
    void setAtlasEnabled(bool on) { atlasEnabled_ = on; }
    // On (the default), the software renderer draws the same pixels in less time: an opaque picture
    // at its own size is copied without blending, and a turned copy is sampled only where it can
    // show. Off, every copy is left to SDL (for comparing the two).
    void setShortcutsEnabled(bool on) { shortcuts_ = on; }

    // The last frame's vertices and batches, as sent to SDL_RenderGeometry (for comparisons).
    const std::vector<SDL_Vertex>& getFrameVertices() const { return vertices_; }
    const std::vector<RenderBatch>& getFrameBatches() const { return batches_; }
    const std::vector<int>& getQuadIndices() const { return indices_; }

    // Per-texture record of where it was placed, one per renderer (internal).
    struct Slots;
    void forget(Slots* slots) {
        known_.erase(slots);
        opaqueRows_.erase(slots);
    }
    void giveBack(const Placement& placement);
    bool ownsTexture(const Placement& placement) const;
    static uintptr_t batchKey(const Placement* placement);

private:
    SdlRenderer();
    bool init(SDL_Renderer* renderer, SDL_Surface* picture, std::string& error);
    void addQuad(const DrawCommand& command);
    void copyQuad(const DrawCommand& command, const Placement* placement);
    void flush();
    bool place(SDL_Surface* surface, Placement& placement);
    SDL_Texture* textureOf(SDL_Surface* surface);
    bool scanOpacity(SDL_Surface* surface, const Slots* key);
    struct UprightCopy {
        float x = 0, y = 0, w = 0, h = 0;
        bool flipH = false, flipV = false;
    };
    bool uprightCopy(const DrawCommand& command, UprightCopy& copy) const;
    bool copyTurned(SDL_Texture* texture, int blend, uint8_t alpha, Color4B colour);
    bool findCovers(const PixelBox& area);
    bool gatherCovers(size_t from, const PixelBox& area);
    void coveredSpan(int outY, int& from, int& to) const;
    bool coveredRows(size_t from, int& top, int& bottom);
    void beginGroup(const DrawCommand& command);
    void endGroup(const DrawCommand& command);
    SDL_Texture* groupTarget(size_t depth);
    void updateOutputSize();
    void startFrame();
    SDL_Texture* baseTarget() const;
    SDL_Texture* keptLayer();
    void showKept();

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
    struct Page {
        SDL_Texture* texture = nullptr;
        AtlasPacker packer;
    };
    std::vector<Page> pages_;
    int pageSize_ = 2048;
    bool atlasEnabled_ = true;
    bool shortcuts_ = true;
    std::vector<uint32_t> border_; // a picture with its edge pixels repeated once around it
    // This frame's quads, batch by batch; the batch being filled is the last one.
    std::vector<SDL_Vertex> vertices_;
    std::vector<RenderBatch> batches_;
    std::vector<int> indices_; // 0 1 2 1 3 2, then the same for each further quad
    uint32_t pending_ = 0;     // quads of the last batch not yet sent
    uintptr_t lastDrawn_ = 0;
    bool anyDrawn_ = false;
    // Turned copies on the software renderer: the one being drawn, and the output-sized layer its
    // visible part is sampled into (made on first use, in the pictures' pixel format).
    TurnedCopy turned_;
    SDL_Texture* turnLayer_ = nullptr;
    uint32_t turnLayerFormat_ = 0;
    // Off the software renderer: the layer the picture is kept in, whether it holds the picture
    // shown, and whether this frame draws into it.
    SDL_Texture* kept_ = nullptr;
    bool keptValid_ = false, drawingKept_ = false;
    // Software renderer, large pictures: each row's longest run of fully opaque pixels [from, to).
    struct OpaqueRows {
        int width = 0;
        std::vector<uint16_t> from, to;
    };
    std::unordered_map<const Slots*, OpaqueRows> opaqueRows_;
    // The list being drawn and where in it, for looking ahead at what will cover a turned copy.
    const DrawOrder* drawing_ = nullptr;
    size_t drawingAt_ = 0;
    // Opaque copies still to come at the top level of the list, in output pixels.
    struct Cover {
        int x = 0, y = 0, w = 0, h = 0; // where the copy lands (the software renderer's whole pixels)
        float left = 0, top = 0;        // the same before the cut (smoothed renderers)
        int srcX = 0, srcY = 0;         // its top-left pixel in the picture
        const OpaqueRows* rows = nullptr;
    };
    std::vector<Cover> covers_;
    std::vector<int> skipFrom_, skipTo_; // per row of the turned copy's visible part
    // Render targets for groups, one per nesting depth, reused frame after frame.
    std::vector<SDL_Texture*> targets_;
    // The clip rectangle in output pixels; `on` false: the whole output.
    struct ClipBox {
        int x = 0, y = 0, w = 0, h = 0;
        bool on = false;
    };
    struct OpenGroup {
        bool usesTarget = false; // drawn into targets_[depth], composited at its end
        bool skipped = false;    // fully transparent: its members are not drawn at all
        uint8_t opacity = 0;
        uint32_t outerAlpha = 0;
        bool clips = false; // narrowed the clip; outerClip is the one to go back to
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
