// ScrollView: drags its inner container within hard (or bouncing) ends, glides after a flick, takes touches from children.
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/RefPtr.h"
#include "core/Director.h"
#include "scene/EventListener.h"
#include "render/DrawList.h"

namespace pf::ui {

namespace {
// How far back a flick's speed is measured, and how long the finger may rest before the lift.
constexpr double FLICK_WINDOW = 0.1;
constexpr float BOUNCE_BACK_SECONDS = 0.25f;

double now() { return Director::getInstance()->getTotalTime(); }
} // namespace

ScrollView::ScrollView() { anchorPoint_ = Vec2::ZERO; }

ScrollView::~ScrollView() {
    if (inner_) inner_->release();
}

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = Node::create();
    inner_->retain();
    Node::addChild(inner_, 0); // the base itself: this view's own addChild forwards to the container
    resetToStart();
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (inner_) resetToStart();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    inner_->setContentSize(size);
    resetToStart();
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    stopMotion();
    inner_->setPosition(clampPosition(position));
}

// The inner container's lowest position: its right end at the view's right, its top at the view's top.
Vec2 ScrollView::minPosition() const {
    const Size& inner = inner_->getContentSize();
    return Vec2(std::fmin(0.0f, contentSize_.width - inner.width), contentSize_.height - inner.height);
}

// Its highest: its left end at the view's left, its bottom at the view's bottom (or its top at the top
// when it is shorter than the view).
Vec2 ScrollView::maxPosition() const {
    const Vec2 low = minPosition();
    return Vec2(0.0f, std::fmax(0.0f, low.y));
}

Vec2 ScrollView::clampPosition(const Vec2& p) const {
    const Vec2 low = minPosition(), high = maxPosition();
    return Vec2(std::clamp(p.x, low.x, high.x), std::clamp(p.y, low.y, high.y));
}

void ScrollView::resetToStart() {
    stopMotion();
    inner_->setPosition(clampPosition(Vec2(0.0f, contentSize_.height - inner_->getContentSize().height)));
}

Rect ScrollView::getViewRectInWorld() const {
    return getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, contentSize_));
}

Vec2 ScrollView::axes(const Vec2& v) const {
    switch (direction_) {
    case Direction::VERTICAL: return Vec2(0, v.y);
    case Direction::HORIZONTAL: return Vec2(v.x, 0);
    case Direction::BOTH: return v;
    case Direction::NONE: break;
    }
    return Vec2::ZERO;
}

// --- jumps and timed scrolls ------------------------------------------------------------------

void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2(inner_->getPositionX(), minPosition().y)); }
void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(inner_->getPositionX(), maxPosition().y)); }
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2(maxPosition().x, inner_->getPositionY())); }
void ScrollView::jumpToRight() { setInnerContainerPosition(Vec2(minPosition().x, inner_->getPositionY())); }

namespace {
float fraction(float percent) { return std::clamp(percent, 0.0f, 100.0f) / 100.0f; }
} // namespace

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float left = maxPosition().x, right = minPosition().x;
    setInnerContainerPosition(Vec2(left + (right - left) * fraction(percent), inner_->getPositionY()));
}

