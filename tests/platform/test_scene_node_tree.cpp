// The node tree: child order and drawing order, look-ups, removal and cleanup, life in the running scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Harness.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "render/Texture.h"
#include "render/DrawList.h"
#include "test_scene_support.h"

namespace pf {
namespace {

using testing_support::TraceNode;

// The tests build small trees and check the order children are kept and drawn in, what look-ups
// find, and what happens to timers, actions, listeners and references when nodes join or leave the
// running scene. For drawing order, traced nodes write their names into the fixture's shared
// trace_ as a visit reaches them, and drawOrder() returns what one visit wrote. Tests about scene
// life instead step the harness frame by frame. They retain nodes they want to inspect after
// removal, because a frame drains the pool that holds newly created ones.
class NodeTree : public ::testing::Test {
protected:
    std::vector<std::string> drawOrder(Node* root) {
        // The trace is shared by all traced nodes of the test, so it is emptied first; otherwise
        // names from an earlier visit would precede this one's.
        trace_.clear();
        DrawList list;
        root->visit(list, AffineTransform::IDENTITY);
        return trace_;
    }
    TraceNode* traced(const std::string& name) { return TraceNode::create(name, &trace_); }

    Harness harness_{SCOOPALO_TEST_DATA};
    std::vector<std::string> trace_;
};

using Names = std::vector<std::string>;

// Children with z below 0 draw before their parent, the others after it, and equal z keeps the
// order of adding: a0 before d0, b2 before f2. The list from getChildren leaves out the parent but
// is otherwise the same.
TEST_F(NodeTree, ChildrenDrawByLocalZThenArrivalWithNegativeZBeforeTheParent) {
    TraceNode* root = traced("root");
    root->addChild(traced("a0"), 0);
    root->addChild(traced("b2"), 2);
    root->addChild(traced("c-1"), -1);
    root->addChild(traced("d0"), 0);
    root->addChild(traced("e-5"), -5);
    root->addChild(traced("f2"), 2);
    EXPECT_EQ(drawOrder(root), (Names{"e-5", "c-1", "root", "a0", "d0", "b2", "f2"}));
    // getChildren is the drawing order too.
    Names children;
    for (Node* child : root->getChildren()) children.push_back(child->getName());
    EXPECT_EQ(children, (Names{"e-5", "c-1", "a0", "d0", "b2", "f2"}));
}

TEST_F(NodeTree, ChangingZMovesAChildBehindItsNewPeers) {
    TraceNode* root = traced("root");
    TraceNode* a = traced("a");
    root->addChild(a, 1);
    root->addChild(traced("b"), 1);
    root->addChild(traced("c"), 3);
    a->setLocalZOrder(3); // re-sorted as if newly added at z 3
    EXPECT_EQ(drawOrder(root), (Names{"root", "b", "c", "a"}));
    // Crossing from z 3 to z -2 moves the child to the other side of the parent as well as to the
    // front of its siblings.
    a->setLocalZOrder(-2);
    EXPECT_EQ(drawOrder(root), (Names{"a", "root", "b", "c"}));
}

// Children taken away leave no trace in the order, the count or the look-ups, wherever they sat,
// and children added out of order (a lower z after a higher one) still draw in order.
TEST_F(NodeTree, RemovingAndAddingInAnyOrderKeepsTheDrawingOrder) {
    TraceNode* root = traced("root");
    std::vector<TraceNode*> kids;
    for (int i = 0; i < 9; ++i) {
        // Two characters and the terminating zero make names k0 to k8, which works because i stays
        // a single digit.
        const char name[3] = {'k', char('0' + i), 0};
        kids.push_back(traced(name));
        // z cycles through -1, 0 and 1 while the tag is i, so children arrive out of z order and
        // each can still be looked up by its number.
        root->addChild(kids.back(), i % 3 - 1, i);
    }
    // In z order -1: k0 k3 k6, 0: k1 k4 k7, 1: k2 k5 k8.
    kids[0]->removeFromParent(); // the first
    kids[8]->removeFromParent(); // the last
    kids[4]->removeFromParent(); // one in the middle
    EXPECT_EQ(root->getChildrenCount(), 6u);
    // The tag of a removed child must no longer match, while k5, which stayed, is still found by
    // its own.
    EXPECT_EQ(root->getChildByTag(4), nullptr);
    EXPECT_EQ(root->getChildByTag(5), kids[5]);
    root->addChild(traced("late-1"), -1);
    root->addChild(traced("late0"), 0);
    kids[2]->setLocalZOrder(0); // behind late0 among the z-0 children now
    EXPECT_EQ(drawOrder(root), (Names{"k3", "k6", "late-1", "root", "k1", "k7", "late0", "k2", "k5"}));
    Names children;
    for (Node* child : root->getChildren()) children.push_back(child->getName());
    EXPECT_EQ(children, (Names{"k3", "k6", "late-1", "k1", "k7", "late0", "k2", "k5"}));
    // Removing everything from the back while reading the list each time leaves it empty.
    while (!root->getChildren().empty()) root->getChildren().back()->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(drawOrder(root), (Names{"root"}));
}

TEST_F(NodeTree, NegativeZGrandchildrenStayInsideTheirParentsTurn) {
    TraceNode* root = traced("root");
    TraceNode* mid = traced("mid");
    root->addChild(mid, 1);
    root->addChild(traced("late"), 2);
    // A negative z counts only among the siblings and their parent: under-mid goes before mid, but
    // still after root, because mid as a whole has z 1 there.
    mid->addChild(traced("under-mid"), -1);
    EXPECT_EQ(drawOrder(root), (Names{"root", "under-mid", "mid", "late"}));
}

TEST_F(NodeTree, AnInvisibleNodeHidesItsWholeSubtree) {
    TraceNode* root = traced("root");
    TraceNode* hidden = traced("hidden");
    root->addChild(hidden);
    hidden->addChild(traced("under"), -1);
    hidden->addChild(traced("over"), 1);
    root->addChild(traced("shown"));
    // The child with z -1 would draw before its parent, yet it must vanish too, so visibility has
    // to be checked before any child is visited.
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(root), (Names{"root", "shown"}));
    root->setVisible(false);
    EXPECT_TRUE(drawOrder(root).empty());
}

TEST_F(NodeTree, LookupsFindDirectChildrenOnlyFirstInChildOrder) {
    Node* root = Node::create();
    Node* deep = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* back = Node::create();
    root->addChild(first, 1, "lock");
    root->addChild(second, 1, "lock");
    root->addChild(back, -1, 2211);
    first->addChild(deep, 0, "grid");
    // Two children now carry tag 2211 and two are named \"lock\", so the look-ups below show which
    // duplicate wins: the earlier one in child order, not the earlier one added.
    second->setTag(2211);
    EXPECT_EQ(root->getChildByName("lock"), first);
    EXPECT_EQ(root->getChildByName("grid"), nullptr); // a grandchild is not found
    EXPECT_EQ(root->getChildByName("missing"), nullptr);
    EXPECT_EQ(root->getChildByTag(2211), back); // z -1 comes first in child order
    EXPECT_EQ(root->getChildByTag(-1), first);  // named children keep the default tag -1
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(first->getChildByName("grid"), deep);
}

TEST_F(NodeTree, AddingAChildThatHasAParentIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The refusal is reported in the log rather than thrown, so the capture has to be in place
    // before the second addChild.
    testing_support::LogCapture capture;
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(capture.countMentioning("already has a parent"), 1);
}

TEST_F(NodeTree, RemoveFromParentStopsTheSubtreesActionsAndTimersAndReleasesIt) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    harness_.frames(1);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // Both levels get a timer and the child also gets an action, so the checks show that cleanup
    // goes down the subtree and does not stop at the removed node.
    int parentTicks = 0, childTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, 0.0f, "tick");
    child->schedule([&](float) { ++childTicks; }, 0.0f, "tick");
    child->runAction(MoveBy::create(10, {100, 0}));
    harness_.frames(3);
    EXPECT_GT(childTicks, 0);
    EXPECT_GT(child->getPositionX(), 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);

    parent->retain(); // keep it to look at it after removal
    parent->removeFromParent();
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_FALSE(parent->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    // Counters and position are noted right after removal; the five frames that follow must leave
    // them unchanged.
    const int p = parentTicks, c = childTicks;
    const float x = child->getPositionX();
    harness_.frames(5);
    EXPECT_EQ(parentTicks, p);
    EXPECT_EQ(childTicks, c);
    EXPECT_EQ(child->getPositionX(), x);
    // The frames have drained the pool, so the one reference left is the retain above. The child
    // stays valid until then because its parent still holds it.
    EXPECT_EQ(parent->getReferenceCount(), 1u); // the scene's reference is gone
    parent->release();
}

