// Property actions and easings: start, middle and exact end values, and how t is delivered.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "test_actions_support.h"

using namespace pf;
using actiontest::FRAME;
using actiontest::stepFrames;
using ActionTest = actiontest::ActionTest;

namespace {

using Probe = std::array<float, 2>;

// One row of the property table: setup readies a fresh node, make builds the action, and probe
// reads the property as two floats to compare with the values expected at t = 0, 1/2 and 1.
struct ValueCase {
    std::string name;
    std::function<void(Node&)> setup;
    // A factory, not an action: the table is built before any fixture exists, and each test needs
    // an unstarted action of its own.
    std::function<FiniteTimeAction*()> make; // every action lasts 1 s
    std::function<Probe(const Node&)> probe;
    Probe start, mid, end;
    // The opacity rows pass 1 instead, since the middle between 255 and 0 is 127.5 and either 127
    // or 128 should do.
    float midTolerance = 1e-3f;
};

Probe position(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
Probe scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
// A property with one value leaves the second slot 0, and its rows in the table have 0 there too.
Probe rotation(const Node& n) { return {n.getRotation(), 0}; }
Probe opacity(const Node& n) { return {float(n.getOpacity()), 0}; }

void at(Node& n, float x, float y) { n.setPosition(x, y); }

// The middle values follow from the start and the change. ScaleBy takes (1.5, 2) times (2, 0.5) to
// (3, 1), so halfway is (2.25, 1.5). RotateToShortWay goes from 350 to 10 by +20 and not by -340,
// so it passes 360 and must still end on 10, not 370. RotateBy isn't wrapped: 30 - 135 = -105,
// then -240.
std::vector<ValueCase> valueCases() {
    // The eased rows move by 100, so their middle is 100 times the curve at 1/2: rate 2 gives 0.5
    // squared, 25; the exponential gives 1 - 2^-5, 96.875; the elastic one overshoots to 101.5625
    // before it settles.
    return {
        {"MoveTo",
         [](Node& n) { at(n, 10, 20); },
         [] { return MoveTo::create(1, Vec2(110, -40)); },
         position,
         {10, 20},
         {60, -10},
         {110, -40}},
        {"MoveBy",
         [](Node& n) { at(n, 10, 20); },
         [] { return MoveBy::create(1, Vec2(30, 60)); },
         position,
         {10, 20},
         {25, 50},
         {40, 80}},
        {"ScaleToUniform", [](Node&) {}, [] { return ScaleTo::create(1, 3); }, scale, {1, 1}, {2, 2}, {3, 3}},
        {"ScaleToXY",
         [](Node& n) { n.setScale(2, 1); },
         [] { return ScaleTo::create(1, 0.5f, 4); },
         scale,
         {2, 1},
         {1.25f, 2.5f},
         {0.5f, 4}},
        {"ScaleBy",
         [](Node& n) { n.setScale(1.5f, 2); },
         [] { return ScaleBy::create(1, 2, 0.5f); },
         scale,
         {1.5f, 2},
         {2.25f, 1.5f},
         {3, 1}},
        {"RotateTo", [](Node&) {}, [] { return RotateTo::create(1, 90); }, rotation, {0, 0}, {45, 0}, {90, 0}},
        {"RotateToShortWay",
         [](Node& n) { n.setRotation(350); },
         [] { return RotateTo::create(1, 10); },
         rotation,
         {350, 0},
         {360, 0},
         {10, 0}},
        {"RotateBy",
         [](Node& n) { n.setRotation(30); },
         [] { return RotateBy::create(1, -270); },
         rotation,
         {30, 0},
         {-105, 0},
         {-240, 0}},
        {"FadeTo", [](Node&) {}, [] { return FadeTo::create(1, 55); }, opacity, {255, 0}, {155, 0}, {55, 0}, 1},
        {"FadeIn",
         [](Node& n) { n.setOpacity(0); },
         [] { return FadeIn::create(1); },
         opacity,
         {0, 0},
         {127.5f, 0},
         {255, 0},
         1},
        {"FadeOut", [](Node&) {}, [] { return FadeOut::create(1); }, opacity, {255, 0}, {127.5f, 0}, {0, 0}, 1},
        {"DelayTime",
         [](Node& n) { at(n, 10, 20); },
         [] { return DelayTime::create(1); },
         position,
         {10, 20},
         {10, 20},
         {10, 20}},
        {"EaseIn",
         [](Node&) {},
         [] { return EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2); },
         position,
         {0, 0},
         {25, 0},
         {100, 0}},
        {"EaseExponentialOut",
         [](Node&) {},
         [] { return EaseExponentialOut::create(MoveTo::create(1, Vec2(100, 0))); },
         position,
         {0, 0},
         {96.875f, 0},
         {100, 0}},
        {"EaseElasticOut",
         [](Node&) {},
         [] { return EaseElasticOut::create(MoveBy::create(1, Vec2(100, 0))); },
         position,
         {0, 0},
         {101.5625f, 0},
         {100, 0}},
        {"EaseElasticInOut",
         [](Node&) {},
         [] { return EaseElasticInOut::create(MoveBy::create(1, Vec2(0, 100))); },
         position,
         {0, 0},
         {0, 50},
         {0, 100}},
    };
}

// Runs one case on a fresh node: start at step(0), middle after 30 frames, not done after 59,
// the exact end value after 60, and nothing more after that.
void checkValues(const ValueCase& c, FiniteTimeAction* action) {
    RefPtr<Node> node = Node::create();
    // Must come before startWithTarget, as relative actions measure from the values the node has
    // at the start.
    c.setup(*node);
    // A reference of our own keeps the action alive to the end of the check, whatever the
    // autorelease pool does.
    RefPtr<FiniteTimeAction> held = action;
    action->startWithTarget(node);
    // Delivers t = 0 without using up any time, so the 60 frames that follow still add up to 1 s.
    action->step(0);
    Probe p = c.probe(*node);
    EXPECT_NEAR(p[0], c.start[0], 1e-4f) << "start";
    EXPECT_NEAR(p[1], c.start[1], 1e-4f) << "start";
    stepFrames(action, 30);
    p = c.probe(*node);
    EXPECT_NEAR(p[0], c.mid[0], c.midTolerance) << "middle";
    EXPECT_NEAR(p[1], c.mid[1], c.midTolerance) << "middle";
    // Frame 59, one short of the end: a duration reached early through rounding would show here.
    stepFrames(action, 29);
    EXPECT_FALSE(action->isDone()) << "done a frame early";
    action->step(FRAME);
    ASSERT_TRUE(action->isDone()) << "not done after its duration";
    p = c.probe(*node);
    // Exact, unlike the middle: the last step has to deliver t = 1 itself and not a sum of 60
    // rounded frames.
    EXPECT_EQ(p[0], c.end[0]) << "end";
    EXPECT_EQ(p[1], c.end[1]) << "end";
    action->stop();
    EXPECT_EQ(action->getTarget(), nullptr);
    action->step(FRAME);
    // p still holds the end value, so a step after stop() must leave the node where it was.
    EXPECT_EQ(c.probe(*node), p) << "moved after the end";
}

class ActionValues : public ActionTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ActionValues, StartMiddleAndExactEnd) { checkValues(GetParam(), GetParam().make()); }

