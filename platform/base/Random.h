// The platform's one seedable random generator (uniform integers in a range).
#pragma once
#include <cstdint>

namespace pf {

void setRandomSeed(uint64_t seed);
// Uniform integer in [min, max] (inclusive); min > max is treated as swapped.
int random(int min, int max);
// Uniform float in [0, 1).
float randomUnit();

} // namespace pf
