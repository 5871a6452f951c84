// Asking for memory a walk will read shortly, so that a big tree's nodes arrive while the one
// before them is worked on instead of one cache miss after another.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pf {

constexpr size_t CACHE_LINE = 64;

// Starts loading every cache line of [object, object + bytes); a hint only (nothing happens where
// the compiler has no prefetch).
inline void prefetchBytes(const void* object, size_t bytes) {
#if defined(__GNUC__) || defined(__clang__)
    const uintptr_t begin = reinterpret_cast<uintptr_t>(object) & ~uintptr_t(CACHE_LINE - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(object) + bytes;
    for (uintptr_t line = begin; line < end; line += CACHE_LINE)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
#else
    (void)object;
    (void)bytes;
#endif
}

} // namespace pf
