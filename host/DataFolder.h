// Where saved progress lives: the user's data folder or the one chosen, made private and checked.
#pragma once
#include <string>

namespace host {

// The folder for the settings store: `chosen` or the user's data folder, made when missing with
// folders readable by their owner only, and checked to be a folder the game can read and write.
// Empty, with one line in `error` naming the folder and the reason, when it cannot be used.
std::string resolveDataFolder(const std::string& chosen, std::string& error);

// The user's data folder by the XDG base-directory rules: $XDG_DATA_HOME/Scoopalo/Scoopalo/ when that
// is an absolute path (an empty or relative one is ignored), else $HOME/.local/share/Scoopalo/Scoopalo/.
// Empty when neither gives an absolute path.
std::string userDataFolder(const char* xdgDataHome, const char* home);

} // namespace host
