// Easings: wrap an interval action and reshape its t; each starts at 0 and ends exactly at 1.
#pragma once
#include "actions/ActionInterval.h"

namespace pf {

// Base of the easings: a subclass supplies only the curve in ease(), while this class forwards
// start, stop, abandon and update to the wrapped action. The wrapped action should not be run on
// its own at the same time, since both would drive the same start values.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void abandon() override;
    void update(float t) override;
    // The eased t; t = 0 and t = 1 map exactly to 0 and 1.
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    // Held for the wrapper's whole life; set by initWithAction, which refuses null.
    RefPtr<ActionInterval> inner_;
};

// t = 1 ? 1 : 1 - 2^(-10 t)
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    bool init(ActionInterval* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
};

// t^rate
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate) {
        // The rate is stored even when initWithAction then fails on a null action.
        rate_ = rate;
        return initWithAction(inner);
    }
    float ease(float t) const override;
    EaseIn* clone() const override;

private:
    // Above 1 the curve starts slowly and speeds up; at 1 it is a straight line; between 0 and 1
    // it starts fast.
    float rate_ = 2;
};

// Passes its end value early and swings around it with shrinking amplitude, so the wrapped action
// must cope with t above 1.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    bool init(ActionInterval* inner, float period) {
        period_ = period;
        return initWithAction(inner);
    }
    float ease(float t) const override;
    EaseElasticOut* clone() const override;

private:
    // Length of one swing as a fraction of the run, not in seconds. It is a divisor in ease(), so
    // it must not be 0.
    float period_ = 0.3f;
};

// Swings at both ends: with period 0.3 it gives about -0.18 at t = 0.425 and about 1.18 at t =
// 0.575.
class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = 0.3f);
    bool init(ActionInterval* inner, float period) {
        period_ = period;
        return initWithAction(inner);
    }
    float ease(float t) const override;
    EaseElasticInOut* clone() const override;

private:
    // Measured on the stretched range -1..1, so one swing of 0.3 takes 0.15 of the whole run.
    float period_ = 0.3f;
};

} // namespace pf
