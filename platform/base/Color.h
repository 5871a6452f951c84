// Colours: 8-bit RGB tints, 8-bit RGBA and float RGBA (particles).
#pragma once
#include <cstdint>

namespace pf {

// Plain value colours that start out white, and opaque where they have alpha; brace lists fill the
// channels in declared order.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    // Only declared here, as the type is still incomplete; the inline constexpr definitions below
    // may appear in many sources.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

struct Color4B {
    // Color4B{10, 20, 30} keeps a at 255, so it is opaque.
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    // Compares floats exactly, so a NaN channel makes a colour unequal even to itself.
    constexpr bool operator==(const Color4F&) const = default;
};

} // namespace pf
