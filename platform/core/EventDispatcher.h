// Delivers the single touch and key releases to listeners, in reverse drawing order.
#pragma once
#include <vector>

#include "base/RefPtr.h"
#include "core/EventListener.h"

namespace pf {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    // Scene-graph priority: tried in reverse drawing order of their nodes (drawn last first);
    // skipped while the node is not running or it or an ancestor is invisible.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t getListenerCount() const;

    // One touch at a time, at design points. A new down while a touch is active cancels the old one.
    void dispatchTouchBegan(const Vec2& location);
    void dispatchTouchMoved(const Vec2& location);
    void dispatchTouchEnded(const Vec2& location);
    void dispatchTouchCancelled(const Vec2& location);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);
    bool isTouchActive() const;
    // The listener holding the touch hands it over (scroll views take a touch from their children).
    void cancelTouchForOthers(EventListener* keeper);
    // Set while a transition runs: touches are ignored.
    void setTouchesIgnored(bool ignored);
};

} // namespace pf
