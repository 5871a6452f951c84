// The text engine in use, and the calls labels make through it.
#include "render/TextRasterizer.h"

#include "base/Log.h"

namespace pf {
namespace {

TextRasterizer*& current() {
    static TextRasterizer* rasterizer = nullptr;
    return rasterizer;
}

// Labels fail loudly, once, when the program forgot to install a text backend.
TextRasterizer* engine() {
    TextRasterizer* rasterizer = current();
    static bool told = false;
    if (!rasterizer && !told) {
        told = true;
        logError("Text", "no text backend is installed: labels cannot be measured or drawn");
    }
    return rasterizer;
}

} // namespace

void TextRasterizer::install(TextRasterizer* rasterizer) { current() = rasterizer; }
TextRasterizer* TextRasterizer::installed() { return current(); }

namespace text {

bool measure(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth, Size& out) {
    TextRasterizer* rasterizer = engine();
    return rasterizer && rasterizer->measure(fontPath, fontSize, text, wrapWidth, out);
}

Texture2D* rasterize(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth,
                     TextHAlignment hAlign) {
    TextRasterizer* rasterizer = engine();
    return rasterizer ? rasterizer->rasterize(fontPath, fontSize, text, wrapWidth, hAlign) : nullptr;
}

} // namespace text
} // namespace pf
