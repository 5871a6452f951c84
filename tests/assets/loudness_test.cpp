// The pack's sound mix by numbers: the K-weighted meter checked against known answers, then every effect
// and the music inside their loudness ranges with headroom, footsteps that a small speaker can carry,
// lively voices, a soft drag beep, and a long tune that loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "asset_tree.h"
#include "dsp.h"

using namespace assets_test;

namespace {

constexpr double kPi = 3.14159265358979323846;
const char* const kMusic = "sound/sound/best_friends.mp3";

dsp::Audio sine(double seconds, double freq, double amplitude, int channels, int rate) {
    dsp::Audio a;
    a.rate = rate;
    a.channels = channels;
    auto n = std::size_t(seconds * rate);
    a.samples.assign(n * std::size_t(channels), 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        a.samples[i * std::size_t(channels)] = float(amplitude * std::sin(2 * kPi * freq * i / rate));
    return a;
}

std::vector<float> mono(const dsp::Audio& a) {
    std::vector<float> m(a.frames(), 0.0f);
    for (std::size_t f = 0; f < m.size(); ++f)
        for (int c = 0; c < a.channels; ++c)
            m[f] += a.samples[f * std::size_t(a.channels) + std::size_t(c)] / float(a.channels);
    return m;
}

dsp::Audio load(const std::string& path) {
    return path.ends_with(".wav") ? readWavChannels(path) : decodeMp3Channels(path);
}

std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const auto& p : manifest())
        if ((p.ends_with(".mp3") || p.ends_with(".wav")) && p != kMusic) out.push_back(p);
    return out;
}

TEST(LoudnessMeter, KWeightingAt48kHzIsThePublishedFilter) {
    dsp::KWeighting k = dsp::kWeighting(48000);
    const double expected[] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                               0.73248077421585, -1.99004745483398, 0.99007225036621};
    const double got[] = {k.shelf.b0, k.shelf.b1, k.shelf.b2, k.shelf.a1, k.shelf.a2, k.highpass.a1, k.highpass.a2};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(got[i], expected[i], 1e-8) << "coefficient " << i;
    EXPECT_EQ(k.highpass.b0, 1.0);
    EXPECT_EQ(k.highpass.b1, -2.0);
    EXPECT_EQ(k.highpass.b2, 1.0);
}

TEST(LoudnessMeter, ReadsKnownSignalsRight) {
    // a full-scale 997 Hz sine in one channel reads -3.01 LUFS, at either of the pack's rates
    for (int rate : {44100, 48000}) {
        dsp::Audio a = sine(3.0, 997, 1.0, 2, rate);
        EXPECT_NEAR(dsp::integratedLufs(a), -3.01, 0.05) << rate;
        EXPECT_NEAR(dsp::momentaryMaxLufs(a), -3.01, 0.05) << rate;
    }
    // the gates leave out silence: a tone followed by a long rest integrates to the tone's level
    dsp::Audio gated = sine(2.0, 997, 0.1, 1, 44100);
    gated.samples.resize(gated.samples.size() * 5, 0.0f);
    // (the three blocks straddling its end count at 3/4, 1/2 and 1/4 of its power: 18.5 blocks in 20)
    EXPECT_NEAR(dsp::integratedLufs(gated), -23.01 + 10 * std::log10(18.5 / 20), 0.05);
    // a short blip is measured over the whole 400 ms window: a tenth of it loud reads 10 dB down
    dsp::Audio blip = sine(0.04, 997, 1.0, 1, 44100);
    EXPECT_NEAR(dsp::momentaryMaxLufs(blip), -13.01, 0.2);
    // a quarter-rate sine sampled off its crests hides 3 dB between the samples
    dsp::Audio offCrest;
    offCrest.rate = 44100;
    for (int i = 0; i < 4410; ++i) offCrest.samples.push_back(float(0.5 * std::sin(kPi / 2 * i + kPi / 4)));
    EXPECT_NEAR(dsp::truePeakDb(offCrest), 20 * std::log10(0.5), 0.3);
    EXPECT_GT(dsp::truePeakDb(offCrest), 20 * std::log10(0.5 * std::sqrt(0.5)) + 2.5);
}

TEST(SoundMix, EveryEffectSitsInItsRangeWithHeadroom) {
    auto paths = effects();
    ASSERT_EQ(paths.size(), 21u);
    for (const auto& p : paths) {
        dsp::Audio a = load(p);
        ASSERT_FALSE(a.samples.empty()) << p << " does not decode";
        double lufs = dsp::momentaryMaxLufs(a), peak = dsp::truePeakDb(a);
        EXPECT_GE(lufs, -20.0) << p << " is too quiet";
        EXPECT_LE(lufs, -14.0) << p << " is too loud";
        EXPECT_LE(peak, -1.0) << p << " peaks too high";
    }
}

TEST(SoundMix, TheMusicSitsUnderTheEffects) {
    dsp::Audio a = load(kMusic);
    ASSERT_FALSE(a.samples.empty());
    double lufs = dsp::integratedLufs(a);
    EXPECT_GE(lufs, -24.0);
    EXPECT_LE(lufs, -20.0);
    EXPECT_LE(dsp::truePeakDb(a), -1.0);
}

TEST(SoundMix, FootstepsCarryOnASmallSpeaker) {
    dsp::Audio a = load("sound/customer come.mp3");
    ASSERT_FALSE(a.samples.empty());
    EXPECT_GE(dsp::bandEnergyShare(mono(a), a.rate, 300, 4000), 0.6);
}

