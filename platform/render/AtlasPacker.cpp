// Shelf packing with reuse: a picture goes into a cell given back (text that changed, say), onto the
// lowest shelf it fits without wasting much height, or onto a new shelf below the others.
#include "render/AtlasPacker.h"

namespace pf {

namespace {
// A shelf may be this much taller than the picture put on it (in pixels and in share of height).
bool fitsShelf(int shelfHeight, int h) { return shelfHeight >= h && shelfHeight <= h + h / 2 + 4; }
} // namespace

bool AtlasPacker::place(int w, int h, Cell& cell) {
    if (w <= 0 || h <= 0 || w > size_ || h > size_) return false;
    size_t best = free_.size();
    for (size_t i = 0; i < free_.size(); ++i) {
        const Cell& f = free_[i];
        if (f.w < w || f.h < h || f.w * f.h > 2 * w * h + 64) continue; // no big cell for a small picture
        if (best == free_.size() || f.w * f.h < free_[best].w * free_[best].h) best = i;
    }
    if (best != free_.size()) {
        cell = free_[best];
        free_[best] = free_.back();
        free_.pop_back();
        ++live_;
        return true;
    }
    Shelf* chosen = nullptr;
    for (Shelf& shelf : shelves_)
        if (fitsShelf(shelf.height, h) && shelf.used + w <= size_ && (!chosen || shelf.height < chosen->height))
            chosen = &shelf;
    if (!chosen) {
        if (nextY_ + h > size_) return false;
        shelves_.push_back(Shelf{nextY_, h, 0});
        nextY_ += h;
        chosen = &shelves_.back();
    }
    cell = Cell{chosen->used, chosen->y, w, chosen->height};
    chosen->used += w;
    ++live_;
    return true;
}

void AtlasPacker::giveBack(const Cell& cell) {
    if (live_ == 0) return;
    if (--live_ == 0) {
        shelves_.clear();
        free_.clear();
        nextY_ = 0;
        return;
    }
    free_.push_back(cell);
}

} // namespace pf
