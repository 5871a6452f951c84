// The running program on Windows: the module file name of the process.
#include "RunningProgram.h"

#include <windows.h>

#include <vector>

#include "io/FileSystem.h"

namespace host {

const char* const RUNNING_PROGRAM_SOURCE = "GetModuleFileNameW failed";

std::string runningProgram() {
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return pf::files::textOf(std::filesystem::path(std::wstring(name.data(), length)));
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
}

} // namespace host
