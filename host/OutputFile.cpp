// Whole-file writes for dump and shot: a sibling file renamed into place, or a device written directly.
#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

// Every byte to `fd`, through interruptions and short writes; false with errno set.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Every byte, then the close, each checked; 0 or the errno of the first failure. The descriptor is closed.
int writeAndClose(int fd, const std::string& bytes) {
    int why = writeAll(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && why == 0) why = errno;
    return why;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    if (path.empty()) {
        error = "cannot write a file without a name";
        return false;
    }
    auto failed = [&](const std::string& why) {
        error = "cannot write " + path + ": " + why;
        return false;
    };
    struct stat info;
    const bool exists = ::lstat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) return failed(std::strerror(errno));
    if (exists && S_ISDIR(info.st_mode)) return failed("it is a folder");
    const std::string folder = folderOf(path);
    struct stat folderInfo;
    if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        return failed("the folder " + folder + " does not exist");

    // A device, a pipe or a link is written as it is.
    auto direct = [&] {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return failed(std::strerror(errno));
        int why = writeAndClose(fd, bytes);
        return why == 0 || failed(std::strerror(why));
    };
    if (exists && !S_ISREG(info.st_mode)) return direct();
    const std::string part = path + ".part-" + std::to_string(::getpid());
    ::unlink(part.c_str()); // a leftover of a run that was killed mid-write
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // A folder that takes no new file may still hold a file that can be rewritten in place.
    if (fd < 0) return exists ? direct() : failed(std::strerror(errno));
    int why = writeAndClose(fd, bytes);
    if (why == 0 && ::rename(part.c_str(), path.c_str()) != 0) why = errno;
    if (why != 0) {
        ::unlink(part.c_str());
        return failed(std::strerror(why));
    }
    return true;
}

} // namespace host
