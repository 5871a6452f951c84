// The node runtime in use.
#include "scene/NodeRuntime.h"

#include <cassert>

namespace pf {
namespace {
// Holds the one borrowed runtime that nodes reach; install replaces it without deleting, and
// nodeRuntime asserts that it is set.
NodeRuntime* current = nullptr;
}

void NodeRuntime::install(NodeRuntime* runtime) { current = runtime; }
NodeRuntime* NodeRuntime::installed() { return current; }

NodeRuntime& nodeRuntime() {
    assert(current && "the director installs the node runtime before any node runs");
    return *current;
}

} // namespace pf
