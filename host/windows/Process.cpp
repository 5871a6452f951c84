// The process on Windows: a desktop program borrows the terminal it was started from, and writes
// its output in binary (text mode would turn every "\n" into "\r\n").
#include "Process.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace host {

namespace {
// True when the standard handle leads somewhere already (a file or a pipe the caller gave).
bool leadsSomewhere(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
} // namespace

void useStartingTerminal() {
    const bool outGiven = leadsSomewhere(STD_OUTPUT_HANDLE), errorGiven = leadsSomewhere(STD_ERROR_HANDLE);
    // Started from a terminal (and not redirected), the program writes to that terminal; from the
    // desktop there is none, and nothing is shown.
    if ((!outGiven || !errorGiven) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!outGiven) std::freopen("CONOUT$", "w", stdout);
        if (!errorGiven) std::freopen("CONOUT$", "w", stderr);
    }
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

// Windows has no SIGPIPE: a write to a pipe nobody reads fails, and the run ends on that.
void ignoreBrokenPipes() {}

} // namespace host
