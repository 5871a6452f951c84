// The checks made before writing a file the player or a script asked for.
#include "io/WritablePath.h"

#include <filesystem>
#include <system_error>

namespace pf {

bool checkWritablePath(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (fs::is_directory(path, ec)) {
        error = "cannot write " + path + ": it is a folder";
        return false;
    }
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        error = "cannot write " + path + ": the folder " + parent.string() + " does not exist";
        return false;
    }
    return true;
}

} // namespace pf
