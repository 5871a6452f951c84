// Bigger touch targets: a touch beside a control, nearer to it than to any other, lands on it.
#include "common/TouchTargets.h"

#include <algorithm>
#include <cmath>

#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/GLView.h"
#include "core/Transition.h"
#include "scene/Scene.h"
#include "common/AssistOptions.h"

namespace touch_targets {

// Redirects a touch that lands just beside a control onto that control. For a touch, the handler
// set by install gathers the boxes of the running scene's visible TouchControls children through
// runningControls, then lets aim choose the point to report. Boxes and touch are compared in
// design points, but the reach is judged in screen pixels, so the scale is worked out for each
// touch.
void addControl(std::vector<pf::Rect>& out, const pf::Node* node, const pf::Rect* within) {
    if (!node) return;
    for (const pf::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return;
    const pf::Size& size = node->getContentSize();
    pf::Rect box = node->getNodeToWorldTransform().applyToRect(pf::Rect(0, 0, size.width, size.height));
    if (within) {
        const float minX = std::max(box.getMinX(), within->getMinX()),
                    maxX = std::min(box.getMaxX(), within->getMaxX());
        const float minY = std::max(box.getMinY(), within->getMinY()),
                    maxY = std::min(box.getMaxY(), within->getMaxY());
        if (minX >= maxX || minY >= maxY) return;
        box = pf::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    out.push_back(box);
}

pf::Vec2 aim(const pf::Vec2& at, const std::vector<pf::Rect>& controls, const pf::Vec2& pixelsPerPoint) {
    const pf::Rect* nearest = nullptr;
    // Starting at the reach rules out boxes farther than 16 pixels, while one at exactly 16 still
    // counts; on a tie the later box wins.
    float nearestDistance = REACH_PIXELS;
    for (const pf::Rect& box : controls) {
        if (box.containsPoint(at)) return at;
        // Zero while the touch is within the box's span on this axis. With at.x = 100 and a box
        // from 110 to 150 the gap is 10 points, or 15 pixels at 1.5 pixels per point.
        const float dx = std::max({box.getMinX() - at.x, 0.0f, at.x - box.getMaxX()}) * pixelsPerPoint.x;
        const float dy = std::max({box.getMinY() - at.y, 0.0f, at.y - box.getMaxY()}) * pixelsPerPoint.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance <= nearestDistance) {
            nearestDistance = distance;
            nearest = &box;
        }
    }
    if (!nearest) return at;
    // Just inside the edge, so that the control's own test of its box takes it.
    const float insetX = std::min(1.0f, nearest->size.width / 2), insetY = std::min(1.0f, nearest->size.height / 2);
    // The inset is at most half the size, so the clamp bounds cannot cross: a box 1 point wide
    // gets 0.5 and both bounds meet at its centre.
    return pf::Vec2(std::clamp(at.x, nearest->getMinX() + insetX, nearest->getMaxX() - insetX),
                    std::clamp(at.y, nearest->getMinY() + insetY, nearest->getMaxY() - insetY));
}

void runningControls(std::vector<pf::Rect>& out) {
    pf::Scene* scene = pf::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<pf::TransitionScene*>(scene)) return;
    for (const pf::Node* child : scene->getChildren()) {
        auto* controls = dynamic_cast<const TouchControls*>(child);
        if (!controls || !child->isVisible()) continue;
        // Drops only what earlier children listed; later children still add theirs, so child order
        // matters.
        if (controls->coversScene()) out.clear();
        controls->listControls(out);
    }
}

void install() {
    pf::Director::getInstance()->getEventDispatcher()->setTouchAim([](const pf::Vec2& at) {
        if (!assist::isOn(assist::Option::BiggerTargets)) return at;
        static std::vector<pf::Rect> controls; // kept between touches: a touch allocates nothing
        controls.clear();
        runningControls(controls);
        const pf::GLView* view = pf::Director::getInstance()->getOpenGLView();
        pf::Vec2 pixelsPerPoint(1, 1);
        // The scale stays 1 without a view or a positive design size, which avoids dividing by
        // zero.
        if (view && view->getDesignResolutionSize().width > 0 && view->getDesignResolutionSize().height > 0)
            pixelsPerPoint = pf::Vec2(view->getFrameSize().width / view->getDesignResolutionSize().width,
                                      view->getFrameSize().height / view->getDesignResolutionSize().height);
        return aim(at, controls, pixelsPerPoint);
    });
}

} // namespace touch_targets
