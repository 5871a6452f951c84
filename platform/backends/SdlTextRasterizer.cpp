// The text backend on SDL2_ttf: line metrics for labels, and white text textures.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <unordered_map>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "backends/SdlParts.h"
#include "render/TextRasterizer.h"
#include "render/Texture.h"

namespace pf::ttf {
namespace {

// Turns a string into either a size or a white RGBA texture, using SDL_ttf. Measuring and
// rasterizing share one path: openFont finds the font, layoutLines breaks the text and sizeOfLines
// adds up the lines, so equal arguments give a label the same size as its texture, apart from the
// texture's one-pixel minimum. Open fonts and finished textures sit in two process-wide tables,
// and the texture table drops its oldest entry once it holds 256. Neither table is locked, so
// calls must not overlap across threads.
constexpr size_t RASTER_CACHE_LIMIT = 256;

// Open fonts by path and point size; kept for the life of the process.
std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
    // Allocated once and never deleted, so no destructor touches the fonts while the process is
    // shutting down.
    static auto* table = new std::map<std::pair<std::string, int>, TTF_Font*>();
    return *table;
}

TTF_Font* openFont(const std::string& path, float size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logError("Text", std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    // Sizes 17.6 and 18.2 both round to 18 and share one open font; anything that rounds below 1
    // becomes 1.
    const int points = std::max(1, int(std::lround(size)));
    auto key = std::make_pair(path, points);
    if (auto it = fonts().find(key); it != fonts().end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    // a font that cannot be opened is remembered as such, so every later label does not retry and log again
    if (!font) logError("Text", "cannot open font \"" + path + "\": " + TTF_GetError());
    fonts().emplace(key, font);
    return font;
}

// An empty string or a failed measurement counts as 0 wide, so such a line always fits and is
// never wrapped.
int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The text broken into lines: at every newline and, with a wrap width, between words.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, float wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // A wrap width of zero or less turns wrapping off, leaving newlines as the only breaks.
        if (wrapWidth <= 0 || widthOf(font, paragraph) <= wrapWidth) {
            lines.push_back(std::move(paragraph));
        } else {
            std::string line;
            size_t pos = 0;
            // The last word sets pos to size + 1, which ends the loop; stopping at size instead
            // would lose the empty word after a trailing space, and with it that space.
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos) space = paragraph.size();
                std::string word = paragraph.substr(pos, space - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && widthOf(font, candidate) > wrapWidth) {
                    lines.push_back(std::move(line));
                    line = std::move(word);
                } else {
                    line = std::move(candidate);
                }
                pos = space + 1;
            }
            lines.push_back(std::move(line));
        }
        // Tested after the push, so "a\n" gives "a" and an empty line, and empty text gives one
        // empty line. The result therefore has at least one line, which sizeOfLines depends on.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Needs at least one line, since size() - 1 is unsigned and would wrap around. Three lines with a
// skip of 20 and a font height of 18 are 2 * 20 + 18 = 58 high.
Size sizeOfLines(TTF_Font* font, const std::vector<std::string>& lines) {
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, widthOf(font, line));
    const int height = int(lines.size() - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return Size(float(width), float(height));
}

// Both members hold the same keys and must change together, or eviction would miss textures.
struct RasterCache {
    std::unordered_map<std::string, RefPtr<Texture2D>> textures;
    std::deque<std::string> order; // oldest first, for eviction
};

RasterCache& rasterCache() {
    static auto* cache = new RasterCache();
    return *cache;
}

} // namespace

// On failure `out` is left untouched. Empty text succeeds with zero width and the height of one
// line.
bool measure(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth, Size& out) {
    TTF_Font* font = openFont(fontPath, fontSize);
    if (!font) return false;
    out = sizeOfLines(font, layoutLines(font, text, wrapWidth));
    if (text.empty()) out.width = 0;
    return true;
}

// The pointer returned is borrowed from the cache, so a caller that keeps it must take its own
// reference before a later call evicts it. Null results are not cached and are tried again, but a
// texture with a line that failed to render is cached with that line blank.
Texture2D* rasterize(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth,
                     TextHAlignment hAlign) {
    if (text.empty()) return nullptr;
    // The separator stops neighbouring fields from running together into the same key, and the
    // free-form text comes last.
    const std::string key = fontPath + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
                            std::to_string(int(hAlign)) + '\x1f' + text;
    RasterCache& cache = rasterCache();
    if (auto it = cache.textures.find(key); it != cache.textures.end()) return it->second.get();

    TTF_Font* font = openFont(fontPath, fontSize);
    if (!font) return nullptr;
    const std::vector<std::string> lines = layoutLines(font, text, wrapWidth);
    const Size size = sizeOfLines(font, lines);
    const int width = std::max(1, int(size.width)), height = std::max(1, int(size.height));
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4, 0);
    // Only alpha is written later, so white has to be set here; transparent pixels are white too,
    // which avoids dark fringes if the texture is filtered.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;

    const int lineSkip = TTF_FontLineSkip(font);
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[n].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            logError("Text", std::string("cannot render text: ") + TTF_GetError());
            continue;
        }
        // RGBA32 means bytes in the order R, G, B, A on either endianness, so offset 3 below is
        // alpha.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surface) continue;
        int x0 = 0;
        if (hAlign == TextHAlignment::CENTER)
            x0 = (width - surface->w) / 2;
        else if (hAlign == TextHAlignment::RIGHT)
            x0 = width - surface->w;
        const int y0 = int(n) * lineSkip;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h && y0 + y < height; ++y) {
            // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel.
            const auto* row = static_cast<const unsigned char*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= width) continue;
                // Coverage goes into alpha; colour stays white so the label's tint multiplies it.
                rgba[(size_t(y0 + y) * size_t(width) + size_t(tx)) * 4 + 3] = row[size_t(x) * 4 + 3];
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }

    Texture2D* texture = Texture2D::createFromPixels("text:" + key, width, height, std::move(rgba));
    if (!texture) return nullptr;
    // Age counts from insertion, as a cache hit does not move an entry. This runs after the
    // texture is made, so a failed creation evicts nothing.
    if (cache.order.size() >= RASTER_CACHE_LIMIT) {
        // Labels hold their own reference, so dropping the oldest entry never frees a shown texture.
        cache.textures.erase(cache.order.front());
        // Popped only after the erase, which reads its key through front().
        cache.order.pop_front();
    }
    cache.textures.emplace(key, texture);
    cache.order.push_back(key);
    return texture;
}

} // namespace pf::ttf

namespace pf {

// The engine installed by the backends' factory: fonts open on first use, kept for the program's life.
class SdlTextRasterizer final : public TextRasterizer {
public:
    bool measure(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth,
                 Size& out) override {
        return ttf::measure(fontPath, fontSize, text, wrapWidth, out);
    }
    Texture2D* rasterize(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth,
                         TextHAlignment hAlign) override {
        return ttf::rasterize(fontPath, fontSize, text, wrapWidth, hAlign);
    }
};

// The object has no state of its own; fonts and textures live in the tables above, so sharing one
// instance is enough.
TextRasterizer& sdlTextRasterizer() {
    static SdlTextRasterizer rasterizer;
    return rasterizer;
}

} // namespace pf
