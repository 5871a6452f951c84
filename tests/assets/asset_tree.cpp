// The asset tests' view of the tree and manifest, and the picture and MP3 decoders they share.
#include "asset_tree.h"

#include <SDL_image.h>
#include <mpg123.h>

#include <algorithm>
#include <fstream>

namespace assets_test {

std::filesystem::path tree() { return SCOOPALO_ASSET_TREE; }
std::filesystem::path sourceDir() { return SCOOPALO_SOURCE_DIR; }

const std::vector<std::string>& manifest() {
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
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3];
}

std::uint8_t Picture::alphaUp(double x, double y) const { return alpha(int(x), int(h - y)); }

Picture loadPicture(const std::string& path) {
    Picture p;
    SDL_Surface* s = IMG_Load((tree() / path).c_str());
    if (!s) return p;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return p;
    p.w = c->w;
    p.h = c->h;
    p.rgba.resize(size_t(p.w) * size_t(p.h) * 4);
    for (int y = 0; y < p.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch;
        std::copy(row, row + p.w * 4, p.rgba.begin() + long(y) * p.w * 4);
    }
    SDL_FreeSurface(c);
    return p;
}

Decoded decodeMp3(const std::string& path) {
    Decoded d;
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) return d;
    if (mpg123_open(mh, (tree() / path).c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0, enc = 0;
        if (mpg123_getformat(mh, &rate, &channels, &enc) == MPG123_OK) {
            mpg123_format_none(mh);
            mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16);
            d.rate = rate;
            d.channels = channels;
            std::vector<short> buf(8192);
            size_t got = 0;
            int rc;
            do {
                rc = mpg123_read(mh, reinterpret_cast<unsigned char*>(buf.data()), buf.size() * sizeof(short), &got);
                size_t n = got / sizeof(short);
                for (size_t i = 0; i + size_t(channels) <= n; i += size_t(channels)) {
                    float sum = 0;
                    for (int c = 0; c < channels; ++c) sum += buf[i + size_t(c)] / 32768.0f;
                    d.samples.push_back(sum / float(channels));
                }
            } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
            if (rc != MPG123_DONE) d.samples.clear();
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return d;
}

} // namespace assets_test
