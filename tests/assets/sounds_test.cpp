// Every sound decodes to a clean, non-silent signal of a fitting length; the font opens and draws.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "asset_tree.h"

using namespace assets_test;

namespace {

// Checks the sound files and the font by really decoding and drawing them. Each MP3 of the
// manifest is decoded, its length compared with the range expectedLength() gives for its path, and
// its samples measured by stats(). The wave file is read byte by byte from its header and its
// samples, scaled to the same range, go through stats() too. The font is opened and a line of text
// rendered with it.
struct Stats {
    float peak = 0;
    size_t clipped = 0;
    double rms = 0;
};
Stats stats(const std::vector<float>& x) {
    Stats s;
    double sum = 0;
    for (float v : x) {
        s.peak = std::max(s.peak, std::fabs(v));
        // The comparison adds 1 or 0, so this counts the samples at or next to full scale in
        // either direction.
        s.clipped += std::fabs(v) >= 0.999f;
        sum += double(v) * v;
    }
    // Without samples the mean would be 0 / 0, so the level is set to 0.
    s.rms = x.empty() ? 0 : std::sqrt(sum / double(x.size()));
    return s;
}

// Effects are short, voices a word or two, the tune two and a half to four minutes.
void expectedLength(const std::string& p, double& lo, double& hi) {
    if (p == "sound/sound/best_friends.mp3") {
        lo = 150, hi = 240;
    } else if (p.starts_with("sound/child/")) {
        lo = 0.25, hi = 2.5;
    } else {
        lo = 0.03, hi = 3.0;
    }
}

TEST(Sounds, EveryMp3DecodesCleanAndNormalised) {
    auto mp3s = manifestWithExtension(".mp3");
    // The exact count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(mp3s.size(), 21u);
    for (const auto& p : mp3s) {
        Decoded d = decodeMp3(p);
        ASSERT_FALSE(d.samples.empty()) << p << " does not decode as MP3";
        double lo, hi;
        expectedLength(p, lo, hi);
        EXPECT_GE(d.seconds(), lo) << p;
        EXPECT_LE(d.seconds(), hi) << p;
        Stats s = stats(d.samples);
        EXPECT_LT(s.clipped, 3u) << p << " clips";
        EXPECT_GT(s.rms, 0.01) << p << " is nearly silent";
        // a sound that is cut off while still ringing ends in a click (the tune runs on round its loop)
        if (p == "sound/sound/best_friends.mp3") continue;
        float tail = 0;
        // Looks at the last hundredth of a second's worth of rate: at 44100 it starts 441 samples
        // before the end.
        for (size_t i = d.samples.size() - size_t(d.rate / 100); i < d.samples.size(); ++i)
            tail = std::max(tail, std::fabs(d.samples[i]));
        EXPECT_LT(tail, 0.1f) << p << " is cut off while still sounding";
    }
}

TEST(Sounds, SwooshIsAPcmWave) {
    std::ifstream in(tree() / "sound/Swoosh.wav", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives an empty vector and stops here. Past this check, the
    // fixed header offsets used below lie inside the data.
    ASSERT_GT(b.size(), 44u);
    ASSERT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    ASSERT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    // The bytes are little-endian and char may be signed, so each goes through uint8_t first:
    // 0x44, 0xAC gives 0xAC44, or 44100.
    auto u16 = [&](size_t at) { return int(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8)); };
    auto u32 = [&](size_t at) { return std::uint32_t(u16(at)) | (std::uint32_t(u16(at + 2)) << 16); };
    EXPECT_EQ(u16(20), 1) << "not PCM";
    EXPECT_EQ(u16(34), 16);
    int channels = u16(22);
    std::uint32_t rate = u32(24);
    // The fixed offsets hold just for a header whose data chunk starts at byte 36, which this
    // confirms.
    ASSERT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    std::uint32_t bytes = u32(40);
    ASSERT_EQ(bytes, b.size() - 44) << "the data chunk does not match the file";
    std::vector<float> x;
    // The cast to short brings back the sign: 0x8000 becomes -32768 and then -1.0.
    for (size_t i = 44; i + 1 < b.size(); i += 2) x.push_back(short(u16(i)) / 32768.0f);
    // The channels are interleaved, so 44100 samples in 2 channels at a rate of 22050 last one
    // second.
    double seconds = double(x.size()) / channels / rate;
    EXPECT_GT(seconds, 0.15);
    EXPECT_LT(seconds, 1.5);
    Stats s = stats(x);
    EXPECT_LT(s.clipped, 3u);
}

TEST(Font, OpensAndDrawsText) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* f = TTF_OpenFont((tree() / "fonts/arial.ttf").c_str(), 25);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Scoopalo 1250", SDL_Color{0, 0, 0, 255});
    ASSERT_NE(s, nullptr) << TTF_GetError();
    EXPECT_GT(s->w, 60);
    SDL_FreeSurface(s);
    // The font has to be closed while the library is still initialised, so this comes before
    // TTF_Quit().
    TTF_CloseFont(f);
    TTF_Quit();
}

} // namespace
