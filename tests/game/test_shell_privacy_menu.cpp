// The privacy notice and the main menu: OK leads on, the policy and store pages open, the menu's animations and buttons.
#include "GameTestFixture.h"
#include "levels/SelectionScene.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "services/OpenUrl.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "common/PageAddresses.h"
#include "shell/PrivacyPolicy.h"

namespace {

class Privacy : public GameTest {
protected:
    // A plain pointer, good only while the running scene holds the layer; tests that leave the
    // notice look up the new layer instead of using it.
    PrivacyPolicy* start() {
        harness().runWithScene(PrivacyPolicy::createScene());
        harness().frames(1);
        return layer<PrivacyPolicy>();
    }
};

TEST_F(Privacy, OkCrossFadesToTheMainMenuWithoutASound) {
    PrivacyPolicy* privacy = start();
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->okButton->getScale(), 1.5f);
    // Drops whatever was played while starting, so the loop at the end looks only at sounds from
    // the tap onward.
    takeEffects();
    harness().tap(privacy->okButton->getPositionX(), privacy->okButton->getPositionY());
    auto* fade = dynamic_cast<pf::TransitionCrossFade*>(runningTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.2f);
    // The incoming scene's layer is already found while the fade still runs, so this holds both
    // before and after the wait.
    EXPECT_NE(layer<MainScene>(), nullptr);
    // Longer than the 0.2 s fade, so the transition must be finished.
    harness().wait(0.3f);
    EXPECT_EQ(runningTransition(), nullptr);
    EXPECT_NE(layer<MainScene>(), nullptr);
    EXPECT_TRUE(pf::openedUrls().empty());
    for (const auto& path : takeEffects()) EXPECT_NE(path, "sound/click.mp3");
}

TEST_F(Privacy, ThePolicyButtonOpensThePageAndTheNoticeStays) {
    PrivacyPolicy* privacy = start();
    // Near the scaled button's edge: the hit test uses the scaled size.
    pf::Rect box = privacy->privacyButton->getBoundingBox();
    // Two units inside the right edge of the scaled box: a test against the unscaled size would
    // miss here.
    harness().tap(box.getMaxX() - 2, box.getMidY());
    ASSERT_EQ(pf::openedUrls().size(), 1u);
    EXPECT_EQ(pf::openedUrls()[0], pages::PRIVACY_POLICY);
    // Gives a wrongly started scene change time to show before the layer is checked.
    harness().frames(10);
    EXPECT_EQ(layer<PrivacyPolicy>(), privacy);
    EXPECT_EQ(runningTransition(), nullptr);
}

TEST_F(Privacy, ATouchOutsideBothButtonsDoesNothing) {
    PrivacyPolicy* privacy = start();
    for (pf::Vec2 p : {pf::Vec2(480, 600), pf::Vec2(480, 201), pf::Vec2(20, 20)}) harness().tap(p.x, p.y);
    EXPECT_TRUE(pf::openedUrls().empty());
    EXPECT_EQ(layer<PrivacyPolicy>(), privacy);
}

TEST_F(Privacy, WhereTheButtonsOverlapOkWins) {
    PrivacyPolicy* privacy = start();
    // One point now lies inside both buttons, and a touch may have only one result: the menu comes
    // and the policy page stays closed.
    privacy->privacyButton->setPosition(privacy->okButton->getPosition());
    harness().tap(privacy->okButton->getPositionX(), privacy->okButton->getPositionY());
    EXPECT_TRUE(pf::openedUrls().empty());
    EXPECT_NE(layer<MainScene>(), nullptr);
}

TEST_F(Privacy, AHiddenOkButtonDoesNotAnswer) {
    PrivacyPolicy* privacy = start();
    // The button keeps its place and size, so only its visibility can make the tap fail.
    privacy->okButton->setVisible(false);
    harness().tap(privacy->okButton->getPositionX(), privacy->okButton->getPositionY());
    EXPECT_EQ(layer<PrivacyPolicy>(), privacy);
}

class Menu : public GameTest {
protected:
    MainScene* start() {
        harness().runWithScene(MainScene::createScene());
        harness().frames(1);
        return layer<MainScene>();
    }
    // An item's position is relative to the menu that holds it, while a tap needs world
    // coordinates, so the point is converted through the parent.
    void tapItem(pf::Node* item) {
        pf::Vec2 p = item->getParent()->convertToWorldSpace(item->getPosition());
        harness().tap(p.x, p.y);
    }
};

