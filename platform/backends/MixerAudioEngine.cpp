// The SDL_mixer audio engine: looped background music and panned, cached sound effects on a real device.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <unordered_map>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "services/AudioEngine.h"
#include "backends/SdlParts.h"

namespace pf {

namespace {

// Plays one music track and up to sixteen overlapping effects through SDL_mixer. An engine is
// handed out only once the device is open, so the playing methods do not check for one. An effect
// goes from its path to a cached chunk and then to a free or taken-over channel, where its level
// is its own gain times the shared effects volume. The last music track stays loaded for
// replaying, and the inherited flags tell playing from paused.
constexpr const char* TAG = "audio";
constexpr int CHANNELS = 16;

// Scales 0..1 to SDL_mixer's 0..128, rounding to nearest: 0.5 gives 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

class MixerAudioEngine : public AudioEngine {
public:
    static std::unique_ptr<AudioEngine> open() {
        // Each failure below undoes the steps that succeeded before it, so a null result leaves no
        // subsystem held.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logInfo(TAG, std::string("no audio: ") + SDL_GetError());
            return nullptr;
        }
        // Missing MP3 support only warns, since other formats can still play.
        int formats = Mix_Init(MIX_INIT_MP3);
        if (!(formats & MIX_INIT_MP3)) logWarn(TAG, std::string("MP3 sounds cannot be decoded: ") + Mix_GetError());
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            logInfo(TAG, std::string("no audio device: ") + Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        // Must match the size of gains_, which is indexed by channel number.
        Mix_AllocateChannels(CHANNELS);
        return std::unique_ptr<AudioEngine>(new MixerAudioEngine());
    }

    ~MixerAudioEngine() override {
        // Playback stops first, then chunks and music are freed while the mixer is still open;
        // closing comes last, in the reverse order of open().
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playBackgroundMusic(const std::string& path, bool loop) override {
        musicPath_ = path;
        musicLoop_ = loop;
        // Both flags are cleared up front, so every early return below leaves the music marked as
        // not playing.
        musicPaused_ = false;
        musicPlaying_ = false;
        Mix_HaltMusic();
        if (path != loadedMusicPath_) {
            if (music_) Mix_FreeMusic(music_);
            music_ = nullptr;
            // Set before loading, so a file that failed is not tried again when the same path is
            // asked for next; music_ just stays null.
            loadedMusicPath_ = path;
            std::string full = FileUtils::getInstance().fullPathForFilename(path);
            if (full.empty())
                logWarn(TAG, "music file not found: " + path);
            else if (!(music_ = Mix_LoadMUS(full.c_str())))
                logWarn(TAG, "music file " + path + " cannot be played: " + Mix_GetError());
        }
        if (!music_) return;
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            logWarn(TAG, "music " + path + " cannot start: " + Mix_GetError());
            return;
        }
        musicPlaying_ = true;
    }
    void stopBackgroundMusic() override {
        Mix_HaltMusic();
        // Clearing the pause flag too makes a later resume do nothing after a stop.
        musicPlaying_ = musicPaused_ = false;
    }
    void pauseBackgroundMusic() override {
        if (!musicPlaying_ || musicPaused_) return;
        Mix_PauseMusic();
        musicPaused_ = true;
    }
    void resumeBackgroundMusic() override {
        if (!musicPaused_) return;
        Mix_ResumeMusic();
        musicPaused_ = false;
    }
    // Music that is not looped ends by itself.
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_ && Mix_PlayingMusic(); }
    void setBackgroundMusicVolume(float volume) override {
        musicVolume_ = clampVolume(volume);
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override {
        effectsVolume_ = clampVolume(volume);
        // Only sounding channels need the new level, because playEffect sets a channel's volume
        // afresh. A gain of 0.5 at effects volume 0.5 gives 0.25, or 32 of 128.
        for (int channel = 0; channel < CHANNELS; ++channel)
            if (Mix_Playing(channel)) Mix_Volume(channel, mixerVolume(gains_[size_t(channel)] * effectsVolume_));
    }
    float getEffectsVolume() const override { return effectsVolume_; }

    // Returns a nonzero id for a started effect and 0 when nothing plays. The request is recorded
    // first, even if its file cannot be loaded.
    unsigned playEffect(std::string_view asked, bool loop, float pitch, float pan, float gain) override {
        const std::string& path = recordEffect(asked, loop, pitch, pan, gain);
        Mix_Chunk* chunk = chunkFor(path);
        if (!chunk) return 0;
        int channel = Mix_GroupAvailable(-1);
        if (channel < 0) channel = Mix_GroupOldest(-1); // every channel busy: the oldest effect gives way
        if (channel < 0 || channel >= CHANNELS) return 0;
        // Halting comes before the new settings: SDL_mixer drops a channel's panning when its
        // sound ends, so a later halt would lose it.
        Mix_HaltChannel(channel);
        // Volume and pan are set before the effect starts, so it never sounds at the wrong level.
        gains_[size_t(channel)] = clampVolume(gain);
        Mix_Volume(channel, mixerVolume(gains_[size_t(channel)] * effectsVolume_));
        // NaN counts as centre, and the clamp keeps both sides within a byte. Only the far side is
        // lowered: pan 0.5 gives left 128 and right 255, pan -1 gives left 255 and right 0.
        float side = std::isnan(pan) ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, pan));
        auto left = static_cast<Uint8>(std::lround(side > 0 ? 255 * (1 - side) : 255));
        auto right = static_cast<Uint8>(std::lround(side < 0 ? 255 * (1 + side) : 255));
        Mix_SetPanning(channel, left, right);
        // SDL_mixer has no pitch control; the request is recorded and the effect plays at its own pitch.
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            logWarn(TAG, "sound " + path + " cannot start: " + Mix_GetError());
            return 0;
        }
        // Skips 0 when the counter wraps, as 0 means no effect was started.
        if (++nextId_ == 0) ++nextId_;
        return nextId_;
    }
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void preloadEffect(const std::string& path) override { chunkFor(path); }

private:
    MixerAudioEngine() { gains_.fill(1.0f); }

    // Each file is loaded once; a file that is missing or unreadable logs one line and stays silent.
    Mix_Chunk* chunkFor(const std::string& path) {
        auto cached = chunks_.find(path);
        if (cached != chunks_.end()) return cached->second;
        Mix_Chunk* chunk = nullptr;
        std::string full = FileUtils::getInstance().fullPathForFilename(path);
        if (full.empty())
            logWarn(TAG, "sound file not found: " + path);
        else if (!(chunk = Mix_LoadWAV(full.c_str())))
            logWarn(TAG, "sound file " + path + " cannot be played: " + Mix_GetError());
        // A failed load is stored as null, which is what stops further attempts and repeated log
        // lines.
        chunks_.emplace(path, chunk);
        return chunk;
    }

    // Owns the chunks, which are freed only in the destructor, so a playing channel's chunk stays
    // valid.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    // The path last tried, whether or not it loaded.
    std::string loadedMusicPath_;
    std::array<float, CHANNELS> gains_{};
    unsigned nextId_ = 0;
};

} // namespace

std::unique_ptr<AudioEngine> openMixerAudioEngine() { return MixerAudioEngine::open(); }

} // namespace pf
