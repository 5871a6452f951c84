// Text labels: size from the font's metrics, drawn as one quad of the rasterised text.
#include "scene/Label.h"

#include <set>

#include "base/Log.h"
#include "render/DrawList.h"
#include "render/Texture.h"

namespace pf {

Label::Label() { anchorPoint_ = Vec2::ANCHOR_MIDDLE; }

Label::~Label() {
    if (texture_) texture_->release();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
    // A font that cannot be had leaves a label that keeps its text but shows none: play goes on,
    // and the log names the font once.
    static std::set<std::string> broken; // fonts (at a size) known not to open
    if (!TextRasterizer::installed()) {
        Size none;
        text::measure("", fontSize, "", 0, none); // says once that the program has no text backend
        return false;
    }
    const std::string sized = fontFile + "@" + std::to_string(fontSize);
    fontPath_ = FileUtils::getInstance().fullPathForFilename(fontFile);
    Size probe;
    if (fontPath_.empty()) {
        if (broken.insert(fontFile).second) logError("Label", "font \"" + fontFile + "\" not found; no text shows");
    } else if (broken.count(sized)) {
        fontPath_.clear();
    } else if (fontSize <= 0 || !text::measure(fontPath_, fontSize, "", 0, probe)) {
        broken.insert(sized);
        logError("Label",
                 "font \"" + fontFile + "\" cannot be opened at size " + std::to_string(fontSize) + "; no text shows");
        fontPath_.clear();
    }
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    text_ = text;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::relayout() {
    Size measured;
    if (fontPath_.empty() || !text::measure(fontPath_, fontSize_, text_, dimensions_.width, measured))
        measured = Size::ZERO;
    if (text_.empty()) measured.width = 0;
    textSize_ = measured;
    Size content = measured;
    if (dimensions_.width > 0) content.width = dimensions_.width;
    if (dimensions_.height > 0) content.height = dimensions_.height;
    setContentSize(content);
    textureDirty_ = true;
}

void Label::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (text_.empty() || fontPath_.empty()) return;
    if (textureDirty_) {
        // Made once per text (and cached by the rasteriser), never per frame.
        Texture2D* texture = text::rasterize(fontPath_, fontSize_, text_, dimensions_.width, hAlign_);
        if (texture) texture->retain();
        if (texture_) texture_->release();
        texture_ = texture;
        textureDirty_ = false;
    }
    if (!texture_) return;
    const Size quad = texture_->getContentSize();
    // Place the text inside the label's box by its alignment.
    float x = 0, y = 0;
    if (hAlign_ == TextHAlignment::CENTER)
        x = (contentSize_.width - quad.width) * 0.5f;
    else if (hAlign_ == TextHAlignment::RIGHT)
        x = contentSize_.width - quad.width;
    if (vAlign_ == TextVAlignment::TOP)
        y = contentSize_.height - quad.height;
    else if (vAlign_ == TextVAlignment::CENTER)
        y = (contentSize_.height - quad.height) * 0.5f;

    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.texture = texture_;
    cmd.source = Rect(Vec2::ZERO, quad);
    cmd.size = quad;
    cmd.toWorld = AffineTransform::translation(Vec2(x, y)).then(nodeToWorld);
    cmd.color = getVisitColor4B();
    cmd.globalZ = globalZOrder_;
    list.addQuad(cmd);
}

} // namespace pf
