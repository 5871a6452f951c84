// The game library's entry points, called by the host program that loads it.
#pragma once

namespace game {

// Library initialisation: writes the start-up line under the tag "main" and creates the
// application object (which the platform then holds as its application).
void onLibraryLoad();

// For development: fills the level record as releasing level button `level` would, and
// replaces the running scene with the play scene. Levels outside 1..45 are refused (false).
bool startAtLevel(int level);

} // namespace game
