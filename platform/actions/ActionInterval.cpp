// Timed changes of one node property: move, scale, rotate, fade, delay, and frame animation.
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace pf {

namespace {
// Does not clamp t: from 10 to 20, t = 1.2 gives 22, which lets an elastic easing overshoot. At t
// = 1 rounding may miss the end value slightly, so the "To" actions set their end directly.
float lerp(float from, float to, float t) { return from + (to - from) * t; }
} // namespace

// --- move ----------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

// The start is read here and not in init, so an action made early still begins wherever the node
// is when its turn comes. Without a target the start is a placeholder, as update then does
// nothing.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2::ZERO;
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Sets the stored end itself, free of rounding. Every earlier step is computed from start_ and
    // end_, so a shift made by something else is overwritten, unlike in MoveBy.
    if (t == 1.0f) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

// Only the settings are copied; the clone reads its own start position when it is started.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2::ZERO;
    // Must equal the start, or the first update would take the difference for an outside move.
    last_ = start_;
}

// Relative: when something else moved the node since the last step, the move continues from
// there, so two moves at once add up.
void MoveBy::update(float t) {
    if (!target_) return;
    const Vec2 now = target_->getPosition();
    // Example: from x = 0 by 100, the step at t = 0.5 puts the node at 50 and another action
    // pushes it to 60. At t = 0.6 the start becomes 10 and the node goes to 70, keeping the push.
    if (!(now == last_)) start_ += now - last_;
    last_ = start_ + delta_ * t;
    target_->setPosition(last_);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

// --- scale ---------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each axis keeps its own start, so a node with unequal scales reaches both ends at the same
    // time.
    startX_ = target ? target->getScaleX() : 1.0f;
    startY_ = target ? target->getScaleY() : 1.0f;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float scale) { return createAutoreleased<ScaleBy>(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    byX_ = scaleX;
    byY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target ? target->getScaleX() : 1.0f;
    startY_ = target ? target->getScaleY() : 1.0f;
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The factors apply to the scale at the start, not to the current one, so they don't compound
    // from step to step. From 2 by 1.5 the end is 3 and the halfway scale 2.5; a start of 0 stays
    // 0.
    const float endX = startX_ * byX_, endY = startY_ * byY_;
    if (t == 1.0f) {
        target_->setScale(endX, endY);
        return;
    }
    target_->setScale(lerp(startX_, endX, t), lerp(startY_, endY, t));
}

ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }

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
    // fmod keeps the sign of its first argument, so diff lies strictly between -360 and 360 and
    // one correction is enough. From 350 to 10 it is -340, which becomes +20; from 10 to 350 it is
    // 340, which becomes -20. Exactly 180 or -180 is left as it is.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // Going from 350 to 10 the steps climb towards 370; the last one sets 10, the same direction
    // but the number that was asked for.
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
    // The angle is not reduced to the short way, so 720 makes two full turns. It is counted from
    // start_, so a rotation set by something else during the run is overwritten.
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
    // The fade starts from the opacity the node has now, whatever an earlier fade left it at.
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setOpacity(to_);
        return;
    }
    // An overshooting easing can leave the byte range: from 0 to 255 at t = 1.2 gives 306, which
    // would wrap to 50 in a uint8_t. The clamp holds it at 255, and lround rounds to the nearest
    // step instead of cutting off.
    const float value = std::clamp(lerp(float(from_), float(to_), t), 0.0f, 255.0f);
    target_->setOpacity(uint8_t(std::lround(value)));
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

// Sets only the end. The start is the node's current opacity, so a node already at 255 shows no
// change; set it to 0 first for a visible fade.
FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration, uint8_t(255)); }
// Overridden so that the copy is again a FadeIn and not a plain FadeTo.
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
    // The length is fixed here, while update reads the frames and loop count afresh from the
    // shared animation.
    return initWithDuration(animation->getDuration());
}

// Only a sprite shows frames: on any other node the animation runs its time and changes nothing.
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (target && !sprite) logError("Animate", "the target is not a sprite; its frames are not shown");
    // Must come before update(0.0f) below, which replaces the sprite's frame; otherwise the first
    // animation frame would be saved as the original.
    originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
    // No real index is -1, so the first update sets a frame even when the action is started again.
    lastFrame_ = -1;
    update(0.0f); // the first frame shows from the start, for its full delay
}

// Frame k of the run (counting every loop) shows from k delays in until k + 1 delays in.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& frames = animation_->getFrames();
    // With no frames, the last index would be -1 and the modulo below would divide by zero.
    if (frames.empty()) return;
    // A loop count of 0 plays once. Four frames with two loops make total = 8.
    const int total = int(frames.size() * std::max(1u, animation_->getLoops()));
    int index = total - 1;
    // From t = 1 on, an overshooting easing included, the last frame stays up.
    if (t < 1.0f) {
        // A hair of slack so that a frame boundary reached by 1/60 s steps is not missed.
        const double position = double(std::max(0.0f, t)) * total + 1e-5;
        // The slack could lift a t just below 1 up to total, so the index is capped. With total =
        // 8, t = 0.7 gives position 5.6 and index 5.
        index = std::min(total - 1, int(position));
    }
    // Several steps usually fall within one frame; the sprite is touched only when the index
    // changes.
    if (index == lastFrame_) return;
    lastFrame_ = index;
    // The index counts through all loops, so the modulo finds the frame: index 5 of four frames is
    // frame 1.
    sprite->setSpriteFrame(frames[size_t(index) % frames.size()].get());
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // Done before the base class stop, while target_ is still needed. A sprite that had no frame
    // at the start keeps the last one shown.
    if (sprite && animation_->getRestoreOriginalFrame() && originalFrame_) sprite->setSpriteFrame(originalFrame_.get());
    ActionInterval::stop();
}

// The Animation is shared with the clone, while the saved frame and the current index belong to
// each action.
Animate* Animate::clone() const { return create(animation_); }

} // namespace pf
