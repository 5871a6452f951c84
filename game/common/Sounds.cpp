// The game's sounds: the background music, any effect played once, and the button click.
#include "common/Sounds.h"

#include "io/ArrivingFiles.h"
#include "services/AudioEngine.h"

namespace {
unsigned musicAsked = 0; // counts the requests, so that only the last one starts late
}

void playMusic(const std::string& path, bool loop) {
    const unsigned asked = ++musicAsked;
    pf::arriving::whenHere(path, [path, loop, asked] {
        if (asked == musicAsked) pf::AudioEngine::getInstance().playBackgroundMusic(path, loop);
    });
}

void playEffect(std::string_view path) { pf::AudioEngine::getInstance().playEffect(path, false, 1.0f, 0.0f, 1.0f); }

void playClick() { playEffect("sound/click.mp3"); }
