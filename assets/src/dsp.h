// Signal measures shared by the sound generator and the pack's tests: biquad filters, the K-weighted
// loudness meter of broadcast practice (momentary, integrated, true peak), band energy and pitch tracking.
#pragma once

#include <cstddef>
#include <vector>

namespace dsp {

// One second-order section in direct form II transposed; a0 is normalised to 1.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;

    double step(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

enum class FilterKind { lowpass, highpass, bandpass };
// The usual audio-cookbook designs.
Biquad design(FilterKind kind, double freq, double q, int rate);

// The two stages of the K-weighting filter (a high shelf for the head, then the low-cut "RLB" curve),
// derived for any sample rate from their analogue prototypes.
struct KWeighting {
    Biquad shelf, highpass;
};
KWeighting kWeighting(int rate);

// Audio as the meter reads it: interleaved channels, each weighted 1 (left, right or mono).
struct Audio {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;
    std::size_t frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
};

// The loudest 400 ms window, in LUFS (a sound shorter than the window is measured padded with silence).
double momentaryMaxLufs(const Audio& a);
// Integrated loudness over the whole signal with the absolute (-70 LUFS) and relative (-10 LU) gates.
double integratedLufs(const Audio& a);
// The highest inter-sample peak found by 4x oversampling, in dBFS.
double truePeakDb(const Audio& a);

// The share (0..1) of a mono signal's energy that lies between lo and hi Hz.
double bandEnergyShare(const std::vector<float>& mono, int rate, double lo, double hi);

// The fundamental of each voiced 40 ms frame (10 ms apart) of a mono signal, in Hz, between lo and hi.
std::vector<double> pitchTrack(const std::vector<float>& mono, int rate, double lo, double hi);

} // namespace dsp
