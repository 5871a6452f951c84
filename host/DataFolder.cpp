// Where saved progress lives (the XDG data folder or --data-dir), made private, and the lock that guards it.
#include "DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// Makes every missing folder of `path` with mode 0700 (whatever the umask); folders that are there,
// through symbolic links or not, are left as they are. False with the reason in `why`.
bool makeFolders(const std::string& path, std::string& why) {
    // Walks the prefixes from the top down, so each parent exists before its child is made:
    // "/a/b/" checks "/a", then "/a/b", and skips the final "/a/b/". Searching from index 1 passes
    // over the root slash.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != '/') {
            struct stat info;
            if (::stat(prefix.c_str(), &info) == 0) {
                if (!S_ISDIR(info.st_mode)) {
                    why = prefix == path ? "it is not a folder" : prefix + " is not a folder";
                    return false;
                }
            } else if (errno != ENOENT || (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)) {
                // EEXIST is let through above because another process may create the folder
                // between the stat and the mkdir.
                why = std::strerror(errno);
                return false;
            } else {
                ::chmod(prefix.c_str(), 0700);
            }
        }
        // Tested at the end so that the last prefix, which is the whole path, is handled too.
        if (end == std::string::npos) return true;
    }
}

// Accepts null, which is what getenv returns for an unset variable.
bool isAbsolute(const char* path) { return path && path[0] == '/'; }

} // namespace

// A relative XDG_DATA_HOME is passed over in favour of home. "/data//" gives
// "/data/Scoopalo/Scoopalo/".
std::string userDataFolder(const char* xdgDataHome, const char* home) {
    std::string base;
    if (isAbsolute(xdgDataHome))
        base = xdgDataHome;
    else if (isAbsolute(home))
        base = std::string(home) + "/.local/share";
    else
        return {};
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The trimming loop leaves a lone "/" in place, so that base must not get a second slash.
    return base + (base == "/" ? "" : "/") + "Scoopalo/Scoopalo/";
}

std::string resolveDataFolder(const std::string& chosen, std::string& error) {
    std::string folder = chosen;
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        // Declared outside the block because `home` points into it until userDataFolder has run,
        // whereas the passwd buffer ends with the block. If the lookup fails it stays empty, which
        // does not count as absolute.
        std::string fromPasswd;
        if (!isAbsolute(home)) {
            struct passwd entry, *found = nullptr;
            char buffer[4096];
            if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found) fromPasswd = found->pw_dir;
            home = fromPasswd.c_str();
        }
        folder = userDataFolder(std::getenv("XDG_DATA_HOME"), home);
        if (folder.empty()) {
            error = "cannot find the user's data folder: neither XDG_DATA_HOME nor HOME is an absolute path "
                    "(use --data-dir DIR)";
            return {};
        }
    }
    std::string why;
    if (!makeFolders(folder, why)) {
        error = "cannot use '" + folder + "' as the data folder: " + why;
        return {};
    }
    // makeFolders leaves existing folders as they are, so their permissions still have to be
    // tested.
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        error = "cannot use '" + folder + "' as the data folder: " + std::strerror(errno);
        return {};
    }
    // Callers can append a file name directly, as acquire does with its lock file.
    if (folder.back() != '/') folder += '/';
    return folder;
}

// The descriptor stays open while the object lives, because the lock lasts only as long as it
// does.
bool InstanceLock::acquire(const std::string& folder, std::string& error) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error = "cannot open the data folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    int locked = flock(fd_, LOCK_EX | LOCK_NB);
    // EWOULDBLOCK means another copy holds the folder. It must not lead to the lock file, which
    // that copy has not locked, or both would run.
    if (locked != 0 && errno != EWOULDBLOCK) {
        // A file system that cannot lock a folder (network ones) gets a lock file instead, never
        // followed through a symbolic link.
        ::close(fd_);
        const std::string path = folder + "scoopalo.lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            error = "cannot lock the data folder " + folder + ": cannot open " + path + ": " + std::strerror(errno);
            return false;
        }
        locked = flock(fd_, LOCK_EX | LOCK_NB);
    }
    if (locked != 0) {
        // Saved first, since close may overwrite errno.
        int why = errno;
        ::close(fd_);
        // Keeps the destructor from closing the same number again, which by then could belong to
        // another open file.
        fd_ = -1;
        error = why == EWOULDBLOCK ? "Scoopalo is already running on the data folder " + folder +
                                         " (close the other copy first, or use --data-dir DIR)"
                                   : "cannot lock the data folder " + folder + ": " + std::strerror(why);
        return false;
    }
    return true;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

} // namespace host
