// The game's sounds: the background music, any effect played once, and the button click.
#pragma once
#include <string>
#include <string_view>

// Starts the background music at `path`, looping when `loop`. A file still on its way (the page
// streams its pack) starts once it is here, unless other music was asked for meanwhile.
void playMusic(const std::string& path, bool loop);

// Plays the effect at `path` once: no loop, pitch 1.0, pan 0, gain 1.0 (allocating nothing, so a
// beep while dragging costs the frame no memory).
void playEffect(std::string_view path);
// Plays "sound/click.mp3" once: no loop, pitch 1.0, pan 0, gain 1.0.
void playClick();
