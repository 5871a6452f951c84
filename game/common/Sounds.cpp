// The game's sound effects: any effect played once, and the button click.
#include "common/Sounds.h"

#include "services/AudioEngine.h"

void playEffect(std::string_view path) { pf::AudioEngine::getInstance().playEffect(path, false, 1.0f, 0.0f, 1.0f); }

void playClick() { playEffect("sound/click.mp3"); }
