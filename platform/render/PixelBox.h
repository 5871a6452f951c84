// A rectangle of whole output pixels (origin top left), as renderers and the window count them.
#pragma once
#include <algorithm>

namespace pf {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long area() const { return empty() ? 0 : long(w) * long(h); }
    PixelBox intersect(const PixelBox& other) const {
        const int x0 = std::max(x, other.x), y0 = std::max(y, other.y);
        const int x1 = std::min(x + w, other.x + other.w), y1 = std::min(y + h, other.y + other.h);
        return PixelBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // The smallest box holding both (an empty one adds nothing).
    PixelBox unite(const PixelBox& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        const int x0 = std::min(x, other.x), y0 = std::min(y, other.y);
        const int x1 = std::max(x + w, other.x + other.w), y1 = std::max(y + h, other.y + other.h);
        return PixelBox{x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const PixelBox&) const = default;
};

} // namespace pf
