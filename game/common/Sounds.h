// The game's sound effects: any effect played once, and the button click.
#pragma once
#include <string_view>

// Plays the effect at `path` once: no loop, pitch 1.0, pan 0, gain 1.0 (allocating nothing, so a
// beep while dragging costs the frame no memory).
void playEffect(std::string_view path);
// Plays "sound/click.mp3" once: no loop, pitch 1.0, pan 0, gain 1.0.
void playClick();
