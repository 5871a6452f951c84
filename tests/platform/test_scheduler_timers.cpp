// The scheduler: catch-up within a frame, intervals, once, repeats, pause, and changes from inside callbacks.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/RefPtr.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "scene/EventListener.h"
#include "core/Harness.h"
#include "core/Scheduler.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "test_actions_support.h"

using namespace pf;

namespace {

constexpr float FRAME = Harness::FRAME;

// A scheduler of its own and two nodes that serve as targets.
class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() : harness_(SCOOPALO_ASSET_DIR), a_(Node::create()), b_(Node::create()) {}
    void frames(int count) {
        for (int i = 0; i < count; ++i) scheduler_.update(FRAME);
    }
    // Schedules a repeating timer on `target` that counts its fires and records each dt.
    void counting(Node* target, const std::string& key, float interval, int& count, std::vector<float>* dts = nullptr) {
        scheduler_.schedule(
            [&count, dts](float dt) {
                ++count;
                if (dts) dts->push_back(dt);
            },
            target, interval, Scheduler::REPEAT_FOREVER, 0, false, key);
    }

    Harness harness_;
    Scheduler scheduler_;
    RefPtr<Node> a_, b_;
};

TEST_F(SchedulerTest, HundredthSecondTimerKeepsPaceWithTheFrames) {
    int count = 0;
    std::vector<float> dts;
    counting(a_, "tick", 0.01f, count, &dts);
    int maxInOneFrame = 0;
    for (int frame = 0; frame < 720; ++frame) {
        const int before = count;
        scheduler_.update(FRAME);
        maxInOneFrame = std::max(maxInOneFrame, count - before);
        ASSERT_GE(count - before, 1) << "frame " << frame;
    }
    EXPECT_NEAR(count, 1200, 1);
    EXPECT_EQ(maxInOneFrame, 2);
    for (float dt : dts) ASSERT_EQ(dt, 0.01f);
}

// Counted from the moment of scheduling: the first fire comes on the sixth frame, then every sixth.
TEST_F(SchedulerTest, TenthSecondTimerFiresTenTimesASecond) {
    int count = 0;
    counting(a_, "tick", 0.1f, count);
    frames(5);
    EXPECT_EQ(count, 0);
    frames(1);
    EXPECT_EQ(count, 1);
    frames(54);
    EXPECT_EQ(count, 10);
    frames(600);
    EXPECT_EQ(count, 110);
}

TEST_F(SchedulerTest, IntervalZeroFiresEveryFrameWithTheFrameTime) {
    std::vector<float> dts;
    scheduler_.schedule([&dts](float dt) { dts.push_back(dt); }, a_, 0, Scheduler::REPEAT_FOREVER, 0, false, "u");
    scheduler_.update(FRAME);
    scheduler_.update(0.05f);
    scheduler_.update(0);
    EXPECT_EQ(dts, (std::vector<float>{FRAME, 0.05f, 0}));
}

struct OnceCase {
    const char* name = nullptr;
    float interval = 0;
    unsigned repeat = 0;
    float delay = 0;
    int framesToFirst = 0;
    int totalFires = 0;
};

class LimitedTimers : public SchedulerTest, public ::testing::WithParamInterface<OnceCase> {};