// A node whose exit runs a hook once its children have left, as a game class's own onExit may.
class HookNode : public Node {
public:
    static HookNode* create() { return createAutoreleased<HookNode>(); }
    void onExit() override {
        // The base call comes first, so the hook sees the children already gone from the running
        // scene. Swapping the two lines would change what the hook tests observe.
        Node::onExit();
        if (hook) hook();
    }
    // An empty function means no hook; onExit tests for that before calling it.
    std::function<void()> hook;
};

// A leaving subtree: `first` holds a timer and an action; `plain` (nothing) leaves before the
// hooked node, `last` after it; `outsider` stays in the scene.
struct LeavingTree {
    Node* leaving = Node::create();
    Node* first = Node::create();
    Node* plain = Node::create();
    HookNode* hooked = HookNode::create();
    Node* last = Node::create();
    Node* extra = Node::create(); // in no tree yet
    Node* outsider = Node::create();
    // These are the five nodes that are in the leaving tree from the start. extra and outsider are
    // left out, since whether they get cleaned depends on the case.
    std::vector<Node*> inside() const { return {leaving, first, plain, hooked, last}; }

    explicit LeavingTree(Scene* scene) {
        // All four have the same z, so this order is also their child order and decides who has
        // already left when the hook runs. The cast gives the braced list a single element type.
        for (Node* child : {first, plain, static_cast<Node*>(hooked), last}) leaving->addChild(child);
        scene->addChild(leaving);
        scene->addChild(outsider);
        first->schedule([](float) {}, 0.0f, "tick");
        first->runAction(MoveBy::create(10, {100, 0}));
        outsider->schedule([](float) {}, 0.0f, "tick");
        extra->schedule([](float) {}, 0.0f, "tick");
        // The members were just created and are owned only by the pool and their parents.
        // Retaining them here, before any frame runs, keeps them inspectable after removal; the
        // destructor gives back exactly these references.
        for (Node* node : inside()) node->retain();
        extra->retain();
        outsider->retain();
    }
    ~LeavingTree() {
        for (Node* node : inside()) node->release();
        extra->release();
        outsider->release();
    }
};

