// Sine, cosine, the angle of a point and a vector's length with the same bits on every platform: C libraries (glibc, the page's musl, the
// Windows runtime) round some results differently in the last bit, and a turned node's corners, which
// the automation dump writes, would then differ between the desktop, the page and Windows.
#pragma once

namespace pf {

// Of an angle in radians, computed in double precision by our own range reduction and polynomials and
// rounded once to float: the nearest float to the true value but for the rarest near-ties.
float sine(float radians);
float cosine(float radians);

// The angle of the point (x, y) from the positive x axis, in radians in [-pi, pi], from double
// arithmetic and square roots only (0 for the origin); good to about 1e-15.
double arcTangent2(double y, double x);

// The length of (x, y), as the nearest float to the double-precision root.
float length(float x, float y);

} // namespace pf
