// Where platform objects (nodes, actions, listeners, frames) live: pools by size, so that a big
// tree sits densely in memory in the order it was made and making or ending a node is a pointer
// push or pop instead of a trip through the general allocator.
#pragma once
#include <cstddef>

namespace pf {

namespace objectpool {

// Objects bigger than this come from the general allocator.
constexpr size_t LARGEST_POOLED = 512;

// Memory for one object of `bytes`; never null (runs out as new does).
void* allocate(size_t bytes);
// Gives back what allocate(bytes) returned, with the same size, on the thread that took it.
void release(void* memory, size_t bytes);

} // namespace objectpool

} // namespace pf
