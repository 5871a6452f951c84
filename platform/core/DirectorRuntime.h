// The director's frame machinery offered to the scene graph as its node runtime.
#pragma once

namespace pf {

// Installs the director's runtime for every node (done once, before the program's main).
void installDirectorRuntime();

} // namespace pf
