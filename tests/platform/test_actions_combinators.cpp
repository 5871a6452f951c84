// Sequences, spawns and repeats: left-over time carried on, instants in order, zero-length runs, frames.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "actions/ActionEase.h"
#include "base/Log.h"
#include "actions/ActionInterval.h"
#include "scene/Animation.h"
#include "scene/Sprite.h"
#include "test_actions_support.h"

using namespace pf;
using actiontest::FRAME;
using actiontest::stepFrames;
using ActionTest = actiontest::ActionTest;

namespace {

CallFunc* note(std::string& log, const char* text) {
    return CallFunc::create([&log, text] { log += text; });
}

// Steps of 0.3 s over two half-second moves: the second starts inside the step that ends the first.
TEST_F(ActionTest, SequenceCarriesLeftOverTimeIntoTheNextAction) {
    RefPtr<Node> node = Node::create();
    RefPtr<Action> seq = Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)));
    seq->startWithTarget(node);
    seq->step(0.3f);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(node->getPositionY(), 0);
    seq->step(0.3f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3f);
    seq->step(0.3f);
    EXPECT_NEAR(node->getPositionY(), 80, 1e-3f);
    EXPECT_FALSE(seq->isDone());
    seq->step(0.3f);
    EXPECT_TRUE(seq->isDone());
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(ActionTest, SequenceRunsInstantActionsInOrderWhenTheirTurnComes) {
    std::string log;
    RefPtr<Node> node = Node::create();
    RefPtr<Action> seq = Sequence::create(note(log, "a"), note(log, "b"), DelayTime::create(0.1f), note(log, "c"),
                                          Hide::create(), DelayTime::create(0.1f), note(log, "d"), Show::create());
    seq->startWithTarget(node);
    seq->step(FRAME);
    EXPECT_EQ(log, "ab");
    stepFrames(seq, 4);
    EXPECT_EQ(log, "ab");
    EXPECT_TRUE(node->isVisible());
    seq->step(FRAME); // 0.1 s
    EXPECT_EQ(log, "abc");
    EXPECT_FALSE(node->isVisible());
    stepFrames(seq, 5);
    EXPECT_EQ(log, "abc");
    EXPECT_FALSE(seq->isDone());
    seq->step(FRAME); // 0.2 s
    EXPECT_EQ(log, "abcd");
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(seq->isDone());
}

TEST_F(ActionTest, RepeatForeverCarriesLeftOverTimeIntoTheNextRound) {
    RefPtr<Node> node = Node::create();
    RefPtr<Action> forever = RepeatForever::create(MoveBy::create(0.25f, Vec2(10, 0)));
    forever->startWithTarget(node);
    stepFrames(forever, 3, 0.1f); // 0.3 s: one round and 0.05 s into the next
    EXPECT_NEAR(node->getPositionX(), 12, 1e-3f);
    stepFrames(forever, 7, 0.1f); // 1.0 s: four whole rounds
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
    EXPECT_FALSE(forever->isDone());

    // One long step covers several rounds: each one runs (the call at each round's start).
    int calls = 0;
    RefPtr<Action> ticking =
        RepeatForever::create(Sequence::create(CallFunc::create([&calls] { ++calls; }), DelayTime::create(0.1f)));
    ticking->startWithTarget(node);
    ticking->step(0.35f);
    EXPECT_EQ(calls, 4); // at 0, 0.1, 0.2 and 0.3 s
    ticking->step(0.05f);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, RepeatRunsItsRoundsBackToBackAndEndsExactly) {
    RefPtr<Node> node = Node::create();
    RefPtr<Action> repeat = Repeat::create(MoveBy::create(0.2f, Vec2(10, 0)), 3);
    repeat->startWithTarget(node);
    stepFrames(repeat, 18); // 0.3 s
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    stepFrames(repeat, 17);
    EXPECT_FALSE(repeat->isDone());
    repeat->step(FRAME); // 0.6 s
    EXPECT_TRUE(repeat->isDone());
    EXPECT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    RefPtr<Node> node = Node::create();
    RefPtr<Action> spawn = Spawn::create(MoveBy::create(1, Vec2(100, 0)), RotateBy::create(0.5f, 90));
    spawn->startWithTarget(node);
    stepFrames(spawn, 15);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3f);
    stepFrames(spawn, 15);
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_FALSE(spawn->isDone());
    stepFrames(spawn, 30);
    EXPECT_TRUE(spawn->isDone());
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getRotation(), 90);
}

// An easing over a sequence reshapes the whole sequence's time.
TEST_F(ActionTest, EasedSequenceFollowsTheEasedTime) {
    RefPtr<Node> node = Node::create();
    RefPtr<Action> eased =
        EaseIn::create(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))), 2);
    eased->startWithTarget(node);
    stepFrames(eased, 30); // eased t = 1/4: halfway through the first move
    EXPECT_NEAR(node->getPositionX(), 50, 0.1f);
    EXPECT_EQ(node->getPositionY(), 0);
    stepFrames(eased, 30);
    EXPECT_TRUE(eased->isDone());
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

