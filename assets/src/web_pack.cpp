// WebP and Ogg Vorbis writers for the page's pack.
#include "web_pack.h"

#include <vorbis/vorbisenc.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {
PackFormat gFormat = PackFormat::desktop;

// The page's settings. Pictures are lossless (their pixels are the PNG's), but for the large painted
// backgrounds below: lossy WebP halves the colour resolution, which blurs the colour of small marks
// (sprinkles, fruit, the orders' toppings) where looked at closely, yet shows no difference on the
// broad soft areas of a background, at desktop or phone size (quality 80: at most 5/255 on the loading
// scene, a trace on the map's outlines seen only at three times the size), and there saves the most bytes.
constexpr float WEBP_QUALITY = 80; // lossy colour; alpha stays lossless
const char* const LOSSY_BACKGROUNDS[] = {"loading scene/bg/",       "selection/bg/",  "LastScene/bg.",
                                         "PlayingScene/scene1/bg/", "main Scene/bg.", "main Scene/sky."};
// About 50 kbit/s for the stereo tune (the first visit's budget) and less for the mono effects.
constexpr float VORBIS_QUALITY = -0.1f;

void writeBytes(const std::filesystem::path& file, const void* data, size_t size) {
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path());
    FILE* fp = std::fopen(file.c_str(), "wb");
    if (!fp) throw std::runtime_error("cannot write " + file.string());
    bool ok = std::fwrite(data, 1, size, fp) == size;
    ok = std::fclose(fp) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + file.string());
}

std::vector<uint8_t> encodeWebp(const std::vector<uint8_t>& rgba, int w, int h, bool lossless,
                                const std::filesystem::path& file) {
    WebPConfig config;
    if (!WebPConfigInit(&config)) throw std::runtime_error("WebPConfigInit failed");
    if (lossless) {
        config.lossless = 1;
        config.exact = 1; // the colour under transparent pixels stays, as the PNG has it
        config.quality = 100;
        config.method = 6; // the slowest, smallest: the pack is made once a build
    } else {
        config.quality = WEBP_QUALITY;
        config.method = 4;
        config.alpha_quality = 100;
        config.use_sharp_yuv = 1;
    }
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) throw std::runtime_error("WebPPictureInit failed");
    picture.width = w;
    picture.height = h;
    picture.use_argb = 1;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPPictureImportRGBA(&picture, rgba.data(), w * 4) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    std::vector<uint8_t> bytes(writer.mem, writer.mem + (ok ? writer.size : 0));
    WebPMemoryWriterClear(&writer);
    if (!ok) throw std::runtime_error("cannot encode " + file.string() + " as WebP");
    return bytes;
}

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}
} // namespace

void setPackFormat(PackFormat format) { gFormat = format; }
PackFormat packFormat() { return gFormat; }

std::string packedName(const std::string& path) {
    if (gFormat == PackFormat::desktop) return path;
    if (endsWith(path, ".png")) return path.substr(0, path.size() - 4) + ".webp";
    if (endsWith(path, ".mp3")) return path.substr(0, path.size() - 4) + ".ogg";
    return path;
}

void writeWebp(cairo_surface_t* surface, const std::filesystem::path& file, const std::string& path) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // cairo keeps premultiplied native-endian ARGB; WebP takes straight RGBA, as the PNG writer makes it.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint8_t* out = rgba.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            out[0] = uint8_t((((p >> 16) & 255) * 255 + a / 2) / a);
            out[1] = uint8_t((((p >> 8) & 255) * 255 + a / 2) / a);
            out[2] = uint8_t(((p & 255) * 255 + a / 2) / a);
            out[3] = uint8_t(a);
        }
    }
    bool background = false;
    for (const char* prefix : LOSSY_BACKGROUNDS) background = background || path.starts_with(prefix);
    const std::vector<uint8_t> bytes = encodeWebp(rgba, w, h, !background, file);
    writeBytes(file, bytes.data(), bytes.size());
}

void writeVorbis(const Signal& s, const std::filesystem::path& file) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, s.channels, s.rate, VORBIS_QUALITY) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses " + file.string());
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::vector<unsigned char> out;
    ogg_page page;
    auto take = [&](int (*next)(ogg_stream_state*, ogg_page*)) {
        while (next(&stream, &page) != 0) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    take(ogg_stream_flush);

    const size_t frames = s.frames(), chunk = 4096;
    for (size_t at = 0;; at += chunk) {
        const size_t n = at < frames ? std::min(chunk, frames - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t f = 0; f < n; ++f)
                for (int c = 0; c < s.channels; ++c)
                    buffer[c][f] = s.samples[(at + f) * size_t(s.channels) + size_t(c)];
        }
        vorbis_analysis_wrote(&dsp, int(n)); // 0 ends the stream
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                take(ogg_stream_pageout);
            }
        }
        if (n == 0) break;
    }
    take(ogg_stream_flush);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    writeBytes(file, out.data(), out.size());
}

} // namespace assetgen
