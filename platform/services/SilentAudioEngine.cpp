// The silent audio engine: keeps the state a real engine would, checks the files, records every request.
#include <unordered_map>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "services/AudioEngine.h"

namespace pf {

namespace {

// The music and volume fields come from the base class; this class adds just the file lookup cache
// and the effect id counter.
class SilentAudioEngine : public AudioEngine {
public:
    void playBackgroundMusic(const std::string& path, bool loop) override {
        musicPath_ = path;
        musicLoop_ = loop;
        musicPaused_ = false;
        // A missing file still replaces the previous track's path and loop flag, but leaves the
        // music not playing.
        musicPlaying_ = exists(path);
    }
    void stopBackgroundMusic() override { musicPlaying_ = musicPaused_ = false; }
    void pauseBackgroundMusic() override {
        if (musicPlaying_) musicPaused_ = true;
    }
    // Needs no check: after a stop musicPlaying_ is false, so resuming cannot restart the track.
    void resumeBackgroundMusic() override { musicPaused_ = false; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = clampVolume(volume); }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override { effectsVolume_ = clampVolume(volume); }
    float getEffectsVolume() const override { return effectsVolume_; }

    unsigned playEffect(std::string_view asked, bool loop, float pitch, float pan, float gain) override {
        // Recorded before the file check, so a request for a missing sound is recorded too.
        const std::string& path = recordEffect(asked, loop, pitch, pan, gain);
        if (!exists(path)) return 0;
        // 0 means failure, so the counter skips it on wrapping: 4294967295 goes to 0, then 1.
        if (++nextId_ == 0) ++nextId_;
        return nextId_;
    }
    void stopAllEffects() override {}
    // Called for its side effects: the warning, and the cached answer a later playEffect reuses.
    void preloadEffect(const std::string& path) override { exists(path); }

private:
    // Looked up once per path, as a real engine loads each file once; a missing one logs one line.
    bool exists(const std::string& path) {
        // Misses are cached too, so a file added later stays missing for this engine's lifetime.
        auto known = known_.find(path);
        if (known != known_.end()) return known->second;
        bool found = !FileUtils::getInstance().fullPathForFilename(path).empty();
        if (!found) logWarn("audio", "sound file not found: " + path);
        known_.emplace(path, found);
        return found;
    }

    std::unordered_map<std::string, bool> known_;
    unsigned nextId_ = 0;
};

} // namespace

std::unique_ptr<AudioEngine> AudioEngine::createSilent() { return std::make_unique<SilentAudioEngine>(); }

} // namespace pf
