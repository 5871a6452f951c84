// Where the game's pictures, fonts and sounds are read from: the folder asked for, the pack installed
// beside the program, or the build's own tree.
#pragma once
#include <string>

namespace host {

// The asset folder for this run: `chosen` when given (it must exist); otherwise the pack under the
// program's own install prefix (share/scoopalo/assets next to bin/), so a copy installed anywhere finds
// its own pack; otherwise, for the program the build made, the build's generated tree. Empty, with
// `error` naming the chosen folder and why it cannot be used, or every folder tried, when none is there.
std::string findAssets(const std::string& chosen, std::string& error);

// The pack that belongs to the program at `program` (the path of the running executable), by the
// install layout: empty when `program` has no folder.
std::string installedAssetsBeside(const std::string& program);

} // namespace host
