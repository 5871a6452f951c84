// The short notice a window of the floor shows when what the player paid for could not be saved.
#pragma once

namespace pf {
class Node;
}

// The notice's name among the window's children; it is made on the first failure only.
inline constexpr const char* SAVE_FAILED_NAME = "saveFailed";
inline constexpr const char* SAVE_FAILED_TEXT = "Saving failed (is the disk full?): nothing was bought";

// Shows the notice along the foot of `window` for a few seconds, then fades it out.
void showSaveFailed(pf::Node* window);
