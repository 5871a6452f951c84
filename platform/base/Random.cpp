// The platform's one seedable random generator.
#include "base/Random.h"

#include <random>

namespace pf {
namespace {

std::mt19937_64& generator() {
    // Seeded from the system until a test or the host sets a seed.
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

} // namespace

void setRandomSeed(uint64_t seed) { generator().seed(seed); }

int random(int min, int max) {
    if (min > max) std::swap(min, max);
    // Unbiased: reject draws from the incomplete last block of the 64-bit range.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min)) + 1;
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    uint64_t draw;
    do draw = generator()();
    while (draw > limit);
    return int(int64_t(min) + int64_t(draw % span));
}

float randomUnit() {
    // 24 random bits: every value is exact in a float and below 1.
    return float(generator()() >> 40) * (1.0f / 16777216.0f);
}

} // namespace pf
