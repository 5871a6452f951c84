// A clipped view onto a larger inner container, scrolled by dragging, with optional bounce and inertia.
#pragma once
#include <array>

#include "base/Color.h"
#include "ui/Widget.h"

namespace pf::ui {

class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;
    // The view size; the inner container goes back to its start (top for vertical lists, left otherwise).
    void setContentSize(const Size& size) override;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // The view size is the content size; the inner container holds the scrolled children.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(const Vec2& position); // clamped to the ends
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    // The visible rectangle in world space (for hit tests of children).
    Rect getViewRectInWorld() const;

    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setScrollBarColor(const Color3B& c) { scrollBarColor_ = c; }
    const Color3B& getScrollBarColor() const { return scrollBarColor_; }
    void setScrollBarOpacity(uint8_t o) { scrollBarOpacity_ = o; }
    uint8_t getScrollBarOpacity() const { return scrollBarOpacity_; }
    void setScrollBarPositionFromCorner(const Vec2& p) { scrollBarCorner_ = p; }
    const Vec2& getScrollBarPositionFromCorner() const { return scrollBarCorner_; }
    void setScrollBarWidth(float w) { scrollBarWidth_ = w; }
    float getScrollBarWidth() const { return scrollBarWidth_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    // Scrolls over `seconds` to the given percentage (0 = left/top, 100 = right/bottom).
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    bool isScrolling() const;

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void visit(DrawList& list, const AffineTransform& parentToWorld, bool parentDirty) override;
    const char* getDumpClassName() const override { return "ScrollView"; }

    // Moves of the finger beyond this many points take the touch from a child widget.
    static constexpr float TAKE_OVER_THRESHOLD = 8.0f;
    // A child widget holding the touch reports its moves here.
    void childTouchMoved(Widget* child, const Vec2& worldPoint);
    // A child widget claimed a touch here, or its touch ended without a take-over.
    void childTouchBegan(Widget* child, const Vec2& worldPoint);
    void childTouchEnded(Widget* child);

    // Flicks: below this speed (points per second) nothing glides; the glide is capped at the other.
    static constexpr float MIN_FLICK_SPEED = 60.0f, MAX_FLICK_SPEED = 6000.0f;
    // A glide loses speed exponentially at this rate per second and stops below STOP_SPEED.
    static constexpr float INERTIA_DECAY = 4.0f, STOP_SPEED = 8.0f;

protected:
    ScrollView();
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Dragging the content, from the scroll view's own touch or one taken over from a child.
    void beginDrag(const Vec2& worldPoint);
    void dragMoved(const Vec2& worldPoint);
    void dragEnded(const Vec2& worldPoint, bool cancelled);
    void stopMotion();
    Vec2 axes(const Vec2& v) const; // keeps the components the direction scrolls along
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampPosition(const Vec2& p) const;
    void resetToStart();
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void addSample(const Vec2& worldPoint);
    Vec2 releaseVelocity() const;
    void drawScrollBar(DrawList& list, const AffineTransform& nodeToWorld);

    Node* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, inertia_ = true, clipping_ = true, scrollBar_ = true;
    Color3B scrollBarColor_{52, 65, 87};
    uint8_t scrollBarOpacity_ = 100;
    Vec2 scrollBarCorner_{20, 20};
    float scrollBarWidth_ = 4;
    Vec2 velocity_;
    Vec2 autoScrollFrom_, autoScrollTo_;
    float autoScrollTime_ = 0, autoScrollElapsed_ = 0;
    bool autoScrolling_ = false, autoScrollAttenuated_ = false, dragging_ = false;
    Vec2 lastTouch_;
    Widget* holder_ = nullptr; // the child widget holding the touch (not retained; it tells us when it lets go)
    Vec2 holderStart_;
    // Recent finger positions with their times, for the speed of a flick.
    struct Sample {
        double time = 0;
        Vec2 point;
    };
    std::array<Sample, 8> samples_{};
    size_t sampleCount_ = 0, sampleNext_ = 0;
    friend class Widget;
};

} // namespace pf::ui
