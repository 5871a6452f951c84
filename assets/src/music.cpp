// "Best friends", the menu's background tune: 24 bars at 128 beats a minute (45 s), made to loop seamlessly.
#include <cmath>
#include <vector>

#include "audio.h"

namespace assetgen {

namespace {

constexpr double kEighth = 60.0 / 128 / 2;
constexpr int kBars = 24;

double freq(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

struct Note {
    int at, len, pitch; // in eighths from the start; MIDI pitch
};

// The tune: A (bars 1-8), B (bars 9-16), A again with a closing cadence (bars 17-24).
std::vector<Note> melody() {
    const std::vector<Note> a1 = {
        {0, 2, 76},  {2, 1, 79},  {3, 1, 76},  {4, 2, 72},  {6, 1, 74},  {7, 1, 76},  {8, 2, 69},  {10, 1, 72},
        {11, 1, 76}, {12, 3, 81}, {15, 1, 79}, {16, 2, 77}, {18, 1, 76}, {19, 1, 74}, {20, 2, 72}, {22, 2, 69},
        {24, 1, 71}, {25, 1, 72}, {26, 1, 74}, {27, 1, 79}, {28, 2, 77}, {30, 2, 74}, {32, 2, 76}, {34, 1, 79},
        {35, 1, 76}, {36, 2, 72}, {38, 1, 74}, {39, 1, 76}, {40, 2, 69}, {42, 1, 72}, {43, 1, 76}, {44, 2, 81},
        {46, 1, 83}, {47, 1, 84}, {48, 2, 81}, {50, 1, 79}, {51, 1, 77}, {52, 2, 76}, {54, 2, 74}};
    const std::vector<Note> b = {
        {64, 1, 81},  {65, 1, 81},  {66, 1, 79},  {67, 1, 81},  {68, 2, 84},  {70, 2, 81},  {72, 1, 79},  {73, 1, 79},
        {74, 1, 77},  {75, 1, 79},  {76, 2, 83},  {78, 2, 79},  {80, 2, 76},  {82, 1, 79},  {83, 1, 83},  {84, 2, 88},
        {86, 1, 86},  {87, 1, 83},  {88, 3, 84},  {91, 1, 83},  {92, 2, 81},  {94, 2, 76},  {96, 1, 77},  {97, 1, 81},
        {98, 1, 84},  {99, 1, 81},  {100, 2, 77}, {102, 2, 81}, {104, 1, 79}, {105, 1, 83}, {106, 1, 86}, {107, 1, 83},
        {108, 2, 79}, {110, 2, 77}, {112, 2, 76}, {114, 2, 79}, {116, 2, 84}, {118, 2, 79}, {120, 4, 84}};
    std::vector<Note> out;
    for (const auto& n : a1) out.push_back(n);
    for (const Note& n :
         std::vector<Note>{{56, 1, 74}, {57, 1, 76}, {58, 1, 77}, {59, 1, 76}, {60, 2, 74}, {62, 2, 71}})
        out.push_back(n);
    for (const auto& n : b) out.push_back(n);
    for (const auto& n : a1) out.push_back({n.at + 128, n.len, n.pitch});
    for (const Note& n : std::vector<Note>{{184, 1, 74}, {185, 1, 76}, {186, 2, 72}}) out.push_back(n);
    for (const Note& n :
         std::vector<Note>{{176, 1, 74}, {177, 1, 76}, {178, 1, 77}, {179, 1, 76}, {180, 2, 74}, {182, 2, 71}})
        out.push_back(n);
    return out;
}

// Chord roots per bar and whether the chord is minor.
struct Chord {
    int root;
    bool minor;
};
Chord chordOfBar(int bar) {
    const Chord C{60, false}, Am{57, true}, F{53, false}, G{55, false}, Em{52, true};
    const Chord a[8] = {C, Am, F, G, C, Am, F, G};
    const Chord b[8] = {F, G, Em, Am, F, G, C, C};
    const Chord a2[8] = {C, Am, F, G, C, Am, G, C};
    if (bar < 8) return a[bar];
    if (bar < 16) return b[bar - 8];
    return a2[bar - 16];
}

std::vector<float> lead(double len, double f) {
    // a soft marimba-like voice: a sine with a touch of overtone, dying away
    auto v = tone(len + 0.5, f, f, 0.006, 0.32, 44100, 0.25, 0.08);
    size_t rel = size_t((len + 0.1) * 44100);
    for (size_t i = rel; i < v.size(); ++i) v[i] *= float(std::exp(-double(i - rel) / (0.04 * 44100)));
    return v;
}

} // namespace

Signal bestFriendsTune() {
    Signal s = silence(kBars * 8 * kEighth, 2);
    // everything sounds a moment after the loop point, so the loop starts and ends in the closing rest
    auto put = [&s](const std::vector<float>& voice, double t, double left, double right) {
        mixIn(s, voice, t + 0.05, left, right, true);
    };
    // melody
    for (const Note& n : melody()) put(lead(n.len * kEighth, freq(n.pitch)), n.at * kEighth, 0.42, 0.38);
    for (int bar = 0; bar < kBars; ++bar) {
        Chord c = chordOfBar(bar);
        bool last = bar == kBars - 1;
        double t0 = bar * 8 * kEighth;
        // bouncy bass: root, fifth, root, octave
        const int bassAt[] = {0, 3, 4, 6};
        const int bassStep[] = {0, 7, 12, 7};
        for (int i = 0; i < 4; ++i) {
            if (last && i > 1) break;
            auto b = tone(0.35, freq(c.root - 24 + bassStep[i]), freq(c.root - 24 + bassStep[i]), 0.004, 0.14, 44100,
                          0.4, 0.1);
            put(b, t0 + bassAt[i] * kEighth, 0.5, 0.5);
        }
        // chord plucks on the off-beats
        int third = c.minor ? 3 : 4;
        for (int k = 1; k < 8; k += 2) {
            if (last && k > 3) break;
            int voice = 0;
            for (int step : {0, third, 7}) {
                auto p = pluck(0.5, freq(c.root + step), std::uint32_t(bar * 31 + k * 7 + step));
                double pan = 0.3 + 0.2 * voice++;
                put(p, t0 + k * kEighth + voice * 0.004, 0.16 * (1 - pan + 0.5), 0.16 * (pan + 0.5));
            }
        }
        // light drums
        for (int k = 0; k < 8; ++k) {
            if (last && k > 4) break;
            double t = t0 + k * kEighth;
            if (k == 0 || k == 4) put(tone(0.16, 140, 48, 0.001, 0.05), t, 0.55, 0.55);
            if (k == 2 || k == 6) {
                auto sn = noiseBurst(0.15, 0.001, 0.04, std::uint32_t(bar * 8 + k));
                filter(sn, FilterKind::bandpass, 2200, 0.8);
                put(sn, t, 0.3, 0.3);
            }
            auto hat = noiseBurst(0.05, 0.0005, 0.012, std::uint32_t(500 + bar * 8 + k));
            filter(hat, FilterKind::highpass, 7500, 0.7);
            put(hat, t, 0.08, 0.14);
        }
    }
    return s;
}

} // namespace assetgen