// Removal has to hold up when a hook starts work, adds nodes or removes the tree in the middle of
// it. Each row is one such interference, and the same checks follow for all: the five nodes end up
// stopped, with no timer and no action.
TEST_F(NodeTree, ExitHooksThatChangeTheLeavingTreeLeaveNothingInItRunning) {
    struct Case {
        const char* what = nullptr;
        std::function<void(LeavingTree&)> hook;
        // The default does nothing, so a row needs this only when something must happen before the
        // removal begins.
        std::function<void(LeavingTree&)> before = [](LeavingTree&) {};
    };
    const std::vector<Case> cases = {
        {"does nothing", [](LeavingTree&) {}},
        {"starts a timer on a node that already left",
         [](LeavingTree& t) { t.plain->schedule([](float) {}, 0.0f, "tick"); }},
        {"runs an action on a node still to leave",
         [](LeavingTree& t) {
             // last has not exited yet and is still running, so the action starts as on any live
             // node and has to be stopped by the removal already under way.
             t.last->runAction(MoveBy::create(10, {1, 0}));
         }},
        {"adds a node with a timer to the leaving tree", [](LeavingTree& t) { t.leaving->addChild(t.extra); }},
        {"takes the leaving tree away itself", [](LeavingTree& t) { t.leaving->removeFromParent(); }},
        {"exits a node outside the leaving tree", [](LeavingTree& t) { t.outsider->onExit(); }},
        {"does nothing, a node with a timer having left on its own before", [](LeavingTree&) {},
         [](LeavingTree& t) {
             t.last->schedule([](float) {}, 0.0f, "tick");
             // This node is no longer running when its parent goes, but its timer still exists.
             // Cleanup therefore cannot be limited to nodes that were running at the moment of
             // removal.
             t.last->onExit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        harness_.runWithScene(scene);
        harness_.frames(1);
        LeavingTree tree(scene);
        // The hook refers to the loop's own tree and row, so it is cleared again once the removal
        // has returned.
        tree.hooked->hook = [&] { c.hook(tree); };
        harness_.frames(2);
        c.before(tree);

        tree.leaving->removeFromParent();
        tree.hooked->hook = nullptr;
        harness_.frames(2);
        for (Node* node : tree.inside()) {
            EXPECT_FALSE(node->isRunning());
            EXPECT_FALSE(node->isScheduled("tick"));
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        }
        EXPECT_EQ(tree.leaving->getParent(), nullptr);
        // Only what left is cleaned: `extra` is when a hook added it to the leaving tree.
        EXPECT_EQ(tree.extra->isScheduled("tick"), tree.extra->getParent() == nullptr);
        // In the row that calls its onExit, outsider stops running but was never removed from its
        // parent, so its timer must survive: an exit alone does not clean a node up.
        EXPECT_TRUE(tree.outsider->isScheduled("tick"));
    }
}

TEST_F(NodeTree, AnExitHookThatTakesItsOwnNodeAwayEndsItOnce) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    HookNode* node = HookNode::create(); // held by the scene alone
    node->schedule([](float) {}, 0.0f, "tick");
    int exits = 0;
    // The second removeFromParent arrives while the first is still running. It must neither run
    // the exit again nor free the node under the outer call, although the scene held the last
    // reference.
    node->hook = [&] {
        ++exits;
        node->removeFromParent();
    };
    scene->addChild(node);
    harness_.frames(1);
    node->removeFromParent();
    harness_.frames(2);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTree, EveryExitHookOfALeavingTreeRunsBeforeItsActionsStop) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    LeavingTree tree(scene);
    size_t actionsSeen = 0;
    bool tickSeen = false;
    // Removal works in two passes: the whole tree exits first, and only then are timers and
    // actions dropped. The hook samples first between the two, so it must still find one action
    // and its timer.
    tree.hooked->hook = [&] { // `first` has left already
        actionsSeen = tree.first->getNumberOfRunningActions();
        tickSeen = tree.first->isScheduled("tick");
    };
    harness_.frames(1);
    harness_.runWithScene(Scene::create()); // the director ends the whole scene
    harness_.frames(1);
    EXPECT_EQ(actionsSeen, 1u);
    EXPECT_TRUE(tickSeen);
    EXPECT_EQ(tree.first->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(tree.first->isScheduled("tick"));
    // Unlike in the removal tests, the whole scene ends here, so outsider is cleaned along with
    // the leaving tree.
    EXPECT_FALSE(tree.outsider->isScheduled("tick"));
}

TEST_F(NodeTree, RemoveWithoutCleanupKeepsTimersForALaterParent) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    // Without this the node would be freed once it leaves the scene and the pool drains, and there
    // would be nothing left to add again.
    node->retain();
    node->removeFromParentAndCleanup(false);
    harness_.frames(3);
    EXPECT_EQ(ticks, 0); // paused while out of the running scene
    scene->addChild(node);
    node->release();
    harness_.frames(3);
    // Exactly 3 ticks means the timer went on after the node came back and did not make up for the
    // frames it spent outside.
    EXPECT_EQ(ticks, 3);
}

