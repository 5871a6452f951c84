// Timed changes of one node property: move, scale, rotate, fade, delay, and frame animation.
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace pf {

namespace {
// Turns the progress t of a running action into a property of its target node. Starting an action
// captures the node's current value, and updates work from that start plus a share of the change
// instead of adding small steps, so rounding does not pile up; an update is meaningful only after
// a start. Clones are built from the configured values alone, so a copy captures its own start
// when it runs. Frame animation follows the same path, but maps t to a frame index.
float lerp(float from, float to, float t) { return from + (to - from) * t; }
} // namespace

// --- move and scale -------------------------------------------------------------------------

bool Tween::initTween(float duration, Property property, bool by, const Vec2& value) {
    property_ = property;
    by_ = by;
    value_ = value;
    return initWithDuration(duration);
}

// Without a target the neutral value stands in: zero for a position, 1 for a scale.
Vec2 Tween::read(const Node* target) const {
    if (property_ == Property::POSITION) return target ? target->getPosition() : Vec2::ZERO;
    return target ? Vec2(target->getScaleX(), target->getScaleY()) : Vec2(1, 1);
}

void Tween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = read(target);
    last_ = start_;
    if (!by_)
        end_ = value_;
    else if (property_ == Property::SCALE)
        end_ = Vec2(start_.x * value_.x, start_.y * value_.y);
    // A scale by 2 from 1.5 gets the end 3 and the change 1.5. A move by keeps no end, because
    // other movers may shift where it lands.
    change_ = by_ && property_ == Property::POSITION ? value_ : end_ - start_;
}

// A move by is relative: when something else moved the node since the last step, it continues
// from there, so two moves at once add up (and it lands where they add up to).
void Tween::update(float t) {
    if (!target_) return;
    const bool adds = by_ && property_ == Property::POSITION;
    if (adds) {
        const Vec2 now = target_->getPosition();
        // Example: a move by 100 from 0 stands at 50 halfway; if something pushes the node to 60,
        // the start becomes 10 and the move lands on 110. The comparison is exact, so the node
        // must report the position it was given.
        if (!(now == last_)) start_ += now - last_;
    }
    // Start plus change can miss the end by a rounding error, so t = 1 writes the end itself.
    last_ = t == 1.0f && !adds ? end_ : start_ + change_ * t;
    if (property_ == Property::POSITION)
        target_->setPosition(last_);
    else
        target_->setScale(last_.x, last_.y);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }
MoveTo* MoveTo::clone() const { return create(duration_, value_); }
MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }
MoveBy* MoveBy::clone() const { return create(duration_, value_); }

ScaleTo* ScaleTo::create(float duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}
ScaleTo* ScaleTo::clone() const { return create(duration_, value_.x, value_.y); }
ScaleBy* ScaleBy::create(float duration, float scale) { return createAutoreleased<ScaleBy>(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}
ScaleBy* ScaleBy::clone() const { return create(duration_, value_.x, value_.y); }

// --- rotate --------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

// Turns the short way round; ends on the asked angle exactly.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0.0f;
    // fmod keeps the sign, so the difference lies within (-360, 360) and one correction is enough.
    // From 350 to 10 it is -340, which becomes +20; exactly 180 either way is left as it is.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The sweep from 350 runs up to 370, and the last update stores the asked 10, which is the
    // same direction.
    target_->setRotation(t == 1.0f ? end_ : start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    by_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0.0f;
}

void RotateBy::update(float t) {
    // The amount is not wrapped, so 720 makes two full turns. Unlike a move by, this overwrites
    // any rotation set by others since the start.
    if (target_) target_->setRotation(start_ + by_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, by_); }

// --- fade ----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setOpacity(to_);
        return;
    }
    // An easing may pass t above 1: from 0 to 255 at t = 1.35 the value is about 344, which would
    // wrap round to 88 in a uint8_t without the clamp.
    const float value = std::clamp(lerp(float(from_), float(to_), t), 0.0f, 255.0f);
    target_->setOpacity(uint8_t(std::lround(value)));
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

// The fade begins at the opacity the node has when it starts, so a node already at 255 shows no
// change.
FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration, uint8_t(255)); }
FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration, uint8_t(0)); }
FadeOut* FadeOut::clone() const { return create(duration_); }

// --- delay ---------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }

// --- frame animation -----------------------------------------------------------------------

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    // The length is taken once here, while frames and loops are read again at each update.
    return initWithDuration(animation->getDuration());
}

// Only a sprite shows frames: on any other node the animation runs its time and changes nothing.
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (target && !sprite) logError("Animate", "the target is not a sprite; its frames are not shown");
    // This must be saved before the update below replaces the sprite's frame.
    originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
    // No index equals -1, so the first update sets a frame even when a repeat starts over.
    lastFrame_ = -1;
    update(0.0f); // the first frame shows from the start, for its full delay
}

// Frame k of the run (counting every loop) shows from k delays in until k + 1 delays in.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    // Zero loops count as one. Four frames played twice give a total of 8, and t = 0.5 gives index
    // 4, which is frame 0 of the second loop.
    const int total = int(frames.size() * std::max(1u, animation_->getLoops()));
    int index = total - 1;
    if (t < 1.0f) {
        // A hair of slack so that a frame boundary reached by 1/60 s steps is not missed.
        const double position = double(std::max(0.0f, t)) * total + 1e-5;
        // The slack can push the position up to the total just before the end, so the index is
        // capped.
        index = std::min(total - 1, int(position));
    }
    // The sprite is touched only when the index changes, not on every step.
    if (index == lastFrame_) return;
    lastFrame_ = index;
    sprite->setSpriteFrame(frames[size_t(index) % frames.size()].get());
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // The restore has to come before the base stop, which clears the target. It also happens when
    // the animation is stopped early, but not after abandon, which has already dropped the target.
    if (sprite && animation_->getRestoreOriginalFrame() && originalFrame_) sprite->setSpriteFrame(originalFrame_.get());
    ActionInterval::stop();
}

// Copies share the animation, but each tracks its own last and original frame.
Animate* Animate::clone() const { return create(animation_); }

} // namespace pf
