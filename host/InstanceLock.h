// The lock that keeps a second copy of the game off a data folder while one runs.
#pragma once
#include <string>

namespace host {

// Held for as long as the game runs on a data folder. Each system has its own source for it
// (InstanceLockPosix.cpp, InstanceLockWindows.cpp); what it promises is the same: while one copy holds it, a second
// copy on the same folder is refused, whatever file in the folder is deleted or replaced meanwhile.
class InstanceLock {
public:
    // How the folder itself is locked: the folder's own lock where the file system has one, or a
    // lock file in it where it has not (some network file systems); `LockFile` takes that way at once.
    enum class Way { Folder, LockFile };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // False, with `error`, when another copy holds it ("already running") or the lock cannot be made.
    bool acquire(const std::string& folder, std::string& error, Way way = Way::Folder);
    // Lets go of everything held; the next copy may start.
    void release();
    bool held() const;

private:
    int folderFd_ = -1;            // the folder or its lock file, locked
    int machineFds_[2] = {-1, -1}; // the names this machine's copies meet at, bound
};

} // namespace host