// A long inner action stepped to a hair before its end is still short of it: 1 comes once, with the
// step that ends it, even where its share of the outer time rounds to 1 as a float.
TEST_F(ActionTest, LongInnerActionsGetOneOnlyAtTheirEnd) {
    constexpr float D = 40.0f;
    struct Case {
        const char* name = nullptr;
        std::function<Action*(actiontest::TRecorder* inner)> wrap;
    };
    const Case cases[] = {
        {"sequence", [](actiontest::TRecorder* r) { return Sequence::create(r, DelayTime::create(0.01f)); }},
        {"spawn", [](actiontest::TRecorder* r) { return Spawn::create(r, DelayTime::create(D + 0.01f)); }},
    };
    for (const Case& c : cases) {
        float first = D;
        for (int k = 0; k < 60; ++k, first = std::nextafter(first, 0.0f)) { // the last floats before the end
            SCOPED_TRACE(std::string(c.name) + ", first step " + std::to_string(k) + " floats short of the end");
            RefPtr<actiontest::TRecorder> inner = actiontest::TRecorder::create(D);
            RefPtr<Action> outer = c.wrap(inner);
            RefPtr<Node> node = Node::create();
            outer->startWithTarget(node);
            outer->step(first);
            outer->step(0.005f);
            ASSERT_EQ(std::count(inner->ts.begin(), inner->ts.end(), 1.0f), 1);
            ASSERT_EQ(inner->ts.back(), 1.0f);
        }
    }
}

struct ZeroCase {
    std::string name;
    std::function<Action*(std::string& log)> make;
    std::string logAfterOneStep;
};

class ZeroLength : public ActionTest, public ::testing::WithParamInterface<ZeroCase> {};

// Every action of no length finishes on its first step, having done all it does.
TEST_P(ZeroLength, CompletesOnTheFirstStep) {
    std::string log;
    RefPtr<Node> node = Node::create();
    RefPtr<Action> action = GetParam().make(log);
    action->startWithTarget(node);
    action->step(FRAME);
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(log, GetParam().logAfterOneStep);
    action->step(FRAME);
    EXPECT_EQ(log, GetParam().logAfterOneStep) << "ran again after it was done";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ZeroLength,
    ::testing::Values(
        ZeroCase{"CallFunc", [](std::string& log) { return note(log, "a"); }, "a"},
        ZeroCase{
            "SequenceOfInstants",
            [](std::string& log) { return Sequence::create(note(log, "a"), DelayTime::create(0), note(log, "b")); },
            "ab"},
        ZeroCase{"EmptySequence", [](std::string&) { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, ""},
        ZeroCase{"RepeatOfInstant", [](std::string& log) { return Repeat::create(note(log, "r"), 3); }, "rrr"},
        ZeroCase{"SpawnOfInstants", [](std::string& log) { return Spawn::create(note(log, "a"), note(log, "b")); },
                 "ab"},
        ZeroCase{"EasedZeroMove",
                 [](std::string& log) {
                     return Sequence::create(EaseElasticOut::create(MoveBy::create(0, Vec2(5, 0))), note(log, "e"));
                 },
                 "e"}),
    [](const auto& info) { return info.param.name; });

// A repeat-forever of nothing but an instant runs it once per step, not without end.
TEST_F(ActionTest, RepeatForeverOfZeroLengthRunsOncePerStep) {
    std::string log;
    RefPtr<Node> node = Node::create();
    RefPtr<Action> forever = RepeatForever::create(Sequence::create(note(log, "x")));
    forever->startWithTarget(node);
    stepFrames(forever, 3);
    EXPECT_EQ(log, "xxx");
}

// --- frame animation ---------------------------------------------------------------------------

class AnimateTest : public ActionTest {
protected:
    AnimateTest() {
        for (int i = 0; i < 3; ++i) frames_.push_back(SpriteFrame::create(nullptr, Rect(float(i) * 10, 0, 10, 10)));
        original_ = SpriteFrame::create(nullptr, Rect(0, 0, 20, 20));
        sprite_ = Sprite::createWithSpriteFrame(original_);
    }
    Animation* animation(unsigned loops, bool restore) {
        Animation* a = Animation::createWithSpriteFrames({frames_[0], frames_[1], frames_[2]}, 0.1f, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // Which of the three frames the sprite shows (3 = the original, -1 = another).
    int shown() const {
        for (int i = 0; i < 3; ++i)
            if (sprite_->getSpriteFrame() == frames_[size_t(i)].get()) return i;
        return sprite_->getSpriteFrame() == original_.get() ? 3 : -1;
    }
    std::vector<RefPtr<SpriteFrame>> frames_;
    RefPtr<SpriteFrame> original_;
    RefPtr<Sprite> sprite_;
};

// Each frame shows for one delay (6 frames of 1/60 s), from the start; the loop comes round again.
TEST_F(AnimateTest, ShowsEachFrameForItsDelay) {
    RefPtr<Animate> animate = Animate::create(animation(2, false));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    animate->startWithTarget(sprite_);
    EXPECT_EQ(shown(), 0);
    std::vector<int> seen;
    for (int i = 0; i < 36; ++i) {
        animate->step(FRAME);
        seen.push_back(shown());
    }
    const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0,
                                       0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(animate->isDone());
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenTheAnimationAsks) {
    for (bool restore : {false, true}) {
        sprite_->setSpriteFrame(original_.get());
        RefPtr<Animate> animate = Animate::create(animation(1, restore));
        animate->startWithTarget(sprite_);
        stepFrames(animate, 18);
        ASSERT_TRUE(animate->isDone());
        EXPECT_EQ(shown(), 2);
        animate->stop();
        EXPECT_EQ(shown(), restore ? 3 : 2) << "restore " << restore;
    }
}

// Frames are a sprite's: on a plain node the animation runs its course, changes nothing, and says so.
TEST_F(AnimateTest, OnANodeThatIsNoSpriteRunsItsTimeAndChangesNothing) {
    int errors = 0;
    setLogSink(
        [&errors](LogLevel level, const std::string&, const std::string&) { errors += level == LogLevel::Error; });
    RefPtr<Node> plain = Node::create();
    RefPtr<Animate> animate = Animate::create(animation(1, true));
    animate->startWithTarget(plain);
    stepFrames(animate, 18);
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    setLogSink(nullptr);
    EXPECT_EQ(errors, 1);
}

} // namespace
