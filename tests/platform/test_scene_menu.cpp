// Image menus: claiming a touch on an item, showing it selected, activating it on release over it.
#include <gtest/gtest.h>

#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Harness.h"
#include "scene/Menu.h"
#include "scene/Scene.h"
#include "test_scene_support.h"

namespace pf {
namespace {

// Sends simulated taps and drags to an image menu and checks which item is called, how it looks
// while pressed and which touches go past it. SetUp puts a menu of two items above a node whose
// listener claims each touch it is offered. The item callbacks append to chosen_ and that listener
// counts in behindBegan_, so together they tell where a touch ended up. A test that replaces a
// callback with setCallback no longer sees that item in chosen_.
class MenuTouch : public ::testing::Test {
protected:
    void SetUp() override {
        // Two 40 x 10 items: play centred at (200, 100), home at (400, 100).
        play_ = MenuItemImage::create("pictures/wide.png", "pictures/tile 4x3.png",
                                      [this](Ref* s) { chosen_.push_back(s); });
        home_ = MenuItemImage::create("pictures/wide.png", "", [this](Ref* s) { chosen_.push_back(s); });
        ASSERT_NE(play_, nullptr);
        ASSERT_NE(home_, nullptr);
        play_->setPosition(200, 100);
        home_->setPosition(400, 100);
        menu_ = Menu::create(play_, home_);
        // With the menu at the origin, the item positions are also the world coordinates that the
        // tests tap.
        menu_->setPosition(Vec2::ZERO);
        scene_ = Scene::create();
        // Behind the menu, a listener that would claim every touch.
        behind_ = Node::create();
        // The lower z puts this node behind the menu, so its listener is offered a touch after the
        // menu has declined it.
        scene_->addChild(behind_, 0);
        scene_->addChild(menu_, 10);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++behindBegan_;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, behind_);
        harness_.runWithScene(scene_);
        harness_.frames(1);
    }

    Harness harness_{SCOOPALO_TEST_DATA};
    MenuItemImage* play_ = nullptr;
    MenuItemImage* home_ = nullptr;
    Menu* menu_ = nullptr;
    Scene* scene_ = nullptr;
    Node* behind_ = nullptr;
    std::vector<Ref*> chosen_;
    int behindBegan_ = 0;
};

TEST_F(MenuTouch, ATapOnAnItemCallsItsCallbackAndIsSwallowed) {
    // Play covers x 180 to 220 and y 95 to 105, so this off-centre point is still inside.
    harness_.tap(210, 103);
    EXPECT_EQ(chosen_, std::vector<Ref*>{play_});
    EXPECT_EQ(behindBegan_, 0);
    harness_.tap(385, 96);
    EXPECT_EQ(chosen_, (std::vector<Ref*>{play_, home_}));
}

TEST_F(MenuTouch, ATouchOffEveryItemFallsThrough) {
    // 300 lies in the gap between play's right edge at 220 and home's left edge at 380.
    harness_.tap(300, 100);
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(behindBegan_, 1);
}

TEST_F(MenuTouch, TheItemLooksSelectedOnlyWhileTheFingerIsOnIt) {
    harness_.touchDown(200, 100);
    EXPECT_TRUE(play_->isSelected());
    EXPECT_FALSE(play_->getNormalImage()->isVisible());
    EXPECT_TRUE(play_->getSelectedImage()->isVisible());
    EXPECT_EQ(play_->getDumpPicture(), "pictures/tile 4x3.png");
    // 40 past the right edge. The menu keeps following the touch it claimed, so coming back to 205
    // selects the item again.
    harness_.touchMove(260, 100);
    EXPECT_FALSE(play_->isSelected());
    EXPECT_TRUE(play_->getNormalImage()->isVisible());
    harness_.touchMove(205, 100);
    EXPECT_TRUE(play_->isSelected());
    harness_.touchUp(205, 100);
    EXPECT_FALSE(play_->isSelected());
    EXPECT_EQ(chosen_.size(), 1u);
}

TEST_F(MenuTouch, LiftingElsewhereOrOnAnotherItemCallsNothing) {
    // Lifted over empty space, where there is no item to call.
    harness_.drag(200, 100, 300, 300);
    harness_.drag(200, 100, 400, 100); // pressed play, lifted on home
    EXPECT_TRUE(chosen_.empty());
    EXPECT_FALSE(home_->isSelected());
    EXPECT_FALSE(play_->isSelected());
}

TEST_F(MenuTouch, DisabledOrHiddenItemsAndDisabledMenusIgnoreTouches) {
    play_->setEnabled(false);
    harness_.tap(200, 100);
    EXPECT_TRUE(chosen_.empty());
    // A disabled item does not claim the touch, so it reaches the listener behind.
    EXPECT_EQ(behindBegan_, 1);
    home_->setVisible(false);
    harness_.tap(400, 100);
    EXPECT_TRUE(chosen_.empty());
    // Play is enabled again first, so that the disabled menu alone can be what stops the next tap.
    play_->setEnabled(true);
    menu_->setEnabled(false);
    harness_.tap(200, 100);
    EXPECT_TRUE(chosen_.empty());
    menu_->setEnabled(true);
    harness_.tap(200, 100);
    EXPECT_EQ(chosen_.size(), 1u);
}

TEST_F(MenuTouch, ItemsFollowAMovedOrScaledMenu) {
    menu_->setPosition(100, 50);
    // The touch is tested in the menu's space: play now spans x 280 to 320, so its old place
    // misses.
    harness_.tap(200, 100); // play is now at (300, 150)
    EXPECT_TRUE(chosen_.empty());
    harness_.tap(300, 150);
    EXPECT_EQ(chosen_, std::vector<Ref*>{play_});
}

TEST_F(MenuTouch, ACallbackMayRemoveTheMenu) {
    // The menu is taken out of the scene while it is still handling the touch that called this.
    play_->setCallback([this](Ref*) { menu_->removeFromParent(); });
    harness_.tap(200, 100);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    harness_.tap(200, 100);
    // The first tap was still swallowed; the second finds no menu, which makes the count exactly
    // one.
    EXPECT_EQ(behindBegan_, 1);
}

using testing_support::LogCapture;

TEST_F(MenuTouch, MenusAndItemsCascadeOpacityAndColour) {
    menu_->setOpacity(100);
    play_->setColor({255, 0, 0});
    // The menu's 100 passes through the item, whose own opacity is still full, down to its image.
    EXPECT_EQ(play_->getNormalImage()->getDisplayedOpacity(), 100);
    EXPECT_EQ(play_->getNormalImage()->getDisplayedColor(), (Color3B{255, 0, 0}));
    LogCapture capture;
    MenuItemImage* placeholder = MenuItemImage::create("pictures/missing.png", "pictures/wide.png");
    ASSERT_NE(placeholder, nullptr); // a missing picture shows a placeholder
    EXPECT_EQ(placeholder->getContentSize(), Size(32, 32));
    EXPECT_EQ(capture.countMentioning("pictures/missing.png"), 1);
}

} // namespace
} // namespace pf
