// Scroll views: start positions and jumps, hard ends, take-over of a child's touch, clipping, inertia, swallowing.
#include <cmath>

#include "render/DrawList.h"
#include "test_ui_support.h"

namespace {

using namespace uitest;
using pf::Vec2;
using pf::ui::Button;
using pf::ui::ScrollView;
using Direction = ScrollView::Direction;

// A view of 300 x 100 at (100, 100), so it spans x 100..400 and y 100..200 on screen.
class ScrollViewTest : public Stage {
protected:
    ScrollView* makeList(Direction direction, pf::Size inner) {
        ScrollView* list = ScrollView::create();
        list->setDirection(direction);
        list->setContentSize(pf::Size(300, 100));
        list->setInnerContainerSize(inner);
        list->setBounceEnabled(false);
        list->setPosition(100, 100);
        scene_->addChild(list);
        return list;
    }
    ScrollView* verticalList() { return makeList(Direction::VERTICAL, pf::Size(300, 400)); }
    static float y(ScrollView* list) { return list->getInnerContainerPosition().y; }
};

TEST_F(ScrollViewTest, StartsAtTheTopOrTheLeftAndJumpsWithinTheEnds) {
    ScrollView* vertical = verticalList();
    EXPECT_EQ(vertical->getInnerContainerPosition(), Vec2(0, -300)); // its top edge at the view's top
    ScrollView* horizontal = makeList(Direction::HORIZONTAL, pf::Size(900, 100));
    EXPECT_EQ(horizontal->getInnerContainerPosition(), Vec2(0, 0));
    ScrollView* shortList = makeList(Direction::VERTICAL, pf::Size(300, 60));
    EXPECT_EQ(shortList->getInnerContainerPosition(), Vec2(0, 40));

    struct Case {
        const char* name = nullptr;
        ScrollView* list = nullptr;
        std::function<void(ScrollView*)> jump;
        Vec2 expected;
    };
    const Case cases[] = {
        {"bottom", vertical, [](ScrollView* l) { l->jumpToBottom(); }, Vec2(0, 0)},
        {"top", vertical, [](ScrollView* l) { l->jumpToTop(); }, Vec2(0, -300)},
        {"25% down", vertical, [](ScrollView* l) { l->jumpToPercentVertical(25); }, Vec2(0, -225)},
        {"150% down", vertical, [](ScrollView* l) { l->jumpToPercentVertical(150); }, Vec2(0, 0)},
        {"past the bottom", vertical, [](ScrollView* l) { l->setInnerContainerPosition(Vec2(40, 500)); }, Vec2(0, 0)},
        {"past the top", vertical, [](ScrollView* l) { l->setInnerContainerPosition(Vec2(0, -900)); }, Vec2(0, -300)},
        {"right", horizontal, [](ScrollView* l) { l->jumpToRight(); }, Vec2(-600, 0)},
        {"half way", horizontal, [](ScrollView* l) { l->jumpToPercentHorizontal(50); }, Vec2(-300, 0)},
        {"left", horizontal, [](ScrollView* l) { l->jumpToLeft(); }, Vec2(0, 0)},
        {"short list bottom", shortList, [](ScrollView* l) { l->jumpToBottom(); }, Vec2(0, 40)},
    };
    for (const Case& c : cases) {
        c.jump(c.list);
        EXPECT_EQ(c.list->getInnerContainerPosition(), c.expected) << c.name;
    }
}

TEST_F(ScrollViewTest, DraggingFarPastEitherEndStopsHardAtIt) {
    struct Case {
        Direction direction{};
        pf::Size inner;
        Vec2 step;       // one finger move
        Vec2 endForward; // where the content stops when pushed along `step`
        Vec2 endBackward;
    };
    const Case cases[] = {
        {Direction::VERTICAL, pf::Size(300, 400), Vec2(0, 30), Vec2(0, 0), Vec2(0, -300)},
        {Direction::HORIZONTAL, pf::Size(900, 100), Vec2(-30, 0), Vec2(-600, 0), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction == Direction::VERTICAL ? "vertical" : "horizontal");
        ScrollView* list = makeList(c.direction, c.inner);
        list->setInertiaScrollEnabled(false);
        auto within = [&] {
            Vec2 p = list->getInnerContainerPosition();
            return p.x >= -600 && p.x <= 0 && p.y >= -300 && p.y <= 0;
        };
        // Along the way the content never leaves its range, however far the finger goes.
        Vec2 finger(250, 150);
        harness_->touchDown(finger.x, finger.y);
        for (int i = 0; i < 40; ++i) {
            finger += c.step;
            harness_->touchMove(finger.x, finger.y);
            ASSERT_TRUE(within()) << "move " << i;
        }
        EXPECT_EQ(list->getInnerContainerPosition(), c.endForward);
        // Straight back the other way: the content follows at once, with no dead zone at the end.
        finger -= c.step;
        harness_->touchMove(finger.x, finger.y);
        EXPECT_EQ(list->getInnerContainerPosition(), c.endForward - c.step);
        for (int i = 0; i < 80; ++i) {
            finger -= c.step;
            harness_->touchMove(finger.x, finger.y);
            ASSERT_TRUE(within()) << "back move " << i;
        }
        harness_->touchUp(finger.x, finger.y);
        harness_->frames(30);
        EXPECT_EQ(list->getInnerContainerPosition(), c.endBackward);
        list->removeFromParent();
    }
}

// A button in the list at (150, 350) of the content: on screen it is centred on (250, 150).
TEST_F(ScrollViewTest, MovingPastTheThresholdTakesTheTouchFromAChildButton) {
    ScrollView* list = verticalList();
    Button* button = makeButton(150, 350, list);
    std::vector<Type> events;
    record(button, events);

    harness_->touchDown(250, 150);
    harness_->touchMove(250, 153);
    EXPECT_EQ(y(list), -300); // a small move scrolls nothing yet
    harness_->touchMove(250, 170);
    EXPECT_EQ(events, (std::vector<Type>{B, M, C}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(y(list), -280); // the content caught up with the whole way the finger came
    harness_->touchMove(250, 185);
    EXPECT_EQ(y(list), -265);
    harness_->touchUp(250, 185);
    EXPECT_EQ(events, (std::vector<Type>{B, M, C})); // nothing more for the button

    // The next touch on the button is its own again.
    events.clear();
    list->setInnerContainerPosition(Vec2(0, -300));
    harness_->tap(250, 150);
    EXPECT_EQ(events, (std::vector<Type>{B, E}));
}

TEST_F(ScrollViewTest, SmallMovesAndMovesAcrossTheListKeepTheButtonsTouch) {
    ScrollView* list = verticalList();
    Button* button = makeButton(150, 350, list);
    std::vector<Type> events;
    record(button, events);

    harness_->touchDown(250, 150);
    harness_->touchMove(250, 155);
    harness_->touchMove(250, 146); // never more than the threshold from where it began
    harness_->touchMove(290, 150); // across a vertical list: not a scroll
    harness_->touchUp(290, 150);
    EXPECT_EQ(events, (std::vector<Type>{B, M, M, M, E}));
    EXPECT_EQ(y(list), -300);
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewAreNotHit) {
    ScrollView* list = verticalList();
    Button* below = makeButton(150, 280, list); // on screen y 60..100: just under the view
    Button* edge = makeButton(150, 300, list);  // on screen y 80..120: half in view
    std::vector<Type> belowEvents, edgeEvents;
    record(below, belowEvents);
    record(edge, edgeEvents);

    harness_->tap(250, 70);
    harness_->tap(250, 90); // the hidden half of the edge button
    EXPECT_TRUE(belowEvents.empty());
    EXPECT_TRUE(edgeEvents.empty());
    harness_->tap(250, 110); // its visible half
    EXPECT_EQ(edgeEvents, (std::vector<Type>{B, E}));

    list->setClippingEnabled(false);
    harness_->tap(250, 70);
    EXPECT_EQ(belowEvents, (std::vector<Type>{B, E}));
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndStopsDeadAtTheEnd) {
    ScrollView* list = verticalList();
    harness_->touchDown(250, 110);
    for (float finger : {130.0f, 160.0f, 190.0f, 220.0f}) harness_->touchMove(250, finger); // 1800 points a second
    EXPECT_EQ(y(list), -190);
    harness_->touchUp(250, 220); // the glide starts in the frame of the lift
    float previous = y(list);
    bool reachedEnd = false;
    for (int frame = 0; frame < 180; ++frame) {
        harness_->frames(1);
        ASSERT_LE(y(list), 0.0f) << "frame " << frame; // never past the end
        ASSERT_GE(y(list), previous) << "frame " << frame;
        if (y(list) == 0.0f && !reachedEnd) {
            reachedEnd = true;
            EXPECT_FALSE(list->isScrolling()) << "the glide must stop dead at the end, frame " << frame;
        }
        previous = y(list);
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_EQ(y(list), 0.0f);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollViewTest, NoGlideAfterARestOrWithInertiaOffAndATouchStopsAGlide) {
    ScrollView* list = verticalList();
    // Moved, then held still before lifting.
    harness_->touchDown(250, 150);
    harness_->touchMove(250, 170);
    harness_->frames(12);
    harness_->touchUp(250, 170);
    const float rested = y(list);
    harness_->frames(30);
    EXPECT_EQ(y(list), rested);

    // A fast flick on a gliding list is stopped by the next touch.
    list->jumpToTop();
    harness_->touchDown(250, 110);
    harness_->touchMove(250, 130);
    harness_->touchMove(250, 150);
    harness_->touchUp(250, 150);
    harness_->frames(2);
    ASSERT_TRUE(list->isScrolling());
    harness_->touchDown(250, 150);
    const float stopped = y(list);
    harness_->frames(10);
    EXPECT_EQ(y(list), stopped);
    harness_->touchUp(250, 150);

    list->jumpToTop();
    list->setInertiaScrollEnabled(false);
    harness_->drag(250, 110, 250, 150, 2);
    const float lifted = y(list);
    harness_->frames(30);
    EXPECT_EQ(y(list), lifted);
}

TEST_F(ScrollViewTest, SwallowsUnlessToldNotTo) {
    int behind = 0;
    listenBehind(behind);
    ScrollView* list = verticalList();
    harness_->tap(250, 150);
    EXPECT_EQ(behind, 0);
    list->setSwallowTouches(false);
    list->setInertiaScrollEnabled(false);
    harness_->drag(250, 120, 250, 180);
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(y(list), -240); // and it still scrolls
}

TEST_F(ScrollViewTest, WithBounceTheContentOverscrollsAndComesBackToTheEnd) {
    ScrollView* list = verticalList();
    list->setBounceEnabled(true);
    list->setInertiaScrollEnabled(false);
    harness_->touchDown(250, 190);
    harness_->touchMove(250, 110); // 80 points further down than the top end allows
    EXPECT_LT(y(list), -300);
    EXPECT_GT(y(list), -380);
    harness_->touchUp(250, 110);
    harness_->frames(30);
    EXPECT_EQ(y(list), -300);
}

TEST_F(ScrollViewTest, ScrollsToAPercentageOverTheGivenTime) {
    ScrollView* list = verticalList();
    list->scrollToPercentVertical(100, 0.5f, true);
    harness_->frames(15);
    EXPECT_GT(y(list), -300);
    EXPECT_LT(y(list), 0);
    EXPECT_TRUE(list->isScrolling());
    harness_->frames(16);
    EXPECT_EQ(y(list), 0);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollViewTest, DrawsItsScrollBarWhereTheContentHasScrolled) {
    ScrollView* list = verticalList();
    list->setScrollBarColor(pf::Color3B{211, 37, 115});
    list->setScrollBarOpacity(255);
    list->setScrollBarPositionFromCorner(Vec2(4, 10));
    auto bar = [&]() -> pf::Rect {
        pf::DrawList drawn;
        pf::Director::getInstance()->buildDrawList(drawn);
        for (const pf::DrawCommand& command : drawn.inDrawingOrder())
            if (!command.texture && command.color == pf::Color4B{211, 37, 115, 255})
                return pf::Rect(command.toWorld.apply(Vec2(0, 0)), command.size);
        ADD_FAILURE() << "no scroll bar drawn";
        return {};
    };
    // The track runs from 10 to 90 of the view's height; the bar is a quarter of it (100 of 400).
    pf::Rect top = bar();
    EXPECT_FLOAT_EQ(top.getMaxY(), 190);
    EXPECT_FLOAT_EQ(top.size.height, 20);
    EXPECT_FLOAT_EQ(top.getMidX(), 396);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(bar().getMinY(), 110);

    list->setScrollBarEnabled(false);
    pf::DrawList drawn;
    pf::Director::getInstance()->buildDrawList(drawn);
    EXPECT_TRUE(drawn.inDrawingOrder().empty());
}

TEST_F(ScrollViewTest, ReportsItsViewRectangleInWorldSpace) {
    pf::Node* window = pf::Node::create();
    window->setPosition(500, 20);
    scene_->addChild(window);
    ScrollView* list = ScrollView::create();
    list->setContentSize(pf::Size(341, 304));
    list->setPosition(24, 48);
    window->addChild(list);
    EXPECT_EQ(list->getViewRectInWorld(), pf::Rect(524, 68, 341, 304));
    window->setPosition(600, 20); // a window sliding in carries its lists
    EXPECT_EQ(list->getViewRectInWorld(), pf::Rect(624, 68, 341, 304));
}

} // namespace
