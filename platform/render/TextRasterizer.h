// Text layout and rasterising as labels ask for it; the text backend the host installs does the work.
#pragma once
#include <string>

#include "base/Geometry.h"

namespace pf {

class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A font engine: measures text and draws it as a white picture that the label tints.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Size in points of the text in the font; false when the font cannot be opened.
    virtual bool measure(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth,
                         Size& out) = 0;
    // The text as a white RGBA texture (tinted when drawn), cached per font, size and text.
    virtual Texture2D* rasterize(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth,
                                 TextHAlignment hAlign) = 0;

    // The engine every label uses from now on (not owned; it lives as long as the program).
    static void install(TextRasterizer* rasterizer);
    static TextRasterizer* installed();
};

// What labels call: the installed engine's answers; with none installed, a failure and one log line.
namespace text {
bool measure(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth, Size& out);
Texture2D* rasterize(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth,
                     TextHAlignment hAlign);
} // namespace text

} // namespace pf
