// Holding the asset folder against the manifest built into the program.
#include "AssetPack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

bool checkAssetPack(const std::string& folder, std::string& error) {
    // An empty folder stays empty, so the manifest's paths are then taken relative to the working
    // directory.
    const std::string root = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (size_t i = 0; i < ASSET_MANIFEST_SIZE; ++i) {
        const std::string path = root + ASSET_MANIFEST[i];
        std::string why;
        // O_NONBLOCK keeps the open from waiting forever if a named pipe stands at this path; the
        // regular-file test then rejects it.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat info;
        if (fd < 0)
            why = errno == ENOENT ? "it is missing" : std::strerror(errno);
        else if (::fstat(fd, &info) != 0)
            why = std::strerror(errno);
        else if (!S_ISREG(info.st_mode))
            why = "it is not a file";
        // By now the reason is already text in `why`, so close cannot disturb it by changing
        // errno.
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
