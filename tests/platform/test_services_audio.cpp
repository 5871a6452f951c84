// Audio: the silent and the SDL_mixer engines keep the same state, record every effect, and cope with missing files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "backends/Backends.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "services/AudioEngine.h"

namespace fs = std::filesystem;
using pf::AudioEngine;

namespace {

// A short mono 16-bit sine tone as a WAV file.
void writeTone(const std::string& path, int milliseconds) {
    // 80 ms gives 22050 * 80 / 1000 = 1764 samples, or 3528 bytes at two bytes each. Multiplying
    // before dividing keeps the precision, and the product fits 32 bits for durations this short.
    const uint32_t rate = 22050, samples = rate * uint32_t(milliseconds) / 1000, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Values go out in the host's byte order, which is what WAV expects on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header, then the samples.
    u32(36 + bytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    // Sixteen bytes of format follow: PCM, one channel, the sample rate, bytes per second, bytes
    // per sample frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // The cast through int16_t keeps the bit pattern of negative samples; converting a negative
    // double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.06))));
}

using Factory = std::function<std::unique_ptr<AudioEngine>()>;
struct EngineKind {
    const char* name = nullptr;
    // May return null when no device can be opened; SetUp then skips the test.
    Factory make;
};

// Runs each test once per engine, on two generated sounds in a folder of its own. SetUp redirects
// the shared asset root and log sink, and TearDown puts the root back and removes the sink.
class AudioEngineTest : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "scoopalo-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ + "/sound");
        writeTone(dir_ + "/sound/click.wav", 80);
        writeTone(dir_ + "/sound/theme.wav", 400);
        previousRoot_ = pf::FileUtils::getInstance().getAssetRoot();
        pf::FileUtils::getInstance().setAssetRoot(dir_);
        pf::setLogSink([this](pf::LogLevel level, const std::string&, const std::string& message) {
            if (level >= pf::LogLevel::Warn) warnings_.push_back(message);
        });
        // Made after the sink is in place, so warnings from opening the engine are collected too.
        engine_ = GetParam().make();
        if (!engine_) GTEST_SKIP() << "no audio device, even the dummy one";
    }
    void TearDown() override {
        // The engine goes first, while its sound files and the log sink still exist. After a
        // skipped SetUp it is null and reset does nothing.
        engine_.reset();
        // The sink captures this fixture, so it must not outlive it.
        pf::setLogSink({});
        pf::FileUtils::getInstance().setAssetRoot(previousRoot_);
        std::error_code ec;
        // The error_code overload reports a failed clean-up without throwing.
        fs::remove_all(dir_, ec);
    }
    std::string dir_, previousRoot_;
    std::vector<std::string> warnings_;
    std::unique_ptr<AudioEngine> engine_;
};

TEST_P(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    AudioEngine& a = *engine_;
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic(); // nothing playing: nothing to pause
    EXPECT_FALSE(a.isMusicPaused());
    a.resumeBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());

    a.playBackgroundMusic("sound/theme.wav", true);
    EXPECT_EQ(a.getMusicPath(), "sound/theme.wav");
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic();
    EXPECT_TRUE(a.isMusicPaused());
    // Paused music does not count as playing, so the two states are never both true here.
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.resumeBackgroundMusic();
    EXPECT_FALSE(a.isMusicPaused());
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.setBackgroundMusicVolume(0); // silent, but still playing
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.stopBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_FALSE(a.isMusicPaused());
    EXPECT_TRUE(warnings_.empty());
}

TEST_P(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    // NaN is the odd case: it compares false with every number, so a clamp built on plain
    // comparisons could let it through. It must end as 0.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f},
        {1.0f, 1.0f},  {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (auto [asked, kept] : cases) {
        engine_->setBackgroundMusicVolume(asked);
        engine_->setEffectsVolume(asked);
        EXPECT_FLOAT_EQ(engine_->getBackgroundMusicVolume(), kept) << asked;
        EXPECT_FLOAT_EQ(engine_->getEffectsVolume(), kept) << asked;
    }
}

TEST_P(AudioEngineTest, EveryEffectRequestIsRecordedAndAZeroVolumeStillPlays) {
    AudioEngine& a = *engine_;
    unsigned first = a.playEffect("sound/click.wav");
    a.setEffectsVolume(0);
    unsigned second = a.playEffect("sound/click.wav", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Stopping the sounds must not erase the record of requests checked next.
    a.stopAllEffects();

    ASSERT_EQ(a.getPlayedEffects().size(), 2u);
    // Taking hands over the records and leaves the engine's list empty, so a later take reports
    // only new requests.
    auto taken = a.takePlayedEffects();
    EXPECT_TRUE(a.getPlayedEffects().empty());
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].path, "sound/click.wav");
    EXPECT_FALSE(taken[0].loop);
    EXPECT_EQ(taken[0].gain, 1.0f);
    EXPECT_TRUE(taken[1].loop);
    EXPECT_EQ(taken[1].pitch, 1.5f);
    EXPECT_EQ(taken[1].pan, -0.5f);
    // The gain is recorded as requested, not multiplied by the effects volume, which was 0 at the
    // time.
    EXPECT_EQ(taken[1].gain, 0.25f);
}

TEST_P(AudioEngineTest, AMissingFileLogsOneLineAndPlaysNothing) {
    AudioEngine& a = *engine_;
    EXPECT_EQ(a.playEffect("sound/nope.mp3"), 0u);
    EXPECT_EQ(a.playEffect("sound/nope.mp3"), 0u);
    EXPECT_EQ(a.getPlayedEffects().size(), 2u); // still what the game asked for
    // Two requests for the same missing file share one warning.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("sound/nope.mp3"), std::string::npos);

    a.playBackgroundMusic("sound/gone.mp3", true);
    // The path is kept as requested even though nothing plays.
    EXPECT_EQ(a.getMusicPath(), "sound/gone.mp3");
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    // A different missing path earns its own warning, so the total rises from 1 to 2.
    EXPECT_EQ(warnings_.size(), 2u);
    EXPECT_NE(a.playEffect("sound/click.wav"), 0u); // the engine carries on
}

// The name function ends each test's name with Silent or Mixer, which lets one engine be selected
// by filter.
INSTANTIATE_TEST_SUITE_P(Engines, AudioEngineTest,
                         ::testing::Values(EngineKind{"Silent", [] { return AudioEngine::createSilent(); }},
                                           EngineKind{"Mixer", [] { return pf::backends::openAudio(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioEngineInstance, IsSilentUntilAnotherIsInstalled) {
    // Null drops whatever was installed, and the next getInstance supplies a silent engine.
    AudioEngine::setInstance(nullptr);
    AudioEngine& silent = AudioEngine::getInstance();
    silent.setEffectsVolume(0.5f);
    EXPECT_EQ(&AudioEngine::getInstance(), &silent);

    auto replacement = AudioEngine::createSilent();
    // Taken before the move, which leaves replacement empty.
    AudioEngine* installed = replacement.get();
    AudioEngine::setInstance(std::move(replacement));
    EXPECT_EQ(&AudioEngine::getInstance(), installed);
    // Volume belongs to the engine: the new one starts at 1, not at the 0.5 set on the previous
    // one.
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getEffectsVolume(), 1.0f);
    // Leaves no engine from this test installed for later ones.
    AudioEngine::setInstance(nullptr);
}

} // namespace
