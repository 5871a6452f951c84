// Finding asset files: game paths (which may contain spaces) resolved under the asset root.
#include "io/FileUtils.h"
#include "io/ArrivingFiles.h"
#include "io/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pf {

// Turns a name the game uses into the path of a regular file, and reads such a file whole.
// isFileExist and readFile both go through fullPathForFilename, so they agree on the asset root,
// on files still arriving and on the smaller formats. The shared instance is made at first use and
// not deleted, so it outlasts static destruction.
FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return *instance;
}

std::string FileUtils::fullPathForFilename(const std::string& path) const {
    if (path.empty()) return {};
    std::error_code ec;
    const std::filesystem::path given = files::pathOf(path);
    // On Windows "/x" has a root directory but no drive, so is_absolute() is false; the second
    // test keeps it from going under the asset root.
    const bool relative = !given.is_absolute() && !given.has_root_directory();
    // A file of the pack still on its way is not here yet, whatever the folder holds.
    if (relative && arriving::isArriving(path)) return {};
    std::string full = relative && !root_.empty() ? root_ + "/" + path : path;
    if (std::filesystem::is_regular_file(files::pathOf(full), ec)) return full;
    const std::string other = smallerFormatName(full);
    if (!other.empty() && std::filesystem::is_regular_file(files::pathOf(other), ec)) return other;
    return {};
}

std::string FileUtils::smallerFormatName(const std::string& path) {
    static const char* const FORMATS[][2] = {{".png", ".webp"}, {".mp3", ".ogg"}};
    for (const auto& format : FORMATS) {
        const std::string ending = format[0];
        // The name must be longer than the ending: "a/x.png" gives "a/x.webp", a bare ".png" gives
        // nothing, and neither does "x.PNG", as case counts.
        if (path.size() > ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
            return path.substr(0, path.size() - ending.size()) + format[1];
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const { return !fullPathForFilename(path).empty(); }

bool FileUtils::readFile(const std::string& path, std::string& out) const {
    const std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    std::ifstream in(files::pathOf(full), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace pf
