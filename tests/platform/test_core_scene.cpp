// Scene changes: replaceScene between frames, and the cross-fade transition.
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/ActionInterval.h"
#include "core/Harness.h"
#include "core/Transition.h"
#include "test_core_support.h"

using namespace pf;
using coretest::Log;
using coretest::LoggedScene;

namespace {

// Follows scenes through plain replacements and cross-fades by comparing the lines they log on
// entering, exiting and being deleted. A replaceScene request waits for the next frame, so the
// tests make the request, run frames and then take the log, often emptying it beforehand to drop
// the set-up's lines. During a fade the Director reports the transition as the running scene, and
// the incoming scene takes its place at the end. The log is declared before the harness and so is
// destroyed after it, which leaves it valid for scenes released while the harness is torn down.
class SceneChangeTest : public ::testing::Test {
protected:
    Log log;
    Harness harness{"."};
    Director* director = Director::getInstance();

    // Everything logged since the previous call.
    Log take() {
        Log out;
        // Swapping empties the log in place; scenes and listeners hold its address, so it must
        // stay the same object.
        out.swap(log);
        return out;
    }
};

bool contains(const Log& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

} // namespace

TEST_F(SceneChangeTest, ReplacedSceneExitsWhenTheNewOneEntersAndItsTimersActionsAndListenersStop) {
    // The test's own references keep the scene and its child alive after the replacement, so both
    // can still be examined and no "first:deleted" line appears.
    RefPtr<Scene> first = LoggedScene::create(&log, "first");
    harness.runWithScene(first);
    RefPtr<Node> child = Node::create();
    first->addChild(child);
    int ticks = 0;
    // An interval of 0 ticks on every frame, so a timer that survived the exit would show at once.
    child->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    coretest::listenTouches(child, log, "child");
    harness.frames(3);
    take();

    Scene* second = LoggedScene::create(&log, "second");
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first.get()); // nothing changes before the frame's scene step
    EXPECT_TRUE(first->isRunning());
    harness.frames(1);

    EXPECT_EQ(take(), (Log{"first:exit", "second:enter", "second:entered"}));
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    // The child still exists, but its touch listener left the dispatcher when its scene exited.
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    const int ticksAtExit = ticks;
    const float xAtExit = child->getPositionX();
    // Ten frames and a tap would give any leftover timer, action or listener the chance to show
    // itself.
    harness.frames(10);
    harness.tap(0, 0);
    EXPECT_EQ(ticks, ticksAtExit);
    EXPECT_EQ(child->getPositionX(), xAtExit);
    EXPECT_TRUE(take().empty());
}

TEST_F(SceneChangeTest, TheLastRequestOfAFrameWinsAndTheSkippedSceneIsReleasedUnentered) {
    harness.runWithScene(LoggedScene::create(&log, "first"));
    director->replaceScene(LoggedScene::create(&log, "skipped"));
    director->replaceScene(LoggedScene::create(&log, "chosen"));
    take();
    harness.frames(1);
    // The skipped scene logs neither enter nor exit, and both deletions come after the chosen
    // scene has fully entered.
    EXPECT_EQ(take(), (Log{"first:exit", "chosen:enter", "chosen:entered", "skipped:deleted", "first:deleted"}));
}

TEST_F(SceneChangeTest, ZeroSecondCrossFadeCompletesOnTheNextFrame) {
    harness.runWithScene(LoggedScene::create(&log, "out"));
    Scene* in = LoggedScene::create(&log, "in");
    auto* fade = TransitionCrossFade::create(0, in);
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    take();

    harness.frames(1); // the transition takes over: both scenes run, the transition is reported
    EXPECT_EQ(take(), (Log{"in:enter"}));
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_STREQ(director->getRunningScene()->getDumpClassName(), "TransitionCrossFade");
    EXPECT_TRUE(director->isInTransition());
    EXPECT_TRUE(in->isRunning());

    harness.frames(1);
    // Even with no duration the handover takes a second frame: the outgoing scene exits only now,
    // and the incoming one gets its entered call after that.
    EXPECT_EQ(take(), (Log{"out:exit", "in:entered", "out:deleted"}));
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_TRUE(in->isRunning());
}

