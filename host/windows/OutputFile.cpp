// Whole-file writes for dump and shot on Windows: bytes in binary to a sibling file, moved over its
// place once complete (MoveFileEx replaces a file that is there); a device is written directly.
#include "OutputFile.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "io/FileSystem.h"

namespace host {

namespace {
namespace fs = std::filesystem;

// Every byte to `handle`, then the close, each checked; 0 or the system's code of the first failure.
DWORD writeAndClose(HANDLE handle, const std::string& bytes) {
    DWORD why = 0;
    for (size_t done = 0; done < bytes.size() && why == 0;) {
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr))
            why = GetLastError();
        else if (written == 0)
            why = ERROR_WRITE_FAULT;
        done += written;
    }
    if (!CloseHandle(handle) && why == 0) why = GetLastError();
    return why;
}

std::string message(DWORD code) { return std::system_category().message(int(code)); }
} // namespace

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    if (path.empty()) {
        error = "cannot write a file without a name";
        return false;
    }
    auto failed = [&](const std::string& why) {
        error = "cannot write " + path + ": " + why;
        return false;
    };
    const fs::path target = pf::files::pathOf(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && fs::is_directory(status)) return failed("it is a folder");
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
    if (!fs::is_directory(folder, ec)) return failed("the folder " + pf::files::textOf(folder) + " does not exist");

    auto direct = [&] {
        HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return failed(message(GetLastError()));
        const DWORD why = writeAndClose(handle, bytes);
        return why == 0 || failed(message(why));
    };
    // A device (NUL, CON) is written as it is.
    if (exists && !fs::is_regular_file(status)) return direct();
    const fs::path part = pf::files::pathOf(path + ".part-" + std::to_string(GetCurrentProcessId()));
    DeleteFileW(part.c_str()); // a leftover of a run that was killed mid-write
    HANDLE handle = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A folder that takes no new file may still hold a file that can be rewritten in place.
    if (handle == INVALID_HANDLE_VALUE) return exists ? direct() : failed(message(GetLastError()));
    DWORD why = writeAndClose(handle, bytes);
    if (why == 0 && !MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        why = GetLastError();
    if (why != 0) {
        DeleteFileW(part.c_str());
        return failed(message(why));
    }
    return true;
}

} // namespace host
