// Opening web pages on the desktop: posix_spawnp with an argument list, reaped on the side.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "WebPages.h"
#include "base/Log.h"

extern char** environ;

namespace host {

bool openWebPage(const std::string& url, const char* program) {
    if (!mayOpen(url)) return false;
    std::string programName = program, address = url;
    char* argv[] = {programName.data(), address.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, 2, 1);
    // The opener gets standard input, output and error only: no file, socket or audio device of the
    // game's, whoever opened it (SDL and its libraries do not all ask for close-on-exec).
#ifdef __GLIBC__
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
#else
    for (int fd = 3; fd < 1024; ++fd)
        if (fcntl(fd, F_GETFD) != -1) posix_spawn_file_actions_addclose(&files, fd);
#endif
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, program, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        pf::logWarn("host",
                    std::string("cannot open ") + url + ": " + program +
                        (failed == ENOENT ? " is not installed" : std::string(" failed: ") + std::strerror(failed)));
        return false;
    }
    // The desktop's opener may wait for the browser; it is reaped away from the game loop.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

} // namespace host