TEST_F(SceneChangeTest, CrossFadeIgnoresInputUntilItEnds) {
    Scene* out = LoggedScene::create(&log, "out");
    harness.runWithScene(out);
    coretest::listenTouches(out, log, "outTouch");
    RefPtr<Scene> in = LoggedScene::create(&log, "in"); // kept over the frame before the fade
    coretest::listenTouches(in, log, "inTouch");
    auto* inKeys = EventListenerKeyboard::create();
    inKeys->onKeyReleased = [this](int, Event*) { log.push_back("inKey"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(inKeys, in);

    take();
    harness.touchDown(100, 100); // held when the fade starts
    auto* fade = TransitionCrossFade::create(0.5f, in);
    director->replaceScene(fade);
    harness.frames(1);
    // The held touch is cancelled for the outgoing scene once the incoming one has entered, so its
    // listener is not left waiting for an ended call.
    EXPECT_EQ(take(), (Log{"outTouch:began", "in:enter", "outTouch:cancelled"}));

    harness.touchMove(120, 100);
    harness.touchUp(120, 100);
    harness.tap(200, 200);
    harness.keyRelease(KeyCode::BACK);
    EXPECT_TRUE(take().empty());
    // The frame that starts the fade adds no progress. The move, the release, the tap's two frames
    // and the key make 5 of the 30 frames.
    EXPECT_NEAR(fade->getProgress(), 5.0f / 30.0f, 1e-4f);

    // 30 frames of 1/60 s make 0.5 s: allow one frame for rounding.
    int framesToEnd = 5;
    // The limit of 40 keeps a fade that never ends from hanging the test.
    while (director->isInTransition() && framesToEnd < 40) {
        harness.frames(1);
        ++framesToEnd;
    }
    EXPECT_GE(framesToEnd, 30);
    EXPECT_LE(framesToEnd, 31);
    EXPECT_EQ(director->getRunningScene(), in.get());
    take();
    // The same tap and key that were ignored during the fade now reach the incoming scene's
    // listeners, which were registered before it ran.
    harness.tap(200, 200);
    harness.keyRelease(KeyCode::BACK);
    EXPECT_EQ(take(), (Log{"inTouch:began", "inTouch:ended", "inKey"}));
}

TEST_F(SceneChangeTest, CrossFadeDrawsTheIncomingSceneBeneathTheFadingOutgoingOne) {
    Scene* out = Scene::create();
    auto* outBox = coretest::BoxNode::create();
    outBox->setColor(Color3B::RED);
    out->addChild(outBox);
    harness.runWithScene(out);
    Scene* in = Scene::create();
    auto* inBox = coretest::BoxNode::create();
    inBox->setColor(Color3B::BLUE);
    in->addChild(inBox);

    std::vector<DrawCommand> drawn;
    coretest::CallbackRenderer renderer;
    renderer.onFrame = [&drawn](DrawList& list) {
        // Each frame overwrites the copy, so after a run of frames it holds the last one drawn.
        const DrawOrder order = list.inDrawingOrder();
        drawn.assign(order.begin(), order.end());
    };
    director->setRenderer(&renderer);
    director->replaceScene(TransitionCrossFade::create(1.0f, in));
    // One frame starts the fade and 30 of its 60 follow, so the outgoing group's alpha should be
    // near 255 / 2.
    harness.frames(31); // half way

    using K = DrawCommand::Kind;
    // Each scene is drawn as a group of three commands: begin, its box, end. The incoming scene
    // comes first and stays opaque, so only the outgoing one above it fades.
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].kind, K::BeginGroup);
    EXPECT_EQ(drawn[0].color.a, 255);
    EXPECT_EQ(drawn[1].kind, K::Quad);
    EXPECT_EQ(drawn[1].color.b, 255); // the incoming blue box
    EXPECT_EQ(drawn[2].kind, K::EndGroup);
    EXPECT_EQ(drawn[3].kind, K::BeginGroup);
    EXPECT_NEAR(drawn[3].color.a, 128, 2);
    EXPECT_EQ(drawn[4].kind, K::Quad);
    EXPECT_EQ(drawn[4].color.r, 255); // the outgoing red box
    EXPECT_EQ(drawn[5].kind, K::EndGroup);

    // This makes 62 frames in all: one to start the fade, 60 to fill its second and one to spare.
    harness.frames(31);
    ASSERT_EQ(drawn.size(), 1u); // only the incoming scene, drawn plainly
    EXPECT_EQ(drawn[0].color.b, 255);
    // The renderer is local to this test while the harness belongs to the fixture, so the Director
    // must drop the pointer before the renderer is destroyed.
    director->setRenderer(nullptr);
}

