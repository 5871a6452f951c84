// The angle is brought into [-pi/4, pi/4] by a whole number of quarter turns (pi/2 split into a
// 33-bit head, whose multiples are exact, and its tail), then the quarter's sine or cosine comes from
// minimax polynomials good to double precision. Only + - * / sqrt in double and floor are used,
// which IEEE arithmetic gives bit for bit everywhere; this file is built without fused multiply-adds.
#include "Trig.h"

#include <cmath>

namespace pf {

namespace {
constexpr double TWO_OVER_PI = 6.36619772367581382433e-01;
constexpr double PIO2_HEAD = 1.57079632673412561417e+00; // the first 33 bits of pi/2
constexpr double PIO2_TAIL = 6.07710050650619224932e-11; // pi/2 - PIO2_HEAD

// sin(r) and cos(r) for |r| <= pi/4.
double sinPoly(double r) {
    const double z = r * r;
    const double p = -1.66666666666666324348e-01 +
                     z * (8.33333333332248946124e-03 +
                          z * (-1.98412698298579493134e-04 +
                               z * (2.75573137070700676789e-06 +
                                    z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10))));
    return r + r * z * p;
}

double cosPoly(double r) {
    const double z = r * r;
    const double p = 4.16666666666666019037e-02 +
                     z * (-1.38888888888741095749e-03 +
                          z * (2.48015872894767294178e-05 +
                               z * (-2.75573143513906633035e-07 +
                                    z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))));
    return 1.0 - 0.5 * z + z * z * p;
}

// The angle less k quarter turns, and k modulo 4.
double reduce(float radians, int& quarter) {
    const double x = radians;
    const double k = std::floor(x * TWO_OVER_PI + 0.5);
    quarter = int(k - 4.0 * std::floor(k / 4.0));
    return (x - k * PIO2_HEAD) - k * PIO2_TAIL;
}
} // namespace

float sine(float radians) {
    if (!std::isfinite(radians)) return radians - radians; // NaN, as the C library gives
    int quarter = 0;
    const double r = reduce(radians, quarter);
    switch (quarter) {
    case 0: return float(sinPoly(r));
    case 1: return float(cosPoly(r));
    case 2: return float(-sinPoly(r));
    default: return float(-cosPoly(r));
    }
}

float cosine(float radians) {
    if (!std::isfinite(radians)) return radians - radians;
    int quarter = 0;
    const double r = reduce(radians, quarter);
    switch (quarter) {
    case 0: return float(cosPoly(r));
    case 1: return float(-sinPoly(r));
    case 2: return float(-cosPoly(r));
    default: return float(sinPoly(r));
    }
}

// The angle comes from atan(t) for t = min/max of |x|, |y| in [0, 1], halved twice by
// atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))) to t <= tan(pi/16), then the odd series to t^23.
double arcTangent2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax == 0 && ay == 0) return 0;
    constexpr double PI = 3.14159265358979311600e+00;
    double a = 0;
    if (std::isinf(ax) || std::isinf(ay)) {
        a = std::isinf(ax) ? (std::isinf(ay) ? PI / 4 : 0) : PI / 2;
    } else {
        const bool steep = ay > ax;
        double t = steep ? ax / ay : ay / ax;
        t = t / (1.0 + std::sqrt(1.0 + t * t));
        t = t / (1.0 + std::sqrt(1.0 + t * t));
        const double t2 = t * t;
        double series = 1.0 / 23;
        for (int k = 21; k >= 1; k -= 2) series = 1.0 / k - t2 * series;
        a = 4.0 * t * series;
        if (steep) a = PI / 2 - a;
    }
    if (x < 0) a = PI - a;
    return std::signbit(y) ? -a : a;
}

float length(float x, float y) { return float(std::sqrt(double(x) * x + double(y) * y)); }

} // namespace pf
