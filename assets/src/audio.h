// Sound synthesis building blocks and the MP3 / WAV writers for the pack's sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "dsp.h"

namespace assetgen {

// A mono or stereo (interleaved) signal in floats, nominally within [-1, 1].
struct Signal {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t frames() const { return samples.size() / size_t(channels); }
};

Signal silence(double seconds, int channels = 1, int rate = 44100);

// Adds a mono voice into the signal starting at time t (wrapping round the end when wrap is set),
// with a gain per channel.
void mixIn(Signal& into, const std::vector<float>& voice, double t, double gainL, double gainR = -1, bool wrap = false);

// Waves and envelopes.
std::vector<float> tone(double seconds, double f0, double f1, double attack, double decay, int rate = 44100,
                        double harmonic2 = 0, double harmonic3 = 0);
std::vector<float> bell(double seconds, double f0, double decay, int rate = 44100);
std::vector<float> noiseBurst(double seconds, double attack, double decay, std::uint32_t seed, int rate = 44100);
std::vector<float> pluck(double seconds, double f0, std::uint32_t seed, int rate = 44100);

// Biquad filters, applied in place.
using dsp::FilterKind;
void filter(std::vector<float>& x, FilterKind kind, double freq, double q, int rate = 44100);
// A band-pass whose centre glides from f0 to f1 over the signal.
void sweepBandpass(std::vector<float>& x, double f0, double f1, double q, int rate = 44100);

// Fades the signal's ends by a few milliseconds (none for a loop), then sets its level: an effect by its
// loudest 400 ms, music by its integrated loudness, both in LUFS, with every peak held under the ceiling.
enum class Measure { loudestMoment, integrated };
void master(Signal& s, double targetLufs, Measure measure, double fadeMs = 4, double ceilingDb = -2.0);

// quality is lame's: 0 best and slowest .. 9 fastest; 5 is its usual trade-off.
void writeMp3(const Signal& s, const std::filesystem::path& file, int kbps, int quality = 5);
void writeWav(const Signal& s, const std::filesystem::path& file);
// Reads a 16-bit PCM WAV file (as espeak-ng writes it).
Signal readWav(const std::filesystem::path& file);

} // namespace assetgen
