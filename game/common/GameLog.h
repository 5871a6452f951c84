// The tag of the game's debug lines in the platform log.
#pragma once

inline constexpr const char* GAME_LOG_TAG = "scoopalo";