// A delay holds the first fire back; repeat counts the fires after the first; then the timer is gone.
TEST_P(LimitedTimers, FireTheirCountThenLeave) {
    const OnceCase& c = GetParam();
    std::vector<int> fireFrames;
    int frame = 0;
    scheduler_.schedule([&](float) { fireFrames.push_back(frame); }, a_, c.interval, c.repeat, c.delay, false, "k");
    for (frame = 1; frame <= 240; ++frame) scheduler_.update(FRAME);
    ASSERT_EQ(int(fireFrames.size()), c.totalFires);
    EXPECT_EQ(fireFrames.front(), c.framesToFirst);
    EXPECT_FALSE(scheduler_.isScheduled("k", a_));
    EXPECT_EQ(scheduler_.getTimerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Timers, LimitedTimers,
                         ::testing::Values(OnceCase{"OnceAfterDelay", 0, 0, 0.5f, 30, 1},
                                           OnceCase{"OnceAfterInterval", 0.25f, 0, 0, 15, 1},
                                           OnceCase{"ThreeEveryTenth", 0.1f, 2, 0, 6, 3},
                                           OnceCase{"DelayThenEveryFrame", 0, 4, 1, 60, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, OnceTimerPassesItsDelayAsDt) {
    float got = -1;
    scheduler_.schedule([&got](float dt) { got = dt; }, a_, 0, 0, 0.5f, false, "once");
    frames(30);
    EXPECT_FLOAT_EQ(got, 0.5f);
}

// In a frame of 0.1 s a 0.01 s timer is due ten times; unscheduling on the first fire stops the rest.
TEST_F(SchedulerTest, UnscheduleInsideTheCallbackStopsTheCatchUp) {
    int count = 0;
    scheduler_.schedule(
        [this, &count](float) {
            ++count;
            scheduler_.unschedule("tick", a_);
        },
        a_, 0.01f, Scheduler::REPEAT_FOREVER, 0, false, "tick");
    scheduler_.update(0.1f);
    scheduler_.update(0.1f);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(scheduler_.isScheduled("tick", a_));
}

// Unscheduling every timer of the target from inside one callback: its other timers do not fire,
// other targets are untouched, and timers scheduled there (on any target) wait for the next frame.
TEST_F(SchedulerTest, ChangesFromInsideACallbackTakeEffectSafely) {
    std::string log;
    scheduler_.schedule(
        [this, &log](float) {
            log += "1";
            scheduler_.unscheduleAllForTarget(a_);
            scheduler_.schedule([&log](float) { log += "n"; }, a_, 0, Scheduler::REPEAT_FOREVER, 0, false, "new");
            scheduler_.schedule([&log](float) { log += "l"; }, b_, 0, Scheduler::REPEAT_FOREVER, 0, false, "late");
        },
        a_, 0, 0, 0, false, "first");
    scheduler_.schedule([&log](float) { log += "2"; }, a_, 0, Scheduler::REPEAT_FOREVER, 0, false, "second");
    scheduler_.schedule([&log](float) { log += "b"; }, b_, 0, Scheduler::REPEAT_FOREVER, 0, false, "other");
    scheduler_.update(FRAME);
    EXPECT_EQ(log, "1b");
    scheduler_.update(FRAME);
    EXPECT_EQ(std::count(log.begin(), log.end(), 'n'), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), 'l'), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), 'b'), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), '2'), 0);
    EXPECT_FALSE(scheduler_.isScheduled("second", a_));
    EXPECT_TRUE(scheduler_.isScheduled("new", a_));
}

// Scheduling a key again keeps the first callback and its progress; only the interval changes.
TEST_F(SchedulerTest, ReschedulingChangesOnlyTheInterval) {
    std::string log;
    scheduler_.schedule([&log](float dt) { log += dt == 0.1f ? "a" : "A"; }, a_, 0.1f, Scheduler::REPEAT_FOREVER, 0,
                        false, "k");
    frames(3);
    scheduler_.schedule([&log](float) { log += "B"; }, a_, 0.05f, Scheduler::REPEAT_FOREVER, 0, false, "k");
    EXPECT_EQ(scheduler_.getTimerCount(), 1u);
    frames(57); // 0.05 s in at the change, then 0.95 s more: 20 fires of 0.05 s
    EXPECT_EQ(log, std::string(20, 'A'));
}

TEST_F(SchedulerTest, PausedTargetNeitherFiresNorCountsTime) {
    int countA = 0, countB = 0;
    counting(a_, "t", 0.1f, countA);
    counting(b_, "t", 0.1f, countB);
    frames(3);
    scheduler_.pauseTarget(a_);
    EXPECT_TRUE(scheduler_.isTargetPaused(a_));
    frames(60);
    EXPECT_EQ(countA, 0);
    EXPECT_EQ(countB, 10);
    scheduler_.resumeTarget(a_);
    frames(2);
    EXPECT_EQ(countA, 0);
    frames(1);
    EXPECT_EQ(countA, 1);

    // A target scheduled paused waits for resumeTarget.
    int countC = 0;
    RefPtr<Node> c = Node::create();
    scheduler_.schedule([&countC](float) { ++countC; }, c, 0, Scheduler::REPEAT_FOREVER, 0, true, "t");
    frames(5);
    EXPECT_EQ(countC, 0);
    scheduler_.resumeTarget(c);
    frames(5);
    EXPECT_EQ(countC, 5);
}

