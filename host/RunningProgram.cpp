// The running program on Linux: /proc/self/exe.
#include "RunningProgram.h"

#include <filesystem>
#include <system_error>

namespace host {

const char* const RUNNING_PROGRAM_SOURCE = "/proc/self/exe cannot be read";

std::string runningProgram() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

} // namespace host
