// The Assist page and the options that live outside the floor: storing, one-run settings, bigger touch
// targets on the menu-like scenes and calm menu motion.
#include <cmath>
#include <functional>

#include "GameTestFixture.h"
#include "core/GLView.h"
#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "levels/LevelOutcome.h"
#include "levels/ResultScene.h"
#include "levels/SelectionScene.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"
#include "common/AssistOptions.h"
#include "common/AssistPage.h"
#include "common/OptionsPage.h"
#include "common/SettingsOverlay.h"
#include "common/TouchTargets.h"

namespace {

using assist::Option;
using O = SettingsOverlay;

// The factory is called anew for each start, so a test that starts the same case twice gets a
// fresh scene each time. The name goes into the failure traces.
struct SceneCase {
    const char* name = nullptr;
    std::function<pf::Scene*()> make;
};
// The order is part of the contract. Tests pick entry 0 and cast its layer to MainScene, and pick
// entry 3 and cast it to ResultScene, so a new scene belongs at the end.
const SceneCase OVERLAY_SCENES[] = {
    {"MainScene", [] { return MainScene::createScene(); }},
    {"SelectionScene", [] { return SelectionScene::createScene(); }},
    {"GameOver", [] { return GameOver::createScene(); }},
    {"LevelCompleted", [] { return LevelCompleted::createScene(); }},
};

// Each scene class holds its own settingBtn, so the layer is tried against one type after another.
// The last cast is to a reference: a layer of a fifth type throws std::bad_cast instead of
// yielding null. The layer itself must not be null.
pf::Sprite* settingBtnOf(pf::Node* layer) {
    if (auto* s = dynamic_cast<MainScene*>(layer)) return s->settingBtn;
    if (auto* s = dynamic_cast<SelectionScene*>(layer)) return s->settingBtn;
    if (auto* s = dynamic_cast<GameOver*>(layer)) return s->settingBtn;
    return dynamic_cast<LevelCompleted&>(*layer).settingBtn;
}

// The middle is taken in the node's own space and then converted, so the position and scale of its
// parents are included. getPosition alone would be relative to the parent, which is wrong for a
// button nested in another.
pf::Vec2 centreOf(const pf::Node* node) {
    const pf::Size size = node->getContentSize();
    return node->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2));
}

// The page helpers look the page up from the running scene on every call and hold no pointer, so
// they stay right after a page is closed or a new scene is started.
class AssistTest : public GameTest {
protected:
    // Returns the layer inside the scene, not the scene that was made. The two frames run before
    // the layer is looked up.
    pf::Node* start(const SceneCase& c) {
        harness().runWithScene(c.make());
        harness().frames(2);
        return layer<pf::Node>();
    }
    void tapAt(const pf::Vec2& p) { harness().tap(p.x, p.y); }
    // Unfolds the overlay, waits for the buttons to come to rest and taps the options button.
    OptionsPage* openPage(pf::Node* scene) {
        // The overlay must be folded on entry, since the same tap would fold an open one. Returns
        // null when unfolding brought no options button or when the tap on it opened no page.
        pf::Sprite* settings = settingBtnOf(scene);
        tapAt(settings->getPosition());
        harness().wait(1);
        pf::Sprite* options = O::optionsBtnOf(settings);
        if (!options) return nullptr;
        tapAt(centreOf(options));
        return pageOver();
    }
    // The page is looked for among the direct children of the running scene, beside the layer and
    // not inside it.
    OptionsPage* pageOver() const {
        for (pf::Node* child : runningGameScene()->getChildren())
            if (auto* page = dynamic_cast<OptionsPage*>(child)) return page;
        return nullptr;
    }
    // Null in two cases: no page is open, or the open page shows some other content.
    AssistPage* assistPage() const {
        OptionsPage* page = pageOver();
        return page ? dynamic_cast<AssistPage*>(page->content()) : nullptr;
    }
    // The enum's value is the index into switches, so the two orders must agree. The Assist page
    // has to be open, as the result of assistPage is not checked here; the same holds for
    // tapSpeed.
    void tapSwitch(Option option) { tapAt(centreOf(assistPage()->switches[size_t(option)])); }
    void tapSpeed(size_t index) { tapAt(centreOf(assistPage()->speeds[index])); }
    // Tells a key that is missing from one that holds its default value, which reading the option
    // cannot do.
    bool storeHas(const char* key) const { return pf::SettingsStore::getInstance().allValues().count(key) > 0; }
};

