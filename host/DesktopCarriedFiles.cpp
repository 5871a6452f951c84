// The desktop's answers to the game's carried files: written whole beside their place, found by age.
#include "DesktopCarriedFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "OutputFile.h"
#include "io/FileSystem.h"
#include "services/CarriedFiles.h"

namespace host {

namespace {
namespace fs = std::filesystem;
using pf::files::pathOf;
using pf::files::textOf;

// `name` in `folder`, or "name (2).ext" and so on when that is taken: a copy never overwrites another.
fs::path freeName(const fs::path& folder, const std::string& name) {
    const fs::path plain = folder / pathOf(name);
    std::error_code ec;
    if (!fs::exists(plain, ec)) return plain;
    const fs::path stem = plain.stem(), ending = plain.extension();
    for (int n = 2;; ++n) {
        fs::path numbered = folder / pathOf(textOf(stem) + " (" + std::to_string(n) + ")" + textOf(ending));
        if (!fs::exists(numbered, ec)) return numbered;
    }
}
} // namespace

std::string carriedFilesFolder(bool headless, const std::string& dataFolder) {
    const char* home = std::getenv("HOME");
    if (headless || !home || home[0] != '/') return dataFolder;
    return home;
}

void installDesktopCarriedFiles(const std::string& folder) {
    pf::carried::Handlers handlers;
    handlers.saveFile = [folder](const std::string& name, const std::string& bytes, pf::carried::Answer done) {
        const fs::path path = freeName(pathOf(folder), name);
        std::string error;
        if (writeWholeFile(textOf(path), bytes, error))
            done(true, textOf(path));
        else
            done(false, "Saving the copy failed: " + error);
    };
    handlers.openFile = [folder](size_t maxBytes, pf::carried::FileAnswer done) {
        std::error_code ec;
        fs::path newest;
        fs::file_time_type newestTime{};
        for (const auto& entry : fs::directory_iterator(pathOf(folder), ec)) {
            if (entry.path().extension() != ".scoopalo" || !entry.is_regular_file(ec)) continue;
            // The copy a load keeps of what it replaced is undone on the page, not loaded as a copy.
            if (entry.path().filename() == "progress-before-last-load.scoopalo") continue;
            const auto time = entry.last_write_time(ec);
            if (newest.empty() || time > newestTime) {
                newest = entry.path();
                newestTime = time;
            }
        }
        if (newest.empty()) {
            done(false, "No .scoopalo copy found in " + folder + ".", "");
            return;
        }
        std::ifstream in(newest, std::ios::binary);
        std::string bytes(maxBytes + 1, '\0');
        in.read(bytes.data(), std::streamsize(bytes.size()));
        bytes.resize(size_t(in.gcount()));
        if (in.bad()) {
            done(false, "Cannot read " + textOf(newest) + ".", "");
            return;
        }
        done(true, bytes, textOf(newest));
    };
    pf::carried::install(std::move(handlers));
}

} // namespace host
