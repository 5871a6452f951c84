// The few things about files that each system does its own way: UTF-8 paths, a file only its owner
// may read, names that survive a power cut, and the local time that stamps a file's name.
#pragma once
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace pf::files {

// A path from the game's text, and a path's text: to the game every file name is UTF-8, on every
// system (Windows names its files in UTF-16; a plain narrow string would be read in its code page).
inline std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string textOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Opens a file by its UTF-8 name, as std::fopen does (`mode` as std::fopen takes it).
std::FILE* openFile(const std::string& path, const char* mode);

// Makes an empty file at `path` that only its owner may read or write, unless something is there
// already (never through a symbolic link). True when a file stands there now; else the reason in `why`.
bool createPrivateFile(const std::string& path, std::string& why);

// Makes the names of files just made in `folder` survive a power cut, where the system needs asking.
void syncFolderNames(const std::string& folder);

// `seconds` since the epoch as the local calendar time.
std::tm localTime(std::time_t seconds);

} // namespace pf::files
