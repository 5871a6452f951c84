// A text label in a TrueType font; its size comes from the font's metrics (no window needed).
#pragma once
#include "render/TextRasterizer.h"
#include "scene/Node.h"

namespace pf {

class Label : public Node {
public:
    // An empty text is a label of zero width. Null when the font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text); // re-lays out the text
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color) {
        setColor({color.r, color.g, color.b});
        setOpacity(color.a);
    }
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }
    const Size& getDimensions() const { return dimensions_; }
    TextHAlignment getHAlign() const { return hAlign_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;
    const char* getDumpClassName() const override { return "Label"; }

protected:
    Label();
    ~Label() override;
    void relayout();
    std::string text_, fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    class Texture2D* texture_ = nullptr; // rendered text, made once per text and size (retained)
    std::string fontPath_;               // the font file found on disk
    Size textSize_;                      // the laid-out text itself (content size may be the dimensions)
    bool textureDirty_ = true;           // rasterised on the next draw, not per frame
};

} // namespace pf
