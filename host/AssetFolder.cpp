// Finding the asset pack: the chosen folder, the installed pack relative to the program, the build's tree.
#include "AssetFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "RunningProgram.h"
#include "io/FileSystem.h"

// From the program's folder to its installed pack, e.g. "../share/scoopalo/assets" (set by the build).
#ifndef SCOOPALO_ASSETS_FROM_PROGRAM
#define SCOOPALO_ASSETS_FROM_PROGRAM "../share/scoopalo/assets"
#endif
// The build's own program and the tree it generated; only that program falls back on the tree.
#ifndef SCOOPALO_BUILD_PROGRAM
#define SCOOPALO_BUILD_PROGRAM ""
#endif
#ifndef SCOOPALO_ASSET_DIR
#define SCOOPALO_ASSET_DIR ""
#endif

namespace host {

namespace fs = std::filesystem;

std::string installedAssetsBeside(const std::string& program) {
    fs::path folder = pf::files::pathOf(program).parent_path();
    if (folder.empty()) return {};
    return pf::files::textOf((folder / SCOOPALO_ASSETS_FROM_PROGRAM).lexically_normal());
}

namespace {
// Empty when `folder` is a folder whose files can be listed and read; otherwise why not, in words
// (never an exception: a path too long or a folder out of reach is a reason like any other).
std::string unusableFolder(const std::string& folder) {
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "it is not a folder";
    if (::access(folder.c_str(), R_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(pf::files::pathOf(a), pf::files::pathOf(b), ec);
}
} // namespace

std::string findAssets(const std::string& chosen, std::string& error) {
    if (!chosen.empty()) {
        std::string why = unusableFolder(chosen);
        if (why.empty()) return chosen;
        error = "cannot use '" + chosen + "' as the asset folder: " + why;
        return {};
    }
    const std::string program = runningProgram();
    std::vector<std::string> candidates;
    if (!program.empty()) candidates.push_back(installedAssetsBeside(program));
    // An installed copy never reads the build folder it was made in, even when that is still there.
    if (sameFile(program, SCOOPALO_BUILD_PROGRAM)) candidates.push_back(SCOOPALO_ASSET_DIR);
    for (const std::string& candidate : candidates)
        if (!candidate.empty() && unusableFolder(candidate).empty()) return candidate;
    error = "cannot find the game's pictures and sounds";
    if (program.empty()) error += std::string(" (the program's own path is unknown: ") + RUNNING_PROGRAM_SOURCE + ")";
    for (size_t i = 0; i < candidates.size(); ++i) error += (i ? ", " : " (looked in ") + candidates[i];
    error += candidates.empty() ? "; use --assets DIR" : "); use --assets DIR";
    return {};
}

} // namespace host
