// The SDL backend's pieces that its factory hands out (SdlBackends.cpp is their only user).
#pragma once
#include <memory>

namespace pf {

class AudioEngine;
class TextRasterizer;

// The SDL2_ttf text engine (one for the program).
TextRasterizer& sdlTextRasterizer();
// The SDL_mixer engine on the default sound device; null when it cannot be opened.
std::unique_ptr<AudioEngine> openMixerAudioEngine();

} // namespace pf
