// The audio engine in use (silent until the host installs another) and the record of effect requests.
#include "services/AudioEngine.h"

#include <cmath>
#include <set>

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

namespace {
// Every effect path ever played, once: requests point into it, so recording one copies no text.
const std::string& keptPath(std::string_view path) {
    static std::set<std::string, std::less<>> paths;
    auto it = paths.find(path);
    if (it == paths.end()) it = paths.emplace(path).first;
    return *it;
}
} // namespace

// A copy, so that the record keeps its room for the next requests.
std::vector<EffectRequest> AudioEngine::takePlayedEffects() {
    std::vector<EffectRequest> taken(played_.begin(), played_.end());
    played_.clear();
    return taken;
}

float AudioEngine::clampVolume(float volume) {
    if (std::isnan(volume) || volume < 0) return 0;
    return volume > 1 ? 1 : volume;
}

const std::string& AudioEngine::recordEffect(std::string_view path, bool loop, float pitch, float pan, float gain) {
    const std::string& kept = keptPath(path);
    if (played_.size() >= MAX_RECORDED_EFFECTS)
        played_.erase(played_.begin(), played_.begin() + MAX_RECORDED_EFFECTS / 2);
    played_.push_back(EffectRequest{kept, loop, pitch, pan, gain});
    return kept;
}

} // namespace pf
