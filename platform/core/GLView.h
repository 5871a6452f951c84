// The view: window size in pixels, the 960 x 640 design resolution and how it is stretched.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace pf {

enum class ResolutionPolicy { EXACT_FIT = 0 }; // stretch to fill: independent x and y scale

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& rect);
    bool init(const std::string& title, const Rect& rect);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getTitle() const { return title_; }
    void setFrameSize(float width, float height) { frameSize_ = Size(width, height); }
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Window pixels (origin top left) -> design points (origin lower left).
    Vec2 convertToDesign(const Vec2& windowPixel) const;

private:
    std::string title_;
    Size frameSize_{960, 640};
    Size designSize_{960, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
};

} // namespace pf
