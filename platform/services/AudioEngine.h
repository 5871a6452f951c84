// Background music and sound effects: the interface, the silent engine that records requests.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

struct EffectRequest {
    std::string_view path; // one copy per distinct path, kept for the life of the program
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // The engine in use (silent until the host installs the backends' one).
    static AudioEngine& getInstance();
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    static std::unique_ptr<AudioEngine> createSilent();

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0; // clamped to 0..1
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0; // clamped to 0..1
    virtual float getEffectsVolume() const = 0;
    // Returns an effect id (0 when nothing could be played).
    virtual unsigned playEffect(std::string_view path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) { (void)path; }

    // What the game asked for, for tests and the automation dump.
    const std::string& getMusicPath() const { return musicPath_; }
    bool isMusicPaused() const { return musicPaused_; }
    const std::vector<EffectRequest>& getPlayedEffects() const { return played_; }
    // Hands back the effects played since the previous call, and forgets them.
    std::vector<EffectRequest> takePlayedEffects();
    // At most this many effect requests are kept between two takes; older ones are dropped.
    static constexpr size_t MAX_RECORDED_EFFECTS = 4096;

protected:
    // The record has room for its whole length from the start: playing an effect allocates nothing.
    AudioEngine() { played_.reserve(MAX_RECORDED_EFFECTS); }
    // 0..1; anything not a number is 0.
    static float clampVolume(float volume);
    // Records the request; returns the path's one kept copy (the same string for every request of it).
    const std::string& recordEffect(std::string_view path, bool loop, float pitch, float pan, float gain);

    std::string musicPath_;
    bool musicPlaying_ = false, musicPaused_ = false, musicLoop_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::vector<EffectRequest> played_;
};

} // namespace pf
