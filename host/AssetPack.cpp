// Finding the asset folder without throwing, and holding it against the manifest built into the program.
#include "AssetPack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#ifndef SCOOPALO_ASSET_DIR
#define SCOOPALO_ASSET_DIR ""
#endif
#ifndef SCOOPALO_INSTALLED_ASSET_DIR
#define SCOOPALO_INSTALLED_ASSET_DIR ""
#endif

namespace host {

namespace {

// Empty when `folder` is a folder whose files can be listed and read; otherwise why not.
std::string unusableFolder(const std::string& folder) {
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "it is not a folder";
    if (::access(folder.c_str(), R_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

// The folder of the running program's installation, share/scoopalo/assets beside its bin/.
std::string besideTheProgram() {
    std::vector<char> self(4096);
    ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) return {};
    std::string program(self.data(), size_t(length));
    for (int up = 0; up < 2; ++up) {
        size_t slash = program.rfind('/');
        if (slash == std::string::npos) return {};
        program.resize(slash);
    }
    return program + "/share/scoopalo/assets";
}

} // namespace

std::string findAssetFolder(const std::string& chosen, std::string& error) {
    if (!chosen.empty()) {
        std::string why = unusableFolder(chosen);
        if (why.empty()) return chosen;
        error = "cannot use '" + chosen + "' as the asset folder: " + why;
        return {};
    }
    std::vector<std::string> tried;
    for (std::string candidate :
         {std::string(SCOOPALO_ASSET_DIR), std::string(SCOOPALO_INSTALLED_ASSET_DIR), besideTheProgram()}) {
        if (candidate.empty()) continue;
        if (unusableFolder(candidate).empty()) return candidate;
        tried.push_back(candidate);
    }
    error = "cannot find the game's pictures and sounds";
    for (size_t i = 0; i < tried.size(); ++i) error += (i ? ", " : " (looked in ") + tried[i];
    error += tried.empty() ? "; use --assets DIR" : "); use --assets DIR";
    return {};
}

bool checkAssetPack(const std::string& folder, std::string& error) {
    const std::string root = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (size_t i = 0; i < ASSET_MANIFEST_SIZE; ++i) {
        const std::string path = root + ASSET_MANIFEST[i];
        std::string why;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat info;
        if (fd < 0)
            why = errno == ENOENT ? "it is missing" : std::strerror(errno);
        else if (::fstat(fd, &info) != 0)
            why = std::strerror(errno);
        else if (!S_ISREG(info.st_mode))
            why = "it is not a file";
        if (fd >= 0) ::close(fd);
        if (!why.empty()) {
            error = "the asset folder '" + folder + "' is incomplete: '" + ASSET_MANIFEST[i] + "' cannot be read (" +
                    why + ")";
            return false;
        }
    }
    return true;
}

} // namespace host
