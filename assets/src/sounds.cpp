// The sound effects, each synthesised to fit its name, and the seven child voices spoken by espeak-ng.
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio.h"
#include "pack.h"

extern char** environ;

namespace assetgen {

Signal bestFriendsTune(); // music.cpp

namespace {

constexpr int R = 44100;

double midi(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

Signal click() { // a crisp wooden tock: a bright tick over a short hollow body
    Signal s = silence(0.12);
    mixIn(s, tone(0.06, 2200, 1600, 0.0005, 0.008), 0, 0.6);
    mixIn(s, tone(0.12, 820, 700, 0.001, 0.03, R, 0.3), 0, 0.9);
    auto n = noiseBurst(0.02, 0.0005, 0.004, 3);
    filter(n, FilterKind::highpass, 3000, 0.7);
    mixIn(s, n, 0, 0.4);
    return s;
}

Signal btnTouch() { // a soft pop under the finger
    Signal s = silence(0.12);
    mixIn(s, tone(0.12, 720, 300, 0.002, 0.03, R, 0.2), 0, 1.0);
    return s;
}

Signal itemAppear() { // a quick rising sparkle
    Signal s = silence(0.55);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) mixIn(s, bell(0.4, midi(notes[i]), 0.12), i * 0.05, 0.5);
    auto n = noiseBurst(0.25, 0.1, 0.05, 9);
    sweepBandpass(n, 2000, 8000, 2.0);
    mixIn(s, n, 0, 0.25);
    return s;
}

Signal itemCatch() { // a springy bloop as something is picked up
    Signal s = silence(0.16);
    mixIn(s, tone(0.16, 320, 960, 0.004, 0.05, R, 0.15), 0, 1.0);
    return s;
}

Signal drop() { // a drop of sauce landing
    Signal s = silence(0.22);
    mixIn(s, tone(0.09, 500, 1400, 0.001, 0.03), 0, 1.0);
    mixIn(s, tone(0.2, 160, 90, 0.002, 0.04), 0, 0.35);
    return s;
}

Signal beep() { // a soft glassy tink as the held piece finds its place: two pure partials dying fast
    Signal s = silence(0.16);
    mixIn(s, tone(0.15, 1318.5, 1318.5, 0.003, 0.035), 0.002, 0.8);
    mixIn(s, tone(0.1, 2637, 2637, 0.002, 0.015), 0.002, 0.12);
    return s;
}

Signal notThisOne() { // a soft "not this one": two low round notes stepping down, gently
    Signal s = silence(0.5);
    mixIn(s, tone(0.18, 523.25, 523.25, 0.01, 0.07), 0, 0.7);
    mixIn(s, tone(0.26, 392, 392, 0.01, 0.1), 0.2, 0.7);
    return s;
}

Signal smallBell() { // a small decorative bell, rung once
    Signal s = silence(2.0);
    mixIn(s, bell(2.0, 1568, 0.6), 0, 0.8);
    mixIn(s, bell(1.8, 1568 * 1.5, 0.45), 0.09, 0.25);
    return s;
}

Signal binLid() { // a metal lid clanking shut
    Signal s = silence(0.6);
    const double partials[] = {312, 771, 1243, 1897, 2714, 3630};
    const double life[] = {0.3, 0.22, 0.16, 0.12, 0.08, 0.06};
    for (int i = 0; i < 6; ++i) {
        mixIn(s, tone(0.6, partials[i], partials[i] * 0.99, 0.0008, life[i]), 0, 0.35);
        mixIn(s, tone(0.5, partials[i] * 1.02, partials[i] * 1.01, 0.0008, life[i] * 0.5), 0.085, 0.15);
    }
    auto n = noiseBurst(0.05, 0.0005, 0.01, 5);
    filter(n, FilterKind::bandpass, 2500, 1.0);
    mixIn(s, n, 0, 0.8);
    mixIn(s, tone(0.15, 110, 60, 0.001, 0.04), 0, 0.6);
    return s;
}

Signal customerCome() { // light shoes tapping up to the counter: heel then toe on a tiled floor
    Signal s = silence(0.95);
    for (int i = 0; i < 4; ++i) {
        double at = i * 0.24, gain = 1.0 - i * 0.1;
        auto heel = noiseBurst(0.07, 0.001, 0.014, 20 + std::uint32_t(i));
        filter(heel, FilterKind::bandpass, i % 2 ? 1500 : 1250, 1.1);
        mixIn(s, heel, at, gain);
        auto toe = noiseBurst(0.05, 0.001, 0.009, 40 + std::uint32_t(i));
        filter(toe, FilterKind::bandpass, i % 2 ? 2600 : 2300, 1.4);
        mixIn(s, toe, at + 0.045, gain * 0.6);
        mixIn(s, tone(0.06, 520, 380, 0.001, 0.015), at, gain * 0.25);
    }
    return s;
}

Signal orderPops() { // the order bubble pops up with a happy two-note chime
    Signal s = silence(0.95);
    mixIn(s, tone(0.1, 400, 1200, 0.001, 0.03), 0, 0.6);
    mixIn(s, bell(0.85, midi(79), 0.2), 0.05, 0.45);
    mixIn(s, bell(0.75, midi(84), 0.22), 0.17, 0.5);
    return s;
}

Signal swoosh() { // air rushing past as a window slides
    Signal s = silence(0.42);
    auto n = noiseBurst(0.42, 0.16, 0.09, 77);
    sweepBandpass(n, 350, 3200, 1.6);
    mixIn(s, n, 0, 1.0);
    return s;
}

Signal purchaseChime() { // coins well spent: a bright rising arpeggio that shimmers out
    Signal s = silence(1.4);
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) mixIn(s, bell(1.1, midi(notes[i]), 0.28), i * 0.07, 0.45);
    auto n = noiseBurst(0.7, 0.2, 0.2, 41);
    filter(n, FilterKind::highpass, 7000, 0.7);
    mixIn(s, n, 0.1, 0.12);
    return s;
}

Signal levelCompletion() { // a short fanfare
    Signal s = silence(2.4);
    auto brass = [](double len, int note) {
        auto v = tone(len, midi(note), midi(note), 0.02, len * 0.3, R, 0.5, 0.3);
        filter(v, FilterKind::lowpass, 3500, 0.8);
        return v;
    };
    const int run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) mixIn(s, brass(0.16, run[i]), i * 0.13, 0.4);
    for (int n : {72, 76, 79, 84}) mixIn(s, brass(1.9, n), 0.42, 0.25);
    mixIn(s, bell(1.8, midi(96), 0.6), 0.42, 0.3);
    mixIn(s, bell(1.5, midi(91), 0.5), 0.55, 0.2);
    auto roll = noiseBurst(0.4, 0.3, 0.05, 3);
    filter(roll, FilterKind::bandpass, 1800, 0.9);
    mixIn(s, roll, 0.05, 0.2);
    return s;
}

