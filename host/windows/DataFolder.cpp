// Where saved progress lives on Windows: the user's roaming application data (%APPDATA%\Scoopalo)
// or --data-dir, made when missing.
#include "DataFolder.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>
#include <system_error>

#include "io/FileSystem.h"

namespace host {

namespace {
namespace fs = std::filesystem;

// The user's roaming application-data folder, as the shell knows it; empty when it has none.
fs::path roamingAppData() {
    PWSTR found = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &found)) && found)
        folder = found;
    CoTaskMemFree(found);
    return folder;
}
} // namespace

// Linux's rule has no meaning here: the shell names the folder. Kept for callers that ask.
std::string userDataFolder(const char*, const char*) {
    const fs::path base = roamingAppData();
    return base.empty() ? std::string() : pf::files::textOf(base / L"Scoopalo") + "\\";
}

// The folder's access list comes from %APPDATA%, which only its user (and the administrators) may
// read; Windows has no modes to set on it.
std::string resolveDataFolder(const std::string& chosen, std::string& error) {
    std::string folder = chosen.empty() ? userDataFolder(nullptr, nullptr) : chosen;
    if (folder.empty()) {
        error = "cannot find the user's application data folder (%APPDATA%) (use --data-dir DIR)";
        return {};
    }
    const fs::path path = pf::files::pathOf(folder);
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!fs::is_directory(path, ec)) {
        error = "cannot use '" + folder + "' as the data folder: " +
                (ec                     ? ec.message()
                 : fs::exists(path, ec) ? std::string("it is not a folder")
                                        : std::string("it cannot be made"));
        return {};
    }
    if (folder.back() != '/' && folder.back() != '\\') folder += '\\';
    return folder;
}

} // namespace host
