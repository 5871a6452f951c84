// A picture node: from a file, or from a sprite frame; flips, tint and opacity.
#pragma once
#include "base/RefPtr.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace pf {

class Sprite : public Node {
public:
    static Sprite* create();                        // no picture
    static Sprite* create(const std::string& path); // null when the picture cannot be loaded
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName); // from the frame cache

    bool init() override;
    virtual bool initWithFile(const std::string& path);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    void setTexture(const std::string& path); // swaps the picture, keeps the rest
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Additive blending (particle-like glows); normal alpha blending otherwise.
    void setAdditiveBlend(bool on) { additive_ = on; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;
    const char* getDumpClassName() const override { return "Sprite"; }
    std::string getDumpPicture() const override { return picture_ ? *picture_ : std::string(); }

protected:
    Sprite();
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false, flippedY_ = false;
    bool additive_ = false;
    const std::string* picture_ = nullptr; // the file path or frame name it was made from (kept once)
};

} // namespace pf
