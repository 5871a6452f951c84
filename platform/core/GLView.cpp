// The view: its window size, its design resolution and the stretch from window pixels to design points.
#include "core/GLView.h"

namespace pf {

namespace {
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
} // namespace

GLView* GLView::create(const std::string& title) { return createWithRect(title, Rect(0, 0, 960, 640)); }

GLView* GLView::createWithRect(const std::string& title, const Rect& rect) {
    GLView* view = new GLView();
    if (!view->init(title, rect)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GLView::init(const std::string& title, const Rect& rect) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return false;
    title_ = title;
    frameSize_ = rect.size;
    return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
}

Vec2 GLView::convertToDesign(const Vec2& windowPixel) const {
    // Stretch to fill: x and y scale independently; window rows run downwards, design y upwards.
    const float sx = frameSize_.width > 0 ? designSize_.width / frameSize_.width : 1.0f;
    const float sy = frameSize_.height > 0 ? designSize_.height / frameSize_.height : 1.0f;
    return Vec2(windowPixel.x * sx, designSize_.height - windowPixel.y * sy);
}

} // namespace pf
