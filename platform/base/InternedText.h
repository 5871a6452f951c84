// Texts kept once for the program's life (picture paths and frame names: a bounded set), so that
// what holds one keeps a pointer instead of a copy of its own.
#pragma once
#include <string>

namespace pf {

// The one kept copy of `text`; the reference stays valid until the program ends.
const std::string& internText(const std::string& text);

} // namespace pf
