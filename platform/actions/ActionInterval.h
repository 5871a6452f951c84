// Timed actions: move, scale, rotate, fade, delay, animate, and the combinators.
#pragma once
#include <cstdint>
#include <vector>

#include "actions/Action.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "scene/Animation.h"

namespace pf {

// Takes two numbers of the target, its position or its scale, from where they are when the action
// starts: to an end (landing on it exactly), or by an amount (added to a position, times a scale).
class Tween : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    enum class Property : uint8_t { POSITION, SCALE };
    bool initTween(float duration, Property property, bool by, const Vec2& value);
    Vec2 read(const Node* target) const;

    Property property_ = Property::POSITION;
    bool by_ = false;
    Vec2 value_; // the end, or the amount
    Vec2 start_, change_, end_;
    Vec2 last_; // where a move by last put the target: another mover's shift since then is kept
};

class MoveTo : public Tween {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position) { return initTween(duration, Property::POSITION, false, position); }
    MoveTo* clone() const override;
};

class MoveBy : public Tween {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta) { return initTween(duration, Property::POSITION, true, delta); }
    MoveBy* clone() const override;
};

class ScaleTo : public Tween {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY) {
        return initTween(duration, Property::SCALE, false, Vec2(scaleX, scaleY));
    }
    ScaleTo* clone() const override;
};

class ScaleBy : public Tween {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY) {
        return initTween(duration, Property::SCALE, true, Vec2(scaleX, scaleY));
    }
    ScaleBy* clone() const override;
};

// Turns to an absolute angle by at most half a turn. For full spins, or a chosen direction on a
// longer way, use RotateBy.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    // delta_ is the signed short way from start_ to end_, worked out once at the start.
    float end_ = 0, start_ = 0, delta_ = 0;
};

// Turns by a signed amount of any size, relative to the angle at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

protected:
    float by_ = 0, start_ = 0;
};

// Fades from the current opacity to a given one, 0 to 255. FadeIn and FadeOut are this class with
// the end fixed, so they share its start and update.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

// Overrides neither the start nor update: it only takes up time, for instance between two actions
// of a Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
};

// Shows each frame of the animation for its delay; restores the original frame at the end when asked.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animation* getAnimation() const { return animation_; }

protected:
    // Never null after a successful init, so update and stop use it unchecked.
    RefPtr<Animation> animation_;
    // Taken at each start and put back by stop only if the animation asks for it. Holding a
    // reference keeps the frame alive while the sprite shows others.
    RefPtr<class SpriteFrame> originalFrame_;
    // Index of the frame last set, counted across loops; -1 means none since the start.
    int lastFrame_ = -1;
};

// Each action in turn; time left over from one goes into the next in the same step.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template<class... A>
    static Sequence* create(A*... actions) {
        // The arguments must be typed pointers to actions: A* can't be deduced from a bare
        // nullptr, so a closing nullptr as a list terminator does not compile.
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    // The manager drives an action through step with seconds, while a wrapper such as ActionEase
    // calls only update with a fraction. A sequence can be driven either way, so a change to one
    // path must be matched in the other.
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    void abandon() override;
    Sequence* clone() const override;

protected:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    // In double, as float sums of many durations would lose small fractions of a second.
    double currentStart_ = 0; // when the current action began, in seconds into the sequence
    bool currentStarted_ = false;
};

// Runs the actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template<class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    // As in Sequence, step serves the manager and update serves a wrapper such as ActionEase; keep
    // the two in agreement.
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    void abandon() override;
    Spawn* clone() const override;

protected:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_; // sized once in init
};

// Plays one action a set number of times. It takes any FiniteTimeAction, while RepeatForever takes
// only an ActionInterval.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    void abandon() override;
    Repeat* clone() const override;

protected:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1, done_count_ = 0;
};

// Restarts its inner action without end, carrying left-over time into the next round.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    void abandon() override;
    // The manager calls stop only on an action that is done, so this one runs until it is removed,
    // which ends it through abandon.
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;

protected:
    RefPtr<ActionInterval> inner_;
};

} // namespace pf
