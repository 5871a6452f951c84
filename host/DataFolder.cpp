// Where saved progress lives (the XDG data folder or --data-dir), made private.
#include "DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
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
    // Takes the path one folder deeper each round, parents first, because mkdir makes a single
    // level. The search starts at 1 to pass over a leading slash: /a/b/c gives /a, /a/b and
    // /a/b/c, the last when no slash is left and substr takes the whole path.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        // A doubled or trailing slash gives a prefix ending in a slash; that folder was already
        // handled in the round before.
        if (!prefix.empty() && prefix.back() != '/') {
            struct stat info;
            if (::stat(prefix.c_str(), &info) == 0) {
                if (!S_ISDIR(info.st_mode)) {
                    why = prefix == path ? "it is not a folder" : prefix + " is not a folder";
                    return false;
                }
            } else if (errno != ENOENT || (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)) {
                // EEXIST from mkdir isn't a failure, since another process may have made the
                // folder after the stat.
                why = std::strerror(errno);
                return false;
            } else {
                ::chmod(prefix.c_str(), 0700);
            }
        }
        if (end == std::string::npos) return true;
    }
}

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

} // namespace

std::string userDataFolder(const char* xdgDataHome, const char* home) {
    std::string base;
    if (isAbsolute(xdgDataHome))
        base = xdgDataHome;
    else if (isAbsolute(home))
        base = std::string(home) + "/.local/share";
    else
        return {};
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The root keeps its slash in the loop above, so none is added to it: "/data//" and "/data"
    // both give /data/Scoopalo/Scoopalo/.
    return base + (base == "/" ? "" : "/") + "Scoopalo/Scoopalo/";
}

std::string resolveDataFolder(const std::string& chosen, std::string& error) {
    std::string folder = chosen;
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        // Declared outside the block below because home may point into it until userDataFolder has
        // read it.
        std::string fromPasswd;
        if (!isAbsolute(home)) {
            struct passwd entry, *found = nullptr;
            char buffer[4096];
            // The entry's strings lie in buffer, which ends with this block, so the folder is
            // copied out. A failed lookup leaves an empty text, which isn't absolute and leads to
            // the error below unless XDG_DATA_HOME serves.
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
    // Folders that were already there keep their own mode, so access is checked even after
    // makeFolders succeeds.
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        error = "cannot use '" + folder + "' as the data folder: " + std::strerror(errno);
        return {};
    }
    // The result ends in a slash, so a file name can be appended directly.
    if (folder.back() != '/') folder += '/';
    return folder;
}

} // namespace host
