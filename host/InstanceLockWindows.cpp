// One running copy per data folder on Windows: a lock file opened for this process alone. Windows
// has no lock on a folder itself, so both ways are the lock file.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "InstanceLock.h"
#include "io/FileSystem.h"

namespace host {

namespace {
std::string systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text ? text : L"";
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : pf::files::textOf(std::filesystem::path(message));
}
} // namespace

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::held() const { return folderFd_ >= 0; }

void InstanceLock::release() {
    if (folderFd_ >= 0) _close(folderFd_); // closing lets the next copy open the file
    folderFd_ = -1;
}

// The lock file is shared with no other opener while the game runs: a second copy cannot open it
// (a sharing violation), and nobody can delete or replace it to get past, until the holder closes it.
bool InstanceLock::acquire(const std::string& folder, std::string& error, Way) {
    release();
    const std::string path = folder + "scoopalo.lock";
    HANDLE handle = CreateFileW(pf::files::pathOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        error = why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION
                    ? "Scoopalo is already running on the data folder " + folder +
                          " (close the other copy first, or use --data-dir DIR)"
                    : "cannot lock the data folder " + folder + ": cannot open " + path + ": " + systemMessage(why);
        return false;
    }
    folderFd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR);
    if (folderFd_ < 0) {
        CloseHandle(handle);
        error = "cannot lock the data folder " + folder + ": cannot hold " + path;
        return false;
    }
    return true;
}

} // namespace host
