// Where asset files are found: paths the game names, looked up under the asset root.
#pragma once
#include <string>

namespace pf {

// A path the game names is looked up under the asset root (absolute paths as they are). A pack may
// hold a picture or a sound in a smaller format under the same name with that format's ending (the
// page's pack: x.png as x.webp, x.mp3 as x.ogg): where the named file is missing, that one is found.
class FileUtils {
public:
    static FileUtils& getInstance();
    void setAssetRoot(const std::string& root) { root_ = root; }
    const std::string& getAssetRoot() const { return root_; }
    // Empty when it does not exist, or is a file of the pack still on its way (io/ArrivingFiles.h).
    std::string fullPathForFilename(const std::string& path) const;
    // The name a pack in the smaller formats holds `path` under; empty when there is none.
    static std::string smallerFormatName(const std::string& path);
    bool isFileExist(const std::string& path) const;
    // Whole file contents; false when it cannot be read.
    bool readFile(const std::string& path, std::string& out) const;

private:
    std::string root_ = ".";
};

} // namespace pf
