// One frame's draw commands, collected from the scene tree and ordered by global z.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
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
    bool clips = false;           // BeginGroup: its members are clipped to the quad (toWorld, size)
    Texture2D* texture = nullptr; // null: a plain filled rectangle in `color`
    Rect source;                  // in texture pixels, top-left origin
    Size size;                    // the quad's size in its own space (points)
    // Quad space (0,0)-(size) -> design space, origin lower left.
    AffineTransform toWorld;
    Color4B color; // tint and opacity (a = opacity); for groups, a = group opacity
    float globalZ = 0;
    uint32_t order = 0; // tree order: the place it was added at
};

// A list's commands in drawing order, read where they lie (nothing is copied).
class DrawOrder {
public:
    DrawOrder(const DrawCommand* commands, const uint32_t* order, size_t count)
        : commands_(commands), order_(order), count_(count) {}
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const DrawCommand& operator[](size_t i) const { return order_ ? commands_[order_[i]] : commands_[i]; }
    const DrawCommand& front() const { return (*this)[0]; }
    const DrawCommand& back() const { return (*this)[count_ - 1]; }

    // Holds where the commands lie, not the view, so it outlives a view made for one statement.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DrawCommand;
        using difference_type = std::ptrdiff_t;
        using pointer = const DrawCommand*;
        using reference = const DrawCommand&;
        iterator() = default;
        iterator(const DrawCommand* commands, const uint32_t* order, size_t at)
            : commands_(commands), order_(order), at_(at) {}
        reference operator*() const { return order_ ? commands_[order_[at_]] : commands_[at_]; }
        pointer operator->() const { return &**this; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        const DrawCommand* commands_ = nullptr;
        const uint32_t* order_ = nullptr;
        size_t at_ = 0;
    };
    iterator begin() const { return iterator(commands_, order_, 0); }
    iterator end() const { return iterator(commands_, order_, count_); }

private:
    const DrawCommand* commands_;
    const uint32_t* order_; // null: drawn in the order they lie
    size_t count_;
};

class DrawList {
public:
    DrawList();
    void clear();
    // From now on a quad wholly outside `view` (design points) is left out; it would draw nothing.
    void setView(const Rect& view) {
        view_ = view;
        culling_ = true;
    }
    void addQuad(const DrawCommand& command) {
        if (culling_ && isOutsideView(command)) {
            ++culled_;
            return;
        }
        noteUnit(command.globalZ);
        add(command, 0);
    }
    // Quads left out since the last clear, for lying wholly outside the view.
    uint32_t getCulledCount() const { return culled_; }
    // Everything between begin and end is drawn into one layer, faded as a whole.
    void beginGroup(uint8_t opacity, float globalZ);
    void endGroup(float globalZ);
    // A group drawn only inside the rectangle (0, 0)-(size) taken through toWorld (scroll views).
    void beginClip(const AffineTransform& toWorld, Size size, float globalZ);
    // Orders the commands for drawing: stably by global z, each group kept whole and ordered as one
    // by its own z, its members ordered among themselves. Nothing moves: inDrawingOrder() reads them
    // in that order.
    void sortByGlobalZ();
    // In the order they were added (tree order).
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // In drawing order once sorted (until something more is added); in tree order before.
    DrawOrder inDrawingOrder() const {
        return DrawOrder(commands_.data(), ordered_ ? order_.data() : nullptr, commands_.size());
    }

private:
    // Per command, what ordering needs, kept apart from the commands so that ordering reads a few
    // bytes each instead of whole commands: the z it sorts by (a group's own z for its BeginGroup),
    // where the next command of the same level is, and whether a group's inside is out of order.
    struct SortKey {
        float z = 0;
        uint32_t next = 0;
        uint8_t flags = 0; // the *_FLAG values below
    };
    static constexpr uint8_t GROUP_FLAG = 1, CLOSED_FLAG = 2, NEEDS_ORDER_FLAG = 4, INSIDE_NEEDS_ORDER_FLAG = 8;
    // A level being filled: the top of the list or an open group's inside.
    struct OpenLevel {
        uint32_t head = 0;             // the group's BeginGroup; NO_GROUP for the top
        float highestZ = 0;            // of the units so far
        bool needsOrder = false;       // some unit came after one of higher z
        bool insideNeedsOrder = false; // here or in a group within
    };
    struct Unit {
        uint32_t begin = 0, end = 0;
        float z = 0;
    };
    static constexpr uint32_t NO_GROUP = 0xffffffffu;

    uint32_t add(const DrawCommand& command, uint8_t flags);
    void noteUnit(float z);
    // Ends the innermost open group's level; its inside runs up to `end`.
    void closeLevel(uint32_t end, bool closed);
    bool isOutsideView(const DrawCommand& command) const;
    // Appends the drawing order of the level [begin, end) to order_.
    void orderLevel(uint32_t begin, uint32_t end, bool needsOrder);
    void mergeSortUnits(Unit* units, size_t count, Unit* scratch);

    std::vector<DrawCommand> commands_;
    std::vector<SortKey> keys_;
    std::vector<OpenLevel> levels_;
    std::vector<uint32_t> order_;
    std::vector<Unit> units_, unitScratch_;
    bool ordered_ = false;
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
