// The audio engine in use (silent until the host installs another) and the record of effect requests.
#include "services/AudioEngine.h"

#include <cmath>

namespace pf {

namespace {
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
} // namespace

AudioEngine& AudioEngine::getInstance() {
    auto& engine = current();
    if (!engine) engine = createSilent();
    return *engine;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) { current() = std::move(engine); }

std::vector<EffectRequest> AudioEngine::takePlayedEffects() {
    std::vector<EffectRequest> taken;
    taken.swap(played_);
    return taken;
}

float AudioEngine::clampVolume(float volume) {
    if (std::isnan(volume) || volume < 0) return 0;
    return volume > 1 ? 1 : volume;
}

void AudioEngine::recordEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (played_.size() >= MAX_RECORDED_EFFECTS)
        played_.erase(played_.begin(), played_.begin() + MAX_RECORDED_EFFECTS / 2);
    played_.push_back(EffectRequest{path, loop, pitch, pan, gain});
}

} // namespace pf
