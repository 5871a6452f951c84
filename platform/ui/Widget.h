// UI widgets: touch handling shared by buttons and scroll views.
#pragma once
#include <functional>

#include "scene/Node.h"

namespace pf {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}

namespace pf::ui {

class ScrollView;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    bool init() override;
    ~Widget() override;
    void addTouchEventListener(const TouchCallback& callback) { callback_ = callback; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void setBright(bool bright) { bright_ = bright; }
    bool isHighlighted() const { return highlighted_; }
    // Inside this widget and every clipping ancestor's view, with every ancestor visible.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Called by a scrolling parent when it takes the touch over: the widget gets cancelled.
    void interceptTouchCancelled();

    void onEnter() override;
    void onExit() override;
    const char* getDumpClassName() const override { return "Widget"; }

protected:
    Widget();
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onPressStateChanged() {}
    void setHighlighted(bool on);
    void emit(TouchEventType type);
    Widget* scrollingAncestor() const;
    ScrollView* enclosingScrollView() const;
    // Ends a held touch without telling the callback (the widget leaves the scene, or is disabled).
    void dropTouch();

    TouchCallback callback_;
    EventListenerTouchOneByOne* listener_ = nullptr;
    bool enabled_ = true, touchEnabled_ = true, swallow_ = true, bright_ = true, highlighted_ = false;
    bool touchHeld_ = false;
    // The scroll view that took this widget's touch over: the rest of the touch goes to it.
    ScrollView* takenOverBy_ = nullptr;
    friend class ScrollView;
};

} // namespace pf::ui
