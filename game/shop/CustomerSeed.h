// The seed a customer's draws start from: its wall-clock second and its number in the level, well mixed.
#pragma once

#include <cstdint>

namespace customer_seed {

// A customer's look, side, waits and order are fixed by the second it walks in and by how many customers
// came before it in the level, yet neighbours in either are unrelated: both go through a strong integer
// mix (the SplitMix64 finaliser), whose upper half seeds the 48-bit generator.
inline long seedFor(int64_t second, int number) {
    uint64_t z = uint64_t(second) + uint64_t(uint32_t(number)) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return long(z >> 33);
}

} // namespace customer_seed