void ScrollView::jumpToPercentVertical(float percent) {
    const float top = minPosition().y, bottom = maxPosition().y;
    setInnerContainerPosition(Vec2(inner_->getPositionX(), top + (bottom - top) * fraction(percent)));
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float left = maxPosition().x, right = minPosition().x;
    startAutoScroll(Vec2(left + (right - left) * fraction(percent), inner_->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    const float top = minPosition().y, bottom = maxPosition().y;
    startAutoScroll(Vec2(inner_->getPositionX(), top + (bottom - top) * fraction(percent)), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    if (!(seconds > 0)) {
        setInnerContainerPosition(target);
        return;
    }
    stopMotion();
    autoScrollFrom_ = inner_->getPosition();
    autoScrollTo_ = clampPosition(target);
    autoScrollTime_ = seconds;
    autoScrollElapsed_ = 0;
    autoScrollAttenuated_ = attenuated;
    autoScrolling_ = true;
}

void ScrollView::stopMotion() {
    autoScrolling_ = false;
    velocity_ = Vec2::ZERO;
}

bool ScrollView::isScrolling() const { return dragging_ || autoScrolling_ || velocity_ != Vec2::ZERO; }

// --- the frame: timed scrolls and the glide after a flick -------------------------------------------

void ScrollView::update(float dt) {
    if (autoScrolling_) {
        autoScrollElapsed_ += dt;
        float t = std::fmin(1.0f, autoScrollElapsed_ / autoScrollTime_);
        if (autoScrollAttenuated_) t = 1 - (1 - t) * (1 - t) * (1 - t);
        inner_->setPosition(clampPosition(autoScrollFrom_ + (autoScrollTo_ - autoScrollFrom_) * t));
        if (autoScrollElapsed_ >= autoScrollTime_) autoScrolling_ = false;
        return;
    }
    if (dragging_ || velocity_ == Vec2::ZERO) return;
    const Vec2 free = inner_->getPosition() + velocity_ * dt;
    const Vec2 held = clampPosition(free);
    // An end stops the glide dead: no overscroll, no bounce.
    if (held.x != free.x) velocity_.x = 0;
    if (held.y != free.y) velocity_.y = 0;
    inner_->setPosition(held);
    velocity_ = velocity_ * std::exp(-INERTIA_DECAY * dt);
    if (velocity_.length() < STOP_SPEED) velocity_ = Vec2::ZERO;
}

void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    dragging_ = false;
    holder_ = nullptr;
    stopMotion();
    Widget::onExit();
}

// --- dragging ---------------------------------------------------------------------------------------

void ScrollView::addSample(const Vec2& worldPoint) {
    samples_[sampleNext_] = Sample{now(), worldPoint};
    sampleNext_ = (sampleNext_ + 1) % samples_.size();
    sampleCount_ = std::min(sampleCount_ + 1, samples_.size());
}

// The finger's speed over the last moments before it was lifted (zero when it rested first).
Vec2 ScrollView::releaseVelocity() const {
    if (sampleCount_ < 2) return Vec2::ZERO;
    const size_t size = samples_.size();
    const Sample& newest = samples_[(sampleNext_ + size - 1) % size];
    const Sample* oldest = &newest;
    for (size_t i = 2; i <= sampleCount_; ++i) {
        const Sample& s = samples_[(sampleNext_ + size - i) % size];
        if (newest.time - s.time > FLICK_WINDOW) break;
        oldest = &s;
    }
    // A finger that stood still over the whole window before lifting leaves no older sample in it.
    const double span = newest.time - oldest->time;
    if (span < 1e-4) return Vec2::ZERO;
    return axes((newest.point - oldest->point) / static_cast<float>(span));
}

void ScrollView::beginDrag(const Vec2& worldPoint) {
    stopMotion();
    dragging_ = true;
    lastTouch_ = worldPoint;
    sampleCount_ = sampleNext_ = 0;
    addSample(worldPoint);
}

void ScrollView::dragMoved(const Vec2& worldPoint) {
    if (!dragging_) return;
    // The finger moves in world space; the content moves in the scroll view's own space.
    const Vec2 delta = axes(convertToNodeSpace(worldPoint) - convertToNodeSpace(lastTouch_));
    lastTouch_ = worldPoint;
    addSample(worldPoint);
    if (delta == Vec2::ZERO) return;
    Vec2 target = inner_->getPosition() + delta;
    if (bounce_) {
        // Past an end the content follows at half the finger's pace, at most a third of the view.
        const Vec2 held = clampPosition(target);
        const Vec2 over = (target - held) * 0.5f;
        const float limitX = contentSize_.width / 3, limitY = contentSize_.height / 3;
        target = held + Vec2(std::clamp(over.x, -limitX, limitX), std::clamp(over.y, -limitY, limitY));
    } else {
        target = clampPosition(target);
    }
    inner_->setPosition(target);
}

void ScrollView::dragEnded(const Vec2& worldPoint, bool cancelled) {
    if (!dragging_) return;
    if (!cancelled) dragMoved(worldPoint);
    dragging_ = false;
    const Vec2 position = inner_->getPosition(), held = clampPosition(position);
    if (held != position) {
        startAutoScroll(held, BOUNCE_BACK_SECONDS, true); // bounce: back to the end
        return;
    }
    if (cancelled || !inertia_) return;
    Vec2 v = releaseVelocity();
    const float speed = v.length();
    if (speed < MIN_FLICK_SPEED) return;
    if (speed > MAX_FLICK_SPEED) v = v * (MAX_FLICK_SPEED / speed);
    // The glide happens in the scroll view's own space; the samples are world points.
    const AffineTransform toNode = getWorldToNodeTransform();
    velocity_ = axes(Vec2(toNode.a * v.x + toNode.c * v.y, toNode.b * v.x + toNode.d * v.y));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A child widget that claimed this touch keeps it; this view joins in through childTouchMoved.
    if (holder_ || !isRunning() || !enabled_ || !touchEnabled_ || !hitTest(touch->getLocation())) return false;
    touchHeld_ = true;
    beginDrag(touch->getLocation());
    emit(TouchEventType::BEGAN);
    return touchHeld_;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!touchHeld_) return;
    dragMoved(touch->getLocation());
    emit(TouchEventType::MOVED);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!touchHeld_) return;
    touchHeld_ = false;
    dragEnded(touch->getLocation(), false);
    emit(TouchEventType::ENDED);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!touchHeld_) return;
    touchHeld_ = false;
    dragEnded(touch->getLocation(), true);
    emit(TouchEventType::CANCELED);
}