TEST_F(AssistTest, TheOptionsButtonAppearsOnUnfoldingAndOpensTheAssistPageOverEachScene) {
    for (const SceneCase& c : OVERLAY_SCENES) {
        SCOPED_TRACE(c.name);
        pf::Node* scene = start(c);
        pf::Sprite* settings = settingBtnOf(scene);
        // Counted before the tap, so that the later check shows unfolding adds exactly one child,
        // the options button, while the page itself hangs elsewhere.
        const size_t folded = settings->getChildren().size();
        EXPECT_EQ(O::optionsBtnOf(settings), nullptr) << "a folded overlay holds what it always held";
        OptionsPage* page = openPage(scene);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(settings->getChildren().size(), folded + 1);
        EXPECT_EQ(O::optionsBtnOf(settings)->getPositionY(), O::OPTIONS_Y);
        EXPECT_EQ(OptionsPage::kinds().front().title, std::string("Assist"));
        ASSERT_NE(assistPage(), nullptr);
        // The page takes every touch: the settings button under it does not fold.
        tapAt(settings->getPosition());
        EXPECT_EQ(settings->getTag(), O::UNFOLDED);
        // The same layer pointer shows that the tap under the page did not change the scene
        // either.
        EXPECT_EQ(layer<pf::Node>(), scene);
        tapAt(page->closeBtn->getPosition());
        EXPECT_EQ(pageOver(), nullptr);
        // Folding hides the options button with the others.
        tapAt(settings->getPosition());
        harness().wait(1);
        // The button is kept as a child after folding and only hidden, so optionsBtnOf still finds
        // it here, unlike before the first unfolding.
        EXPECT_FALSE(O::optionsBtnOf(settings)->isVisible());
        EXPECT_EQ(O::optionsBtnOf(settings)->getPositionY(), O::FOLDED_Y);
    }
}

TEST_F(AssistTest, AnOldStoreReadsAsEveryOptionOffAndTheUsualSpeed) {
    for (const assist::OptionInfo& o : assist::OPTIONS)
        EXPECT_EQ(assist::value(o.option), o.option == Option::GameSpeed ? 100 : 0) << o.name;
    // A value the game cannot play with reads as the default too.
    store().setIntegerForKey("assistGameSpeed", 60);
    // The two kinds of option treat odd numbers differently: a speed of 60 falls back to 100,
    // while a switch holding 7 counts as on.
    store().setIntegerForKey("assistCalmMotion", 7);
    EXPECT_EQ(assist::value(Option::GameSpeed), 100);
    EXPECT_TRUE(assist::isOn(Option::CalmMotion));
    EXPECT_FLOAT_EQ(assist::speedFactor(), 1.0f);
    // Where the only pointer is touch, bigger touch targets start on; a stored choice wins.
    assist::setTouchOnlyDevice(true);
    EXPECT_TRUE(assist::isOn(Option::BiggerTargets));
    // A stored 0 is a choice and not the same as a missing key, so it beats the default for touch
    // devices.
    store().setIntegerForKey("assistBiggerTargets", 0);
    EXPECT_FALSE(assist::isOn(Option::BiggerTargets));
}

