// The game's button click.
#include "common/Sounds.h"

#include "services/AudioEngine.h"

void playClick() { pf::AudioEngine::getInstance().playEffect("sound/click.mp3", false, 1.0f, 0.0f, 1.0f); }
