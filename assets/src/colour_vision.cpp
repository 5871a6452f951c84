// Colour-vision simulation (Machado 2009, severity 1), CIE L*a*b* and the CIEDE2000 difference.
#include "colour_vision.h"

#include <algorithm>
#include <cmath>

namespace colour_vision {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", table of matrices at severity 1.0, applied to linear RGB.
constexpr Matrix IDENTITY{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row makes one output channel from red, green and blue. The rows of all three matrices add
// up to 1 within rounding, so greys and white stay as they are.
constexpr Matrix DEUTERANOPIA{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix PROTANOPIA{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix TRITANOPIA{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// The references stay valid because the matrices are constants with static lifetime. Normal vision
// gets the identity, so callers need no special case.
const Matrix& matrixOf(Vision v) {
    switch (v) {
    case Vision::deuteranopia: return DEUTERANOPIA;
    case Vision::protanopia: return PROTANOPIA;
    case Vision::tritanopia: return TRITANOPIA;
    default: return IDENTITY;
    }
}

double deg(double rad) { return rad * 180.0 / M_PI; }
double rad(double deg) { return deg * M_PI / 180.0; }

} // namespace

const char* visionName(Vision v) {
    switch (v) {
    case Vision::deuteranopia: return "deuteranopia";
    case Vision::protanopia: return "protanopia";
    case Vision::tritanopia: return "tritanopia";
    default: return "normal vision";
    }
}

// Undoes the sRGB curve, which is a straight line near black and a power above it: 0.5 becomes
// about 0.214.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double toSrgb(double c) {
    // Clamping first keeps a negative value away from the power and the result within 0..1.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// The matrices can leave the displayable range: pure red under protanopia gives about (0.152,
// 0.115, -0.004), and the clamp lifts the last channel to 0.
std::array<double, 3> simulateLinear(Vision v, const std::array<double, 3>& c) {
    const Matrix& m = matrixOf(v);
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[size_t(i)] = std::clamp(m[size_t(i)][0] * c[0] + m[size_t(i)][1] * c[1] + m[size_t(i)][2] * c[2], 0.0, 1.0);
    return out;
}

// The matrix mixes amounts of light, so the channels are made linear before it and encoded again
// after it.
Srgb simulate(Vision v, Srgb c) {
    auto s = simulateLinear(v, {toLinear(c.r), toLinear(c.g), toLinear(c.b)});
    return {toSrgb(s[0]), toSrgb(s[1]), toSrgb(s[2])};
}

Lab labOfLinear(const std::array<double, 3>& c) {
    // sRGB primaries to XYZ, then to L*a*b* relative to the D65 white
    const double X = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
    const double Y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double Z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
    // The cube root is too steep near zero, so a straight line replaces it there. Both branches
    // give 6/29 at the joint, and 0 gives 16/116, which makes L exactly 0 for black.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    // Dividing by the white point maps white to 1 on all axes, hence L = 100 with a and b near 0.
    // Y needs no division because its white is already 1.
    const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal (2005), "The CIEDE2000 Color-Difference Formula: Implementation Notes".
double ciede2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b), cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    // Stretches the a axis for dull colours: the factor 1 + g is 1.5 at zero chroma and approaches
    // 1 for vivid ones.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(x.b, a1), hp2 = hue(y.b, a2);
    const double dL = y.L - x.L, dC = cp2 - cp1;
    double dh = 0;
    // A grey has no hue, so a pair with a grey keeps dh at 0. Otherwise the shorter way round is
    // taken: from 350 to 10 degrees, -340 becomes 20.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
    const double lMean = (x.L + y.L) / 2, cpMean = (cp1 + cp2) / 2;
    double hMean = hp1 + hp2;
    // The mean must also lie on the shorter arc: 350 and 10 give 0, 10 and 340 give 355. With a
    // grey in the pair the plain sum is kept, which is the other colour's hue.
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            hMean = (hp1 + hp2) / 2;
        else
            hMean = hp1 + hp2 < 360 ? (hp1 + hp2 + 360) / 2 : (hp1 + hp2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    // Lightness steps count fully around L = 50 and less towards the ends; at a mean of 100 the
    // divisor is about 1.75.
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    // Couples chroma and hue differences for strong blues. dTheta peaks at hue 275 and fades
    // quickly away from it, and rc is near 0 for dull colours.
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

} // namespace colour_vision
