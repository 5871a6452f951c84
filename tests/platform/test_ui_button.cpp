// Buttons: began/moved/ended/cancelled, pictures per state, disabled and unreachable buttons, swallowing.
#include "test_ui_support.h"

namespace {

using namespace uitest;
using pf::ui::Button;

// Runs each test on a fresh stage from the base fixture: a button goes on the scene, the harness
// plays a finger's touches frame by frame, and a recorder collects what the button reports. Tests
// then compare that list with the expected order of B, M, E and C, or look at the picture shown.
// Touch points are in the scene's coordinates, so a button's rectangle can be worked out from its
// centre and its 100 x 40 picture.
class ButtonTest : public Stage {};

// A button of 100 x 40 centred on (200, 200): it spans x 150..250 and y 180..220.
TEST_F(ButtonTest, EndsInsideOrIsCancelledWhenLiftedOutside) {
    // What follows the touch down, which the loop below makes itself at the button's centre; that
    // is why each expected list starts with B.
    struct Step {
        char kind = 0; // 'm' move, 'u' up
        float x = 0, y = 0;
    };
    struct Case {
        const char* name = nullptr;
        std::vector<Step> steps;
        std::vector<Type> events;
    };
    // The place of the lift decides between E and C, not the way there: x 300 is past the right
    // edge at 250 and cancels, while a finger that went to 300 and came back to 210 still ends as
    // a tap. The corner (250, 220) counts as inside.
    const Case cases[] = {
        {"tap", {{'u', 200, 200}}, {B, E}},
        {"lifted on the border", {{'u', 250, 220}}, {B, E}},
        {"slid off and lifted outside", {{'m', 230, 200}, {'m', 300, 200}, {'u', 300, 200}}, {B, M, M, C}},
        {"slid off and back", {{'m', 300, 200}, {'m', 210, 205}, {'u', 210, 205}}, {B, M, M, E}},
        {"lifted outside without a move", {{'u', 200, 260}}, {B, C}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = makeButton(200, 200);
        std::vector<Type> events;
        record(button, events);
        harness_->touchDown(200, 200);
        for (const Step& step : c.steps) {
            if (step.kind == 'm')
                harness_->touchMove(step.x, step.y);
            else
                harness_->touchUp(step.x, step.y);
        }
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(button->isHighlighted());
        // The listener refers to this pass's `events`, and the next case puts its button on the
        // same spot, so this one has to leave the scene first.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, ShowsThePressedPictureWhileTheFingerIsInside) {
    Button* button = makeButton(200, 200);
    EXPECT_STREQ(button->getShownState(), "normal");
    EXPECT_EQ(button->getContentSize(), pf::Size(100, 40));
    harness_->touchDown(200, 200);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_STREQ(button->getShownState(), "pressed");
    EXPECT_EQ(button->getDumpPicture(), "btn pressed.png");
    harness_->touchMove(400, 200);
    EXPECT_STREQ(button->getShownState(), "normal");
    EXPECT_EQ(button->getDumpPicture(), "btn.png");
    // Still the same touch: coming back from x 400 brings the pressed picture back without a new
    // touch down.
    harness_->touchMove(205, 200);
    EXPECT_STREQ(button->getShownState(), "pressed");
    harness_->touchUp(205, 200);
    EXPECT_STREQ(button->getShownState(), "normal");

    // What is drawn is the picture shown: one quad, of the pressed picture's texture while pressed.
    pf::DrawList list;
    harness_->touchDown(200, 200);
    pf::Director::getInstance()->buildDrawList(list);
    // Fatal on purpose, as is the next check: the lines after them read element 0 and follow its
    // texture pointer.
    ASSERT_EQ(list.inDrawingOrder().size(), 1u);
    ASSERT_NE(list.inDrawingOrder()[0].texture, nullptr);
    EXPECT_EQ(list.inDrawingOrder()[0].texture->getPath(), "btn pressed.png");
    // The quad's own origin lands on the button's low corner: 200 - 100 / 2 = 150 and 200 - 40 / 2
    // = 180.
    EXPECT_EQ(list.inDrawingOrder()[0].toWorld.apply(pf::Vec2(0, 0)), pf::Vec2(150, 180));
    harness_->touchUp(200, 200);
}

TEST_F(ButtonTest, AMissingPressedOrDisabledPictureMeansTheNormalOne) {
    Button* plain = Button::create("btn.png");
    ASSERT_NE(plain, nullptr);
    plain->setPosition(200, 200);
    scene_->addChild(plain);
    harness_->touchDown(200, 200);
    EXPECT_TRUE(plain->isHighlighted());
    EXPECT_EQ(plain->getDumpPicture(), "btn.png");
    harness_->touchUp(200, 200);
    plain->setEnabled(false);
    EXPECT_EQ(plain->getDumpPicture(), "btn.png");

    // Pictures that are named but absent from the test folder fall back like ones never named.
    // These buttons need no scene, as only their picture and size are read.
    Button* unloadable = Button::create("btn.png", "no such.png", "also missing.png");
    ASSERT_NE(unloadable, nullptr);
    unloadable->setEnabled(false);
    EXPECT_EQ(unloadable->getDumpPicture(), "btn.png");
    Button* placeholder = Button::create("missing normal.png", "btn pressed.png");
    ASSERT_NE(placeholder, nullptr); // a missing normal picture shows a placeholder
    EXPECT_EQ(placeholder->getContentSize(), pf::Size(32, 32));

    // The disabled picture is 90 x 30, so the size check below would fail if the button took its
    // size from the picture being shown.
    Button* locked = Button::create("btn.png", "", "btn off.png");
    locked->setEnabled(false);
    EXPECT_STREQ(locked->getShownState(), "disabled");
    EXPECT_EQ(locked->getDumpPicture(), "btn off.png");
    EXPECT_EQ(locked->getContentSize(), pf::Size(100, 40)); // the normal picture sets the size
    locked->setEnabled(true);
    EXPECT_EQ(locked->getDumpPicture(), "btn.png");
}

TEST_F(ButtonTest, ADisabledButtonReceivesNothingAndLetsTheTouchThrough) {
    // A running total over the three taps: 1 after the disabled button lets one through, still 1
    // when the enabled button swallows its tap, 2 once swallowing is off.
    int behind = 0;
    listenBehind(behind);
    Button* button = makeButton(200, 200);
    std::vector<Type> events;
    record(button, events);

    button->setEnabled(false);
    harness_->tap(200, 200);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(behind, 1);
    EXPECT_STREQ(button->getShownState(), "disabled");

    button->setEnabled(true);
    harness_->tap(200, 200);
    EXPECT_EQ(events, (std::vector<Type>{B, E}));
    EXPECT_EQ(behind, 1); // swallowed

    button->setSwallowTouches(false);
    harness_->tap(200, 200);
    EXPECT_EQ(behind, 2);
}

TEST_F(ButtonTest, DisablingAButtonMidTouchCancelsIt) {
    Button* button = makeButton(200, 200);
    std::vector<Type> events;
    record(button, events);
    harness_->touchDown(200, 200);
    button->setEnabled(false);
    harness_->touchUp(200, 200);
    // Compared only after the lift, so the list also shows that the lift adds neither an E nor a
    // second C.
    EXPECT_EQ(events, (std::vector<Type>{B, C}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTest, UnreachableButtonsAreSkipped) {
    struct Case {
        const char* name = nullptr;
        // Gets the button and its direct parent; the grandparent is reached through that parent.
        std::function<void(Button*, pf::Node*)> hide;
    };
    const Case cases[] = {
        {"invisible parent", [](Button*, pf::Node* parent) { parent->setVisible(false); }},
        {"invisible grandparent", [](Button*, pf::Node* parent) { parent->getParent()->setVisible(false); }},
        {"invisible itself", [](Button* b, pf::Node*) { b->setVisible(false); }},
        {"touch turned off", [](Button* b, pf::Node*) { b->setTouchEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither node is moved or scaled, so the button stays under the tap at (200, 200) and
        // only `hide` can keep the touch from it.
        pf::Node* outer = pf::Node::create();
        pf::Node* inner = pf::Node::create();
        outer->addChild(inner);
        scene_->addChild(outer);
        Button* button = makeButton(200, 200, inner);
        std::vector<Type> events;
        record(button, events);
        c.hide(button, inner);
        harness_->tap(200, 200);
        EXPECT_TRUE(events.empty());
        outer->removeFromParent();
    }
}

TEST_F(ButtonTest, HitsFollowTheButtonsTransform) {
    pf::Node* parent = pf::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    scene_->addChild(parent);
    Button* button = makeButton(100, 100, parent); // world centre (300, 250), 200 x 80
    std::vector<Type> events;
    record(button, events);
    // Inside only because of the scale: the button spans x 200..400 and y 210..290, while an
    // unscaled one around the same centre would end at x 350 and y 270.
    harness_->tap(395, 285);
    harness_->tap(405, 250); // just outside the scaled right edge
    EXPECT_EQ(events, (std::vector<Type>{B, E}));
}

TEST_F(ButtonTest, AButtonMayRemoveItselfFromItsOwnCallback) {
    Button* button = makeButton(200, 200);
    int ended = 0;
    // The removal happens while the button is still reporting its event, and only on E, since B
    // comes through the same listener first.
    button->addTouchEventListener([&ended](pf::Ref* sender, Type type) {
        if (type != E) return;
        ++ended;
        static_cast<Button*>(sender)->removeFromParent();
    });
    harness_->tap(200, 200);
    // The button may be gone by now, so the rest of the test uses the counter and the scene, not
    // `button`. This tap must find nothing to end.
    harness_->tap(200, 200);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

} // namespace
