// Points, sizes, rectangles and 2D affine transforms in design points.
#pragma once
#include <cmath>

namespace pf {

// Supplies plain float value types for 2D layout, with no checks on ranges. Vec2 serves as both
// point and offset, Rect pairs an origin with a Size and derives its edges on demand, and
// AffineTransform maps points and rectangles. Transforms are chained with then, undone with
// inverse, and applied through apply, which applyToRect runs on a rectangle's corners. Operations
// return new values, except Vec2's compound assignments, which change the vector in place.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};
// Defined after the struct because a class is still incomplete inside its own body; inline lets
// every including source share one definition.
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

// Max edges are computed, not stored, and sizes may be negative: x 10 with width -5 gives a max of
// 5, below the min, so no point is inside.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    // Inclusive on every edge, so a touch on the border counts as inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True unless a gap separates the two on some axis. The comparisons are strict, so rectangles
    // that only share an edge intersect: x ranges 0 to 10 and 10 to 20 do.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static const AffineTransform IDENTITY;

    // Shifts by (v.x, v.y).
    static constexpr AffineTransform translation(Vec2 v) { return {1, 0, 0, 1, v.x, v.y}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this first, then other: (other * this)(p) = other(this(p)).
    constexpr AffineTransform then(const AffineTransform& o) const {
        // Order matters: a shift by 5 then a scale of 2 gives tx = 5 * 2 = 10, while the scale
        // first leaves tx at 5.
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A zero determinant flattens the plane and cannot be undone; the identity is returned in
        // place of a division by zero.
        if (det == 0) return IDENTITY;
        float inv = 1.0f / det;
        // The last two terms undo the shift after the inverted scaling. For scale 2 and tx 10, inv
        // is 0.25, a becomes 0.5 and tx becomes -20 * 0.25 = -5, so 16 maps back to 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // The smallest axis-aligned rectangle around the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
    constexpr bool isTranslateScaleOnly() const { return b == 0 && c == 0; }
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since rotation or mirroring changes which are outermost. A
    // quarter turn (a 0, b 1, c -1, d 0) takes (0, 0, 4, 2) to (-2, 0, 2, 4).
    Vec2 p1 = apply({r.getMinX(), r.getMinY()}), p2 = apply({r.getMaxX(), r.getMinY()});
    Vec2 p3 = apply({r.getMinX(), r.getMaxY()}), p4 = apply({r.getMaxX(), r.getMaxY()});
    float minX = std::fmin(std::fmin(p1.x, p2.x), std::fmin(p3.x, p4.x));
    float maxX = std::fmax(std::fmax(p1.x, p2.x), std::fmax(p3.x, p4.x));
    float minY = std::fmin(std::fmin(p1.y, p2.y), std::fmin(p3.y, p4.y));
    float maxY = std::fmax(std::fmax(p1.y, p2.y), std::fmax(p3.y, p4.y));
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace pf
