// Sound synthesis: oscillators, plucked strings, noise, filters, normalising, and the MP3 / WAV file writers.
#include "audio.h"
#include "web_pack.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace assetgen {

// Builds sounds as float samples and turns them into finished files. The generators (tone, bell,
// noiseBurst, pluck) each return a mono voice that already ends in a short fade, and mixIn adds
// such voices into a Signal that silence has sized beforehand. Once the mix is complete, master
// fades its ends and sets its loudness under a peak ceiling, so it belongs after the last mixIn
// and before writeMp3 or writeWav, which clamp whatever still lies outside [-1, 1]. readWav goes
// the other way, from a 16-bit file back to a Signal.
Signal silence(double seconds, int channels, int rate) {
    Signal s;
    s.rate = rate;
    s.channels = channels;
    s.samples.assign(size_t(std::llround(seconds * rate)) * size_t(channels), 0.0f);
    return s;
}

// The signal never grows: voice samples that land outside it are dropped, or folded back to the
// start with wrap, which needs a signal of at least one frame. A negative gainR means "same as
// gainL", and a mono signal uses gainL alone.
void mixIn(Signal& into, const std::vector<float>& voice, double t, double gainL, double gainR, bool wrap) {
    if (gainR < 0) gainR = gainL;
    size_t frames = into.frames();
    long start = std::lround(t * into.rate);
    for (size_t i = 0; i < voice.size(); ++i) {
        long f = start + long(i);
        if (wrap) f %= long(frames);
        // The remainder keeps the sign of f, so frames before time zero are dropped here even when
        // wrapping.
        if (f < 0 || size_t(f) >= frames) continue;
        if (into.channels == 1) {
            into.samples[size_t(f)] += float(voice[i] * gainL);
        } else {
            into.samples[size_t(f) * 2] += float(voice[i] * gainL);
            into.samples[size_t(f) * 2 + 1] += float(voice[i] * gainR);
        }
    }
}

// Every voice ends with a short fade, so cutting it off at its length never clicks.
static std::vector<float> faded(std::vector<float> v, int rate) {
    // The fade lasts 5 ms, or 220 samples at 44100 Hz, and shrinks to the whole voice when that is
    // shorter. Index 0 is the last sample, which becomes exactly zero.
    size_t n = std::min(v.size(), size_t(rate / 200));
    for (size_t i = 0; i < n; ++i) v[v.size() - 1 - i] *= float(double(i) / double(n));
    return v;
}

// Glides from f0 to f1, which must both be positive because their ratio is raised to a power. The
// decay runs from time zero, so it already acts during the attack. h2 and h3 add the second and
// third harmonics on top of the fundamental, so the peak can exceed 1.
std::vector<float> tone(double seconds, double f0, double f1, double attack, double decay, int rate, double h2,
                        double h3) {
    size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // Halfway through a glide from 400 to 100 Hz this gives 400 * 0.25^0.5 = 200 Hz.
        double f = f0 * std::pow(f1 / f0, t / seconds); // an exponential glide
        // The phase is summed step by step because the frequency changes; sin(2 * pi * f * t) with
        // a moving f would give the wrong pitch.
        phase += 2 * M_PI * f / rate;
        double env = (t < attack ? t / attack : 1.0) * std::exp(-t / decay);
        out[i] = float(env * (std::sin(phase) + h2 * std::sin(2 * phase) + h3 * std::sin(3 * phase)));
    }
    return faded(std::move(out), rate);
}

std::vector<float> bell(double seconds, double f0, double decay, int rate) {
    // partials of a small struck bell, the high ones dying first
    const double ratio[] = {1.0, 1.0035, 2.0, 2.76, 5.40, 8.93};
    // The amplitudes add up to 2.17, so a bell can go past 1 and relies on later levelling. The
    // first two partials lie 0.35% apart and beat slowly: 3.5 times a second at f0 = 1000.
    const double amp[] = {0.6, 0.4, 0.35, 0.5, 0.22, 0.1};
    const double life[] = {1.0, 1.0, 0.7, 0.55, 0.3, 0.18};
    size_t n = size_t(seconds * rate);
    std::vector<float> out(n, 0.0f);
    for (int p = 0; p < 6; ++p) {
        double f = f0 * ratio[p];
        // Partials near or above half the sample rate would fold back as false low tones, so those
        // above 19845 Hz at a rate of 44100 are left out.
        if (f > rate * 0.45) continue;
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / rate;
            double env = std::min(1.0, t / 0.002) * std::exp(-t / (decay * life[p]));
            out[i] += float(amp[p] * env * std::sin(2 * M_PI * f * t));
        }
    }
    return faded(std::move(out), rate);
}