TEST_F(AssistTest, ChoicesOnThePageAreStoredAndReadAgainAfterARestart) {
    openPage(start(OVERLAY_SCENES[0]));
    ASSERT_NE(assistPage(), nullptr);
    // Drops the sounds made by opening the page, so that the count below covers the next four taps
    // alone.
    takeEffects();
    tapSwitch(Option::TapToPlace);
    tapSpeed(2); // 70 %
    tapSwitch(Option::ReadableOrders);
    // The second tap takes back the first. The key then exists with the value 0, which is why the
    // read below expects 0 and not the fallback of -1.
    tapSwitch(Option::ReadableOrders);
    EXPECT_EQ(takeEffects().size(), 4u) << "each tap clicks once";
    EXPECT_EQ(store().getIntegerForKey("assistTapToPlace", -1), 1);
    EXPECT_EQ(store().getIntegerForKey("assistGameSpeed", -1), 70);
    EXPECT_EQ(store().getIntegerForKey("assistReadableOrders", -1), 0);
    EXPECT_FALSE(storeHas("assistCalmMotion")) << "an option never touched stays out of the store";
    EXPECT_EQ(assistPage()->switches[size_t(Option::TapToPlace)]->getDumpPicture(), "setting btns/page/on.png");
    EXPECT_EQ(assistPage()->speeds[2]->getDumpPicture(), "setting btns/page/choice-chosen.png");
    EXPECT_EQ(assistPage()->speeds[0]->getDumpPicture(), "setting btns/page/choice.png");

    // A restart: the store is closed and opened again, the page built anew.
    store().close();
    // Opening the same path again makes the checks below depend on what reached the file, not on
    // what was held in memory.
    ASSERT_TRUE(store().open(storePath()));
    EXPECT_TRUE(assist::isOn(Option::TapToPlace));
    EXPECT_EQ(assist::value(Option::GameSpeed), 70);
    EXPECT_FLOAT_EQ(assist::speedFactor(), 0.7f);
    EXPECT_FALSE(assist::isOn(Option::ReadableOrders));
    // Another scene is used on purpose: the choices belong to the store and not to the scene whose
    // page changed them.
    openPage(start(OVERLAY_SCENES[1]));
    ASSERT_NE(assistPage(), nullptr);
    EXPECT_EQ(assistPage()->switches[size_t(Option::TapToPlace)]->getDumpPicture(), "setting btns/page/on.png");
    EXPECT_EQ(assistPage()->speeds[2]->getDumpPicture(), "setting btns/page/choice-chosen.png");
}

TEST_F(AssistTest, TheCommandLineSetsAnOptionForThisRunAndTheStoreKeepsThePlayersChoice) {
    // A stored speed that differs from both the one-run value of 55 and the default of 100, so
    // each reading below shows which source it came from.
    store().setIntegerForKey("assistGameSpeed", 85);
    assist::Option option{};
    int value = 0;
    std::string error;
    ASSERT_TRUE(assist::parseSetting("speed=55", option, value, error)) << error;
    assist::setForThisRun(option, value);
    // A switch may be named without a value and then parses to one that counts as on. The
    // variables are reused, as each setting is applied before the next is parsed.
    ASSERT_TRUE(assist::parseSetting("calm-motion", option, value, error)) << error;
    assist::setForThisRun(option, value);
    EXPECT_EQ(assist::value(Option::GameSpeed), 55);
    EXPECT_TRUE(assist::isOn(Option::CalmMotion));
    EXPECT_EQ(store().getIntegerForKey("assistGameSpeed"), 85);
    EXPECT_FALSE(storeHas("assistCalmMotion"));
    // The page shows what this run plays with; a choice there is stored and holds from then on.
    openPage(start(OVERLAY_SCENES[0]));
    // Entry 3 is the 55 % choice, so the page follows the one-run value and not the stored 85.
    EXPECT_EQ(assistPage()->speeds[3]->getDumpPicture(), "setting btns/page/choice-chosen.png");
    // Entry 0 is 100 %. The tap has to do two things: write the store and stop the one-run 55 from
    // winning, or the value read next would still be 55.
    tapSpeed(0);
    EXPECT_EQ(assist::value(Option::GameSpeed), 100);
    EXPECT_EQ(store().getIntegerForKey("assistGameSpeed"), 100);
    EXPECT_TRUE(assist::isOn(Option::CalmMotion)) << "the other one-run setting stays";
    // With the one-run values gone, calm motion falls back to the store, which has no key for it,
    // and so reads as off.
    assist::clearThisRun();
    EXPECT_FALSE(assist::isOn(Option::CalmMotion));
}

