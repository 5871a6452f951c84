// Bigger touch targets: the controls a scene offers, and a touch just beside one taken as on it.
#pragma once
#include <vector>

#include "base/Geometry.h"

namespace pf {
class Node;
}

// A part of the running scene (its layer, or a page over it) that lists where its controls are.
class TouchControls {
public:
    virtual ~TouchControls() = default;
    // Appends the boxes, in design points, of every control a touch could work now.
    virtual void listControls(std::vector<pf::Rect>& out) const = 0;
    // True for a page over the whole scene: the controls under it do not count while it shows.
    virtual bool coversScene() const { return false; }
};

namespace touch_targets {
// How far beside a control a touch still counts as on it, in the screen's pixels.
inline constexpr float REACH_PIXELS = 16;

// Appends the node's box on screen when it and every parent are visible (cut to `within` when given:
// the part of a scrolled list that shows).
void addControl(std::vector<pf::Rect>& out, const pf::Node* node, const pf::Rect* within = nullptr);
// Where a touch at `at` is taken to be: unchanged inside a control or farther than the reach from every
// control; otherwise the nearest point inside the nearest control (distance measured in screen pixels,
// `pixelsPerPoint` on each axis).
pf::Vec2 aim(const pf::Vec2& at, const std::vector<pf::Rect>& controls, const pf::Vec2& pixelsPerPoint);
// The controls of the running scene now (a page covering it: the page's only).
void runningControls(std::vector<pf::Rect>& out);
// Gives the touch dispatch its aim: while bigger touch targets are on, touches go to the nearest
// control of the running scene.
void install();
} // namespace touch_targets
