// Carried progress files on the desktop: saved in, and found again in, one folder of the user's.
#pragma once
#include <string>

namespace host {

// Installs the game's file handlers for the desktop: a saved copy goes into `folder` under its own
// name (a number added when that is taken), and "open" takes the newest .scoopalo file there. The
// player types a code on the keyboard, so no line is asked for.
void installDesktopCarriedFiles(const std::string& folder);
// The folder the desktop keeps carried copies in: the home folder in window play; the data folder
// in a headless run, which must not touch the user's files.
std::string carriedFilesFolder(bool headless, const std::string& dataFolder);

} // namespace host
