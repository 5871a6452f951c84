// Groups in the draw list and the stable global-z ordering of its commands.
#include "render/DrawList.h"

#include <algorithm>
#include <limits>

#include "base/StableBuckets.h"

namespace pf {

DrawList::DrawList() {
    commands_.reserve(1024);
    keys_.reserve(1024);
    levels_.reserve(8);
    clear();
}

void DrawList::clear() {
    commands_.clear();
    keys_.clear();
    order_.clear();
    ordered_ = false;
    levels_.clear();
    levels_.push_back(OpenLevel{NO_GROUP, -std::numeric_limits<float>::infinity(), false, false});
    culled_ = 0;
}

uint32_t DrawList::add(const DrawCommand& command, uint8_t flags) {
    ordered_ = false; // something came after the ordering: tree order until sorted again
    const auto index = static_cast<uint32_t>(commands_.size());
    commands_.push_back(command);
    commands_.back().order = index;
    keys_.push_back(SortKey{command.globalZ, index + 1, flags});
    return index;
}

// One more unit (a quad or a whole group) on the innermost open level: the level stays in drawing
// order as long as no unit comes after one of higher z.
void DrawList::noteUnit(float z) {
    OpenLevel& level = levels_.back();
    if (z < level.highestZ) {
        level.needsOrder = true;
        level.insideNeedsOrder = true;
    } else {
        level.highestZ = z;
    }
}

void DrawList::beginGroup(uint8_t opacity, float globalZ) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::BeginGroup;
    command.color = Color4B{255, 255, 255, opacity};
    command.globalZ = globalZ;
    noteUnit(globalZ);
    const uint32_t head = add(command, GROUP_FLAG);
    levels_.push_back(OpenLevel{head, -std::numeric_limits<float>::infinity(), false, false});
}

void DrawList::beginClip(const AffineTransform& toWorld, Size size, float globalZ) {
    beginGroup(255, globalZ);
    DrawCommand& clip = commands_.back();
    clip.clips = true;
    clip.toWorld = toWorld;
    clip.size = size;
}

void DrawList::endGroup(float globalZ) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::EndGroup;
    command.globalZ = globalZ;
    if (levels_.size() == 1) { // no group is open: it stands alone, like a quad
        noteUnit(globalZ);
        add(command, 0);
        return;
    }
    const uint32_t index = add(command, 0);
    closeLevel(index + 1, true);
}

void DrawList::closeLevel(uint32_t end, bool closed) {
    const OpenLevel level = levels_.back();
    levels_.pop_back();
    SortKey& key = keys_[level.head];
    key.next = end;
    if (closed) key.flags |= CLOSED_FLAG;
    if (level.needsOrder) key.flags |= NEEDS_ORDER_FLAG;
    if (level.insideNeedsOrder) {
        key.flags |= INSIDE_NEEDS_ORDER_FLAG;
        levels_.back().insideNeedsOrder = true;
    }
}

// The quad's corners through its transform, against the view: a quad that only touches an edge
// covers no pixel of it either.
bool DrawList::isOutsideView(const DrawCommand& command) const {
    const AffineTransform& m = command.toWorld;
    const float w = command.size.width, h = command.size.height;
    const float xs[4] = {m.tx, m.tx + m.a * w, m.tx + m.c * h, m.tx + m.a * w + m.c * h};
    const float ys[4] = {m.ty, m.ty + m.b * w, m.ty + m.d * h, m.ty + m.b * w + m.d * h};
    const float minX = std::min({xs[0], xs[1], xs[2], xs[3]}), maxX = std::max({xs[0], xs[1], xs[2], xs[3]});
    const float minY = std::min({ys[0], ys[1], ys[2], ys[3]}), maxY = std::max({ys[0], ys[1], ys[2], ys[3]});
    return maxX <= view_.getMinX() || minX >= view_.getMaxX() || maxY <= view_.getMinY() || minY >= view_.getMaxY();
}

// Most frames are already in drawing order (every level's z rising or level): then nothing is done.
// Otherwise the order is worked out from the keys alone, a level at a time, as command indices.
void DrawList::sortByGlobalZ() {
    const auto count = static_cast<uint32_t>(commands_.size());
    while (levels_.size() > 1) closeLevel(count, false); // an unclosed group runs to the end
    order_.clear();
    ordered_ = false;
    if (!levels_.front().insideNeedsOrder) return;
    order_.reserve(count);
    orderLevel(0, count, levels_.front().needsOrder);
    ordered_ = true;
}

// The level's units in order (by z, tree order among equals when it needs ordering), each group
// expanded in place: whole when its inside is in order already, level by level when not. Reuses its
// buffers (no allocation once they have grown).
void DrawList::orderLevel(uint32_t begin, uint32_t end, bool needsOrder) {
    const size_t base = units_.size();
    for (uint32_t i = begin; i < end; i = keys_[i].next) units_.push_back(Unit{i, keys_[i].next, keys_[i].z});
    const size_t count = units_.size() - base;
    if (needsOrder) {
        if (unitScratch_.size() < count) unitScratch_.resize(count);
        if (!stableBucketSort(units_.data() + base, count, unitScratch_.data(), [](const Unit& u) { return u.z; }))
            mergeSortUnits(units_.data() + base, count, unitScratch_.data());
    }
    for (size_t k = base; k < base + count; ++k) {
        const Unit unit = units_[k];
        const uint8_t flags = keys_[unit.begin].flags;
        if ((flags & GROUP_FLAG) && (flags & INSIDE_NEEDS_ORDER_FLAG)) {
            const bool closed = (flags & CLOSED_FLAG) != 0;
            order_.push_back(unit.begin);
            orderLevel(unit.begin + 1, closed ? unit.end - 1 : unit.end, (flags & NEEDS_ORDER_FLAG) != 0);
            if (closed) order_.push_back(unit.end - 1);
        } else {
            for (uint32_t c = unit.begin; c < unit.end; ++c) order_.push_back(c);
        }
    }
    units_.resize(base);
}

// Bottom-up merge sort (stable) of units[0, count) through scratch, for frames with many global z
// values.
void DrawList::mergeSortUnits(Unit* units, size_t count, Unit* scratch) {
    Unit* from = units;
    Unit* to = scratch;
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t lo = 0; lo < count; lo += 2 * width) {
            const size_t mid = std::min(lo + width, count);
            const size_t hi = std::min(lo + 2 * width, count);
            size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) to[out++] = from[b].z < from[a].z ? from[b++] : from[a++];
            while (a < mid) to[out++] = from[a++];
            while (b < hi) to[out++] = from[b++];
        }
        std::swap(from, to);
    }
    if (from != units) std::copy(from, from + count, units);
}

} // namespace pf
