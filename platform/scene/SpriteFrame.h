// Named rectangles of a texture (sprite frames) and the cache that reads atlas property lists.
#pragma once
#include <string>
#include <unordered_map>

#include "base/RefPtr.h"
#include "render/Texture.h"

namespace pf {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);
    bool init() { return true; }
    Texture2D* getTexture() const { return texture_; }
    // In texture pixels, top-left origin; the size is the picture's own (unrotated) size. This is
    // also what a sprite puts in DrawCommand::source, with rotatedInAtlas set for rotated frames.
    const Rect& getRect() const { return rect_; }
    // The pixels the frame covers in the texture: when rotated, the picture is stored turned a
    // quarter turn clockwise, so the region is rect's height wide and its width high.
    Rect getTextureRegion() const;
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Reads an atlas property list (and its picture beside it); false, with a log line naming the
    // file, when it is missing or malformed. Frames already known by name are replaced.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace pf