// A state of zero would stay zero for good, so callers multiply the seed and add a constant, which
// also gives seed 0 a usable start. The same seed repeats the same noise.
static std::uint32_t xorshift(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

std::vector<float> noiseBurst(double seconds, double attack, double decay, std::uint32_t seed, int rate) {
    size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    std::uint32_t s = seed * 747796405u + 2891336453u;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // Unlike in tone, the decay starts only when the attack is over, so the burst reaches full
        // level first.
        double env = (t < attack ? t / attack : 1.0) * std::exp(-std::max(0.0, t - attack) / decay);
        // The low 16 bits map 0 to -1 and 65535 to just under 1.
        out[i] = float(env * ((xorshift(s) & 0xFFFF) / 32768.0 - 1.0));
    }
    return faded(std::move(out), rate);
}

std::vector<float> pluck(double seconds, double f0, std::uint32_t seed, int rate) {
    // a plucked string: a burst of noise circulating in a delay line, softened on each pass
    size_t period = std::max<size_t>(2, size_t(rate / f0));
    std::vector<float> line(period);
    std::uint32_t s = seed * 2654435761u + 1;
    for (auto& v : line) v = float((xorshift(s) & 0xFFFF) / 32768.0 - 1.0);
    size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (k + 1) % period;
        // Averaging neighbours wears down the high frequencies first, and 0.996 makes the whole
        // string die away. The old value must go to the output before the slot is overwritten for
        // the next pass.
        float v = 0.996f * 0.5f * (line[k] + line[j]);
        out[i] = line[k];
        line[k] = v;
        k = j;
    }
    filter(out, FilterKind::lowpass, std::min(6000.0, f0 * 8), 0.7, rate);
    return faded(std::move(out), rate);
}

// The filter's memory lives only for this call, so a sound has to be passed whole; filtering it in
// pieces would restart the memory at each join.
void filter(std::vector<float>& x, FilterKind kind, double freq, double q, int rate) {
    dsp::Biquad b = dsp::design(kind, freq, q, rate);
    for (auto& v : x) v = float(b.step(v));
}

void sweepBandpass(std::vector<float>& x, double f0, double f1, double q, int rate) {
    dsp::Biquad b;
    for (size_t i = 0; i < x.size(); ++i) {
        if (i % 32 == 0) {
            // a new centre every 32 samples, keeping the filter's memory so the glide is smooth
            double t = double(i) / double(x.size()), z1 = b.z1, z2 = b.z2;
            // Both centres must be positive for the power to work. The position t stays below 1,
            // so the last centre falls just short of f1.
            b = dsp::design(FilterKind::bandpass, f0 * std::pow(f1 / f0, t), q, rate);
            b.z1 = z1, b.z2 = z2;
        }
        x[i] = float(b.step(x[i]));
    }
}

