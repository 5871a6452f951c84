// The 48-bit linear congruential generator that customers draw from, in our own code so that every
// platform (the desktop, the web page, Windows) draws the same numbers from the same seed.
#pragma once
#include <cstdint>

namespace pf::rand48 {

// Starts the sequence from a seed: only its low 32 bits count, as with the C library's srand48.
void seed(int64_t value);
// The next draw: a non-negative number below 2^31, the C library's lrand48 sequence.
int32_t next();

} // namespace pf::rand48
