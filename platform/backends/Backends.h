// The backends this build is made with, chosen in one place: SCOOPALO_BACKEND in CMake picks the
// factory source (SdlBackends.cpp on the desktop). The host and the test programs ask here; the
// core and the game never name a backend.
#pragma once
#include <memory>

namespace pf {

class AudioEngine;

namespace backends {

// Installs this build's text engine, which every label measures and draws with.
void installText();
// This build's audio engine on the sound device; null when no device can be opened.
std::unique_ptr<AudioEngine> openAudio();

} // namespace backends
} // namespace pf
