// Actions: the base classes' timing (interval and instant) and the instant actions.
#include "actions/Action.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"

namespace pf {

namespace {
// A step that lands within a microsecond of the end counts as the end, so that the rounding of
// 1/60 s frames never costs an action one extra frame.
constexpr double END_SLACK = 1e-6;
} // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

// --- interval ------------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.0f, d);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    overflow_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += double(dt);
    const double d = double(duration_);
    if (elapsed_ + END_SLACK >= d) {
        done_ = true;
        overflow_ = float(std::max(0.0, elapsed_ - d));
        update(1.0f);
        return;
    }
    // Below the end t stays below 1, so that 1 arrives exactly once.
    update(std::min(float(std::clamp(elapsed_ / d, 0.0, 1.0)), std::nextafter(1.0f, 0.0f)));
}

// --- instant -------------------------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (done_) return;
    done_ = true;
    update(1.0f);
}

CallFunc* CallFunc::create(const std::function<void()>& func) { return createAutoreleased<CallFunc>(func); }

void CallFunc::update(float t) {
    (void)t;
    if (func_) func_();
}

CallFunc* CallFunc::clone() const { return create(func_); }

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float t) {
    (void)t;
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float t) {
    (void)t;
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
void RemoveSelf::update(float t) {
    (void)t;
    if (target_) target_->removeFromParent();
}
RemoveSelf* RemoveSelf::clone() const { return create(); }

} // namespace pf
