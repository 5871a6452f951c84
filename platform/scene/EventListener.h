// Touch and key listeners, and the single touch they receive.
#pragma once
#include <cstdint>
#include <functional>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace pf {

class Node;

// The one finger: where it is now and where it started, in design points.
class Touch : public Ref {
public:
    bool init() { return true; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // View coordinates are design points here too; the director converts window pixels on input.
    Vec2 getLocationInView() const { return location_; }
    int getID() const { return 0; }
    void setTouchInfo(const Vec2& location, bool isStart) {
        previous_ = isStart ? location : location_;
        if (isStart) start_ = location;
        location_ = location;
    }

private:
    Vec2 location_, previous_, start_;
};

class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    void reset() { stopped_ = false; }

private:
    bool stopped_ = false;
};

class EventListener : public Ref {
public:
    bool init() { return true; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    // Fixed-priority listeners (node == null) run before scene-graph ones when priority < 0, after otherwise.
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int p) { fixedPriority_ = p; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool r) { registered_ = r; }

protected:
    bool enabled_ = true, registered_ = false;
    Node* node_ = nullptr; // not retained; the listener is removed when the node leaves the scene
    int fixedPriority_ = 0;

private:
    friend class EventDispatcher;
    uint32_t dispatcherIndex_ = 0; // its entry in the dispatcher while registered
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // Return true to claim the touch; only a claimer gets moved, ended and cancelled.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A claiming listener that swallows keeps the began from listeners after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

// Key codes the game relies on.
namespace KeyCode {
constexpr int BACK = 6;
}

} // namespace pf