// ---- bigger touch targets ------------------------------------------------------------------------

TEST(BiggerTargets, ATouchBesideAControlIsTakenToItsNearestPoint) {
    using touch_targets::aim;
    // The first control spans 100 to 140 across and the second 170 to 210, both 100 to 120 up. An
    // aimed touch lands one point inside the edge, hence 119, 139 and 171 in the cases below.
    const std::vector<pf::Rect> two = {pf::Rect(100, 100, 40, 20), pf::Rect(170, 100, 40, 20)};
    const pf::Vec2 one(1, 1);
    // The field pixels is the number of screen pixels per point on each axis. Reach is judged in
    // pixels, so the same 20 points can be within it or beyond it. A touch out of reach comes back
    // unchanged.
    struct Case {
        pf::Vec2 at, pixels, expected;
    } cases[] = {
        {{120, 110}, one, {120, 110}},       // inside: where it landed
        {{120, 125}, one, {120, 119}},       // 5 above the first: just inside its top edge
        {{150, 110}, one, {139, 110}},       // 10 right of the first, 20 left of the second
        {{162, 110}, one, {171, 110}},       // nearer the second
        {{120, 140}, one, {120, 140}},       // 20 above: out of reach
        {{120, 140}, {1, 0.6f}, {120, 119}}, // the same on a squashed screen is 12 pixels away
        {{80, 110}, {2, 2}, {80, 110}},      // 20 points left is 40 pixels on a big screen
    };
    for (const Case& c : cases) {
        const pf::Vec2 got = aim(c.at, two, c.pixels);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.at.x << "," << c.at.y;
    }
}

TEST_F(AssistTest, BiggerTargetsLetATouchBesidePlayPressItAndOnlyWhenOn) {
    // Installed once, before the loop. The option is switched afterwards, so it has to be obeyed
    // at the time of the tap and not at installation.
    touch_targets::install();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        assist::setForThisRun(Option::BiggerTargets, on ? 1 : 0);
        auto* menu = dynamic_cast<MainScene*>(start(OVERLAY_SCENES[0]));
        // The tap point is converted through the button's current scale, so it must be taken once
        // the button has grown to its size.
        harness().wait(0.5f); // the buttons stand at full size
        const pf::Size size = menu->playItem->getContentSize();
        // Rate us and more games stand below it: the tap is 8 points above its top edge.
        const pf::Vec2 above = menu->playItem->convertToWorldSpace(pf::Vec2(size.width / 2, size.height + 8));
        tapAt(above);
        harness().frames(2);
        // With the option off the tap falls beside the button and the menu stays, so no
        // LoadingScene is found. With it on, the same tap starts the loading.
        EXPECT_EQ(layer<LoadingScene>() != nullptr, on);
    }
}

