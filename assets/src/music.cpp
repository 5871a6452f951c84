// "Best friends", the background tune: 84 bars at 128 beats a minute (about 2 min 38 s) in ten sections that
// trade melodies and instruments, written as one circle so that its end runs straight into its start.
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "audio.h"

namespace assetgen {

namespace {

constexpr int kRate = 44100;
constexpr double kEighth = 60.0 / 128 / 2;
constexpr double kBar = 8 * kEighth;

double freq(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

struct Note {
    int at = 0, len = 0, pitch = 0; // in eighths from the start of the phrase; MIDI pitch
};
using Phrase = std::vector<Note>;

struct Chord {
    int root = 0;
    bool minor = false;
    int third() const { return minor ? 3 : 4; }
};
const Chord C{60, false}, Am{57, true}, F{53, false}, G{55, false}, Em{52, true}, Dm{50, true}, E{52, false};

// --- the melodies -------------------------------------------------------------------------------------

// The theme everyone hums: eight bars over C Am F G twice.
Phrase themeA() {
    return {{0, 2, 76},  {2, 1, 79},  {3, 1, 76},  {4, 2, 72},  {6, 1, 74},  {7, 1, 76},  {8, 2, 69},  {10, 1, 72},
            {11, 1, 76}, {12, 3, 81}, {15, 1, 79}, {16, 2, 77}, {18, 1, 76}, {19, 1, 74}, {20, 2, 72}, {22, 2, 69},
            {24, 1, 71}, {25, 1, 72}, {26, 1, 74}, {27, 1, 79}, {28, 2, 77}, {30, 2, 74}, {32, 2, 76}, {34, 1, 79},
            {35, 1, 76}, {36, 2, 72}, {38, 1, 74}, {39, 1, 76}, {40, 2, 69}, {42, 1, 72}, {43, 1, 76}, {44, 2, 81},
            {46, 1, 83}, {47, 1, 84}, {48, 2, 81}, {50, 1, 79}, {51, 1, 77}, {52, 2, 76}, {54, 2, 74}, {56, 1, 74},
            {57, 1, 76}, {58, 1, 77}, {59, 1, 76}, {60, 2, 74}, {62, 2, 71}};
}

// The answer: eight bars that climb higher, over F G Em Am F G C C.
Phrase themeB() {
    return {{0, 1, 81},  {1, 1, 81},  {2, 1, 79},  {3, 1, 81},  {4, 2, 84},  {6, 2, 81},  {8, 1, 79},
            {9, 1, 79},  {10, 1, 77}, {11, 1, 79}, {12, 2, 83}, {14, 2, 79}, {16, 2, 76}, {18, 1, 79},
            {19, 1, 83}, {20, 2, 88}, {22, 1, 86}, {23, 1, 83}, {24, 3, 84}, {27, 1, 83}, {28, 2, 81},
            {30, 2, 76}, {32, 1, 77}, {33, 1, 81}, {34, 1, 84}, {35, 1, 81}, {36, 2, 77}, {38, 2, 81},
            {40, 1, 79}, {41, 1, 83}, {42, 1, 86}, {43, 1, 83}, {44, 2, 79}, {46, 2, 77}, {48, 2, 76},
            {50, 2, 79}, {52, 2, 84}, {54, 2, 79}, {56, 4, 84}, {60, 2, 79}, {62, 2, 83}};
}

// A tune of its own over the given chords: each bar takes one of four rhythms and walks the chord's tones,
// rising through the first half of the phrase and settling in the second.
Phrase chordTune(const std::vector<Chord>& chords, int seed) {
    static const std::vector<std::vector<int>> rhythms = {{2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {3, 1, 2, 2}, {2, 2, 4}};
    Phrase out;
    int last = 76;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& c = chords[bar];
        const int tones[] = {0, c.third(), 7, 12};
        const auto& rhythm = rhythms[(bar * 3 + size_t(seed)) % rhythms.size()];
        int at = int(bar) * 8, step = 0;
        bool rising = bar < chords.size() / 2;
        for (int len : rhythm) {
            // the chord tone nearest the last note, nudged up or down by the phrase's arc
            int best = 0, bestDistance = 99;
            for (int octave : {60, 72, 84})
                for (int t : tones) {
                    int p = c.root % 12 + octave + t, target = last + (rising ? 2 : -2) * ((step + seed) % 2 ? 1 : -1);
                    if (p < 67 || p > 88 || p == last) continue;
                    if (std::abs(p - target) < bestDistance) best = p, bestDistance = std::abs(p - target);
                }
            out.push_back({at, len, best});
            last = best, at += len, ++step;
        }
    }
    return out;
}

// --- the instruments ----------------------------------------------------------------------------------

// Cuts a held voice off softly after `len` seconds.
std::vector<float> released(std::vector<float> v, double len, double release) {
    size_t rel = size_t(len * kRate);
    for (size_t i = rel; i < v.size(); ++i) v[i] *= float(std::exp(-double(i - rel) / (release * kRate)));
    return v;
}

std::vector<float> marimba(double len, double f) {
    return released(tone(len + 0.5, f, f, 0.006, 0.32, kRate, 0.25, 0.08), len + 0.1, 0.04);
}

std::vector<float> glockenspiel(double, double f) { return bell(0.9, f, 0.22); }

std::vector<float> flute(double len, double f) {
    size_t n = size_t((len + 0.3) * kRate);
    std::vector<float> out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double vibrato = 1 + 0.006 * std::min(1.0, std::max(0.0, t - 0.12) / 0.2) * std::sin(2 * M_PI * 5.2 * t);
        phase += 2 * M_PI * f * vibrato / kRate;
        double env = std::min(1.0, t / 0.04) * (t < len ? 1.0 : std::exp(-(t - len) / 0.06));
        out[i] = float(env * (std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase)));
    }
    auto breath = noiseBurst(len + 0.3, 0.03, len * 0.5 + 0.05, std::uint32_t(f * 10));
    filter(breath, FilterKind::bandpass, f * 2, 2.0);
    for (size_t i = 0; i < n && i < breath.size(); ++i) out[i] += 0.06f * breath[i];
    return out;
}

std::vector<float> pizzicato(double, double f) { return pluck(0.45, f, std::uint32_t(f * 7)); }

std::vector<float> brass(double len, double f) {
    auto v = tone(len + 0.3, f, f, 0.03, len * 0.6 + 0.2, kRate, 0.55, 0.35);
    filter(v, FilterKind::lowpass, 2600, 0.8);
    return released(std::move(v), len, 0.05);
}

using Instrument = std::vector<float> (*)(double len, double f);

// A soft chord that swells in and hangs on, for the calmer sections.
std::vector<float> pad(double len, const Chord& c) {
    size_t n = size_t((len + 0.6) * kRate);
    std::vector<float> out(n, 0.0f);
    for (int step : {0, c.third(), 7, 12}) {
        double f = freq(c.root + step);
        for (double detune : {0.997, 1.003}) {
            for (size_t i = 0; i < n; ++i) {
                double t = double(i) / kRate;
                double env = std::min(1.0, t / 0.35) * (t < len ? 1.0 : std::exp(-(t - len) / 0.2));
                out[i] += float(0.12 * env * std::sin(2 * M_PI * f * detune * t));
            }
        }
    }
    filter(out, FilterKind::lowpass, 1800, 0.7);
    return out;
}

// --- the arrangement ----------------------------------------------------------------------------------

enum class Bass { bouncy, held, halfTime };
enum class Drums { light, full, rim, toms, claps };

struct Section {
    std::vector<Chord> chords; // one a bar
    Phrase melody;             // eighths from the section's start
    Instrument lead;           // the melody's voice
    double leadGain = 0;
    int transpose = 0;           // the lead's octave shift in semitones
    Instrument second = nullptr; // an optional voice doubling the melody a third or an octave away
    int secondShift = 0;
    Bass bass = Bass::bouncy;
    Drums drums = Drums::light;
    bool plucks = true; // chord plucks on the off-beats
    bool pads = false;
    bool arpeggio = false; // pizzicato chord tones on every eighth
};

std::vector<Section> arrangement() {
    const std::vector<Chord> a = {C, Am, F, G, C, Am, F, G}, b = {F, G, Em, Am, F, G, C, C};
    const std::vector<Chord> minor = {Am, F, C, G, Am, F, G, E}, e = {F, G, Em, Am, Dm, G, C, C};
    const std::vector<Chord> close = {C, Am, F, G, C, Am, F, G, F, G, Em, G};
    Phrase closing = themeA();
    for (const Note& n : chordTune({F, G, Em, G}, 1)) closing.push_back({n.at + 64, n.len, n.pitch});
    std::vector<Section> s;
    s.push_back({a, themeA(), marimba, 0.42, 0});
    s.push_back({a, themeA(), glockenspiel, 0.30, 12, marimba, -3, Bass::bouncy, Drums::full});
    s.push_back({b, themeB(), flute, 0.30, 0, nullptr, 0, Bass::held, Drums::rim, false, true});
    s.push_back({b, themeB(), marimba, 0.40, 0, flute, -12, Bass::bouncy, Drums::rim});
    s.push_back(
        {minor, chordTune(minor, 2), pizzicato, 0.32, -12, nullptr, 0, Bass::halfTime, Drums::toms, false, true, true});
    s.push_back({a, chordTune(a, 3), glockenspiel, 0.34, 0, nullptr, 0, Bass::held, Drums::claps, false, true});
    s.push_back({a, themeA(), pizzicato, 0.40, 0, flute, 12, Bass::bouncy, Drums::full});
    s.push_back({e, chordTune(e, 0), brass, 0.26, 0, nullptr, 0, Bass::bouncy, Drums::full});
    s.push_back({b, themeB(), glockenspiel, 0.26, 0, marimba, 0, Bass::bouncy, Drums::full});
    s.push_back({close, closing, marimba, 0.40, 0, glockenspiel, 12, Bass::bouncy, Drums::full, true, true});
    return s;
}

// Plays one section into its own buffer (with room for the last notes to ring on).
Signal playSection(const Section& sec) {
    Signal s = silence(double(sec.chords.size()) * kBar + 3.0, 2);
    auto put = [&s](const std::vector<float>& voice, double t, double left, double right) {
        mixIn(s, voice, t, left, right);
    };
    for (const Note& n : sec.melody) {
        double t = n.at * kEighth, len = n.len * kEighth;
        put(sec.lead(len, freq(n.pitch + sec.transpose)), t, sec.leadGain, sec.leadGain * 0.9);
        if (sec.second) put(sec.second(len, freq(n.pitch + sec.secondShift)), t, 0.16, 0.2);
    }
    for (size_t bar = 0; bar < sec.chords.size(); ++bar) {
        const Chord& c = sec.chords[bar];
        double t0 = double(bar) * kBar;
        auto bassNote = [&](double at, int step, double len) {
            double f = freq(c.root - 24 + step);
            put(tone(len, f, f, 0.004, len * 0.4, kRate, 0.4, 0.1), t0 + at * kEighth, 0.5, 0.5);
        };
        switch (sec.bass) {
        case Bass::bouncy: {
            const std::pair<int, int> walk[] = {{0, 0}, {3, 7}, {4, 12}, {6, 7}}; // root, fifth, octave, fifth
            for (auto [at, step] : walk) bassNote(at, step, 0.35);
            break;
        }
        case Bass::held: bassNote(0, 0, 0.9), bassNote(4, 7, 0.9); break;
        case Bass::halfTime: bassNote(0, 0, 1.6); break;
        }
        if (sec.plucks) {
            for (int k = 1; k < 8; k += 2) {
                int voice = 0;
                for (int step : {0, c.third(), 7}) {
                    auto p = pluck(0.5, freq(c.root + step), std::uint32_t(bar * 31 + size_t(k) * 7 + size_t(step)));
                    double pan = 0.3 + 0.2 * voice++;
                    put(p, t0 + k * kEighth + voice * 0.004, 0.16 * (1.5 - pan), 0.16 * (pan + 0.5));
                }
            }
        }
        if (sec.pads) put(pad(kBar, c), t0, 0.5, 0.5);
        if (sec.arpeggio) {
            const int steps[] = {0, 7, 12, c.third() + 12, 7, 12, c.third() + 12, 19};
            for (int k = 0; k < 8; ++k) put(pizzicato(0, freq(c.root + steps[k])), t0 + k * kEighth, 0.12, 0.2);
        }
        for (int k = 0; k < 8; ++k) {
            double t = t0 + k * kEighth;
            std::uint32_t seed = std::uint32_t(bar * 8 + size_t(k));
            bool kick = k == 0 || k == 4 || (sec.drums == Drums::full && k == 5);
            if (sec.drums != Drums::claps && kick) put(tone(0.16, 140, 48, 0.001, 0.05), t, 0.55, 0.55);
            if (k == 2 || k == 6) {
                auto hit = noiseBurst(0.15, 0.001, 0.04, seed);
                switch (sec.drums) {
                case Drums::light:
                case Drums::full: filter(hit, FilterKind::bandpass, 2200, 0.8), put(hit, t, 0.3, 0.3); break;
                case Drums::rim: put(tone(0.05, 1700, 1600, 0.0005, 0.01), t, 0.22, 0.18); break;
                case Drums::claps:
                    filter(hit, FilterKind::bandpass, 1500, 1.2);
                    for (double d : {0.0, 0.011, 0.022}) put(hit, t + d, 0.22, 0.22);
                    break;
                case Drums::toms: put(tone(0.3, 210, 130, 0.001, 0.1), t, 0.35, 0.28); break;
                }
            }
            auto hat = noiseBurst(0.05, 0.0005, 0.012, 500 + seed);
            filter(hat, FilterKind::highpass, 7500, 0.7);
            put(hat, t, 0.08, 0.14);
            if (sec.drums == Drums::full) {
                auto shaker = noiseBurst(0.04, 0.004, 0.01, 900 + seed);
                filter(shaker, FilterKind::bandpass, 6000, 1.5);
                put(shaker, t + kEighth / 2, 0.1, 0.06);
            }
        }
    }
    return s;
}

} // namespace

Signal bestFriendsTune() {
    std::vector<Section> sections = arrangement();
    // each section is played on a thread of its own, then laid end to end round the circle
    std::vector<Signal> played(sections.size());
    std::vector<std::thread> players;
    for (size_t i = 0; i < sections.size(); ++i) players.emplace_back([&, i] { played[i] = playSection(sections[i]); });
    for (auto& t : players) t.join();
    size_t bars = 0;
    for (const auto& sec : sections) bars += sec.chords.size();
    Signal tune = silence(double(bars) * kBar, 2);
    double at = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        std::vector<float> left(played[i].frames()), right(played[i].frames());
        for (size_t f = 0; f < left.size(); ++f)
            left[f] = played[i].samples[2 * f], right[f] = played[i].samples[2 * f + 1];
        // the last section's tail wraps round into the first bars, so the loop point is seamless
        mixIn(tune, left, at, 1.0, 0.0, true);
        mixIn(tune, right, at, 0.0, 1.0, true);
        at += double(sections[i].chords.size()) * kBar;
    }
    return tune;
}

} // namespace assetgen