// A callback may hold the last reference to a node with timers of its own: dropping it, during an
// update or outside one, brings that node's own unscheduling back into the scheduler.
TEST_F(SchedulerTest, DroppingACallbackThatHoldsTheLastReferenceToANodeIsSafe) {
    Scheduler* shared = Director::getInstance()->getScheduler(); // where nodes keep their timers
    for (bool duringUpdate : {false, true}) {
        int destroyed = 0;
        {
            RefPtr<Node> holder = actiontest::CountedNode::create(&destroyed);
            holder->schedule([](float) {}, 0.5f, "own");
            shared->schedule([holder](float) {}, a_, 0, Scheduler::REPEAT_FOREVER, 0, false, "hold");
        }
        harness_.frames(1); // the pool lets go: the callback holds the last reference
        ASSERT_EQ(destroyed, 0);
        if (duringUpdate) {
            shared->schedule([shared, this](float) { shared->unscheduleAllForTarget(a_); }, b_, 0, 0, 0, false, "drop");
            shared->update(FRAME);
        } else {
            shared->unschedule("hold", a_);
        }
        EXPECT_EQ(destroyed, 1) << "during update " << duringUpdate;
        EXPECT_EQ(shared->getTimerCount(), 0u) << "during update " << duringUpdate;
    }
}

// A frame's time has already passed when its input is dispatched: a 0.1 s timer scheduled from a
// touch, from a timer or from an action, or held on a node that joins the scene from a touch, fires
// on the sixth frame after the one that scheduled it, as one scheduled between frames does on the sixth frame.
TEST_F(SchedulerTest, TimersScheduledDuringAFrameCountFromTheNextOne) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    harness_.frames(1);
    Node* host = Node::create();
    scene->addChild(host);
    std::vector<std::string> fired;
    auto fireOnce = [&fired](const std::string& name) { return [&fired, name](float) { fired.push_back(name); }; };
    RefPtr<Node> joiner = Node::create();
    joiner->scheduleOnce(fireOnce("joined"), 0.1f, "t");

    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        host->scheduleOnce(fireOnce("touch"), 0.1f, "touch");
        if (!joiner->getParent()) scene->addChild(joiner);
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    host->scheduleOnce([&](float) { host->scheduleOnce(fireOnce("timer"), 0.1f, "timer"); }, 0, "start");
    host->runAction(CallFunc::create([&] { host->scheduleOnce(fireOnce("action"), 0.1f, "action"); }));
    host->scheduleOnce(fireOnce("between"), 0.1f, "between");

    harness_.touchDown(10, 10); // the frame that schedules all but "between"
    harness_.frames(5);
    EXPECT_EQ(fired, std::vector<std::string>{"between"});
    harness_.frames(1);
    std::sort(fired.begin(), fired.end());
    EXPECT_EQ(fired, (std::vector<std::string>{"action", "between", "joined", "timer", "touch"}));
    harness_.touchUp(10, 10);

    // Scheduled in a frame the paused director skips, and resumed between frames: six frames again.
    fired.clear();
    Director::getInstance()->pause();
    harness_.touchDown(10, 10);
    harness_.touchUp(10, 10);
    Director::getInstance()->resume();
    harness_.frames(5);
    EXPECT_TRUE(fired.empty());
    harness_.frames(1);
    EXPECT_EQ(fired, std::vector<std::string>{"touch"});
}

// Through nodes: timers of a node outside the running scene wait until it joins.
TEST_F(SchedulerTest, NodeTimersRunOnlyWhileTheNodeIsRunning) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    harness_.frames(1);
    int count = 0;
    RefPtr<Node> node = Node::create();
    node->schedule([&count](float) { ++count; }, 0.1f, "tick");
    harness_.frames(30);
    EXPECT_EQ(count, 0);
    scene->addChild(node);
    harness_.frames(60);
    EXPECT_EQ(count, 10);
    node->removeFromParent();
    harness_.frames(60);
    EXPECT_EQ(count, 10);
}

} // namespace
