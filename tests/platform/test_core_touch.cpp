// Touch and key dispatch: drawing order, claims and swallowing, skipped listeners, changes mid-dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/Harness.h"
#include "test_core_support.h"

using namespace pf;
using coretest::listenTouches;
using coretest::Log;

namespace {

// Checks who receives touches and keys, in which order, and what happens when listeners or nodes
// change in the middle of a touch. The tests put a small node tree on a fresh running scene,
// attach listeners that write into the shared log, feed input through the harness and compare the
// log. The down of a touch settles which listeners claim it; later moves and the end go to the
// claimers, unless the touch is handed to another listener. Members are initialised in the order
// written, so the dispatcher is fetched after the harness and the director.
class TouchTest : public ::testing::Test {
protected:
    Log log;
    Harness harness{"."};
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Scene* scene = nullptr;

    void SetUp() override { freshScene(); }

    // Replaces the running scene with an empty one (the old one's listeners go with it).
    void freshScene() {
        scene = Scene::create();
        director->replaceScene(scene);
        // The change happens inside a frame, so one has to run before nodes added to the new scene
        // can receive touches.
        harness.frames(1);
        ASSERT_EQ(director->getRunningScene(), scene);
        log.clear();
    }
    // The parent owns the new node, so the raw pointer is good only while the node stays in the
    // tree or is held elsewhere.
    static Node* add(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // The up comes at x 30 after a move to x 20, yet the tests expect no second moved entry: an up
    // ends the touch without reporting a move of its own.
    void gesture() {
        harness.touchDown(10, 10);
        harness.touchMove(20, 10);
        harness.touchUp(30, 10);
    }
};

} // namespace

// No listener here claims the touch, so it is offered to each in turn and the log shows the whole
// order. Fixed priority -1 goes before the listeners tied to nodes and +1 after them; of two
// listeners on one node the later registered goes first, hence a2 before a1.
TEST_F(TouchTest, ListenersAreTriedInReverseDrawingOrder) {
    Node* a = add(scene);
    Node* b = add(scene);
    Node* c = add(scene, -1);
    Node* b1 = add(b, -1);
    Node* b2 = add(b, 1);
    // Drawn: c, a, b1, b, b2. Registered in a different order on purpose; two listeners on a.
    listenTouches(b1, log, "b1", false);
    listenTouches(a, log, "a1", false);
    listenTouches(c, log, "c", false);
    listenTouches(b2, log, "b2", false);
    listenTouches(b, log, "b", false);
    listenTouches(a, log, "a2", false);
    auto* early = EventListenerTouchOneByOne::create();
    early->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("fixed-1");
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(early, -1);
    auto* late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("fixed+1");
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(late, 1);

    harness.tap(5, 5);
    EXPECT_EQ(log, (Log{"fixed-1", "b2:began", "b:began", "b1:began", "a2:began", "a1:began", "c:began", "fixed+1"}));

    // Lifting a above b makes it drawn last, so tried first.
    log.clear();
    a->setLocalZOrder(1);
    harness.tap(5, 5);
    EXPECT_EQ(log, (Log{"fixed-1", "a2:began", "a1:began", "b2:began", "b:began", "b1:began", "c:began", "fixed+1"}));

    // A global z draws over the whole tree walk: c, lifted to global z 11, is drawn last and tried
    // first; b1, put at global z -1, is drawn first and tried last.
    log.clear();
    c->setGlobalZOrder(11);
    b1->setGlobalZOrder(-1);
    harness.tap(5, 5);
    EXPECT_EQ(log, (Log{"fixed-1", "c:began", "a2:began", "a1:began", "b2:began", "b:began", "b1:began", "fixed+1"}));
}

// The order is kept between touches only while the tree holds still: every change shows at the next touch.
TEST_F(TouchTest, EveryChangeToTheTreeShowsInTheNextTouchsOrder) {
    Node* a = add(scene);
    Node* b = add(scene);
    Node* c = add(b);
    listenTouches(a, log, "a", false);
    listenTouches(b, log, "b", false);
    listenTouches(c, log, "c", false);
    // Taps once and returns the names in the order they were tried, cutting the six characters of
    // ":began", so "c:began" gives "c".
    auto tapped = [&] {
        log.clear();
        harness.tap(5, 5);
        Log began;
        for (const std::string& line : log)
            if (line.ends_with(":began")) began.push_back(line.substr(0, line.size() - 6));
        return began;
    };
    EXPECT_EQ(tapped(), (Log{"c", "b", "a"}));
    EXPECT_EQ(tapped(), (Log{"c", "b", "a"})); // the same tree, the same order
    // The parent holds the only lasting reference, so without this one c would be freed on
    // removal; it is given back once a owns c.
    c->retain();
    c->removeFromParent(); // its listener goes with it
    a->addChild(c);
    c->release();
    listenTouches(c, log, "c", false);
    // The nodes are now drawn a, c, b, as c follows its new parent and comes before that parent's
    // next sibling; reversed, this gives b, c, a.
    EXPECT_EQ(tapped(), (Log{"b", "c", "a"}));
    Node* d = add(scene, -1);
    listenTouches(d, log, "d", false);
    EXPECT_EQ(tapped(), (Log{"b", "c", "a", "d"}));
    b->removeFromParent();
    EXPECT_EQ(tapped(), (Log{"c", "a", "d"}));
    d->setLocalZOrder(5);
    EXPECT_EQ(tapped(), (Log{"d", "c", "a"}));
    a->setGlobalZOrder(2); // a alone is drawn over everything; its child c stays in the walk
    EXPECT_EQ(tapped(), (Log{"a", "d", "c"}));
}

TEST_F(TouchTest, ClaimingAndSwallowingDecideWhoGetsTheTouch) {
    struct Case {
        const char* name = nullptr;
        bool frontClaims = false, frontSwallows = false, backClaims = false;
        Log expected;
    };
    const Case cases[] = {
        {"front claims and swallows", true, true, true, {"front:began", "front:moved", "front:ended"}},
        {"front claims without swallowing",
         true,
         false,
         true,
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        {"front passes", false, true, true, {"front:began", "back:began", "back:moved", "back:ended"}},
        {"nobody claims", false, false, false, {"front:began", "back:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        Node* back = add(scene);
        Node* front = add(scene);
        listenTouches(back, log, "back", c.backClaims);
        listenTouches(front, log, "front", c.frontClaims, c.frontSwallows);
        gesture();
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(dispatcher->isTouchActive());
    }
}

TEST_F(TouchTest, HiddenDetachedAndDisabledListenersAreSkipped) {
    struct Case {
        const char* name = nullptr;
        std::function<void(Node* front, Node* frontParent, EventListener* listener)> change;
        Log expected;
    };
    const Case cases[] = {
        {"all reachable", [](Node*, Node*, EventListener*) {}, {"front:began", "front:ended"}},
        {"node invisible", [](Node* f, Node*, EventListener*) { f->setVisible(false); }, {"back:began", "back:ended"}},
        {"ancestor invisible",
         [](Node*, Node* p, EventListener*) { p->setVisible(false); },
         {"back:began", "back:ended"}},
        {"node out of the scene",
         [](Node*, Node* p, EventListener*) { p->removeFromParentAndCleanup(false); },
         {"back:began", "back:ended"}},
        // Registered on a node that has not joined the scene yet, as a scene's set-up does.
        {"node not yet in the scene",
         [this](Node* f, Node* p, EventListener*) {
             p->removeFromParentAndCleanup(false);
             listenTouches(f, log, "early");
         },
         {"back:began", "back:ended"}},
        {"listener disabled",
         [](Node*, Node*, EventListener* l) { l->setEnabled(false); },
         {"back:began", "back:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        Node* back = add(scene);
        RefPtr<Node> frontParent = add(scene);
        Node* front = add(frontParent);
        listenTouches(back, log, "back");
        EventListener* listener = listenTouches(front, log, "front");
        c.change(front, frontParent, listener);
        harness.tap(5, 5);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchTest, ListenersRemovedOrAddedDuringDispatchAreSafe) {
    Node* back = add(scene);
    Node* front = add(scene);
    RefPtr<EventListenerTouchOneByOne> backListener = listenTouches(back, log, "back");
    // Does not swallow, so the back listener would be offered this same touch if it were not
    // removed first.
    RefPtr<EventListenerTouchOneByOne> frontListener = listenTouches(front, log, "front", true, false);
    // Drawn before back, so its turn would still be to come when the front's callback registers a
    // listener on it; the new listener is left out of this touch all the same.
    Node* behind = add(scene, -1);
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front:began");
        dispatcher->removeEventListener(backListener); // back must not be called after this
        listenTouches(behind, log, "added");           // joins from the next touch on
        return true;
    };
    frontListener->onTouchMoved = [&](Touch*, Event*) {
        log.push_back("front:moved");
        dispatcher->removeEventListener(frontListener); // removes itself: no ended for it
    };
    gesture();
    EXPECT_EQ(log, (Log{"front:began", "front:moved"}));
    EXPECT_FALSE(backListener->isRegistered());
    EXPECT_FALSE(frontListener->isRegistered());
    // Registered listeners are retained by the dispatcher; removed ones are let go.
    EXPECT_EQ(backListener->getReferenceCount(), 1u);
    EXPECT_EQ(frontListener->getReferenceCount(), 1u);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);

    log.clear();
    harness.tap(5, 5);
    EXPECT_EQ(log, (Log{"added:began", "added:ended"}));
}

TEST_F(TouchTest, AClaimerWhoseNodeIsFreedMidTouchGetsNothingMore) {
    Node* back = add(scene);
    Node* doomed = add(scene);
    listenTouches(back, log, "back", true, false);
    auto* listener = listenTouches(doomed, log, "doomed", true, false);
    // Runs once: the listener goes with its node, so the second move and the up reach only the
    // back listener and the captured pointer is not used again.
    listener->onTouchMoved = [this, doomed](Touch*, Event*) {
        log.push_back("doomed:moved");
        doomed->removeFromParent(); // the only owner lets go: the node is freed here
    };
    harness.touchDown(10, 10);
    harness.touchMove(20, 10);
    harness.touchMove(30, 10);
    harness.touchUp(30, 10);
    EXPECT_EQ(log, (Log{"doomed:began", "back:began", "doomed:moved", "back:moved", "back:moved", "back:ended"}));
}

TEST_F(TouchTest, ANewDownCancelsTheActiveTouchAndTheTouchTracksItsPoints) {
    Node* node = add(scene);
    auto* listener = listenTouches(node, log, "node");
    Vec2 start, previous, location;
    // Takes the place of the callback that logs moves, which is why the log below has no moved
    // entry.
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
    };
    harness.touchDown(10, 10);
    harness.touchMove(15, 12);
    harness.touchMove(25, 20);
    EXPECT_EQ(start, Vec2(10, 10));
    // The previous location is that of the last event, not of the down: after (10,10), (15,12) and
    // (25,20) it is (15,12), while the start stays (10,10).
    EXPECT_EQ(previous, Vec2(15, 12));
    EXPECT_EQ(location, Vec2(25, 20));

    harness.touchDown(50, 50); // no up in between
    harness.touchMove(60, 50);
    EXPECT_EQ(log, (Log{"node:began", "node:cancelled", "node:began"}));
    EXPECT_EQ(start, Vec2(50, 50));
    EXPECT_TRUE(dispatcher->isTouchActive());
}

TEST_F(TouchTest, CancelTouchForOthersHandsTheTouchToTheKeeper) {
    struct Case {
        const char* name = nullptr;
        bool backClaims = false; // false: the front swallows and the back never claims
        bool keepFront = false;  // which listener keeps the touch when the front moves
        Log expected;
    };
    const Case cases[] = {
        {"keeper never claimed",
         false,
         false,
         {"front:began", "front:moved", "front:cancelled", "back:moved", "back:ended"}},
        {"keeper was a claimer",
         true,
         false,
         {"front:began", "back:began", "front:moved", "front:cancelled", "back:moved", "back:moved", "back:ended"}},
        {"the other claimer loses even this move",
         true,
         true,
         {"front:began", "back:began", "front:moved", "back:cancelled", "front:moved", "front:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        Node* back = add(scene);
        Node* front = add(scene);
        auto* backListener = listenTouches(back, log, "back", c.backClaims);
        auto* frontListener = listenTouches(front, log, "front", true, !c.backClaims);
        EventListener* keeper = c.keepFront ? static_cast<EventListener*>(frontListener) : backListener;
        frontListener->onTouchMoved = [this, keeper](Touch*, Event*) {
            log.push_back("front:moved");
            if (dispatcher->isTouchActive()) dispatcher->cancelTouchForOthers(keeper);
        };
        harness.touchDown(10, 10);
        harness.touchMove(20, 10);
        harness.touchMove(30, 10);
        harness.touchUp(30, 10);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchTest, KeysReachEveryEnabledListenerWhoseNodeIsRunning) {
    // Never joins the scene, so it is not running and its listener gets no key; held here because
    // no parent owns it.
    RefPtr<Node> detached = Node::create();
    Node* hidden = add(scene);
    hidden->setVisible(false);
    auto listenKeys = [this](Node* node, const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [this, name](int code, Event*) { log.push_back(name + ":" + std::to_string(code)); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    };
    listenKeys(scene, "scene");
    listenKeys(hidden, "hidden"); // keys do not care about visibility
    listenKeys(detached, "detached");
    listenKeys(add(scene), "disabled")->setEnabled(false);

    harness.keyRelease(KeyCode::BACK);
    // The order among key listeners is not under test, so the log is sorted before it is compared.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"hidden:6", "scene:6"}));
}

// An aim moves where a touch begins, and the rest of that touch by the same shift; the next touch is
// aimed afresh, and without an aim touches are where they land.
TEST_F(TouchTest, AnAimShiftsATouchFromItsBeginningToItsEnd) {
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch* touch, Event*) {
        seen.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [&seen](Touch* touch, Event*) { seen.push_back(touch->getLocation()); };
    listener->onTouchEnded = [&seen](Touch* touch, Event*) { seen.push_back(touch->getLocation()); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, add(scene));
    dispatcher->setTouchAim([](const Vec2& at) { return at.x < 50 ? at + Vec2(5, -2) : at; });
    harness.touchDown(10, 10);
    harness.touchMove(60, 10); // the shift stays, though an aim here would leave it alone
    harness.touchUp(70, 20);
    harness.touchDown(80, 80);
    harness.touchUp(80, 80);
    dispatcher->setTouchAim(nullptr);
    harness.touchDown(10, 10);
    harness.touchUp(10, 10);
    EXPECT_EQ(seen, (std::vector<Vec2>{{15, 8}, {65, 8}, {75, 18}, {80, 80}, {80, 80}, {10, 10}, {10, 10}}));
}