TEST_F(Menu, StartsTheMusicLooping) {
    start();
    EXPECT_EQ(audio().getMusicPath(), "sound/sound/best_friends.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(Menu, PlayClicksAndGoesAtOnceToTheLoadingSceneOnRouteOne) {
    MainScene* menu = start();
    // A route other than 1 is set first, so the 1 found later must have been written by the play
    // button and is not left over.
    LoadingScene::sceneNum = 3;
    takeEffects();
    tapItem(menu->playItem);
    // The whole list is compared, so a second click or another effect would fail as well.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sound/click.mp3"});
    EXPECT_EQ(LoadingScene::sceneNum, 1);
    // A cross-fade of no length, over by the next frame.
    auto* fade = dynamic_cast<pf::TransitionCrossFade*>(runningTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getDuration(), 0.0f);
    EXPECT_NE(layer<LoadingScene>(), nullptr);
    harness().frames(1);
    EXPECT_NE(layer<LoadingScene>(), nullptr);
    EXPECT_EQ(runningTransition(), nullptr);
}

TEST_F(Menu, RateUsAndMoreGamesOpenTheirPagesAndTheMenuStays) {
    MainScene* menu = start();
    takeEffects();
    tapItem(menu->rateUsItem);
    tapItem(menu->moreGamesItem);
    ASSERT_EQ(pf::openedUrls().size(), 2u);
    // Pages are recorded in the order they are opened, so the entries follow the two taps above.
    EXPECT_EQ(pf::openedUrls()[0], pages::GAME_STORE_PAGE);
    EXPECT_EQ(pf::openedUrls()[1], pages::MAKER_STORE_PAGE);
    EXPECT_EQ(takeEffects().size(), 2u);
    harness().frames(5);
    EXPECT_EQ(layer<MainScene>(), menu);
}

TEST_F(Menu, EveryClickPlaysOnceUnloopedAtPitchOnePanZeroAndFullGain) {
    MainScene* menu = start();
    // takePlayedEffects() gives the full requests with loop, pitch, pan and gain, where
    // takeEffects() gives only the paths. Draining it here leaves just the three taps below.
    audio().takePlayedEffects();
    harness().tap(menu->settingBtn->getPositionX(), menu->settingBtn->getPositionY());
    tapItem(menu->rateUsItem);
    // The play item comes last because it leaves the menu; tapped earlier, it would take the other
    // buttons away.
    tapItem(menu->playItem);
    const std::vector<pf::EffectRequest> played = audio().takePlayedEffects();
    ASSERT_EQ(played.size(), 3u);
    for (const pf::EffectRequest& e : played) {
        EXPECT_EQ(e.path, "sound/click.mp3");
        EXPECT_FALSE(e.loop);
        EXPECT_EQ(e.pitch, 1.0f);
        EXPECT_EQ(e.pan, 0.0f);
        EXPECT_EQ(e.gain, 1.0f);
    }
}

TEST_F(Menu, TheMenuHoldsPlayRateUsMoreGamesAboveThePicture) {
    MainScene* menu = start();
    EXPECT_EQ(menu->menu->getLocalZOrder(), 10);
    const auto& items = menu->menu->getChildren();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], menu->playItem);
    EXPECT_EQ(items[1], menu->rateUsItem);
    EXPECT_EQ(items[2], menu->moreGamesItem);
}