TEST(SoundMix, TheDragBeepIsAShortSoftCue) {
    dsp::Audio a = load("sound/multimedia_beep.mp3");
    ASSERT_FALSE(a.samples.empty());
    std::vector<float> m = mono(a);
    EXPECT_LE(double(m.size()) / a.rate, 0.25) << "it plays several times a cone: keep it short";
    EXPECT_LE(dsp::momentaryMaxLufs(a), -17.0) << "the softest part of the mix";
    EXPECT_LE(dsp::bandEnergyShare(m, a.rate, 4000, 20000), 0.05) << "no buzzy square-wave harmonics";
    // it dies away instead of holding a steady tone
    double first = 0, second = 0;
    for (std::size_t i = 0; i < m.size(); ++i) (i < m.size() / 2 ? first : second) += double(m[i]) * m[i];
    EXPECT_LT(second, first * 0.25);
}

TEST(SoundMix, ChildVoicesHaveALivelyPitch) {
    for (int i = 1; i <= 7; ++i) {
        std::string p = "sound/child/" + std::to_string(i) + ".mp3";
        dsp::Audio a = load(p);
        ASSERT_FALSE(a.samples.empty()) << p;
        std::vector<double> pitch = dsp::pitchTrack(mono(a), a.rate, 120, 900);
        ASSERT_GE(pitch.size(), 8u) << p << " has hardly any voiced sound";
        std::sort(pitch.begin(), pitch.end());
        double low = pitch[pitch.size() / 10], high = pitch[pitch.size() * 9 / 10];
        EXPECT_GE(12 * std::log2(high / low), 5.0) << p << " is nearly monotone";
    }
}

// The music as one circle: what plays after its end is its start.
class LoopingMusic : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const dsp::Audio a = load(kMusic);
        musicRate_ = a.rate;
        music_ = new std::vector<float>(mono(a));
    }
    static void TearDownTestSuite() { delete music_; }
    // The tune as one channel, at the rate every measure below counts its seconds in.
    static const std::vector<float>& music() {
        EXPECT_EQ(musicRate_, rate) << kMusic << " is not at " << rate << " Hz";
        return *music_;
    }
    static constexpr int rate = 44100;

private:
    static std::vector<float>* music_;
    static int musicRate_;
};
std::vector<float>* LoopingMusic::music_ = nullptr;
int LoopingMusic::musicRate_ = 0;

TEST_F(LoopingMusic, LastsLongEnoughNotToTire) {
    ASSERT_FALSE(music().empty());
    EXPECT_GE(double(music().size()) / rate, 150.0);
}

TEST_F(LoopingMusic, HasNoGapAnywhereNorAcrossTheSeam) {
    const auto& m = music();
    ASSERT_FALSE(m.empty());
    // a gap: more than 20 ms below -50 dBFS, counted round the loop point
    std::size_t run = 0, longest = 0;
    for (std::size_t i = 0; i < 2 * m.size(); ++i) {
        run = std::fabs(m[i % m.size()]) < 0.00316f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LE(double(longest) / rate, 0.020);
}

TEST_F(LoopingMusic, KeepsItsLevelAcrossTheSeam) {
    const auto& m = music();
    ASSERT_GT(m.size(), std::size_t(10 * rate));
    auto rms = [&](std::size_t from, std::size_t n) {
        double s = 0;
        for (std::size_t i = 0; i < n; ++i) s += double(m[from + i]) * m[from + i];
        return std::sqrt(s / double(n));
    };
    std::size_t w = rate / 4;
    std::vector<double> levels;
    for (std::size_t at = 0; at + w <= m.size(); at += w) levels.push_back(rms(at, w));
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    // no fade out before the loop point, no fade in after it
    EXPECT_GT(rms(m.size() - w, w), median * 0.5) << "the music fades before its loop point";
    EXPECT_GT(rms(0, w), median * 0.5) << "the music fades in after its loop point";
    // and the jump from the last sample to the first is no bigger than the music's own steps
    std::vector<float> steps;
    for (std::size_t i = 1; i < m.size(); i += 7) steps.push_back(std::fabs(m[i] - m[i - 1]));
    std::sort(steps.begin(), steps.end());
    EXPECT_LE(std::fabs(m.front() - m.back()), steps[steps.size() * 999 / 1000] + 0.01f);
}

TEST_F(LoopingMusic, ChangesItsSoundFromSectionToSection) {
    // the share of energy in four bands, for each 20 s stretch: a single repeated piece would keep one profile
    const auto& m = music();
    ASSERT_FALSE(m.empty());
    const double edges[] = {20, 250, 1000, 4000, 16000};
    std::size_t stretch = 20 * rate;
    std::vector<std::vector<double>> profiles;
    for (std::size_t at = 0; at + stretch <= m.size(); at += stretch) {
        std::vector<float> part(m.begin() + long(at), m.begin() + long(at + stretch));
        std::vector<double> profile;
        for (int b = 0; b < 4; ++b) profile.push_back(dsp::bandEnergyShare(part, rate, edges[b], edges[b + 1]));
        profiles.push_back(profile);
    }
    ASSERT_GE(profiles.size(), 7u);
    double widest = 0;
    for (const auto& a : profiles)
        for (const auto& b : profiles) {
            double d = 0;
            for (int k = 0; k < 4; ++k) d += std::fabs(a[std::size_t(k)] - b[std::size_t(k)]);
            widest = std::max(widest, d);
        }
    EXPECT_GE(widest, 0.15) << "every stretch of the music sounds alike";
}

} // namespace
