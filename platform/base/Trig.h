// Sine and cosine with the same bits on every platform: C libraries (glibc, the page's musl, the
// Windows runtime) round some results differently in the last bit, and a turned node's corners, which
// the automation dump writes, would then differ between the desktop, the page and Windows.
#pragma once

namespace pf {

// Of an angle in radians, computed in double precision by our own range reduction and polynomials and
// rounded once to float: the nearest float to the true value but for the rarest near-ties.
float sine(float radians);
float cosine(float radians);

} // namespace pf
