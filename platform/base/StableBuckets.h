// A stable ordering by a key that takes only a few values (z layers), in time linear in the items.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace pf {

// Orders items[0, n) by keyOf(item), keeping the present order among equal keys, through `scratch`
// (room for n items). Returns false, leaving the items as they were, when the keys take more than
// MAX_BUCKETS values: the caller then sorts some other way. A frame has a handful of z layers, so
// this is one counting pass and one placing pass instead of a comparison sort.
template<class T, class KeyOf>
bool stableBucketSort(T* items, size_t n, T* scratch, KeyOf keyOf) {
    constexpr size_t MAX_BUCKETS = 16;
    using Key = decltype(keyOf(*items));
    std::array<Key, MAX_BUCKETS> keys{};
    std::array<uint32_t, MAX_BUCKETS + 1> start{};
    size_t distinct = 0;
    for (size_t i = 0; i < n; ++i) {
        const Key key = keyOf(items[i]);
        const size_t at = size_t(std::lower_bound(keys.begin(), keys.begin() + distinct, key) - keys.begin());
        if (at < distinct && keys[at] == key) {
            ++start[at + 1];
            continue;
        }
        if (distinct == MAX_BUCKETS) return false;
        for (size_t k = distinct; k > at; --k) {
            keys[k] = keys[k - 1];
            start[k + 1] = start[k];
        }
        keys[at] = key;
        start[at + 1] = 1;
        ++distinct;
    }
    for (size_t k = 1; k <= distinct; ++k) start[k] += start[k - 1];
    size_t last = 0; // runs of one key are the rule: try the previous bucket first
    for (size_t i = 0; i < n; ++i) {
        const Key key = keyOf(items[i]);
        if (!(keys[last] == key))
            last = size_t(std::lower_bound(keys.begin(), keys.begin() + distinct, key) - keys.begin());
        scratch[start[last]++] = items[i];
    }
    std::copy(scratch, scratch + n, items);
    return true;
}

} // namespace pf
