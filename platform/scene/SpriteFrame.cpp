// Sprite frames and the frame cache that reads atlas property lists (formats 0 to 3).
#include "scene/SpriteFrame.h"

#include <cmath>
#include <vector>

#include "base/Log.h"
#include "scene/PropertyList.h"

namespace pf {
namespace {

// Reads atlas property lists into named sprite frames that share one texture.
// addSpriteFramesWithFile parses the XML, settles the format and picture name, and has readFrame
// turn each entry into a ParsedFrame, which needs no texture yet. Once all entries are read and
// the picture is loaded, it creates the frames and passes them to addSpriteFrame, which fills the
// map that getSpriteFrameByName searches.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// The folder part of a path, with its trailing slash ("" for a bare name).
std::string folderOf(const std::string& path) {
    // The slash is kept so that a file name can be appended directly.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Fills f from one entry laid out in the given format. f.name must already be set, because the
// errors quote it. Optional fields that are absent or unreadable keep their defaults, and a zero
// originalSize later makes SpriteFrame::create use the size of rect.
bool readFrame(const plist::Value& dict, int format, ParsedFrame& f, std::string& error) {
    if (!dict.isDict()) {
        error = "frame \"" + f.name + "\" is not a dictionary";
        return false;
    }
    if (format == 0) {
        // numberAt would quietly turn an absent key into 0, so the four that define the rectangle
        // are checked first.
        for (const char* key : {"x", "y", "width", "height"}) {
            if (!dict.find(key)) {
                error = "frame \"" + f.name + "\" has no " + key;
                return false;
            }
        }
        f.rect = Rect(float(dict.numberAt("x")), float(dict.numberAt("y")), float(dict.numberAt("width")),
                      float(dict.numberAt("height")));
        f.offset = Vec2(float(dict.numberAt("offsetX")), float(dict.numberAt("offsetY")));
        // create takes a negative size as absent, so the sign is dropped here: -64 counts as 64.
        f.originalSize =
            Size(float(std::abs(dict.numberAt("originalWidth"))), float(std::abs(dict.numberAt("originalHeight"))));
        return true;
    }
    if (format == 1 || format == 2) {
        if (!plist::parseRect(dict.stringAt("frame"), f.rect)) {
            error = "frame \"" + f.name + "\" has no readable frame rectangle";
            return false;
        }
        if (const plist::Value* offset = dict.find("offset")) plist::parseVec2(offset->text, f.offset);
        if (const plist::Value* rotated = dict.find("rotated")) f.rotated = rotated->asBool();
        if (const plist::Value* source = dict.find("sourceSize")) plist::parseSize(source->text, f.originalSize);
        return true;
    }
    // format 3
    Size spriteSize;
    if (!plist::parseRect(dict.stringAt("textureRect"), f.rect)) {
        error = "frame \"" + f.name + "\" has no readable textureRect";
        return false;
    }
    // textureRect must hold four numbers, but its size gives way to spriteSize when that can be
    // read.
    if (plist::parseSize(dict.stringAt("spriteSize"), spriteSize)) f.rect.size = spriteSize;
    plist::parseVec2(dict.stringAt("spriteOffset"), f.offset);
    plist::parseSize(dict.stringAt("spriteSourceSize"), f.originalSize);
    if (const plist::Value* rotated = dict.find("textureRotated")) f.rotated = rotated->asBool();
    return true;
}

} // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    // Both sides must be positive; otherwise the frame counts as untrimmed and its own size is
    // used.
    frame->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    frame->autorelease();
    return frame;
}

// rect_ holds the upright size, while a rotated frame lies on its side in the texture: one of 30
// by 50 covers 50 by 30 there, from the same origin.
Rect SpriteFrame::getTextureRegion() const {
    return rotated_ ? Rect(rect_.origin, Size(rect_.size.height, rect_.size.width)) : rect_;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // The instance is never deleted, so code running during shutdown can still reach it.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    // Logs the reason with the path and returns false, so each check below can leave in one
    // statement.
    auto fail = [&](const std::string& why) {
        logError("SpriteFrameCache", "\"" + plistPath + "\": " + why);
        return false;
    };
    std::string xml;
    if (!FileUtils::getInstance().readFile(plistPath, xml)) return fail("cannot be read");
    plist::Value root;
    std::string error;
    if (!plist::parse(xml, root, error)) return fail(error);
    if (!root.isDict()) return fail("the top level is not a dictionary");
    const plist::Value* frames = root.find("frames");
    if (!frames || !frames->isDict()) return fail("no frames dictionary");

    // Without metadata the format stays 0, the layout with separate number keys.
    int format = 0;
    std::string textureName;
    if (const plist::Value* meta = root.find("metadata"); meta && meta->isDict()) {
        format = int(meta->numberAt("format", 0));
        textureName = meta->stringAt("textureFileName");
        if (textureName.empty()) textureName = meta->stringAt("realTextureFileName");
    }
    if (format < 0 || format > 3) return fail("unknown atlas format " + std::to_string(format));
    if (textureName.empty()) {
        // No metadata: the picture has the plist's name with .png.
        std::string base = plistPath.substr(folderOf(plistPath).size());
        // For "ui/hud.plist", base goes from "hud.plist" to "hud", and the picture looked for is
        // "ui/hud.png".
        if (const size_t dot = base.find_last_of('.'); dot != std::string::npos) base.resize(dot);
        textureName = base + ".png";
    }

    std::vector<ParsedFrame> parsed;
    parsed.reserve(frames->keys.size());
    for (size_t i = 0; i < frames->keys.size(); ++i) {
        ParsedFrame f;
        f.name = frames->keys[i];
        // One bad entry rejects the whole file, before the picture is loaded.
        if (!readFrame(frames->values[i], format, f, error)) return fail(error);
        parsed.push_back(std::move(f));
    }

    const std::string texturePath = folderOf(plistPath) + textureName;
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) return fail("its picture \"" + texturePath + "\" cannot be loaded");

    // Everything read: only now do the frames replace known ones, so a bad file changes nothing.
    for (const ParsedFrame& f : parsed) {
        SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        addSpriteFrame(frame, f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // The frame carries its own name because Sprite::setSpriteFrame reads it back as the sprite's
    // picture name.
    frame->setName(name);
    // A known name now leads to the new frame; sprites already showing the old one hold it through
    // their own RefPtr.
    frames_[name] = frame;
}

// An unknown name gives null and logs nothing, leaving the choice to the caller: Sprite shows a
// placeholder at creation but keeps its picture in setSpriteFrame.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// Sprites keep the frames they hold; only later lookups by name come back null, until an atlas is
// added again.
void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

} // namespace pf