TEST_F(NodeTree, ActionsAndTimersStartedBeforeJoiningStartWhenTheNodeJoins) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    harness_.frames(1);
    Node* node = Node::create();
    // The node spends ten frames without a parent, so this reference alone keeps it alive until
    // the scene takes it.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    node->runAction(MoveTo::create(0.5f, {60, 0}));
    harness_.frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_FALSE(node->isRunning());

    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    // 30 frames of 1/60 s are the action's full 0.5 s, so it must end exactly at x 60. Had the ten
    // frames before joining counted, ticks would be 40.
    harness_.frames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    node->release();
}

TEST_F(NodeTree, ScheduleUpdateCallsUpdateEveryFrameWithTheFrameTime) {
    struct Ticker : Node {
        void update(float dt) override {
            ++calls;
            total += dt;
        }
        int calls = 0;
        float total = 0;
    };
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    harness_.frames(1);
    // Ticker has no create() of its own, so it is allocated directly and handed to the pool, which
    // leaves the scene as its owner once the pool drains.
    auto* ticker = new Ticker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    // The per-frame update is a timer under the key \"update\", visible to isScheduled like a
    // named one.
    EXPECT_TRUE(ticker->isScheduled("update"));
    harness_.frames(6);
    EXPECT_EQ(ticker->calls, 6);
    // Six frames of 1/60 s add up to 0.1 s; the tolerance allows for float summing.
    EXPECT_NEAR(ticker->total, 0.1f, 1e-5f);
    ticker->unscheduleUpdate();
    harness_.frames(2);
    EXPECT_EQ(ticker->calls, 6);
}

