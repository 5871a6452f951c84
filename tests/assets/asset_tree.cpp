// The asset tests' view of the tree and manifest, and the picture and MP3 decoders they share.
#include "asset_tree.h"

#include <SDL_image.h>
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace assets_test {

// Locates the generated assets and loads them into plain memory for the tests. Paths given to the
// loaders are relative to tree(), while the manifest is read from sourceDir(). The loaders report
// failure through empty pixels or samples instead of throwing, so callers must check for that.
// decodeMp3 builds on decodeMp3Channels and mixes its interleaved output down to mono.
std::filesystem::path tree() { return SCOOPALO_ASSET_TREE; }
std::filesystem::path sourceDir() { return SCOOPALO_SOURCE_DIR; }

const std::vector<std::string>& manifest() {
    // Read once, on first use, so later edits to the file go unseen; a file that cannot be opened
    // gives an empty list.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        std::ifstream in(sourceDir() / "assets" / "manifest.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(line);
        return out;
    }();
    return lines;
}

std::vector<std::string> manifestWithExtension(const std::string& ext) {
    std::vector<std::string> out;
    for (const auto& p : manifest())
        if (p.ends_with(ext)) out.push_back(p);
    return out;
}

std::uint8_t Picture::alpha(int x, int y) const {
    // Points outside read the nearest edge pixel, which needs a picture of at least 1 by 1. With w
    // = 10, pixel (3, 2) has its alpha at (2 * 10 + 3) * 4 + 3 = 95.
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3];
}

// With h = 100, y = 100 reads row 0, and y = 0 gives row 100, which alpha clamps to 99, the bottom
// row.
std::uint8_t Picture::alphaUp(double x, double y) const { return alpha(int(x), int(h - y)); }

Picture loadPicture(const std::string& path) {
    Picture p;
    SDL_Surface* s = IMG_Load((tree() / path).c_str());
    if (!s) return p;
    // RGBA32 fixes the byte order as R, G, B, A on any endianness, which the alpha offset of 3
    // relies on.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return p;
    p.w = c->w;
    p.h = c->h;
    p.rgba.resize(size_t(p.w) * size_t(p.h) * 4);
    for (int y = 0; y < p.h; ++y) {
        // Rows may be padded, so the source steps by pitch while the copy is packed tightly.
        const auto* row = static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch;
        std::copy(row, row + p.w * 4, p.rgba.begin() + long(y) * p.w * 4);
    }
    SDL_FreeSurface(c);
    return p;
}

dsp::Audio decodeMp3Channels(const std::string& path) {
    dsp::Audio a;
    a.channels = 0;
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) return a;
    if (mpg123_open(mh, (tree() / path).c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0, enc = 0;
        if (mpg123_getformat(mh, &rate, &channels, &enc) == MPG123_OK) {
            // Clearing the accepted formats first leaves 16-bit output at the file's own rate as
            // the sole choice, matching the short buffer.
            mpg123_format_none(mh);
            mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16);
            a.rate = int(rate);
            a.channels = channels;
            std::vector<short> buf(8192);
            size_t got = 0;
            int rc;
            do {
                rc = mpg123_read(mh, reinterpret_cast<unsigned char*>(buf.data()), buf.size() * sizeof(short), &got);
                // The last read can deliver data along with MPG123_DONE, so samples are stored
                // before rc is tested. A value of 16384 becomes 0.5.
                for (size_t i = 0; i < got / sizeof(short); ++i) a.samples.push_back(buf[i] / 32768.0f);
            } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
            // A decode that stops on an error drops its partial samples, so it cannot pass for a
            // shorter sound.
            if (rc != MPG123_DONE) a.samples.clear();
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return a;
}

dsp::Audio readWavChannels(const std::string& path) {
    dsp::Audio a;
    std::ifstream in(tree() / path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The casts to unsigned keep a byte of 0x80 or more from sign-extending into the upper bits.
    auto u16 = [&](size_t at) { return int(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8)); };
    auto u32 = [&](size_t at) { return std::uint32_t(u16(at)) | (std::uint32_t(u16(at + 2)) << 16); };
    // The size test comes first because the other tests read fixed offsets. Just the plain 44-byte
    // header layout passes: format 1 (PCM), 16 bits, with the data chunk at 36.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 36, "data", 4) != 0 ||
        u16(20) != 1 || u16(34) != 16)
        return a;
    a.channels = u16(22);
    a.rate = int(u32(24));
    for (size_t i = 44; i + 1 < b.size(); i += 2) a.samples.push_back(short(u16(i)) / 32768.0f);
    return a;
}

Decoded decodeMp3(const std::string& path) {
    dsp::Audio a = decodeMp3Channels(path);
    Decoded d;
    // Returning here also avoids dividing by a channel count of zero below.
    if (a.samples.empty()) return d;
    d.rate = a.rate;
    d.channels = a.channels;
    d.samples.reserve(a.frames());
    for (size_t f = 0; f < a.frames(); ++f) {
        float sum = 0;
        // Samples are interleaved: in stereo, frame 2 averages samples 4 and 5.
        for (int c = 0; c < a.channels; ++c) sum += a.samples[f * size_t(a.channels) + size_t(c)];
        d.samples.push_back(sum / float(a.channels));
    }
    return d;
}

} // namespace assets_test
