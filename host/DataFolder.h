// Where saved progress lives, and the lock that keeps a second copy of the game off it.
#pragma once
#include <string>

namespace host {

// The folder for the settings store: `chosen` (made when missing) or the user's data folder.
// Empty, with `error`, when neither can be made.
std::string resolveDataFolder(const std::string& chosen, std::string& error);

// Holds an exclusive lock on a file in the data folder while the game runs.
class InstanceLock {
public:
    // False, with `error`, when another copy holds it ("already running") or the lock cannot be made.
    bool acquire(const std::string& folder, std::string& error);
    ~InstanceLock();

private:
    int fd_ = -1;
};

} // namespace host