TEST_F(NodeTree, LeavingTheRunningSceneRemovesTheNodesListeners) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    harness_.frames(1);
    Node* node = Node::create();
    scene->addChild(node);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The count is compared with this baseline, as other listeners may already be registered.
    const size_t before = dispatcher->getListenerCount();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    EXPECT_EQ(dispatcher->getListenerCount(), before + 1);
    node->removeFromParent();
    EXPECT_EQ(dispatcher->getListenerCount(), before);
}

TEST_F(NodeTree, CascadingOpacityAndColourReachDescendantsOnlyWhenOn) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    root->setColor({255, 0, 128});
    leaf->setOpacity(200);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200); // no cascading anywhere
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B::WHITE);
    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200); // mid does not pass it on
    mid->setCascadeOpacityEnabled(true);
    mid->setCascadeColorEnabled(true);
    // Opacities multiply in integer arithmetic: 200 * 128 / 255 = 25600 / 255, cut down to 100.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(leaf->getDisplayedColor(), (Color3B{255, 0, 128}));
    EXPECT_EQ(root->getDisplayedOpacity(), 128); // a node's own value is never changed by cascading
}

// What a sprite is drawn with is its displayed colour and opacity, whether the walk starts at the
// root or in the middle of the tree.
TEST_F(NodeTree, TheDrawnTintIsTheDisplayedColourAndOpacity) {
    // Opaque white pixels, 4 x 4 with four bytes each, leave the tint as the only source of
    // colour.
    std::vector<unsigned char> rgba(4 * 4 * 4, 255);
    Texture2D* texture = Texture2D::createFromPixels("white", 4, 4, std::move(rgba));
    auto sprite = [&] { return Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 4))); };
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* plain = Node::create();
    Sprite* leaf = sprite();
    Sprite* beside = sprite();
    root->addChild(mid);
    root->addChild(plain);
    mid->addChild(leaf);
    plain->addChild(beside);
    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    root->setOpacity(128);
    root->setColor({255, 0, 128});
    mid->setCascadeOpacityEnabled(true);
    mid->setCascadeColorEnabled(true);
    mid->setOpacity(200);
    mid->setColor({100, 255, 255});
    leaf->setOpacity(250);
    beside->setOpacity(90);
    plain->setOpacity(10); // does not cascade: beside keeps its own
    // The expected value is built level by level. Red is 100 * 255 / 255 = 100, green 0 because
    // root has none, blue 128. Opacity is 200 * 128 / 255 = 100 for mid and then 250 * 100 / 255 =
    // 98 for the leaf, cut down at each step.
    const Color4B leafShown{100 * 255 / 255, 0, 128 * 255 / 255, uint8_t(250 * (200 * 128 / 255) / 255)};
    EXPECT_EQ(leaf->getDisplayedColor4B(), leafShown);
    // Starting at mid skips root in the walk, yet root's colour and opacity must still show in the
    // leaf's tint.
    for (Node* start : {root, mid}) {
        DrawList list;
        start->visit(list, AffineTransform::IDENTITY);
        ASSERT_FALSE(list.inDrawingOrder().empty());
        EXPECT_EQ(list.inDrawingOrder().front().color, leafShown);
        // Only the walk from root reaches beside. It draws last because plain was added after mid,
        // and it stays white at 90 because plain passes on neither its own values nor root's.
        if (start == root) {
            ASSERT_EQ(list.inDrawingOrder().size(), 2u);
            EXPECT_EQ(list.inDrawingOrder().back().color, (Color4B{255, 255, 255, 90}));
        }
    }
}

