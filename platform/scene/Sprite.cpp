// Picture nodes from files or sprite frames, drawn as one textured quad.
#include "scene/Sprite.h"

#include "base/InternedText.h"
#include "base/Log.h"
#include "render/DrawList.h"

namespace pf {

namespace {
// A frame no atlas has given shows a placeholder; the log names it the first time only.
SpriteFrame* placeholderFrame(const std::string& frameName) {
    bool made = false;
    Texture2D* texture = TextureCache::getInstance().placeholder(frameName, &made);
    if (made) logError("Sprite", "no sprite frame named \"" + frameName + "\"; showing a placeholder");
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    frame->setName(frameName);
    return frame;
}
} // namespace

Sprite::Sprite() { anchorPoint_ = Vec2::ANCHOR_MIDDLE; }

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& path) {
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(path)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrameName(frameName)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& path) {
    // A picture that cannot be had shows a placeholder, so play goes on and the gap is visible.
    Texture2D* texture = TextureCache::getInstance().addImageOrPlaceholder(path);
    if (!texture) return false;
    frame_ = SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    setContentSize(texture->getContentSize());
    picture_ = &internText(path);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("Sprite", "initWithSpriteFrame: the frame is null");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) frame = placeholderFrame(frameName);
    setSpriteFrame(frame);
    picture_ = &internText(frameName);
    return true;
}

void Sprite::setTexture(const std::string& path) {
    Texture2D* texture = TextureCache::getInstance().addImage(path);
    if (!texture) return; // the cache has logged; the sprite keeps its picture
    frame_ = SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    setContentSize(texture->getContentSize());
    picture_ = &internText(path);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
    picture_ = &internText(frame->getName());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        logError("Sprite", "no sprite frame named \"" + frameName + "\"");
        return; // the sprite keeps the picture it has
    }
    setSpriteFrame(frame);
    picture_ = &internText(frameName);
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (!frame_ || !frame_->getTexture()) return;
    const Rect& rect = frame_->getRect();
    const Size& original = frame_->getOriginalSize();
    // A trimmed frame sits inside its original size, shifted by its offset (mirrored when flipped).
    Vec2 origin((original.width - rect.size.width) * 0.5f + frame_->getOffset().x,
                (original.height - rect.size.height) * 0.5f + frame_->getOffset().y);
    if (flippedX_) origin.x = original.width - rect.size.width - origin.x;
    if (flippedY_) origin.y = original.height - rect.size.height - origin.y;

    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.blend = additive_ ? BlendMode::Additive : BlendMode::Alpha;
    cmd.flipX = flippedX_;
    cmd.flipY = flippedY_;
    cmd.rotatedInAtlas = frame_->isRotated();
    cmd.texture = frame_->getTexture();
    // For a rotated frame the renderer swaps the size itself to find the stored region.
    cmd.source = rect;
    cmd.size = rect.size;
    cmd.toWorld = AffineTransform::translation(origin).then(nodeToWorld);
    cmd.color = getVisitColor4B();
    cmd.globalZ = globalZOrder_;
    list.addQuad(cmd);
}

} // namespace pf
