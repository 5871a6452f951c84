// The customers' 48-bit generator: x' = (0x5DEECE66D x + 0xB) mod 2^48, drawing its upper 31 bits.
#include "base/Rand48.h"

namespace pf::rand48 {
namespace {

constexpr uint64_t MULTIPLIER = 0x5DEECE66Dull;
constexpr uint64_t INCREMENT = 0xBull;
constexpr uint64_t MASK_48 = (uint64_t(1) << 48) - 1;
// The low 16 bits a seed starts with.
constexpr uint64_t SEED_LOW = 0x330Eull;

// Unseeded, the sequence starts where the C library's does before any srand48.
uint64_t state = 0x1234ABCD330Eull;

} // namespace

void seed(int64_t value) { state = ((uint64_t(value) & 0xFFFFFFFFull) << 16) | SEED_LOW; }

int32_t next() {
    state = (MULTIPLIER * state + INCREMENT) & MASK_48;
    return int32_t(state >> 17);
}

} // namespace pf::rand48