// --- touches held by child widgets -----------------------------------------------------------------

void ScrollView::childTouchBegan(Widget* child, const Vec2& worldPoint) {
    holder_ = child;
    holderStart_ = worldPoint;
    stopMotion(); // a touch on a gliding list stops it
    sampleCount_ = sampleNext_ = 0;
    addSample(worldPoint);
}

void ScrollView::childTouchMoved(Widget* child, const Vec2& worldPoint) {
    if (child != holder_ || dragging_) return;
    addSample(worldPoint);
    if (!enabled_ || !touchEnabled_ || direction_ == Direction::NONE) return;
    const Vec2 moved = axes(convertToNodeSpace(worldPoint) - convertToNodeSpace(holderStart_));
    if (moved.length() <= TAKE_OVER_THRESHOLD) return;
    // Take over: the content catches up with the whole way the finger has come, the child is
    // cancelled, and the rest of the touch comes here through the child's listener.
    RefPtr<Widget> keep(child);
    holder_ = nullptr;
    dragging_ = true;
    lastTouch_ = holderStart_;
    child->takenOverBy_ = this;
    dragMoved(worldPoint);
    child->interceptTouchCancelled();
}

void ScrollView::childTouchEnded(Widget* child) {
    if (holder_ == child) holder_ = nullptr;
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

// --- drawing ------------------------------------------------------------------------------------------

void ScrollView::visit(DrawList& list, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    // The content shows only inside the view (an empty view has nothing to clip).
    const bool clip = clipping_ && !inner_->getChildren().empty();
    if (clip) list.beginClip(getNodeToParentTransform().then(parentToWorld), contentSize_, globalZOrder_);
    Widget::visit(list, parentToWorld, parentDirty);
    if (clip) list.endGroup(globalZOrder_);
    if (scrollBar_) drawScrollBar(list, getNodeToParentTransform().then(parentToWorld));
}

// A thin bar along the right edge (vertical lists) or the bottom edge (horizontal ones), as long as
// the view's share of the content, placed by how far the content has scrolled.
void ScrollView::drawScrollBar(DrawList& list, const AffineTransform& nodeToWorld) {
    const Size& inner = inner_->getContentSize();
    const Vec2 position = inner_->getPosition(), low = minPosition(), high = maxPosition();
    auto addBar = [&](float x, float y, float w, float h) {
        DrawCommand bar;
        bar.size = Size(w, h);
        bar.toWorld = AffineTransform::translation(Vec2(x, y)).then(nodeToWorld);
        bar.color = Color4B{scrollBarColor_.r, scrollBarColor_.g, scrollBarColor_.b,
                            static_cast<uint8_t>(scrollBarOpacity_ * getVisitOpacity() / 255)};
        bar.globalZ = globalZOrder_;
        list.addQuad(bar);
    };
    const bool vertical = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
    const bool horizontal = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
    if (vertical && inner.height > contentSize_.height && high.y > low.y) {
        const float track = contentSize_.height - 2 * scrollBarCorner_.y;
        const float length = std::fmax(scrollBarWidth_ * 2, track * contentSize_.height / inner.height);
        const float scrolled = (position.y - low.y) / (high.y - low.y); // 0 at the top
        const float top = contentSize_.height - scrollBarCorner_.y - scrolled * (track - length);
        if (track > 0)
            addBar(contentSize_.width - scrollBarCorner_.x - scrollBarWidth_ / 2, top - length, scrollBarWidth_,
                   length);
    }
    if (horizontal && inner.width > contentSize_.width && high.x > low.x) {
        const float track = contentSize_.width - 2 * scrollBarCorner_.x;
        const float length = std::fmax(scrollBarWidth_ * 2, track * contentSize_.width / inner.width);
        const float scrolled = (high.x - position.x) / (high.x - low.x); // 0 at the left
        const float left = scrollBarCorner_.x + scrolled * (track - length);
        if (track > 0) addBar(left, scrollBarCorner_.y - scrollBarWidth_ / 2, length, scrollBarWidth_);
    }
}

} // namespace pf::ui
