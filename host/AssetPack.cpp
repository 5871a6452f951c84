// Holding the asset folder against the manifest built into the program.
#include "AssetPack.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "io/ArrivingFiles.h"
#include "io/FileSystem.h"
#include "io/FileUtils.h"

namespace host {

bool checkAssetPack(const std::string& folder, std::string& error) {
    const std::string root = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (size_t i = 0; i < ASSET_MANIFEST_SIZE; ++i) {
        // A file the page is still bringing in (its pack streams after the start) is checked by its
        // arrival.
        if (pf::arriving::isArriving(ASSET_MANIFEST[i])) continue;
        const std::string path = root + ASSET_MANIFEST[i];
        std::string why;
        // Only a plain file is opened (a pipe in its place would hang the start). The page's pack holds
        // pictures and sounds in smaller formats under their own endings.
        std::error_code ec;
        std::string found = path;
        std::filesystem::file_status info = std::filesystem::status(pf::files::pathOf(path), ec);
        const std::string other = pf::FileUtils::smallerFormatName(path);
        if (info.type() == std::filesystem::file_type::not_found && !other.empty()) {
            found = other;
            info = std::filesystem::status(pf::files::pathOf(other), ec);
        }
        if (info.type() == std::filesystem::file_type::not_found)
            why = "it is missing";
        else if (ec)
            why = ec.message();
        else if (!std::filesystem::is_regular_file(info))
            why = "it is not a file";
        else if (std::FILE* file = pf::files::openFile(found, "rb"))
            std::fclose(file);
        else
            why = std::strerror(errno);
        if (!why.empty()) {
            error = "the asset folder '" + folder + "' is incomplete: '" + ASSET_MANIFEST[i] + "' cannot be read (" +
                    why + ")";
            return false;
        }
    }
    return true;
}

} // namespace host
