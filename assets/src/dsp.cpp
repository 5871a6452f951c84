// Biquads, the K-weighted loudness meter, true peak, band energy and a pitch tracker.
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dsp {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Silence as minus infinity compares below any finite gate and stays itself when 10 is subtracted,
// so gating needs no special case for it.
constexpr double kSilentLufs = -std::numeric_limits<double>::infinity();

double lufsOfPower(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : kSilentLufs; }

// The K-weighted power of each frame, summed over the channels.
std::vector<double> weightedPower(const Audio& a) {
    std::vector<double> power(a.frames(), 0.0);
    for (int c = 0; c < a.channels; ++c) {
        // Built afresh for each channel, because the filters carry state and one channel's tail
        // would otherwise ring into the next.
        KWeighting k = kWeighting(a.rate);
        for (std::size_t f = 0; f < power.size(); ++f) {
            double y = k.highpass.step(k.shelf.step(a.samples[f * std::size_t(a.channels) + std::size_t(c)]));
            power[f] += y * y;
        }
    }
    return power;
}

// Entry i holds the sum of the first i values, so a window costs one subtraction: {1, 2, 3}
// becomes {0, 1, 3, 6}, and its last two values sum to 6 - 1 = 5.
std::vector<double> prefixSums(const std::vector<double>& x) {
    std::vector<double> sums(x.size() + 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) sums[i + 1] = sums[i] + x[i];
    return sums;
}

double windowedSinc(double x) {
    if (std::fabs(x) < 1e-12) return 1.0;
    return std::sin(kPi * x) / (kPi * x);
}

} // namespace

Biquad design(FilterKind kind, double freq, double q, int rate) {
    Biquad b;
    // The cap keeps the corner below half the sample rate, where sin(w) and alpha would vanish: at
    // 44100 Hz a request for 30000 becomes 19845. q must not be zero.
    double w = 2 * kPi * std::min(freq, rate * 0.45) / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    switch (kind) {
    case FilterKind::lowpass: b.b0 = (1 - c) / 2, b.b1 = 1 - c, b.b2 = (1 - c) / 2; break;
    case FilterKind::highpass: b.b0 = (1 + c) / 2, b.b1 = -(1 + c), b.b2 = (1 + c) / 2; break;
    case FilterKind::bandpass: b.b0 = alpha, b.b1 = 0, b.b2 = -alpha; break;
    }
    b.b0 /= a0, b.b1 /= a0, b.b2 /= a0;
    b.a1 = -2 * c / a0, b.a2 = (1 - alpha) / a0;
    return b;
}

KWeighting kWeighting(int rate) {
    KWeighting k;
    {
        // the head's high shelf: +4 dB above about 1.7 kHz
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        // tan() prewarps the corner so that the bilinear transform lands it on f0 at any rate. The
        // shelf's gain works out as 1 at zero frequency and vh, about 1.58, at half the sample
        // rate.
        double K = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
        double a0 = 1 + K / q + K * K;
        k.shelf.b0 = (vh + vb * K / q + K * K) / a0;
        k.shelf.b1 = 2 * (K * K - vh) / a0;
        k.shelf.b2 = (vh - vb * K / q + K * K) / a0;
        k.shelf.a1 = 2 * (K * K - 1) / a0;
        k.shelf.a2 = (1 - K / q + K * K) / a0;
    }
    {
        // the low cut below about 38 Hz
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        double K = std::tan(kPi * f0 / rate), a0 = 1 + K / q + K * K;
        // The numerator puts a double zero at 0 Hz, which removes a constant offset. It isn't
        // divided by a0, so the gain high up is a0, about 1.005 at 48 kHz.
        k.highpass.b0 = 1, k.highpass.b1 = -2, k.highpass.b2 = 1;
        k.highpass.a1 = 2 * (K * K - 1) / a0;
        k.highpass.a2 = (1 - K / q + K * K) / a0;
    }
    return k;
}

double momentaryMaxLufs(const Audio& a) {
    std::vector<double> sums = prefixSums(weightedPower(a));
    std::size_t window = std::size_t(std::lround(0.4 * a.rate)), n = sums.size() - 1;
    // Dividing by the full window rather than by n is what counts the absent part as silence; an
    // empty signal gives zero power.
    if (n <= window) return lufsOfPower(sums[n] / double(window));
    double best = 0;
    for (std::size_t end = window; end <= n; ++end) best = std::max(best, sums[end] - sums[end - window]);
    return lufsOfPower(best / double(window));
}

double integratedLufs(const Audio& a) {
    std::vector<double> sums = prefixSums(weightedPower(a));
    // Blocks overlap by three quarters: at 44100 Hz they are 17640 frames long and start 4410
    // apart. A tail too short to complete a block is left out.
    std::size_t window = std::size_t(std::lround(0.4 * a.rate)), hop = window / 4, n = sums.size() - 1;
    if (n < window) return momentaryMaxLufs(a);
    std::vector<double> blocks;
    for (std::size_t end = window; end <= n; end += hop) blocks.push_back((sums[end] - sums[end - window]) / window);
    auto gatedMean = [&](double threshold) {
        double total = 0;
        std::size_t count = 0;
        for (double z : blocks)
            if (lufsOfPower(z) > threshold) total += z, ++count;
        return count ? total / double(count) : 0.0;
    };
    // The first pass sets the second gate: a mean of -20 LUFS gives -30. If nothing passed, this
    // is minus infinity and the next line falls back to -70.
    double relative = lufsOfPower(gatedMean(-70.0)) - 10.0;
    return lufsOfPower(gatedMean(std::max(-70.0, relative)));
}

