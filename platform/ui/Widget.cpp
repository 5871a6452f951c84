// Widget: claims a touch that begins on it, highlights while the finger is inside, reports began/moved/ended/cancelled.
#include "ui/Widget.h"

#include <utility>

#include "base/RefPtr.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "ui/ScrollView.h"

namespace pf::ui {

namespace {
// Turns raw touches into press events for one widget, and hands a touch on to an enclosing scroll
// view when that view takes it over. onEnter registers a listener whose hooks forward each touch
// either to the virtual handlers here or, once takenOverBy_ is set, to that scroll view's drag
// methods. touchHeld_ is the state they share: onTouchBegan sets it, and whichever path ends the
// touch clears it before calling out, so a touch gets at most one closing event. Leaving the scene
// unregisters the listener but keeps it for the next entry.
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
} // namespace

Widget::Widget() { anchorPoint_ = Vec2::ANCHOR_MIDDLE; }

// The listener stays null if the widget never entered a scene. Its hooks capture a raw this, so it
// must leave the dispatcher before the widget is gone.
Widget::~Widget() {
    if (!listener_) return;
    if (listener_->isRegistered()) dispatcher()->removeEventListener(listener_);
    listener_->release();
}

bool Widget::init() { return Node::init(); }

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled && touchHeld_) {
        // The CANCELED callback may release the last other reference, and onPressStateChanged
        // still has to run afterwards.
        RefPtr<Widget> keep(this);
        dropTouch();
        emit(TouchEventType::CANCELED);
    }
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

// Ancestors are tested before the widget's own rectangle, so the part of a child scrolled out of a
// clipping view takes no touches although the point lies within the child.
bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!visible_) return false;
    for (const Node* n = parent_; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        auto* clip = dynamic_cast<const ScrollView*>(n);
        if (clip && clip->isClippingEnabled() && !clip->getViewRectInWorld().containsPoint(worldPoint)) return false;
    }
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, contentSize_).containsPoint(local);
}

void Widget::interceptTouchCancelled() {
    if (!touchHeld_) return;
    // Unlike dropTouch, this does not call childTouchEnded, since the scroll view itself is taking
    // the touch. The cleared flag also makes the onTouchMoved in progress stop before emitting
    // MOVED.
    touchHeld_ = false;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

void Widget::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->retain();
        // Each hook keeps the widget alive while the game's callback runs (it may remove the widget).
        listener_->onTouchBegan = [this](Touch* touch, Event* event) {
            RefPtr<Widget> keep(this);
            return onTouchBegan(touch, event);
        };
        listener_->onTouchMoved = [this](Touch* touch, Event* event) {
            RefPtr<Widget> keep(this);
            if (takenOverBy_)
                takenOverBy_->dragMoved(touch->getLocation());
            else
                onTouchMoved(touch, event);
        };
        listener_->onTouchEnded = [this](Touch* touch, Event* event) {
            RefPtr<Widget> keep(this);
            // The pointer is cleared before the call, so the next touch starts with the widget
            // again and an onExit during dragEnded cannot end the drag twice.
            if (ScrollView* taker = std::exchange(takenOverBy_, nullptr))
                taker->dragEnded(touch->getLocation(), false);
            else
                onTouchEnded(touch, event);
        };
        listener_->onTouchCancelled = [this](Touch* touch, Event* event) {
            RefPtr<Widget> keep(this);
            if (ScrollView* taker = std::exchange(takenOverBy_, nullptr))
                taker->dragEnded(touch->getLocation(), true);
            else
                onTouchCancelled(touch, event);
        };
    }
    listener_->setSwallowTouches(swallow_);
    if (!listener_->isRegistered()) dispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onExit() {
    if (listener_ && listener_->isRegistered()) dispatcher()->removeEventListener(listener_);
    // No touch is at hand here, so the drag is cancelled at the scroll view's own last recorded
    // point.
    if (ScrollView* taker = std::exchange(takenOverBy_, nullptr)) taker->dragEnded(taker->lastTouch_, true);
    dropTouch();
    Node::onExit();
}

void Widget::dropTouch() {
    if (!touchHeld_) return;
    // Clearing the flag first makes a nested call return at the guard above.
    touchHeld_ = false;
    if (ScrollView* scroll = enclosingScrollView()) scroll->childTouchEnded(this);
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!isRunning() || !enabled_ || !touchEnabled_ || !hitTest(touch->getLocation())) return false;
    // The flag is set before anything is notified, so a callback that disables or removes the
    // widget finds a held touch to drop.
    touchHeld_ = true;
    if (ScrollView* scroll = enclosingScrollView()) scroll->childTouchBegan(this, touch->getLocation());
    setHighlighted(true);
    emit(TouchEventType::BEGAN);
    return touchHeld_; // the callback may have disabled or removed the widget
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!touchHeld_) return;
    const Vec2 location = touch->getLocation();
    if (ScrollView* scroll = enclosingScrollView()) {
        scroll->childTouchMoved(this, location);
        if (!touchHeld_) return; // the scroll view took the touch over
    }
    setHighlighted(hitTest(location));
    emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!touchHeld_) return;
    // Measured before dropTouch, whose onPressStateChanged hook could otherwise change the result.
    // A press that starts inside and lifts outside ends as CANCELED.
    const bool inside = hitTest(touch->getLocation());
    dropTouch();
    emit(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
    if (!touchHeld_) return;
    dropTouch();
    emit(TouchEventType::CANCELED);
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::emit(TouchEventType type) {
    if (callback_) callback_(this, type);
}

Widget* Widget::scrollingAncestor() const { return enclosingScrollView(); }

ScrollView* Widget::enclosingScrollView() const {
    // The search starts at the parent, so a nested scroll view finds the outer one, not itself.
    for (Node* n = parent_; n; n = n->getParent())
        if (auto* scroll = dynamic_cast<ScrollView*>(n)) return scroll;
    return nullptr;
}

} // namespace pf::ui