namespace {

dsp::Audio asAudio(const Signal& s) {
    dsp::Audio a;
    a.rate = s.rate;
    a.channels = s.channels;
    a.samples = s.samples;
    return a;
}

void scale(Signal& s, double gain) {
    for (float& v : s.samples) v = float(v * gain);
}

// Holds every sample under the ceiling: the gain each sample needs, its minimum over a short look-ahead
// either side, then averaged over the same span, so the gain is already down when the peak arrives.
void limit(Signal& s, double ceiling) {
    // At 44100 Hz the span is 88 frames on either side.
    const size_t frames = s.frames(), ch = size_t(s.channels), span = size_t(s.rate / 500); // 2 ms
    std::vector<double> need(frames, 1.0), low(frames, 1.0);
    for (size_t f = 0; f < frames; ++f)
        for (size_t c = 0; c < ch; ++c) {
            double v = std::fabs(s.samples[f * ch + c]);
            // A sample of 1.6 under a ceiling of 0.8 needs a gain of 0.5. The channels of a frame
            // share the lowest gain, so limiting doesn't shift the stereo balance.
            if (v > ceiling) need[f] = std::min(need[f], ceiling / v);
        }
    for (size_t f = 0; f < frames; ++f) {
        size_t from = f > span ? f - span : 0, to = std::min(frames - 1, f + span);
        for (size_t k = from; k <= to; ++k) low[f] = std::min(low[f], need[k]);
    }
    for (size_t f = 0; f < frames; ++f) {
        size_t from = f > span ? f - span : 0, to = std::min(frames - 1, f + span);
        double sum = 0;
        for (size_t k = from; k <= to; ++k) sum += low[k];
        // Every low[k] averaged here had frame f inside its own window, so none exceeds need[f],
        // and neither does their mean. That is why smoothing can't let a peak back over the
        // ceiling, and why both windows must have the same span.
        double g = sum / double(to - from + 1);
        for (size_t c = 0; c < ch; ++c) s.samples[f * ch + c] = float(s.samples[f * ch + c] * g);
    }
}

} // namespace

void master(Signal& s, double targetLufs, Measure measure, double fadeMs, double ceilingDb) {
    size_t frames = s.frames(), fade = size_t(fadeMs * s.rate / 1000);
    // With fadeMs = 0 the loop is skipped, which leaves a loop's ends untouched. At 4 ms and 44100
    // Hz it covers 176 frames from each end, the outermost becoming zero.
    for (size_t f = 0; f < fade && f < frames; ++f) {
        double e = double(f) / double(fade);
        for (int c = 0; c < s.channels; ++c) {
            s.samples[f * size_t(s.channels) + size_t(c)] *= float(e);
            s.samples[(frames - 1 - f) * size_t(s.channels) + size_t(c)] *= float(e);
        }
    }
    auto loudness = [&] {
        dsp::Audio a = asAudio(s);
        return measure == Measure::integrated ? dsp::integratedLufs(a) : dsp::momentaryMaxLufs(a);
    };
    double ceiling = std::pow(10.0, ceilingDb / 20);
    // limiting takes a little loudness away, so level and limit again until both hold
    for (int pass = 0; pass < 4; ++pass) {
        double now = loudness();
        // Silence has no finite loudness, and the gain worked out from it would ruin every sample.
        if (!std::isfinite(now)) throw std::runtime_error("a silent sound");
        // Going from -22 to -16 LUFS is +6 dB, a gain of about 2.
        scale(s, std::pow(10.0, (targetLufs - now) / 20));
        if (dsp::truePeakDb(asAudio(s)) <= ceilingDb) return;
        // limit looks at the samples themselves, while the true peak also counts the wave between
        // them, so it aims about 0.26 dB lower.
        limit(s, ceiling * 0.97);
    }
    // If four passes weren't enough, the ceiling wins over the loudness target: a true peak of -1
    // dB against a ceiling of -2 scales everything by 0.89.
    if (dsp::truePeakDb(asAudio(s)) > ceilingDb) scale(s, ceiling / std::pow(10.0, dsp::truePeakDb(asAudio(s)) / 20));
}