// On a phone's 844 x 390 page every control of the menu-like scenes and their overlay and page answers a
// tap 22 pixels from its centre, unless another control is nearer there; no tap ever lands on another.
TEST_F(AssistTest, OnAPhoneEveryMenuControlAnswersWithin22PixelsAndNoTapGoesToALaterOne) {
    touch_targets::install();
    assist::setForThisRun(Option::BiggerTargets, 1);
    pf::GLView* view = pf::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    // The view is shared with the other tests, so its size is kept here and put back at the end.
    const pf::Size before = view->getFrameSize();
    view->setFrameSize(844, 390);
    // Screen pixels per point of the 960 x 640 design, about 0.88 across and 0.61 up. A distance
    // of 22 pixels is thus about 25 points sideways but 36 points up or down.
    const pf::Vec2 pixels(844.0f / 960, 390.0f / 640);
    // Distance from a point to the nearest edge of a rectangle, 0 inside it. Each axis is turned
    // into pixels before the two are combined, because the screen squashes them unequally.
    auto screenDistance = [&](const pf::Vec2& p, const pf::Rect& r) {
        const float dx = std::max({r.getMinX() - p.x, 0.0f, p.x - r.getMaxX()}) * pixels.x;
        const float dy = std::max({r.getMinY() - p.y, 0.0f, p.y - r.getMaxY()}) * pixels.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    // Reads the controls of whatever is running at the moment of the call, so the scene must have
    // come to rest first.
    auto checkControls = [&](const char* where) {
        SCOPED_TRACE(where);
        std::vector<pf::Rect> controls;
        touch_targets::runningControls(controls);
        // With an empty list the loops below would check nothing and still pass.
        ASSERT_FALSE(controls.empty());
        for (size_t i = 0; i < controls.size(); ++i) {
            const pf::Vec2 centre(controls[i].getMidX(), controls[i].getMidY());
            // Sixteen steps of an eighth of pi, or 22.5 degrees, go once round the control.
            for (int step = 0; step < 16; ++step) {
                const float a = float(step) * 3.14159265f / 8;
                // Dividing by the pixels per point makes this a circle on the screen, which is an
                // ellipse in design points.
                const pf::Vec2 p = centre + pf::Vec2(22 * std::cos(a) / pixels.x, 22 * std::sin(a) / pixels.y);
                // The search starts from the control being tested and replaces it only by a
                // strictly nearer one, so a tie stays with it.
                size_t nearest = i;
                for (size_t j = 0; j < controls.size(); ++j)
                    if (screenDistance(p, controls[j]) < screenDistance(p, controls[nearest])) nearest = j;
                const pf::Vec2 aimed = touch_targets::aim(p, controls, pixels);
                // Covers both promises at once: the touch is pulled in from 22 pixels away, and it
                // goes to the nearest control even where that is not the one being circled.
                EXPECT_TRUE(controls[nearest].containsPoint(aimed))
                    << "control " << i << " at " << centre.x << "," << centre.y << ", tap " << p.x << "," << p.y;
            }
        }
    };
    // This scene is not among the overlay cases, so its controls are checked on their own before
    // the loop.
    harness().runWithScene(PrivacyPolicy::createScene());
    harness().frames(2);
    checkControls("privacy notice");
    for (const SceneCase& c : OVERLAY_SCENES) {
        pf::Node* scene = start(c);
        harness().wait(0.5f);
        checkControls(c.name);
        pf::Sprite* settings = settingBtnOf(scene);
        // Really tapped: 22 pixels below the settings button's centre unfolds the overlay.
        tapAt(settings->getPosition() - pf::Vec2(0, 22 / pixels.y));
        EXPECT_EQ(settings->getTag(), O::UNFOLDED) << c.name;
        harness().wait(1);
        checkControls((std::string(c.name) + " unfolded").c_str());
        tapAt(centreOf(O::optionsBtnOf(settings)) + pf::Vec2(22 / pixels.x, 0));
        ASSERT_NE(assistPage(), nullptr) << c.name;
        checkControls((std::string(c.name) + " with the Assist page").c_str());
        // A switch tapped 18 pixels above its centre (5 beyond its edge, 9 below the next one up) flips.
        tapAt(centreOf(assistPage()->switches[size_t(Option::MistakeCue)]) + pf::Vec2(0, 18 / pixels.y));
        EXPECT_TRUE(assist::isOn(Option::MistakeCue)) << c.name;
        // The choice is stored and would outlive the scene. Left on, the tap in the next scene
        // would switch it off and the check would fail.
        assist::choose(Option::MistakeCue, 0);
    }
    view->setFrameSize(before.width, before.height);
}

// ---- calm motion ---------------------------------------------------------------------------------

TEST_F(AssistTest, CalmMotionStillsTheMenusPulsesAndSwaysAndKeepsTheirTiming) {
    // The run with the option off is the control: it shows that the pulses and sways exist, so
    // that stillness in the second run means something.
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        assist::setForThisRun(Option::CalmMotion, calm ? 1 : 0);
        auto* menu = dynamic_cast<MainScene*>(start(OVERLAY_SCENES[0]));
        pf::Node* title = nullptr;
        // The title is recognised by its picture among the direct children of the menu.
        for (pf::Node* child : menu->getChildren())
            if (child->getDumpPicture() == "main Scene/text.png") title = child;
        ASSERT_NE(title, nullptr);
        // Held as a copy, so it keeps the starting place while the cloud moves on.
        const pf::Vec2 cloud = menu->cloud1->getPosition();
        harness().wait(1.0f);
        EXPECT_NEAR(menu->playItem->getScale(), calm ? 1.0f : 0.9f, 0.01f);
        EXPECT_NEAR(title->getRotation(), calm ? 0.0f : -1.0f, 0.25f);
        EXPECT_NEAR(menu->raise->getRotation(), calm ? 0.0f : 20.0f, 1.0f);
        // Still running, on their own timing; the clouds drift as ever.
        EXPECT_GT(menu->playItem->getNumberOfRunningActions(), 0);
        EXPECT_LT(menu->cloud1->getPositionX(), cloud.x);
    }
}

