// Actions: the base classes for timed changes of a node, and the instant ones.
#pragma once
#include <functional>

#include "base/Ref.h"

namespace pf {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Called when the action starts on a target (again for each repeat).
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // The action was dropped before it finished (stopped from outside, or its node went away):
    // forget the target without touching it; combinators pass this on to the actions they hold.
    virtual void abandon() { target_ = nullptr; }
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    // t in [0, 1]: how far through the action is.
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;
    // A fresh, unstarted copy (sequences and repeats hold their own copies where they must).
    virtual Action* clone() const = 0;
    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr; // not retained: the node owns its actions
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a duration d; update(t) is given elapsed / d clamped to [0, 1], and t = 1
// exactly once at the end. A duration of 0 completes on its first step.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float getElapsed() const { return float(elapsed_); }
    // Time of the last step that went past the end (Sequence and Repeat carry it over).
    float getOverflow() const { return overflow_; }
    ActionInterval* clone() const override = 0;

protected:
    double elapsed_ = 0; // summed in double so long runs of 1/60 s steps land on the end exactly
    float overflow_ = 0;
    bool done_ = false;
};

// Instant actions complete on their first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    bool init(const std::function<void()>& func) {
        func_ = func;
        return true;
    }
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> func_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
    RemoveSelf* clone() const override;
};

} // namespace pf
