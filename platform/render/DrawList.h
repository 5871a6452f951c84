// One frame's draw commands, collected from the scene tree and ordered by global z.
#pragma once
#include <cstdint>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"

namespace pf {

class Texture2D;

enum class BlendMode : uint8_t { Alpha, Additive };

struct DrawCommand {
    enum class Kind : uint8_t { Quad, BeginGroup, EndGroup };
    Kind kind = Kind::Quad;
    BlendMode blend = BlendMode::Alpha;
    bool flipX = false, flipY = false;
    bool rotatedInAtlas = false;
    Texture2D* texture = nullptr; // null: a plain filled rectangle in `color`
    Rect source;                  // in texture pixels, top-left origin
    Size size;                    // the quad's size in its own space (points)
    // Quad space (0,0)-(size) -> design space, origin lower left.
    AffineTransform toWorld;
    Color4B color; // tint and opacity (a = opacity); for groups, a = group opacity
    float globalZ = 0;
    uint32_t order = 0; // tree order, for the stable sort
    bool clips = false; // BeginGroup: its members are clipped to the quad (toWorld, size)
};

class DrawList {
public:
    DrawList() { commands_.reserve(1024); }
    void clear() {
        commands_.clear();
        nextOrder_ = 0;
        culled_ = 0;
    }
    // From now on a quad wholly outside `view` (design points) is left out; it would draw nothing.
    void setView(const Rect& view) {
        view_ = view;
        culling_ = true;
    }
    void addQuad(DrawCommand command) {
        if (culling_ && isOutsideView(command)) {
            ++culled_;
            return;
        }
        command.order = nextOrder_++;
        commands_.push_back(command);
    }
    // Quads left out since the last clear, for lying wholly outside the view.
    uint32_t getCulledCount() const { return culled_; }
    // Everything between begin and end is drawn into one layer, faded as a whole.
    void beginGroup(uint8_t opacity, float globalZ);
    void endGroup(float globalZ);
    // A group drawn only inside the rectangle (0, 0)-(size) taken through toWorld (scroll views).
    void beginClip(const AffineTransform& toWorld, Size size, float globalZ) {
        beginGroup(255, globalZ);
        DrawCommand& clip = commands_.back();
        clip.clips = true;
        clip.toWorld = toWorld;
        clip.size = size;
    }
    // Stable sort by global z; groups keep their members together.
    void sortByGlobalZ();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::vector<DrawCommand>& commands() { return commands_; }

private:
    // A quad, or a whole group from its BeginGroup to its EndGroup: [begin, end) of commands_.
    struct Unit {
        uint32_t begin, end;
        float z;
    };
    bool isOutsideView(const DrawCommand& command) const;
    void sortRange(uint32_t begin, uint32_t end);
    void mergeSortUnits(size_t base, size_t count);
    // Puts commands_[begin + k] = old commands_[source_[k]] for every k, moving each command once.
    void permute(uint32_t begin);

    std::vector<DrawCommand> commands_;
    std::vector<uint32_t> source_; // where each command of a range being ordered comes from
    std::vector<Unit> units_, mergeBuffer_;
    uint32_t nextOrder_ = 0;
    Rect view_;
    bool culling_ = false;
    uint32_t culled_ = 0;
};

// Draws a frame: the null renderer draws nothing; the SDL renderer draws into a window or a picture.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawFrame(DrawList& list) = 0;
};

} // namespace pf
