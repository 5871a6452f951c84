// The director's frame: the order of its steps, pause/resume, stop/start of the loop, reset.
#include <gtest/gtest.h>

#include "actions/Action.h"
#include "actions/ActionInterval.h"
#include "actions/ActionManager.h"
#include "core/Harness.h"
#include "core/Scheduler.h"
#include "test_core_support.h"

using namespace pf;
using coretest::Log;

namespace {

// Members are destroyed in reverse order, so log outlives harness and anything written while the
// harness is torn down still has somewhere to go. The director is fetched after the harness has
// been built.
class FrameTest : public ::testing::Test {
protected:
    Log log;
    Harness harness{"."};
    Director* director = Director::getInstance();
};

// Writes "drained" into the log when the pool lets it go.
class PoolProbe : public Ref {
public:
    explicit PoolProbe(Log& log) : log_(log) {}
    ~PoolProbe() override { log_.push_back("drained"); }

private:
    Log& log_;
};

// Records the dt of every update it gets.
class UpdateProbe : public Node {
public:
    // The new probe belongs to the pool until something retains it, so it has to be added to a
    // scene before the next drain.
    static UpdateProbe* create() { return createAutoreleased<UpdateProbe>(); }
    void update(float dt) override { dts.push_back(dt); }
    std::vector<float> dts;
};

} // namespace

TEST_F(FrameTest, StepsRunInOrderInputTimersActionsSceneChangeDrainDraw) {
    Scene* first = coretest::LoggedScene::create(&log, "first");
    harness.runWithScene(first);
    Node* node = Node::create();
    first->addChild(node);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("input");
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    bool replaced = false;
    node->schedule(
        [this, &replaced](float) {
            log.push_back("timer");
            // The request does not switch scenes on the spot: the node's action still runs after
            // this timer, and only then does the first scene exit. The flag keeps later ticks from
            // asking again.
            if (!replaced) director->replaceScene(coretest::LoggedScene::create(&log, "second"));
            replaced = true;
        },
        0, "timer");
    node->runAction(CallFunc::create([this] { log.push_back("action"); }));
    coretest::CallbackRenderer renderer;
    renderer.onFrame = [this](DrawList&) { log.push_back("draw"); };
    director->setRenderer(&renderer);
    // Entering the first scene has already been logged by runWithScene, so clearing here leaves
    // the log with the events of the single frame below.
    log.clear();

    (new PoolProbe(log))->autorelease();
    director->queueInput(InputEvent{InputKind::TouchBegan, Vec2(10, 10)});
    director->mainLoop(Harness::FRAME);

    // The replaced scene goes only after the new one has been drawn.
    Log expected{"input",          "timer",   "action", "first:exit",   "second:enter",
                 "second:entered", "drained", "draw",   "first:deleted"};
    EXPECT_EQ(log, expected);
    // The renderer is a local object, so the director must let go of it before the test returns
    // and it is destroyed.
    director->setRenderer(nullptr);
}

TEST_F(FrameTest, PauseStopsTimersAndActionsButNotInputOrDrawing) {
    Scene* scene = Scene::create();
    harness.runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touches](Touch*, Event*) {
        ++touches;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    harness.frames(6);
    EXPECT_EQ(ticks, 6);
    // The move covers 60 units in one second, so 6 frames of 1/60 second bring it to 6.
    EXPECT_NEAR(node->getPositionX(), 6.0f, 1e-3f);

    director->pause();
    EXPECT_TRUE(director->isPaused());
    coretest::CallbackRenderer renderer;
    director->setRenderer(&renderer);
    harness.frames(10);
    harness.tap(1, 1);
    EXPECT_EQ(ticks, 6);
    EXPECT_NEAR(node->getPositionX(), 6.0f, 1e-3f);
    EXPECT_EQ(touches, 1);
    // The 10 plain frames and the tap's own 2 are all drawn although the director is paused.
    EXPECT_EQ(renderer.frames, 12);
    director->setRenderer(nullptr);

    director->resume();
    harness.frames(6);
    EXPECT_EQ(ticks, 12);
    // The action goes on from where it stood: 6 more frames add 6 units, and the 12 frames spent
    // paused add nothing.
    EXPECT_NEAR(node->getPositionX(), 12.0f, 1e-3f);
}

