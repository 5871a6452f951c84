// Whether anything is live: would a frame run now change anything (the window sleeps when not)?
#include <gtest/gtest.h>

#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "scene/Scene.h"

using namespace pf;

namespace {

// Puts the Director into one state after another and asks isAnythingLive after each change. The
// fixture supplies a running scene with one bare node and runs the set-up frames first, so what a
// test adds is the thing being measured. The tests then let the harness pass enough time for the
// action, timer, input or fade to end.
class LiveTest : public ::testing::Test {
protected:
    Harness harness{"."};
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    Node* node = nullptr;
    void SetUp() override {
        scene = Scene::create();
        harness.runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
        harness.frames(2); // the scene change and the replaced scene's release are behind
    }
};

} // namespace

TEST_F(LiveTest, AStillSceneIsNotLive) { EXPECT_FALSE(director->isAnythingLive()); }

TEST_F(LiveTest, AnActionIsLiveUntilItEndsAndNotWhilePaused) {
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    EXPECT_TRUE(director->isAnythingLive());
    node->pause();
    EXPECT_FALSE(director->isAnythingLive());
    node->resume();
    // Together the two waits make 0.6 s: the 0.5 s move is unfinished after the first 0.4 s and
    // over after the next 0.2 s.
    harness.wait(0.4f);
    EXPECT_TRUE(director->isAnythingLive());
    harness.wait(0.2f);
    EXPECT_FALSE(director->isAnythingLive());
}

TEST_F(LiveTest, ATimerIsLiveUntilUnscheduledAndNotWhileTheDirectorIsPaused) {
    node->schedule([](float) {}, 1.0f, "slow");
    EXPECT_TRUE(director->isAnythingLive());
    director->pause();
    EXPECT_FALSE(director->isAnythingLive());
    director->resume();
    EXPECT_TRUE(director->isAnythingLive());
    // The one-shot timer is added before the repeating one goes, so the next check shows that a
    // single remaining timer is enough.
    node->scheduleOnce([](float) {}, 0.1f, "once");
    node->unschedule("slow");
    EXPECT_TRUE(director->isAnythingLive());
    harness.wait(0.2f);
    EXPECT_FALSE(director->isAnythingLive());
}

TEST_F(LiveTest, InputAndSceneChangesAreLiveAndAStoppedLoopIsNot) {
    // Queued input counts before a frame has handled it, and one frame uses it up.
    director->queueInput({InputKind::TouchBegan, Vec2(1, 1)});
    EXPECT_TRUE(director->isAnythingLive());
    harness.frames(1);
    EXPECT_FALSE(director->isAnythingLive());

    director->replaceScene(TransitionCrossFade::create(0.3f, Scene::create()));
    EXPECT_TRUE(director->isAnythingLive());
    harness.frames(2);
    EXPECT_TRUE(director->isAnythingLive()); // the fade plays
    harness.wait(0.5f);
    harness.frames(2);
    EXPECT_FALSE(director->isAnythingLive());

    // The fixture's node belonged to the replaced scene, so the action needs a node in the scene
    // now running.
    node = Node::create();
    director->getRunningScene()->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(1, 0)));
    // The action is still unfinished, so the stopped loop alone makes the answer false.
    director->stopAnimation();
    EXPECT_FALSE(director->isAnythingLive());
    director->startAnimation();
    EXPECT_TRUE(director->isAnythingLive());
}
