// Where saved progress lives (SDL's per-user folder or --data-dir) and the flock that guards it.
#include "DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace host {

std::string resolveDataFolder(const std::string& chosen, std::string& error) {
    std::string folder;
    if (!chosen.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(chosen, ec);
        if (!std::filesystem::is_directory(chosen)) {
            error =
                "cannot use '" + chosen + "' as the data folder" + (ec ? ": " + ec.message() : ": it is not a folder");
            return {};
        }
        folder = chosen;
    } else {
        char* pref = SDL_GetPrefPath("Scoopalo", "Scoopalo");
        if (!pref) {
            error = std::string("cannot find the user's data folder: ") + SDL_GetError() + " (use --data-dir DIR)";
            return {};
        }
        folder = pref;
        SDL_free(pref);
    }
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool InstanceLock::acquire(const std::string& folder, std::string& error) {
    std::string path = folder + "scoopalo.lock";
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        close(fd_);
        fd_ = -1;
        error = why == EWOULDBLOCK ? "Scoopalo is already running on the data folder " + folder +
                                         " (close the other copy first, or use --data-dir DIR)"
                                   : "cannot lock " + path + ": " + std::strerror(why);
        return false;
    }
    return true;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_); // closing releases the lock
}

} // namespace host