TEST_F(SceneChangeTest, ASceneRequestedDuringACrossFadeEndsBothOfItsScenes) {
    harness.runWithScene(LoggedScene::create(&log, "out"));
    director->replaceScene(TransitionCrossFade::create(0.5f, LoggedScene::create(&log, "in")));
    harness.frames(10);
    take();
    director->replaceScene(LoggedScene::create(&log, "next"));
    harness.frames(1);
    Log changed = take();
    // Only the presence of each entry is checked, not the order. Both scenes of the fade must exit
    // and be freed, though neither was the running scene the Director reported.
    for (const char* entry : {"out:exit", "in:exit", "next:enter", "next:entered", "out:deleted", "in:deleted"})
        EXPECT_TRUE(contains(changed, entry)) << entry;
    EXPECT_FALSE(director->isInTransition());
    harness.wait(1.0f); // the abandoned fade never comes back
    EXPECT_TRUE(take().empty());
    EXPECT_STREQ(director->getRunningScene()->getDumpClassName(), "Scene");
}

TEST_F(SceneChangeTest, ACrossFadeStartedDuringAnotherFadesFromTheSceneThatOneWasBringingIn) {
    harness.runWithScene(LoggedScene::create(&log, "first"));
    RefPtr<Scene> second = LoggedScene::create(&log, "second");
    director->replaceScene(TransitionCrossFade::create(0.5f, second));
    harness.frames(5);
    take();
    auto* again = TransitionCrossFade::create(0.5f, LoggedScene::create(&log, "third"));
    ASSERT_NE(again, nullptr);
    // The outgoing scene is picked when the transition is created: it is the one the current fade
    // was bringing in, not that fade itself.
    EXPECT_EQ(again->getOutScene(), second.get());
    director->replaceScene(again);
    harness.frames(1);
    Log changed = take();
    EXPECT_TRUE(contains(changed, "first:exit"));
    EXPECT_TRUE(contains(changed, "third:enter"));
    // The second scene passes from one fade to the other without exiting, so it keeps running
    // until the new fade ends.
    EXPECT_FALSE(contains(changed, "second:exit"));
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(director->getRunningScene(), again);

    // 0.55 s is 33 frames, three more than the 0.5 s fade needs.
    harness.wait(0.55f);
    changed = take();
    EXPECT_TRUE(contains(changed, "second:exit"));
    EXPECT_TRUE(contains(changed, "third:entered"));
    EXPECT_FALSE(director->isInTransition());
    EXPECT_FALSE(second->isRunning());
}

// A pause holds the scenes' timers and actions, not the change of scene: the fade takes no input, so a
// pause panel behind a fade that stood still could never be reached.
TEST_F(SceneChangeTest, APausedDirectorStillCarriesACrossFadeToItsEndWithTheScenesTimersHeld) {
    harness.runWithScene(LoggedScene::create(&log, "out"));
    Scene* in = LoggedScene::create(&log, "in");
    int ticks = 0;
    in->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    director->replaceScene(TransitionCrossFade::create(0.5f, in));
    harness.frames(3);
    director->pause();
    const int ticksAtPause = ticks;
    // The incoming scene's timer already runs during the fade, so a count that later stands still
    // is due to the pause.
    EXPECT_GT(ticksAtPause, 0);
    take();
    harness.wait(0.55f);
    EXPECT_TRUE(contains(take(), "in:entered"));
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_EQ(ticks, ticksAtPause) << "the incoming scene's timers stood still";
    EXPECT_TRUE(director->isPaused());
    director->resume();
    harness.frames(2);
    // The timer goes on from the held count, one tick for each new frame, without making up for
    // the frames that passed while paused.
    EXPECT_EQ(ticks, ticksAtPause + 2);
}
