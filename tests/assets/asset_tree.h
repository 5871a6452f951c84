// Helpers for the asset tests: the manifest, the generated tree, and decoding pictures and sounds.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dsp.h"

namespace assets_test {

std::filesystem::path tree();
std::filesystem::path sourceDir();
// Every line of assets/manifest.txt (blank lines skipped).
const std::vector<std::string>& manifest();
std::vector<std::string> manifestWithExtension(const std::string& ext);

// A decoded picture in RGBA; pixel (x, y) counts y from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t alpha(int x, int y) const;
    // alpha at a point given in the game's coordinates of the picture (origin lower left)
    std::uint8_t alphaUp(double x, double y) const;
};
// Decodes with SDL2_image; an empty picture when it cannot.
Picture loadPicture(const std::string& path);

// Decodes an MP3 with libmpg123 into mono floats (channels averaged); empty when it cannot.
struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;
    double seconds() const { return rate ? double(samples.size()) / double(rate) : 0; }
};
Decoded decodeMp3(const std::string& path);
// The same MP3 with its channels kept, as the loudness meter reads it; no samples when it cannot.
dsp::Audio decodeMp3Channels(const std::string& path);
// A 16-bit PCM WAV file of the tree with its channels; no samples when it is not one.
dsp::Audio readWavChannels(const std::string& path);

} // namespace assets_test
