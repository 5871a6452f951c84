// Easings: reshape an interval action's t; every curve starts at 0 and ends exactly at 1.
#include "actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "base/Trig.h"

namespace pf {

// Each easing wraps one interval action and takes over its duration, so the wrapper's clock yields
// t, the curve bends it, and the inner action's update receives the result. Start, stop and
// abandon are passed on, so the inner action reads its starting values and drops its target
// together with the wrapper. Initialising with a null inner action fails.
bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::abandon() {
    inner_->abandon();
    ActionInterval::abandon();
}

// The eased value can leave [0, 1]: with a period of 0.3 the elastic curve gives about 1.35 at t =
// 0.15, so an inner update must cope with t above 1.
void ActionEase::update(float t) { inner_->update(ease(t)); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) {
    return createAutoreleased<EaseExponentialOut>(inner);
}

// The formula alone reaches only about 0.999 at t = 1, and the inner action would miss its exact
// end.
float EaseExponentialOut::ease(float t) const { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }

EaseExponentialOut* EaseExponentialOut::clone() const { return create(inner_->clone()); }

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return createAutoreleased<EaseIn>(inner, rate); }

float EaseIn::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return std::pow(t, rate_);
}

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
} // namespace

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return createAutoreleased<EaseElasticOut>(inner, period);
}

// Overshoots and settles: a sine of the given period dying away as 2^(-10 t).
float EaseElasticOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Shifting by a quarter period makes the sine -1 at t = 0, so the curve begins at 1 - 1 = 0.
    const float shift = period_ / 4.0f;
    return std::exp2(-10.0f * t) * sine((t - shift) * TWO_PI / period_) + 1.0f;
}

EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
    return createAutoreleased<EaseElasticInOut>(inner, period);
}

// Winds up around 0, crosses 1/2 at the middle, and settles around 1.
float EaseElasticInOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float shift = period_ / 4.0f;
    const float u = 2.0f * t - 1.0f;
    const float wave = sine((u - shift) * TWO_PI / period_);
    // The halves meet at u = 0, where the wave is -1 and both formulas give 0.5.
    if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

EaseElasticInOut* EaseElasticInOut::clone() const { return create(inner_->clone(), period_); }

} // namespace pf