// A clone is unstarted and independent: it runs the same course even after the original ran.
TEST_P(ActionValues, CloneRunsTheSameCourse) {
    FiniteTimeAction* original = GetParam().make();
    RefPtr<FiniteTimeAction> held = original;
    RefPtr<Node> other = Node::create();
    original->startWithTarget(other);
    // Three quarters of the way, so the original has a target, elapsed time and start values that
    // the clone must not take over.
    stepFrames(original, 45);
    checkValues(GetParam(), original->clone());
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Actions, ActionValues, ::testing::ValuesIn(valueCases()),
                         [](const auto& info) { return info.param.name; });

// --- easing curves ---------------------------------------------------------------------------

struct EaseCase {
    std::string name;
    std::function<ActionEase*()> make;
    // The curve's values at t = 1/4, 1/2 and 3/4.
    float quarter = 0, half = 0, threeQuarters = 0;
};

std::vector<EaseCase> easeCases() {
    // An easing needs an action to wrap, but these tests call ease() directly and never run it.
    // The factories below copy this lambda, since they are called after the function has returned.
    auto inner = [] { return DelayTime::create(1); };
    // The in-out curve is two half-size elastic curves. At 1/4 it is half of the mirrored curve's
    // middle, (1 - 1.015625) / 2 = -0.0078125; at 3/4 it is 0.5 + 1.015625 / 2 = 1.0078125.
    return {
        {"ExponentialOut", [=] { return EaseExponentialOut::create(inner()); }, 1 - std::exp2(-2.5f), 0.96875f,
         1 - std::exp2(-7.5f)},
        {"InRate2", [=] { return EaseIn::create(inner(), 2); }, 0.0625f, 0.25f, 0.5625f},
        {"InRate3", [=] { return EaseIn::create(inner(), 3); }, 0.015625f, 0.125f, 0.421875f},
        // 2^(-10 t) sin((t - p/4) 2 pi / p) + 1 with p = 0.3: the sine is -1/2, 1/2 and 1 at these points.
        {"ElasticOut", [=] { return EaseElasticOut::create(inner()); }, 1 - 0.5f * std::exp2(-2.5f), 1.015625f,
         1 + std::exp2(-7.5f)},
        {"ElasticInOut", [=] { return EaseElasticInOut::create(inner()); }, -0.0078125f, 0.5f, 1.0078125f},
    };
}