double truePeakDb(const Audio& a) {
    // Only samples near the loudest can hide a higher peak between them (real signals overshoot by well
    // under 3 dB), so only those are oversampled.
    const int taps = 16, factor = 4;
    double peak = 0;
    std::size_t frames = a.frames(), ch = std::size_t(a.channels);
    for (std::size_t c = 0; c < ch; ++c) {
        auto at = [&](long f) {
            return f < 0 || std::size_t(f) >= frames ? 0.0 : double(a.samples[std::size_t(f) * ch + c]);
        };
        double samplePeak = 0;
        for (std::size_t f = 0; f < frames; ++f) samplePeak = std::max(samplePeak, std::fabs(at(long(f))));
        peak = std::max(peak, samplePeak);
        for (std::size_t f = 0; f + 1 < frames; ++f) {
            if (std::max(std::fabs(at(long(f))), std::fabs(at(long(f) + 1))) < 0.7 * samplePeak) continue;
            for (int k = 1; k < factor; ++k) {
                double t = double(k) / factor, v = 0;
                // Thirty-two neighbours, 16 on each side of the gap, are summed; x stays within
                // 15.75 of zero, inside the window's zeros at 17.
                for (int j = -taps + 1; j <= taps; ++j) {
                    double x = t - j, hann = 0.5 + 0.5 * std::cos(kPi * x / (taps + 1));
                    v += at(long(f) + j) * windowedSinc(x) * hann;
                }
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    return peak > 0 ? 20 * std::log10(peak) : kSilentLufs;
}

double bandEnergyShare(const std::vector<float>& mono, int rate, double lo, double hi) {
    // two sections on each side make a fourth-order band
    Biquad h1 = design(FilterKind::highpass, lo, 0.7071, rate), h2 = h1;
    // The copy takes the coefficients and the still empty state, so each section then keeps its
    // own memory.
    Biquad l1 = design(FilterKind::lowpass, hi, 0.7071, rate), l2 = l1;
    double all = 0, band = 0;
    for (float x : mono) {
        double y = l2.step(l1.step(h2.step(h1.step(x))));
        all += double(x) * x;
        band += y * y;
    }
    return all > 0 ? band / all : 0.0;
}

std::vector<double> pitchTrack(const std::vector<float>& mono, int rate, double lo, double hi) {
    std::size_t frame = std::size_t(0.04 * rate), hop = std::size_t(0.01 * rate);
    std::size_t minLag = std::size_t(rate / hi), maxLag = std::size_t(rate / lo);
    std::vector<double> pitches;
    // Each frame is compared with itself shifted by up to maxLag, so that many samples must follow
    // it.
    if (mono.size() < frame + maxLag) return pitches;
    // frames much quieter than the loudest are breath or silence, not voice
    double loudest = 0;
    std::vector<double> energy;
    for (std::size_t at = 0; at + frame + maxLag <= mono.size(); at += hop) {
        double e = 0;
        for (std::size_t i = 0; i < frame; ++i) e += double(mono[at + i]) * mono[at + i];
        energy.push_back(e);
        loudest = std::max(loudest, e);
    }
    std::vector<double> diff(maxLag + 1);
    for (std::size_t k = 0; k < energy.size(); ++k) {
        if (energy[k] < 0.05 * loudest) continue;
        std::size_t at = k * hop;
        // the cumulative-mean-normalised difference: its first deep dip is the period
        double running = 0;
        diff[0] = 1;
        std::size_t period = 0;
        for (std::size_t lag = 1; lag <= maxLag; ++lag) {
            double d = 0;
            for (std::size_t i = 0; i < frame; ++i) {
                double delta = double(mono[at + i]) - mono[at + i + lag];
                d += delta * delta;
            }
            running += d;
            diff[lag] = running > 0 ? d * double(lag) / running : 1;
        }
        for (std::size_t lag = minLag; lag < maxLag; ++lag) {
            // Taking the first dip rather than the deepest avoids multiples of the period. diff[0]
            // is 1, so lag 0 can't win, and stopping before maxLag keeps lag + 1 in the array.
            if (diff[lag] < 0.2 && diff[lag] <= diff[lag + 1]) {
                period = lag;
                break;
            }
        }
        // Frames without a clear dip add nothing, so positions in the result don't map to times.
        if (period == 0) continue;
        double l = diff[period - 1], m = diff[period], r = diff[period + 1], shift = 0;
        // A parabola through the three points refines the lag: l = 0.3, m = 0.1, r = 0.2 shift it
        // by 0.17 towards the lower side.
        if (l + r - 2 * m > 1e-12) shift = 0.5 * (l - r) / (l + r - 2 * m);
        pitches.push_back(rate / (double(period) + shift));
    }
    return pitches;
}

} // namespace dsp