void writeMp3(const Signal& s, const std::filesystem::path& file, int kbps, int quality) {
    // kbps and quality have no effect on this branch.
    if (packFormat() == PackFormat::web) return writeVorbis(s, file); // the page's pack: same sound, smaller
    // The deleter closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(gf.get(), s.rate);
    lame_set_out_samplerate(gf.get(), s.rate);
    lame_set_num_channels(gf.get(), s.channels);
    lame_set_mode(gf.get(), s.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(gf.get(), kbps);
    lame_set_quality(gf.get(), quality);
    lame_set_bWriteVbrTag(gf.get(), 1); // the Info tag tells decoders the exact length, for gapless loops
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("lame_init_params failed");
    std::vector<short> pcm(s.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(s.samples[i], -1.0f, 1.0f) * 32767.0f));
    size_t frames = s.frames();
    // LAME's worst case is 1.25 bytes per frame plus 7200, so one second at 44100 Hz reserves
    // 62325 bytes. The flush writes into what is left after the first n bytes.
    std::vector<unsigned char> out(size_t(1.25 * double(frames)) + 7200);
    int n = s.channels == 1
                ? lame_encode_buffer(gf.get(), pcm.data(), nullptr, int(frames), out.data(), int(out.size()))
                : lame_encode_buffer_interleaved(gf.get(), pcm.data(), int(frames), out.data(), int(out.size()));
    if (n < 0) throw std::runtime_error("lame_encode_buffer failed");
    int m = lame_encode_flush(gf.get(), out.data() + n, int(out.size()) - n);
    if (m < 0) throw std::runtime_error("lame_encode_flush failed");
    // Opened for reading as well, because lame_mp3_tags_fid goes back over the written file to
    // fill in the Info tag. That call has to come after the audio is written and before the file
    // is closed.
    FILE* fp = std::fopen(file.c_str(), "wb+");
    if (!fp) throw std::runtime_error("cannot write " + file.string());
    bool ok = std::fwrite(out.data(), 1, size_t(n + m), fp) == size_t(n + m);
    lame_mp3_tags_fid(gf.get(), fp);
    // fclose stands first so the file is closed even when the write fell short.
    ok = std::fclose(fp) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + file.string());
}

// WAV numbers are little-endian; shifting the bytes out keeps that order on any machine.
static void put32(std::ofstream& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o.put(char((v >> (8 * i)) & 255));
}
static void put16(std::ofstream& o, std::uint16_t v) {
    o.put(char(v & 255));
    o.put(char(v >> 8));
}

void writeWav(const Signal& s, const std::filesystem::path& file) {
    std::ofstream o(file, std::ios::binary);
    std::uint32_t bytes = std::uint32_t(s.samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: one second of mono at 44100 Hz has 88200
    // data bytes, so 88236 goes here.
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, std::uint16_t(s.channels));
    put32(o, std::uint32_t(s.rate));
    put32(o, std::uint32_t(s.rate * s.channels * 2));
    put16(o, std::uint16_t(s.channels * 2));
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    for (float v : s.samples) put16(o, std::uint16_t(short(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    // A file that couldn't be opened leaves the stream failed and the writes without effect, so
    // this one check covers that too.
    if (!o) throw std::runtime_error("cannot write " + file.string());
}

Signal readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(data[at + size_t(i)]);
        return v;
    };
    auto u16 = [&](size_t at) { return std::uint16_t(std::uint8_t(data[at]) | (std::uint8_t(data[at + 1]) << 8)); };
    // A file that can't be opened reads as empty and ends up with this error as well.
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(file.string() + " is not a WAV file");
    Signal s;
    int bits = 0;
    for (size_t at = 12; at + 8 <= data.size();) {
        std::uint32_t size = u32(at + 4);
        // espeak-ng streams its output, so its data chunk may claim more than the file holds
        size_t avail = std::min<size_t>(size, data.size() - at - 8);
        if (std::memcmp(data.data() + at, "fmt ", 4) == 0) {
            s.channels = u16(at + 10);
            s.rate = int(u32(at + 12));
            bits = u16(at + 22);
        } else if (std::memcmp(data.data() + at, "data", 4) == 0) {
            // bits stays 0 until a fmt chunk is seen, so a data chunk that comes before it is
            // refused too.
            if (bits != 16) throw std::runtime_error(file.string() + ": only 16-bit WAV is read");
            // Several data chunks are joined in file order, and an odd last byte is ignored.
            // Dividing by 32768 maps the lowest value, -32768, to exactly -1.
            for (size_t i = 0; i + 1 < avail; i += 2) s.samples.push_back(short(u16(at + 8 + i)) / 32768.0f);
        }
        // Chunks are padded to an even length. Even an empty one moves on by 8 bytes, so the loop
        // always ends.
        at += 8 + avail + (avail & 1);
    }
    if (s.samples.empty()) throw std::runtime_error(file.string() + " holds no sound");
    return s;
}

} // namespace assetgen
