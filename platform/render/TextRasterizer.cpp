// The text engine in use, and the calls labels make through it.
#include "render/TextRasterizer.h"

#include "base/Log.h"

namespace pf {
namespace {

TextRasterizer* current = nullptr;
bool toldMissing = false; // the missing engine is logged once until one is installed

// Labels fail loudly, once, when the program forgot to install a text backend.
TextRasterizer* engine() {
    if (!current && !toldMissing) {
        toldMissing = true;
        logError("Text", "no text backend is installed: labels cannot be measured or drawn");
    }
    return current;
}

} // namespace

void TextRasterizer::install(TextRasterizer* rasterizer) {
    current = rasterizer;
    toldMissing = false;
}
TextRasterizer* TextRasterizer::installed() { return current; }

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
