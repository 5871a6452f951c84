// How colours look to players with colour-vision deficiencies, and how far apart two colours look.
// Shared by the generator's order montage and the asset tests; it needs nothing but the standard library.
#pragma once

#include <array>

namespace colour_vision {

// A colour in sRGB, each channel 0..1.
struct Srgb {
    double r = 0, g = 0, b = 0;
};
struct Lab {
    double L = 0, a = 0, b = 0;
};

// Normal vision and the three dichromacies, as Machado, Oliveira and Fernandes (2009) simulate them at
// severity 1: a 3x3 matrix over linear RGB.
enum class Vision { normal, deuteranopia, protanopia, tritanopia };
constexpr std::array<Vision, 4> ALL_VISIONS{Vision::normal, Vision::deuteranopia, Vision::protanopia,
                                            Vision::tritanopia};
const char* visionName(Vision v);

double toLinear(double srgbChannel);
double toSrgb(double linearChannel);
// The linear-RGB colour as the vision sees it (channels clamped to 0..1).
std::array<double, 3> simulateLinear(Vision v, const std::array<double, 3>& linear);
Srgb simulate(Vision v, Srgb c);

// CIE L*a*b* under D65 of a linear-RGB colour.
Lab labOfLinear(const std::array<double, 3>& linear);
// The CIEDE2000 colour difference (kL = kC = kH = 1).
double ciede2000(const Lab& x, const Lab& y);

} // namespace colour_vision
