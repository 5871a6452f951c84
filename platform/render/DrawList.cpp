// Groups in the draw list and the stable global-z ordering of its commands.
#include "render/DrawList.h"

#include <algorithm>

#include "base/StableBuckets.h"

namespace pf {

void DrawList::beginGroup(uint8_t opacity, float globalZ) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::BeginGroup;
    command.color = Color4B{255, 255, 255, opacity};
    command.globalZ = globalZ;
    command.order = nextOrder_++;
    commands_.push_back(command);
}

void DrawList::endGroup(float globalZ) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::EndGroup;
    command.globalZ = globalZ;
    command.order = nextOrder_++;
    commands_.push_back(command);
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

void DrawList::sortByGlobalZ() { sortRange(0, static_cast<uint32_t>(commands_.size())); }

// Orders one level of [begin, end): each group's inside is ordered first, then the level's units
// (quads and whole groups) by z, keeping tree order among equals. Reuses its buffers (no allocation
// once they have grown).
void DrawList::sortRange(uint32_t begin, uint32_t end) {
    const size_t base = units_.size();
    for (uint32_t i = begin; i < end;) {
        if (commands_[i].kind == DrawCommand::Kind::BeginGroup) {
            uint32_t j = i + 1;
            for (int depth = 1; j < end; ++j) {
                if (commands_[j].kind == DrawCommand::Kind::BeginGroup)
                    ++depth;
                else if (commands_[j].kind == DrawCommand::Kind::EndGroup && --depth == 0)
                    break;
            }
            const uint32_t close = j < end ? j + 1 : end; // an unclosed group runs to the end
            sortRange(i + 1, j < end ? j : end);
            units_.push_back(Unit{i, close, commands_[i].globalZ});
            i = close;
        } else {
            units_.push_back(Unit{i, i + 1, commands_[i].globalZ});
            ++i;
        }
    }
    const size_t count = units_.size() - base;
    bool sorted = true;
    for (size_t k = base + 1; k < units_.size() && sorted; ++k) sorted = units_[k - 1].z <= units_[k].z;
    if (!sorted) {
        if (mergeBuffer_.size() < count) mergeBuffer_.resize(count);
        if (!stableBucketSort(units_.data() + base, count, mergeBuffer_.data(), [](const Unit& u) { return u.z; }))
            mergeSortUnits(base, count);
        source_.clear();
        for (size_t k = base; k < units_.size(); ++k)
            for (uint32_t c = units_[k].begin; c < units_[k].end; ++c) source_.push_back(c);
        permute(begin);
    }
    units_.resize(base);
}

// Bottom-up merge sort (stable) of units_[base, base + count) between units_ and mergeBuffer_, for
// frames with many global z values.
void DrawList::mergeSortUnits(size_t base, size_t count) {
    {
        Unit* from = units_.data() + base;
        Unit* to = mergeBuffer_.data();
        for (size_t width = 1; width < count; width *= 2) {
            for (size_t lo = 0; lo < count; lo += 2 * width) {
                size_t mid = lo + width < count ? lo + width : count;
                size_t hi = lo + 2 * width < count ? lo + 2 * width : count;
                size_t a = lo, b = mid, out = lo;
                while (a < mid && b < hi) to[out++] = from[b].z < from[a].z ? from[b++] : from[a++];
                while (a < mid) to[out++] = from[a++];
                while (b < hi) to[out++] = from[b++];
            }
            Unit* swap = from;
            from = to;
            to = swap;
        }
        if (from != units_.data() + base)
            for (size_t k = 0; k < count; ++k) units_[base + k] = from[k];
    }
}

// Follows each cycle of the permutation with one command in hand, so nothing is copied twice and
// no second list of commands is needed. A placed position is marked by pointing at itself.
void DrawList::permute(uint32_t begin) {
    const auto count = static_cast<uint32_t>(source_.size());
    for (uint32_t start = 0; start < count; ++start) {
        if (source_[start] == begin + start) continue;
        DrawCommand held = commands_[begin + start];
        uint32_t at = start;
        for (;;) {
            const uint32_t from = source_[at];
            source_[at] = begin + at;
            if (from == begin + start) {
                commands_[begin + at] = held;
                break;
            }
            commands_[begin + at] = commands_[from];
            at = from - begin;
        }
    }
}

} // namespace pf