TEST_F(NodeTree, DestroyingANodeReleasesItsChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->retain();
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 3u);         // ours, the pool's, the parent's
    Director::getInstance()->mainLoop(Harness::FRAME); // drains the pool: parent goes
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // The child outlives its parent here, so the parent's destruction has to clear the child's
    // pointer to it, or that pointer would dangle.
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(NodeTree, SceneFindsItselfAtTheRootAndLayersFillTheVisibleSize) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Node* node = Node::create();
    scene->addChild(layer);
    layer->addChild(node);
    EXPECT_EQ(node->getScene(), scene);
    // A node whose topmost ancestor is not a Scene gets null, so callers must expect that before a
    // tree is attached.
    EXPECT_EQ(Node::create()->getScene(), nullptr);
    EXPECT_EQ(layer->getContentSize(), Size(960, 640));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(scene->getContentSize(), Size(960, 640));
}

TEST_F(NodeTree, KeyboardEnabledLayerHearsKeyReleasesWhileRunning) {
    struct KeyLayer : Layer {
        void onKeyReleased(int keyCode) override { codes.push_back(keyCode); }
        std::vector<int> codes;
    };
    auto* layer = new KeyLayer();
    layer->init();
    layer->autorelease();
    // Enabled before the layer is in any scene: the setting has to be remembered and take effect
    // once the layer runs, while the later calls switch it on a running layer.
    layer->setKeyboardEnabled(true);
    Scene* scene = Scene::create();
    scene->addChild(layer);
    harness_.runWithScene(scene);
    harness_.keyRelease(KeyCode::BACK);
    EXPECT_EQ(layer->codes, std::vector<int>{KeyCode::BACK});
    layer->setKeyboardEnabled(false);
    harness_.keyRelease(KeyCode::BACK);
    EXPECT_EQ(layer->codes.size(), 1u);
    layer->setKeyboardEnabled(true);
    harness_.keyRelease(3);
    EXPECT_EQ(layer->codes, (std::vector<int>{KeyCode::BACK, 3}));
}

// Any number of z values, children added and moved in any order: the children are always in the
// order of a stable sort by z of the order they came in (a z change counting as coming anew).
TEST_F(NodeTree, ManyZValuesKeepTheOrderOfZThenArrival) {
    std::mt19937 random(5);
    // A spread of 2 allows only 5 z values, so ties are frequent and arrival order matters; 40
    // allows 81, so new places in the middle are common.
    for (const int spread : {2, 40}) {
        SCOPED_TRACE(spread);
        std::uniform_int_distribution<int> z(-spread, spread);
        RefPtr<Node> root = Node::create();
        std::vector<Node*> arrived; // every child in the order it came, moved to the end by a z change
        for (int step = 0; step < 300; ++step) {
            // Every fourth step moves a child, every seventh removes one and the rest add. When
            // both conditions hold, as at step 27, the move wins.
            if (step % 4 == 3 && !arrived.empty()) {
                Node* moved = arrived[size_t(random()) % arrived.size()];
                moved->setLocalZOrder(z(random));
                // The model sends the child to the end even if the random z equals its old one, so
                // setting an unchanged z also counts as arriving anew.
                arrived.erase(std::find(arrived.begin(), arrived.end(), moved));
                arrived.push_back(moved);
            } else if (step % 7 == 6 && !arrived.empty()) {
                Node* gone = arrived[size_t(random()) % arrived.size()];
                gone->removeFromParent();
                arrived.erase(std::find(arrived.begin(), arrived.end(), gone));
            } else {
                Node* child = Node::create();
                root->addChild(child, z(random));
                arrived.push_back(child);
            }
        }
        std::vector<Node*> expected = arrived;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
        EXPECT_EQ(root->getChildren(), expected);
        EXPECT_EQ(root->getChildrenCount(), expected.size());
    }
}

