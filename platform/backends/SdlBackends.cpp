// The desktop's backends: text through SDL2_ttf, sound through SDL_mixer.
#include "backends/Backends.h"

#include "backends/SdlParts.h"
#include "render/TextRasterizer.h"
#include "services/AudioEngine.h"

namespace pf::backends {

void installText() { TextRasterizer::install(&sdlTextRasterizer()); }

std::unique_ptr<AudioEngine> openAudio() { return openMixerAudioEngine(); }

} // namespace pf::backends