class EaseCurves : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurves, StartAtZeroEndExactlyAtOneAndPassThroughKnownPoints) {
    RefPtr<ActionEase> ease = GetParam().make();
    EXPECT_EQ(ease->ease(0), 0.0f);
    // Exact on purpose: the exponential formula alone gives 1 - 2^-10, about 0.999, at t = 1, and
    // the eased action would stop just short of its end value.
    EXPECT_EQ(ease->ease(1), 1.0f);
    EXPECT_NEAR(ease->ease(0.25f), GetParam().quarter, 1e-4f);
    EXPECT_NEAR(ease->ease(0.5f), GetParam().half, 1e-4f);
    EXPECT_NEAR(ease->ease(0.75f), GetParam().threeQuarters, 1e-4f);
    // No jump at either end.
    EXPECT_NEAR(ease->ease(1e-4f), 0.0f, 0.01f);
    // The tolerance leaves room for that last 0.001, but not for a visible jump.
    EXPECT_NEAR(ease->ease(1 - 1e-4f), 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Easings, EaseCurves, ::testing::ValuesIn(easeCases()),
                         [](const auto& info) { return info.param.name; });

// --- how t is delivered ------------------------------------------------------------------------

class IntervalTiming : public ActionTest, public ::testing::WithParamInterface<float> {};

// Whatever the duration, a run of 1/60 s steps ends on the frame where the duration is reached
// (not one later through rounding), t rises below 1 until then, and 1 comes exactly once.
TEST_P(IntervalTiming, EndsOnTimeWithOneExactlyOnce) {
    const float duration = GetParam();
    // Rounded, because the float quotient can fall just under a whole number. Each duration in the
    // list must be a whole number of frames, such as 0.7 s for 42.
    const int frames = int(std::lround(duration / FRAME));
    RefPtr<actiontest::TRecorder> action = actiontest::TRecorder::create(duration);
    // No target is needed, as the recorder's update only stores t.
    action->startWithTarget(nullptr);
    // For the 1/60 s case this is no step at all, so the check below sees an action that has
    // started but not moved.
    stepFrames(action, frames - 1);
    EXPECT_FALSE(action->isDone());
    action->step(FRAME);
    EXPECT_TRUE(action->isDone());
    // Steps after the end must not reach update, or the count below would be too high.
    stepFrames(action, 3);
    // Stops the test on a mismatch, because back() and front() need at least one entry.
    ASSERT_EQ(action->ts.size(), size_t(frames));
    EXPECT_EQ(action->ts.back(), 1.0f);
    // Leaves out the last entry, the only one allowed to be 1.
    for (size_t i = 0; i + 1 < action->ts.size(); ++i) {
        EXPECT_LT(action->ts[i], 1.0f) << "frame " << i;
        if (i > 0) {
            EXPECT_GT(action->ts[i], action->ts[i - 1]) << "frame " << i;
        }
    }
    EXPECT_NEAR(action->ts.front(), FRAME / duration, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Durations, IntervalTiming,
                         ::testing::Values(1.0f / 60, 0.1f, 0.25f, 0.3f, 0.7f, 1.0f, 2.5f, 10.0f,
                                           // rounded up as a float beyond 241 rounded frames
                                           241.0f / 60));

TEST_F(ActionTest, ZeroDurationCompletesOnItsFirstStepAtItsEndValue) {
    RefPtr<actiontest::TRecorder> recorder = actiontest::TRecorder::create(0);
    recorder->startWithTarget(nullptr);
    // There is no share of a zero duration to work out: t goes straight to 1, and 0 is never
    // delivered.
    recorder->step(FRAME);
    EXPECT_TRUE(recorder->isDone());
    EXPECT_EQ(recorder->ts, std::vector<float>{1.0f});
    // None of the step was used, so all of it is left over for whatever follows.
    EXPECT_FLOAT_EQ(recorder->getOverflow(), FRAME);

    RefPtr<Node> node = Node::create();
    RefPtr<Action> move = MoveTo::create(0, Vec2(7, 9));
    move->startWithTarget(node);
    move->step(FRAME);
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(node->getPosition(), Vec2(7, 9));
}

TEST_F(ActionTest, OverflowIsTheTimePastTheEnd) {
    RefPtr<actiontest::TRecorder> action = actiontest::TRecorder::create(0.25f);
    action->startWithTarget(nullptr);
    // Three steps of 0.1 s make 0.3 s, which is 0.05 s past the end at 0.25 s.
    stepFrames(action, 3, 0.1f);
    EXPECT_TRUE(action->isDone());
    EXPECT_NEAR(action->getOverflow(), 0.05f, 1e-6f);
}

// MoveBy is relative: a second mover at the same time adds to it rather than being undone.
TEST_F(ActionTest, MoveByAddsToAnotherMoveAtTheSameTime) {
    RefPtr<Node> node = Node::create();
    RefPtr<Action> right = MoveBy::create(1, Vec2(100, 0));
    RefPtr<Action> up = MoveBy::create(1, Vec2(0, 50));
    right->startWithTarget(node);
    up->startWithTarget(node);
    // The two take turns within each frame. If each wrote its start plus its own share, the last
    // write, by up, would leave the node at (0, 50) and lose the move to the right.
    for (int i = 0; i < 60; ++i) {
        right->step(FRAME);
        up->step(FRAME);
    }
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
}

} // namespace
