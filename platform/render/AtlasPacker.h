// Places pictures on a large square page: shelves from the top, cells given back reused by best fit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pf {

class AtlasPacker {
public:
    struct Cell {
        int x = 0, y = 0, w = 0, h = 0;
    };
    explicit AtlasPacker(int size) : size_(size) {}
    int size() const { return size_; }
    // A free cell of at least w x h, taken; false when the page has no room for it.
    bool place(int w, int h, Cell& cell);
    // The cell is free again; a page whose every cell is back starts empty.
    void giveBack(const Cell& cell);
    // Cells in use.
    int live() const { return live_; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    int size_;
    int nextY_ = 0; // where the next shelf starts
    int live_ = 0;
    std::vector<Shelf> shelves_;
    std::vector<Cell> free_;
};

} // namespace pf
