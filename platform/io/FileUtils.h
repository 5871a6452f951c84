// Where asset files are found: paths the game names, looked up under the asset root.
#pragma once
#include <string>

namespace pf {

// A path the game names is looked up under the asset root (absolute paths as they are).
class FileUtils {
public:
    static FileUtils& getInstance();
    void setAssetRoot(const std::string& root) { root_ = root; }
    const std::string& getAssetRoot() const { return root_; }
    std::string fullPathForFilename(const std::string& path) const; // empty when it does not exist
    bool isFileExist(const std::string& path) const;
    // Whole file contents; false when it cannot be read.
    bool readFile(const std::string& path, std::string& out) const;

private:
    std::string root_ = ".";
};

} // namespace pf
