// Writing a file the automation asked for (a dump, a shot), with every write and the close checked.
#pragma once
#include <string>

namespace host {

// Writes `bytes` as the whole of `path`. A regular file (or a new one) is written beside its place
// and renamed over it once complete, so a failed write leaves the old file as it was; a device or a
// pipe is written directly. False, with `error` naming the path and the reason, when any write, the
// close or the rename fails.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error);

} // namespace host
