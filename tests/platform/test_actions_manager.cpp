// The action manager through nodes and frames: holding, pausing, finishing, and removal from inside a step.
#include <string>

#include "actions/ActionInterval.h"
#include "test_actions_support.h"

using namespace pf;
using actiontest::CountedNode;
using ActionTest = actiontest::ActionTest;

namespace {

// Started at once (a MoveBy measures from where the node was), held until the node runs.
TEST_F(ActionTest, ActionsOfANodeOutsideTheSceneWaitUntilItJoins) {
    RefPtr<Node> node = Node::create();
    node->setPosition(10, 0);
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness_.frames(40);
    EXPECT_EQ(node->getPositionX(), 10);
    scene_->addChild(node);
    harness_.frames(15);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    harness_.frames(15);
    EXPECT_EQ(node->getPositionX(), 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The manager lets go of a finished action, and never holds the node beyond a step.
TEST_F(ActionTest, FinishedActionsAreReleasedAndTargetsAreNotRetained) {
    Node* node = addNode();
    harness_.frames(1); // the pool lets go of the new node
    const uint32_t nodeRefs = node->getReferenceCount();
    RefPtr<Action> move = MoveBy::create(0.1f, Vec2(1, 0));
    node->runAction(move);
    EXPECT_EQ(node->getReferenceCount(), nodeRefs);
    EXPECT_EQ(move->getReferenceCount(), 3u); // ours, the pool's, the manager's
    harness_.frames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getReferenceCount(), 1u);
    EXPECT_EQ(node->getReferenceCount(), nodeRefs);
    EXPECT_EQ(manager()->getTargetCount(), 0u);
}

TEST_F(ActionTest, PausedNodeHoldsItsActionsWhereTheyAre) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    harness_.frames(20);
    node->pause();
    harness_.frames(30);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3f);
    node->resume();
    harness_.frames(40);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, TagsFindAndStopOneAction) {
    Node* node = addNode();
    Action* fade = node->runAction(FadeOut::create(1));
    fade->setTag(7);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    EXPECT_EQ(node->getActionByTag(7), fade);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    harness_.frames(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    harness_.frames(30);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_EQ(node->getPositionX(), 60);
}

// The node's last reference goes with RemoveSelf: it is destroyed, and nothing after runs.
TEST_F(ActionTest, ActionThatRemovesItsOwnNodeEndsEverythingOnIt) {
    int destroyed = 0;
    std::string log;
    CountedNode* node = CountedNode::create(&destroyed);
    scene_->addChild(node);
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&log] { log += "after"; })));
    node->runAction(RepeatForever::create(RotateBy::create(0.05f, 10)));
    harness_.frames(6);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    harness_.frames(10);
    EXPECT_EQ(log, "");
    EXPECT_EQ(manager()->getTargetCount(), 0u);
}

// Stopping all actions from inside one ends the rest of the running sequence at once, however
// deeply nested, and an action started there runs from the next frame.
TEST_F(ActionTest, CallFuncThatStopsAllActionsAndRunsANewOne) {
    Node* node = addNode();
    std::string log;
    auto replace = CallFunc::create([node, &log] {
        log += "call";
        node->stopAllActions();
        node->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
    });
    node->runAction(Sequence::create(Sequence::create(replace, Hide::create()), MoveBy::create(1, Vec2(100, 0))));
    node->runAction(ScaleTo::create(1, 5));
    harness_.frames(1);
    EXPECT_EQ(log, "call");
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getPositionY(), 0); // not stepped in the frame it was started
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness_.frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(0, 30));
}

// An action started from inside a step, on its own node or on one stepped later, first moves
// in the next frame.
TEST_F(ActionTest, ActionStartedDuringAStepWaitsForTheNextFrame) {
    Node* first = addNode();
    Node* second = addNode();
    second->runAction(RotateBy::create(1, 60));
    first->runAction(CallFunc::create([first, second] {
        first->runAction(MoveBy::create(1, Vec2(60, 0)));
        second->runAction(MoveBy::create(1, Vec2(60, 0)));
    }));
    harness_.frames(1);
    EXPECT_EQ(first->getPositionX(), 0);
    EXPECT_EQ(second->getPositionX(), 0);
    EXPECT_NEAR(second->getRotation(), 1, 1e-4f);
    harness_.frames(1);
    EXPECT_NEAR(first->getPositionX(), 1, 1e-4f);
    EXPECT_NEAR(second->getPositionX(), 1, 1e-4f);
}

// A step may destroy another node whose actions come later in the same frame.
TEST_F(ActionTest, CallFuncThatDestroysAnotherRunningNode) {
    int destroyed = 0;
    Node* first = addNode();
    CountedNode* second = CountedNode::create(&destroyed);
    scene_->addChild(second);
    second->runAction(MoveBy::create(1, Vec2(10, 0)));
    first->runAction(CallFunc::create([second] { second->removeFromParent(); }));
    Node* third = addNode();
    third->runAction(MoveBy::create(1, Vec2(60, 0)));
    harness_.frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_NEAR(third->getPositionX(), 1, 1e-4f);
    harness_.frames(59);
    EXPECT_EQ(third->getPositionX(), 60);
}

TEST_F(ActionTest, StoppedNodeLeavesTheManager) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    EXPECT_EQ(manager()->getTargetCount(), 1u);
    node->removeFromParent();
    EXPECT_EQ(manager()->getTargetCount(), 0u);
    harness_.frames(2);
}

} // namespace

namespace {

// A second manager beside the director's (a node's own entry slot is taken by the first): each
// finds, steps and drops only its own actions for the node.
TEST_F(ActionTest, TwoManagersHoldingOneNodeKeepTheirOwnActions) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    ActionManager second;
    second.addAction(RotateBy::create(1, 90), node, false);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 1u);
    EXPECT_EQ(second.getNumberOfRunningActionsInTarget(node), 1u);

    second.update(0.5f);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3f);
    EXPECT_EQ(node->getPositionX(), 0) << "the director's move waits for the director's frame";
    harness_.frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);

    manager()->removeAllActionsFromTarget(node);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(second.getNumberOfRunningActionsInTarget(node), 1u);
    // The slot is free again: the director's next action for the node takes it, the second keeps its own.
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    second.removeAllActionsFromTarget(node);
    EXPECT_EQ(second.getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 1u);
    harness_.frames(60);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3f);
}

} // namespace
