// The data folder's lock on POSIX systems: a lock on the folder (or its lock file), and on Linux a
// name of this machine that no change to the folder's files can take away.
#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/socket.h>
#include <sys/un.h>
#define SCOOPALO_MACHINE_NAMES 1
#endif

#include "base/Log.h"

namespace host {

namespace {

constexpr const char* LOCK_FILE = "scoopalo.lock";
// A lock file swapped for another between opening and locking it is opened again, this many times.
constexpr int LOCK_FILE_ATTEMPTS = 16;

std::string alreadyRunning(const std::string& folder) {
    return "Scoopalo is already running on the data folder " + folder +
           " (close the other copy first, or use --data-dir DIR)";
}

#ifdef SCOOPALO_MACHINE_NAMES
uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

enum class Meeting { Bound, HeldByOurs, HeldByAnother, Failed };

// Binds `name` in the machine's abstract socket names (Linux): a name, not a file, so deleting or
// replacing anything in the folder cannot free it while the copy that bound it lives. A name that
// is taken belongs to a copy of ours when its holder runs as the same user; when it cannot be told
// (the holder is busy or not listening yet), it is taken to be ours.
Meeting meetAt(const std::string& name, int& fd, std::string& why) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length); // sun_path[0] == 0: the abstract namespace
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::strerror(errno);
        return Meeting::Failed;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0 && ::listen(fd, 4) == 0)
        return Meeting::Bound;
    const int bindError = errno;
    ::close(fd);
    fd = -1;
    if (bindError != EADDRINUSE) {
        why = std::strerror(bindError);
        return Meeting::Failed;
    }
    int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0) return Meeting::HeldByOurs;
    Meeting answer = Meeting::HeldByOurs;
    if (::connect(probe, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
        ucred peer{};
        socklen_t peerSize = sizeof peer;
        if (::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) == 0 && peer.uid != ::getuid())
            answer = Meeting::HeldByAnother;
    }
    ::close(probe);
    return answer;
}
#endif

} // namespace

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::held() const { return folderFd_ >= 0; }

void InstanceLock::release() {
    // Closing lets go: the lock with the last descriptor of its open file, the names with their sockets.
    for (int* fd : {&folderFd_, &machineFds_[0], &machineFds_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool InstanceLock::acquire(const std::string& folder, std::string& error, Way way) {
    release();
    struct stat folderInfo;
    if (::stat(folder.c_str(), &folderInfo) != 0) {
        error = "cannot open the data folder " + folder + ": " + std::strerror(errno);
        return false;
    }
#ifdef SCOOPALO_MACHINE_NAMES
    // The folder by its real path and by its identity on its disk: whatever is renamed, deleted or
    // put in its place, a second copy on this machine reaching the same store meets one of them.
    char* real = ::realpath(folder.c_str(), nullptr);
    const std::string realPath = real ? real : folder;
    std::free(real);
    char names[2][96];
    std::snprintf(names[0], sizeof names[0], "scoopalo/%u/path/%016llx", unsigned(::getuid()),
                  (unsigned long long)fnv1a(realPath));
    std::snprintf(names[1], sizeof names[1], "scoopalo/%u/folder/%llx:%llx", unsigned(::getuid()),
                  (unsigned long long)folderInfo.st_dev, (unsigned long long)folderInfo.st_ino);
    for (int i = 0; i < 2; ++i) {
        std::string why;
        switch (meetAt(names[i], machineFds_[i], why)) {
        case Meeting::Bound: break;
        case Meeting::HeldByOurs:
            release();
            error = alreadyRunning(folder);
            return false;
        case Meeting::HeldByAnother:
            pf::logWarn("host", "another user holds this machine's lock name of " + folder +
                                    "; the folder's own lock alone keeps a second copy off it");
            break;
        case Meeting::Failed:
            pf::logWarn("host", "cannot take this machine's lock name of " + folder + " (" + why +
                                    "); the folder's own lock alone keeps a second copy off it");
            break;
        }
    }
#endif

    if (way == Way::Folder) {
        folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd_ < 0) {
            const int why = errno;
            release();
            error = "cannot open the data folder " + folder + ": " + std::strerror(why);
            return false;
        }
        if (::flock(folderFd_, LOCK_EX | LOCK_NB) == 0) return true;
        const int why = errno;
        ::close(folderFd_);
        folderFd_ = -1;
        if (why == EWOULDBLOCK) {
            release();
            error = alreadyRunning(folder);
            return false;
        }
        // The file system cannot lock a folder (some network ones): a lock file in it instead.
    }

    const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + LOCK_FILE;
    for (int attempt = 0; attempt < LOCK_FILE_ATTEMPTS; ++attempt) {
        // Never followed through a symbolic link.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int why = errno;
            release();
            error = "cannot lock the data folder " + folder + ": cannot open " + path + ": " + std::strerror(why);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            release();
            error = why == EWOULDBLOCK ? alreadyRunning(folder)
                                       : "cannot lock the data folder " + folder + ": " + std::strerror(why);
            return false;
        }
        // The lock counts only when the file locked is still the one under the name: a file
        // deleted or replaced meanwhile is let go and the name opened again.
        struct stat locked, named;
        if (::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino) {
            folderFd_ = fd;
            return true;
        }
        ::close(fd);
    }
    release();
    error = "cannot lock the data folder " + folder + ": " + path + " keeps being replaced";
    return false;
}

} // namespace host
