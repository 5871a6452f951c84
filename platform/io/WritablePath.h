// Whether a file can be written at a path: what a dump or a screenshot checks before it writes.
#pragma once
#include <string>

namespace pf {

// False, with `error` saying "cannot write PATH: ..." as the automation answers it, when `path` is a
// folder or its folder does not exist.
bool checkWritablePath(const std::string& path, std::string& error);

} // namespace pf
