// The game's sound effects: any effect played once, and the button click.
#pragma once
#include <string>

// Plays the effect at `path` once: no loop, pitch 1.0, pan 0, gain 1.0.
void playEffect(const std::string& path);
// Plays "sound/click.mp3" once: no loop, pitch 1.0, pan 0, gain 1.0.
void playClick();