TEST_F(Menu, EveryAnimationRunsOnItsOwnAndKeepsRepeating) {
    pf::Scene* scene = MainScene::createScene();
    // The layer is taken from the scene before it runs, so the positions below are the true
    // starting points with no frame of motion in them.
    auto* menu = dynamic_cast<MainScene*>(scene->getChildren().front());
    const float top = 640;
    const pf::Vec2 cloud1 = menu->cloud1->getPosition(), cloud2 = menu->cloud2->getPosition();
    const pf::Vec2 cloud3 = menu->cloud3->getPosition();
    // With its centre half its height below 640, the cloud's upper edge touches the top of the
    // screen.
    EXPECT_FLOAT_EQ(cloud1.y, top - menu->cloud1->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(cloud1.x, 1052.7136f);
    const pf::Vec2 bubble = menu->bubble1->getPosition();
    const float raise = menu->raise->getRotation();

    harness().runWithScene(scene);
    // Chosen to lie before the 7 s at which the second cloud sets off, while the first cloud, the
    // bubble and the turning are under way.
    harness().wait(6.5f);
    EXPECT_LT(menu->cloud1->getPositionX(), cloud1.x);
    EXPECT_EQ(menu->cloud2->getPosition(), cloud2) << "cloud 2 waits 7 s";
    EXPECT_EQ(menu->cloud3->getPosition(), cloud3) << "cloud 3 waits 13 s";
    EXPECT_GT(menu->bubble1->getPositionY(), bubble.y);
    EXPECT_EQ(menu->bubble1->getPositionX(), bubble.x);
    // 6.5 s at 20 degrees a second make 130 degrees; the tolerance covers a few frames.
    EXPECT_NEAR(menu->raise->getRotation() - raise, 130.0f, 1.0f); // 20 degrees a second

    // Now at 7.5 s: the second cloud has moved and the third still waits. The next wait leads to
    // 13.5 s, just past the third one's start.
    harness().wait(1.0f);
    EXPECT_LT(menu->cloud2->getPositionX(), cloud2.x);
    EXPECT_EQ(menu->cloud3->getPosition(), cloud3);
    harness().wait(6.0f);
    EXPECT_LT(menu->cloud3->getPositionX(), cloud3.x);
    // The bubble rose off the top in 10 s and started again from its place.
    EXPECT_LT(menu->bubble1->getPositionY(), 400.0f);

    // cloud 1: 65 s across, 2 s waiting, back to the start.
    harness().wait(66.0f - 13.5f);
    // At 66 s the cloud stands in its pause between 65 s and 67 s, so its end position can be
    // compared directly.
    EXPECT_FLOAT_EQ(menu->cloud1->getPositionX(), -92.95349f);
    harness().wait(1.5f);
    EXPECT_LT(menu->cloud1->getPositionX(), cloud1.x);
    // At 67.5 s it is half a second into the next crossing. It covers about 1146 units in 65 s, so
    // it has gone some 9 units, inside the 30 allowed.
    EXPECT_GT(menu->cloud1->getPositionX(), cloud1.x - 30);
}

TEST_F(Menu, TheGirlBlinksAndGlances) {
    MainScene* menu = start();
    harness().frames(1);
    EXPECT_EQ(menu->closeEyes->getOpacity(), 0) << "the eyes start open";
    // The closed eyes are a picture of their own that is faded in and out: opacity 255 is the
    // blink, 0 means open. The blink has ended again by 3.5 s.
    harness().wait(3.1f);
    EXPECT_EQ(menu->closeEyes->getOpacity(), 255) << "a blink at 3 s";
    harness().wait(0.4f);
    EXPECT_EQ(menu->closeEyes->getOpacity(), 0);

    // A fresh menu puts the animations back to their beginning. It takes over at the end of the
    // frame start() runs, so the positions read next are those at rest.
    MainScene* again = start();
    const pf::Vec2 lens = again->lense->getPosition(), kite = again->kite->getPosition();
    harness().wait(0.3f);
    EXPECT_NEAR(again->lense->getPositionX(), 263.2291f, 0.2f);
    EXPECT_NEAR(again->kite->getPositionY(), 476.7423f, 0.5f);
    // 0.95 s after the start both are back exactly where they began, so the glance returns to its
    // origin and does not drift.
    harness().wait(0.65f);
    EXPECT_EQ(again->lense->getPosition(), lens);
    EXPECT_EQ(again->kite->getPosition(), kite);
}

TEST_F(Menu, TheTitleWobblesAndTheButtonsPulseWithoutEnd) {
    MainScene* menu = start();
    pf::Node* title = nullptr;
    // The title has no member to reach it by, so it is found among the children by its picture.
    for (pf::Node* child : menu->getChildren()) {
        if (child->getDumpPicture() == "main Scene/text.png") title = child;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), pf::Vec2(283.51895f, 419.71756f));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        harness().wait(0.5f);
        // The title swings 3 degrees in half a second, about 0.1 a frame, so 0.25 allows for
        // roughly two frames.
        EXPECT_NEAR(title->getRotation(), 2.0f, 0.25f); // within a frame
        EXPECT_NEAR(menu->playItem->getScale(), 1.0f, 0.01f);
        harness().wait(0.5f);
        EXPECT_NEAR(title->getRotation(), -1.0f, 0.25f);
        EXPECT_NEAR(menu->playItem->getScale(), 0.9f, 0.01f);
        // The picture inside the item pulses as well as the item itself, so at the low point the
        // two scales multiply to 0.81 on screen.
        EXPECT_NEAR(menu->playItem->getChildren().back()->getScale(), 0.9f, 0.01f);
    }
}

TEST_F(Menu, TheGirlStandsInTheBottomRightCorner) {
    MainScene* menu = start();
    pf::Rect box = menu->girl->getBoundingBox();
    // The screen is 960 wide with y = 0 at the bottom, so the right edge and the lower edge of the
    // box must both touch its borders.
    EXPECT_FLOAT_EQ(box.getMaxX(), 960);
    EXPECT_FLOAT_EQ(box.getMinY(), 0);
    EXPECT_EQ(menu->lense->getParent(), menu->girl);
    // At -1 the lens is ordered below the closed eyes at 0.
    EXPECT_EQ(menu->lense->getLocalZOrder(), -1);
    EXPECT_EQ(menu->closeEyes->getLocalZOrder(), 0);
}

} // namespace