TEST_F(FrameTest, StoppedAnimationRunsNothingAndTheFirstFrameBackHasZeroDt) {
    Scene* scene = Scene::create();
    harness.runWithScene(scene);
    auto* probe = UpdateProbe::create();
    scene->addChild(probe);
    probe->scheduleUpdate();
    coretest::CallbackRenderer renderer;
    director->setRenderer(&renderer);
    harness.frames(2);
    ASSERT_EQ(probe->dts.size(), 2u);
    const uint64_t framesBefore = director->getTotalFrames();
    const double timeBefore = director->getTotalTime();
    const int drawnBefore = renderer.frames;

    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touches](Touch*, Event*) {
        ++touches;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    harness.touchDown(5, 5);
    harness.frames(5);
    // The harness keeps asking for frames, but a stopped director turns them into nothing: no
    // update, no count, no drawing, and the touch stays queued.
    EXPECT_EQ(probe->dts.size(), 2u);
    EXPECT_EQ(director->getTotalFrames(), framesBefore);
    EXPECT_EQ(renderer.frames, drawnBefore);
    EXPECT_EQ(touches, 0);

    director->startAnimation();
    harness.frames(2);
    ASSERT_EQ(probe->dts.size(), 4u);
    // The first update after the start gets a dt of zero, so nothing jumps ahead on return; the
    // second gets a full frame again.
    EXPECT_EQ(probe->dts[2], 0.0f);
    EXPECT_FLOAT_EQ(probe->dts[3], Harness::FRAME);
    // Two frames have run since the stop, but the first added no time, so the total grows by one
    // frame only.
    EXPECT_NEAR(director->getTotalTime(), timeBefore + Harness::FRAME, 1e-6);
    EXPECT_EQ(touches, 1); // the touch queued while stopped arrives with the first frame back
    EXPECT_EQ(renderer.frames, drawnBefore + 2);

    // Starting a loop that already runs is no restart: the next frame keeps its time.
    director->startAnimation();
    harness.frames(1);
    EXPECT_FLOAT_EQ(probe->dts.back(), Harness::FRAME);
    director->setRenderer(nullptr);
}

TEST_F(FrameTest, ResetEndsTheSceneAndClearsEveryManager) {
    auto* scene = coretest::LoggedScene::create(&log, "scene");
    harness.runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([](float) {}, 0.5f, "timer");
    node->runAction(MoveBy::create(5.0f, Vec2(10, 0)));
    coretest::listenTouches(node, log, "touch");
    // From here on the test piles up state that a reset could forget: a waiting scene, a pause, a
    // zero dt for the next frame, a stopped loop and an unread touch.
    director->replaceScene(Scene::create()); // pending, never shown
    director->pause();
    director->startAnimation(); // would zero the next dt
    director->stopAnimation();
    director->queueInput(InputEvent{InputKind::TouchBegan, Vec2(1, 1)});

    director->reset();

    // The running scene exits and is deleted within reset itself, with no further frame needed.
    EXPECT_EQ(log, (Log{"scene:enter", "scene:entered", "scene:exit", "scene:deleted"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getScheduler()->getTimerCount(), 0u);
    EXPECT_EQ(director->getActionManager()->getTargetCount(), 0u);
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_FALSE(director->isPaused());
    // The loop was stopped before the reset, so this shows that reset turns it back on, just as it
    // lifts the pause.
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->getTotalFrames(), 0u);
    // The view set up by the harness is gone, yet the visible size still answers with 960 by 640,
    // so code that asks for it without a view gets a usable size.
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getVisibleSize(), Size(960, 640));

    // Nothing queued before the reset reaches the next scene, and its first frame has a full dt.
    Log after;
    Scene* next = Scene::create();
    director->runWithScene(next);
    coretest::listenTouches(next, after, "next");
    director->mainLoop(Harness::FRAME);
    // The listener was added before this frame ran, so a touch surviving in the queue would have
    // reached it and been logged.
    EXPECT_TRUE(after.empty());
    // The total equals one full frame, which shows both that the time restarted from zero and that
    // the zero dt asked for by startAnimation was forgotten.
    EXPECT_FLOAT_EQ(static_cast<float>(director->getTotalTime()), Harness::FRAME);
}