// Taking every child away, first to last, reading the list each time (each removal is one erase).
TEST_F(NodeTree, FlatSiblingsTakenAwayOneByOneThroughTheListLeaveTheRestInOrder) {
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 2000; ++i) root->addChild(Node::create(), i % 3, i);
    std::vector<int> seen;
    while (!root->getChildren().empty()) {
        Node* first = root->getChildren().front();
        seen.push_back(first->getTag());
        first->removeFromParent();
    }
    ASSERT_EQ(seen.size(), 2000u);
    for (size_t i = 1; i < seen.size(); ++i) {
        // Tags equal the order of adding and z is the tag modulo 3, so the expected run is 0, 3,
        // ... 1998, then 1, 4, ... 1999, then 2, 5, ... 1997. The check accepts a step to a higher
        // z or, within one z, to a higher tag.
        const int a = seen[i - 1], b = seen[i];
        EXPECT_TRUE(a % 3 < b % 3 || (a % 3 == b % 3 && a < b)) << a << " before " << b;
    }
}

// Every child leaves as removeFromParent would have it: its exit hooks once, its timers stopped,
// and released; a hook may take a sibling away or add a child, which goes too.
TEST_F(NodeTree, RemoveAllChildrenEndsEachChildOnceEvenWhenHooksChangeTheList) {
    Scene* scene = Scene::create();
    harness_.runWithScene(scene);
    Node* parent = Node::create();
    scene->addChild(parent);
    std::vector<HookNode*> kids;
    std::vector<int> exits(4, 0);
    for (int i = 0; i < 4; ++i) {
        kids.push_back(HookNode::create());
        kids.back()->retain();
        parent->addChild(kids.back(), i);
        kids.back()->schedule([](float) {}, 0.0f, "tick");
        // The index is captured by value, since the loop variable is gone when the hook runs,
        // while the counters are shared by reference.
        kids.back()->hook = [&exits, i] { ++exits[size_t(i)]; };
    }
    Node* late = Node::create();
    // late has no parent during the coming frame, so it needs this reference to survive until the
    // hook adds it.
    late->retain();
    late->schedule([](float) {}, 0.0f, "tick");
    kids[3]->hook = [&] { // the last leaves first: it takes the first away and adds a late child
        ++exits[3];
        // This takes a sibling out of the list that removeAllChildren is working through. The
        // sibling must not be ended a second time afterwards, which is why its exit count has to
        // stay 1.
        kids[0]->removeFromParent();
        parent->addChild(late);
    };
    // The frame drains the pool's references, so the count of 1 checked at the end can only be the
    // test's own retain.
    harness_.frames(1);

    parent->removeAllChildren();
    EXPECT_EQ(exits, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Only the children leave; the parent stays in the scene and keeps running.
    EXPECT_TRUE(parent->isRunning());
    for (Node* node : {static_cast<Node*>(kids[0]), static_cast<Node*>(kids[1]), static_cast<Node*>(kids[2]),
                       static_cast<Node*>(kids[3]), late}) {
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_FALSE(node->isRunning());
        EXPECT_FALSE(node->isScheduled("tick"));
        EXPECT_EQ(node->getReferenceCount(), 1u); // only ours is left
        node->release();
    }
    harness_.frames(1);
}

} // namespace
} // namespace pf
