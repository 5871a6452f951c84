// Files the Windows way: names in UTF-16, privacy from the folder's access list, localtime_s.
#include "io/FileSystem.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace pf::files {

std::FILE* openFile(const std::string& path, const char* mode) {
    const std::string wideMode(mode);
    return _wfopen(pathOf(path).c_str(), std::wstring(wideMode.begin(), wideMode.end()).c_str());
}

// Windows has no file modes: a file takes the access list of its folder, and the user's own
// application-data folder is readable by that user (and the administrators) only.
bool createPrivateFile(const std::string& path, std::string& why) {
    int fd = -1;
    const errno_t failed =
        _wsopen_s(&fd, pathOf(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE);
    if (failed != 0) {
        if (failed == EEXIST) return true;
        why = std::strerror(failed);
        return false;
    }
    _close(fd);
    return true;
}

// NTFS journals its folders: a name is as durable as the file's flushed contents, nothing to ask.
void syncFolderNames(const std::string&) {}

std::tm localTime(std::time_t seconds) {
    std::tm parts{};
    localtime_s(&parts, &seconds);
    return parts;
}

} // namespace pf::files