// The stars of a win fade in at their size with calm motion, at the same moments; none is withheld.
TEST_F(AssistTest, CalmMotionFadesTheStarsInAndKeepsEveryOne) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        assist::setForThisRun(Option::CalmMotion, calm ? 1 : 0);
        // Set before the scene is started, because the stars of the result follow from it; this
        // outcome is worth three.
        lastLevelOutcome() = LevelOutcome{1, true, 5, 5, 20, 30.0f, 35.0f};
        auto* result = dynamic_cast<ResultScene*>(start(OVERLAY_SCENES[3]));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->starsWon, 3);
        float largest = 0;
        // Runs at 60 frames a second past the last star's start, with 0.7 s more for its motion to
        // end.
        for (int frame = 0; frame < int((ResultScene::STAR_FIRST_DELAY + ResultScene::STAR_GAP * 3 + 0.7f) * 60);
             ++frame) {
            harness().frames(1);
            // The peak is taken frame by frame, since an overshoot is gone by the time the star
            // rests. Star 1 is the one that rests at a scale of 1, the other two at 0.8, so its
            // peak compares directly with 1.
            largest = std::max(largest, result->stars[1]->getScaleX());
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(result->stars[i]->getScaleX(), i == 1 ? 1.0f : 0.8f, 1e-3);
            // Full opacity in both modes shows that the fade has finished and no star is left half
            // visible.
            EXPECT_EQ(result->stars[i]->getOpacity(), 255);
        }
        if (calm) {
            EXPECT_LE(largest, 1.0f) << "no bounce";
        } else {
            EXPECT_GT(largest, 1.02f) << "the elastic pop overshoots";
        }
    }
}

TEST_F(AssistTest, CalmMotionUnfoldsTheOverlayWithoutOvershootInTheSameTime) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        assist::setForThisRun(Option::CalmMotion, calm ? 1 : 0);
        pf::Sprite* settings = settingBtnOf(start(OVERLAY_SCENES[0]));
        tapAt(settings->getPosition());
        // The volume button stands for the unfolding buttons, as its lowest point can be followed
        // on the way.
        auto* volume = dynamic_cast<MainScene*>(layer<pf::Node>())->volumeBtn;
        // The button moves down from the settings button to a negative y, so the smallest y seen
        // is the furthest it went.
        float lowest = 0;
        // 42 frames at 60 a second are the 0.7 s named below.
        for (int frame = 0; frame < 42; ++frame) {
            harness().frames(1);
            lowest = std::min(lowest, volume->getPositionY());
        }
        // Checked in both modes, so calm motion has to arrive in the same time. It also keeps the
        // calm check honest, as a button that never moved would not overshoot either.
        EXPECT_EQ(volume->getPositionY(), O::VOLUME_Y) << "at rest after 0.7 s";
        if (calm)
            EXPECT_GE(lowest, O::VOLUME_Y);
        else
            EXPECT_LT(lowest, O::VOLUME_Y - 1) << "the elastic motion overshoots";
    }
}

} // namespace