// Speaks a cheerful word with espeak-ng at a child's pitch, started without a shell (the words are ours).
Signal childVoice(const std::string& words, const std::string& voice, int pitch, const std::filesystem::path& tmp) {
    // a child's delight swoops up and down: the widest pitch range the speaker allows
    std::string pitchArg = std::to_string(pitch), out = tmp.string();
    std::string ssml = "<speak><prosody range=\"x-high\">" + words + "</prosody></speak>";
    std::vector<std::string> args = {ASSETGEN_ESPEAK, "-m", "-v",  voice, "-p", pitchArg, "-s",
                                     "160",           "-a", "180", "-w",  out,  ssml};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, ASSETGEN_ESPEAK, nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start espeak-ng (" ASSETGEN_ESPEAK "): the child voices need it");
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("espeak-ng failed to speak \"" + words + "\"");
    Signal s = readWav(tmp);
    std::filesystem::remove(tmp);
    // trim the silence around the word
    size_t first = 0, last = s.samples.size();
    while (first < last && std::fabs(s.samples[first]) < 0.01f) ++first;
    while (last > first && std::fabs(s.samples[last - 1]) < 0.01f) --last;
    first = first > 200 ? first - 200 : 0;
    last = std::min(s.samples.size(), last + 400);
    s.samples = std::vector<float>(s.samples.begin() + long(first), s.samples.begin() + long(last));
    filter(s.samples, FilterKind::highpass, 120, 0.7, s.rate);
    return s;
}

// Each effect's level in the mix (LUFS over its loudest 400 ms): cues the player hears often sit lowest,
// rewards highest.
void effect(Pack& pack, const std::string& path, Signal (*make)(), double lufs) {
    pack.file(path, [make, path, lufs](const std::filesystem::path& file) {
        Signal s = make();
        master(s, lufs, Measure::loudestMoment);
        if (path.ends_with(".wav"))
            writeWav(s, file);
        else
            writeMp3(s, file, 96);
    });
}

} // namespace

void addSounds(Pack& pack) {
    pack.file("sound/sound/best_friends.mp3", [](const std::filesystem::path& file) {
        Signal s = bestFriendsTune();
        master(s, -22.0, Measure::integrated, 0); // under the effects; no fade, it loops
        writeMp3(s, file, 112, 7);                // the long tune encodes quicker, at no audible cost
    });
    struct Voice {
        const char *words = nullptr, *voice = nullptr;
        int pitch = 0;
    };
    const Voice voices[7] = {{"Yummy!", "en-us+f3", 90},       {"Thank you!", "en+f4", 85},
                             {"Yippee!", "en-us+f2", 95},      {"Delicious!", "en+f5", 88},
                             {"Wow! Thanks!", "en-us+f2", 92}, {"I love it!", "en+f3", 86},
                             {"So yummy!", "en-us+f5", 94}};
    for (int i = 0; i < 7; ++i) {
        Voice v = voices[i];
        pack.file("sound/child/" + std::to_string(i + 1) + ".mp3", [v](const std::filesystem::path& file) {
            Signal s = childVoice(v.words, v.voice, v.pitch, file.string() + ".speak.wav");
            master(s, -16.0, Measure::loudestMoment, 3);
            writeMp3(s, file, 64);
        });
    }
    effect(pack, "sound/click.mp3", click, -18);
    effect(pack, "sound/btnTouch.mp3", btnTouch, -18);
    effect(pack, "sound/item apear.mp3", itemAppear, -17);
    effect(pack, "sound/item catch.mp3", itemCatch, -18);
    effect(pack, "sound/drop.mp3", drop, -18);
    effect(pack, "sound/multimedia_beep.mp3", beep, -18.5);
    effect(pack, "sound/not this one.mp3", notThisOne, -18.5);
    effect(pack, "sound/small_decorative_bell_ring_version_4.mp3", smallBell, -17);
    effect(pack, "sound/metal_bin_lid_close.mp3", binLid, -17);
    effect(pack, "sound/customer come.mp3", customerCome, -17);
    effect(pack, "sound/customer served - 3.mp3", orderPops, -16.5);
    effect(pack, "sound/Swoosh.wav", swoosh, -18);
    effect(pack, "sound/sound/category_change1.mp3", purchaseChime, -16);
    effect(pack, "Ballon Popup Sounds/level completion.mp3", levelCompletion, -15);
}

} // namespace assetgen
