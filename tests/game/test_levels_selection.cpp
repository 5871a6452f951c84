// The level map: which levels show, the opening scroll, and starting a level by releasing its button.
#include <sqlite3.h>

#include "GameTestFixture.h"
#include "base/Array.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "shop/PlayingScene.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

namespace {

// Plays the map through touches at screen positions. start() returns while the opening scroll is
// still moving the strip, which suits tests of that motion; tests that tap use startSettled(),
// because a button's place on screen shifts until the strip has come to rest.
class Selection : public GameTest {
protected:
    SelectionScene* start() {
        pf::Scene* scene = SelectionScene::createScene();
        harness().runWithScene(scene);
        // The new scene may take over only at the next frame when another one is running, as in
        // the tests that start the map several times.
        if (runningGameScene() != scene) harness().frames(1);
        return layer<SelectionScene>();
    }
    // Lets the opening scroll finish.
    SelectionScene* startSettled() {
        SelectionScene* s = start();
        // Just past the two seconds that the opening scroll takes.
        harness().wait(2.1f);
        return s;
    }
    std::vector<int> shownLevels(SelectionScene* s) {
        std::vector<int> shown;
        auto buttons = s->levelButtons();
        for (int n = 1; n <= 45; ++n) {
            // Levels count from 1 and the array from 0.
            if (buttons[static_cast<size_t>(n - 1)]->isVisible()) shown.push_back(n);
        }
        return shown;
    }
    static std::vector<int> upTo(int last) {
        std::vector<int> v;
        for (int n = 1; n <= last; ++n) v.push_back(n);
        return v;
    }
    // Where a level button is on screen now.
    pf::Vec2 onScreen(SelectionScene* s, int level) {
        pf::ui::Button* b = s->levelButtons()[static_cast<size_t>(level - 1)];
        // The parent is the strip's moving container, so the result holds only until the next
        // scroll and has to be asked for again after it.
        return b->getParent()->convertToWorldSpace(b->getPosition());
    }
    // Drags the strip by dx and holds still before lifting, so it does not glide on.
    void scrollBy(float dx) {
        const int steps = 20;
        harness().touchDown(480, 300);
        // A dx of -400 makes twenty moves of 20 each, from x 480 to 80; +400 ends at 880. Both
        // stay on the 960 wide screen.
        for (int i = 1; i <= steps; ++i) harness().touchMove(480 + dx * static_cast<float>(i) / steps, 300);
        for (int i = 0; i < 10; ++i) harness().touchMove(480 + dx, 300);
        harness().touchUp(480 + dx, 300);
    }
    // Scrolls until the button of `level` is in the middle part of the screen.
    void bringIntoView(SelectionScene* s, int level) {
        // Gives up after 40 tries without failing, so a caller that needs the button has to check
        // its position.
        for (int tries = 0; tries < 40; ++tries) {
            const float x = onScreen(s, level).x;
            // The accepted range is 560 wide, more than one drag of 400, so a drag cannot carry
            // the button across it. One at x 1500 goes to about 1100 and then 700, where the loop
            // ends.
            if (x > 200 && x < 760) return;
            scrollBy(x > 480 ? -400.0f : 400.0f);
            harness().wait(0.5f);
        }
    }
    int clicks() {
        int n = 0;
        // takeEffects() hands the sounds over and empties its list, so a second call counts only
        // what was played since the first.
        for (const auto& path : takeEffects()) n += path == "sound/click.mp3" ? 1 : 0;
        return n;
    }
};

TEST_F(Selection, TheStoredHighestLevelDecidesWhichButtonsShow) {
    struct Case {
        const char* stored = nullptr;
        int value = 0; // -1000: nothing stored
        std::vector<int> shown;
    };
    // "nothing" has to be the first row, because the store keeps what a later row writes. The mark
    // -1000 is kept apart from -5, which really is stored.
    const Case cases[] = {
        {"nothing", -1000, upTo(1)},
        {"0", 0, upTo(1)},
        {"1", 1, upTo(1)},
        {"2", 2, upTo(2)},
        {"7", 7, upTo(7)},
        {"45", 45, upTo(45)},
        {"46", 46, upTo(45)},
        // Out of range values leave the map whole: level 1 always, never more than the 45.
        {"-5", -5, upTo(1)},
        {"99", 99, upTo(45)},
        {"2147483647", 2147483647, upTo(45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.value != -1000) store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, c.value);
        SelectionScene* s = start();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(shownLevels(s), c.shown);
        // All 45 buttons exist whatever is stored; the locked ones are merely invisible.
        EXPECT_EQ(s->btnLevelArr->count(), 45u);
    }
}

TEST_F(Selection, AStoredValueThatIsNoWholeNumberShowsOnlyLevelOne) {
    // A fraction is not cut down to 7: the whole value is passed over and the map shows just level
    // 1.
    store().setDoubleForKey(SelectionScene::UNLOCK_LEVEL_NUM, 7.5);
    EXPECT_EQ(shownLevels(start()), upTo(1));

    // Text where the number should be, as a hand-edited store file would hold it.
    store().close();
    // The store is closed while a second connection edits the file, and opened again afterwards so
    // that it reads the changed row.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 'seven' WHERE key = '1'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Makes sure the edit hit the row that setDoubleForKey() wrote. With no row changed the old
    // 7.5 would still be there, and the last check would pass without any text being tried.
    ASSERT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
    ASSERT_TRUE(store().open(storePath()));
    EXPECT_EQ(shownLevels(start()), upTo(1));
}

// Existing stores hold the unlocked level under this key, so another value would make them read as
// new ones.
TEST_F(Selection, TheUnlockKeyIsTheTextOne) { EXPECT_STREQ(SelectionScene::UNLOCK_LEVEL_NUM, "1"); }

TEST_F(Selection, ButtonsStandOnTheirTellingPointsInLevelOrder) {
    SelectionScene* s = start();
    struct Point {
        int level = 0;
        pf::Vec2 at;
    };
    const Point points[] = {{1, {99.181885f, 158.78821f}},  {2, {262.01273f, 157.78986f}},
                            {10, {1533.4437f, 141.8161f}},  {20, {3228.4092f, 151.79926f}},
                            {30, {5026.3066f, 148.80411f}}, {45, {7569.1772f, 149.80261f}}};
    auto buttons = s->levelButtons();
    for (const Point& p : points) EXPECT_EQ(buttons[static_cast<size_t>(p.level - 1)]->getPosition(), p.at) << p.level;
    for (size_t i = 0; i < 45; ++i) {
        // The array object and levelButtons() have to list the same buttons in the same order,
        // since other tests use either one.
        EXPECT_EQ(s->btnLevelArr->getObjectAtIndex(i), buttons[i]);
        EXPECT_EQ(buttons[i]->getParent(), s->levelStrip->getInnerContainer());
        EXPECT_EQ(buttons[i]->getNormalPicture(), "selection/" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(buttons[i]->getPressedPicture(), "selection/selector/" + std::to_string(i + 1) + ".1.png");
        const float y = buttons[i]->getPositionY();
        EXPECT_GE(y, 141.8161f);
        EXPECT_LE(y, 160.78491f);
        // The first button has no neighbour on its left. For the second the step is 262.01 -
        // 99.18, about 162.8, well inside the bounds.
        if (i > 0) {
            const float step = buttons[i]->getPositionX() - buttons[i - 1]->getPositionX();
            EXPECT_GE(step, 146.8f) << i + 1;
            EXPECT_LE(step, 232.0f) << i + 1;
        }
    }
}

TEST_F(Selection, TheStripOpensOnItsLastScreenAndScrollsToTheFirstInTwoSeconds) {
    SelectionScene* s = start();
    pf::Node* content = s->levelStrip->getInnerContainer();
    // Seven screens of 960 to the left, which leaves the eighth and last one in view.
    EXPECT_FLOAT_EQ(content->getPositionX(), -6720);
    harness().wait(1);
    // Ease-in: after half the time only a quarter of the way.
    EXPECT_NEAR(content->getPositionX(), -6720 * 0.75f, 60);
    // Makes 2.05 s in all, just past the end of the scroll.
    harness().wait(1.05f);
    EXPECT_EQ(content->getPositionX(), 0);
    EXPECT_EQ(content->getPositionY(), 0);
}

TEST_F(Selection, CloudsDriftAndBubblesRiseOnTheirOwn) {
    SelectionScene* s = start();
    const pf::Vec2 cloud1 = s->cloud1->getPosition(), cloud2 = s->cloud2->getPosition();
    const pf::Vec2 bubble = s->bubble3->getPosition();
    // The screen is 640 high, so the cloud's upper edge touches the top.
    EXPECT_FLOAT_EQ(cloud1.y, 640 - s->cloud1->getContentSize().height / 2);
    EXPECT_EQ(s->titleText->getPosition(), pf::Vec2(467.4418f, 494.6272f));
    harness().wait(5);
    EXPECT_LT(s->cloud1->getPositionX(), cloud1.x);
    EXPECT_EQ(s->cloud1->getPositionY(), cloud1.y);
    EXPECT_EQ(s->cloud2->getPosition(), cloud2) << "cloud 2 waits 7 s";
    EXPECT_GT(s->bubble3->getPositionY(), bubble.y);
    EXPECT_EQ(s->bubble3->getPositionX(), bubble.x);
    // Brings the time to 10.5 s: the bubble is half a second into its second rise, and cloud 2 has
    // been moving for about 3.5 s after its wait.
    harness().wait(5.5f);
    // Off the top after 10 s, and rising again from its start.
    EXPECT_LT(s->bubble3->getPositionY(), bubble.y + 50);
    EXPECT_LT(s->cloud2->getPositionX(), cloud2.x);
}

TEST_F(Selection, ThePlayerScrollsTheStripWithoutBounceAtTheEnds) {
    SelectionScene* s = startSettled();
    pf::Node* content = s->levelStrip->getInnerContainer();
    harness().drag(300, 300, 700, 300); // towards the left end: nothing beyond it
    harness().wait(1);
    EXPECT_EQ(content->getPositionX(), 0);
    harness().drag(800, 300, 300, 300);
    harness().wait(1);
    EXPECT_LT(content->getPositionX(), -400);
    EXPECT_GE(content->getPositionX(), -6720);
    // Twenty drags of 800 add up to 16000, more than twice the 6720 the strip can travel, so it is
    // certain to be pushed against its right end.
    for (int i = 0; i < 20; ++i) harness().drag(900, 300, 100, 300, 4);
    harness().wait(2);
    EXPECT_EQ(content->getPositionX(), -6720);
}

TEST_F(Selection, ReleasingAShownButtonClicksFillsTheRecordAndOpensThePlayScene) {
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 21);
    SelectionScene* s = startSettled();
    // Level 21 lies beyond the first screen: scroll it into view first.
    bringIntoView(s, 21);
    pf::Vec2 p = onScreen(s, 21);
    // bringIntoView() reports no failure, so these two checks make sure the tap lands on the
    // screen.
    ASSERT_GT(p.x, 0);
    ASSERT_LT(p.x, 960);
    // Drops the sounds made so far, so that exactly one click can be expected from the tap.
    takeEffects();
    harness().tap(p.x, p.y);
    EXPECT_EQ(clicks(), 1);
    LevelInfo& info = *SelectionScene::levelInfo;
    EXPECT_EQ(info.getLevelNum(), 21);
    // The record is filled by the tap itself: 42 customers at 7 s each make the 294 s of level 21.
    EXPECT_EQ(info.getNumOfCustomer(), 42);
    EXPECT_EQ(info.getLevelTime(), 294.0f);
    EXPECT_EQ(info.getIsBtnJellyUnlock(), 1.0f);
    EXPECT_EQ(info.getIsConePlace3Unlock(), 1.0f);
    EXPECT_EQ(info.getIsBtnSprinklesUnlock(), 0.0f);
    harness().frames(1);
    auto* fade = dynamic_cast<pf::TransitionCrossFade*>(runningTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_NE(layer<PlayingScene>(), nullptr);
}

TEST_F(Selection, TheFirstButtonStartsLevelOneOnAFreshStore) {
    SelectionScene* s = startSettled();
    pf::Vec2 p = onScreen(s, 1);
    harness().tap(p.x, p.y);
    harness().frames(1);
    // Five customers mark level 1, which can be played even with nothing stored.
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), 5);
    EXPECT_NE(layer<PlayingScene>(), nullptr);
}

TEST_F(Selection, ACancelledOrDraggedTouchStartsNothingAndPlaysNoClick) {
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 3);
    SelectionScene* s = startSettled();
    SelectionScene::levelInfo->setNumOfCustomer(-1); // a mark: no level was chosen
    takeEffects();

    pf::Vec2 p = onScreen(s, 2);
    harness().touchDown(p.x, p.y);
    // The touch ends by a cancel where a lift would have started level 2.
    harness().touchCancel(p.x, p.y);
    // Pressing a button and dragging off it hands the touch to the strip.
    p = onScreen(s, 3);
    // The position was read again just before, because each gesture may have moved the strip.
    harness().drag(p.x, p.y, p.x - 200, p.y);
    harness().wait(1);
    // Pressing and sliding off without leaving the button's row still moves the strip; lifting ends nothing.
    p = onScreen(s, 1);
    harness().drag(p.x, p.y, p.x, p.y + 150);
    harness().wait(1);

    // Counts over all three gestures at once, as the list was emptied before the first.
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), -1);
    EXPECT_EQ(layer<SelectionScene>(), s);
}

TEST_F(Selection, HiddenButtonsCannotBeTouched) {
    SelectionScene* s = startSettled();
    SelectionScene::levelInfo->setNumOfCustomer(-1);
    takeEffects();
    // With nothing stored only level 1 shows. These buttons still have a place on the strip, so
    // the taps land exactly where they would be.
    for (int level : {2, 3, 4, 5}) {
        pf::Vec2 p = onScreen(s, level);
        harness().tap(p.x, p.y);
    }
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), -1);
    EXPECT_EQ(layer<SelectionScene>(), s);
}

TEST_F(Selection, EveryTouchIsLoggedAndTheSceneShowsTheBanner) {
    // Has to come before the scene starts, otherwise its banner call would not be counted.
    host.install();
    startSettled();
    EXPECT_EQ(host.count("showAddBanner"), 1);
    clearLog();
    harness().tap(480, 500);
    harness().tap(100, 100);
    // Two taps give two lines, so a touch is logged when it goes down and not again when it lifts.
    EXPECT_EQ(logCount("touch begen"), 2);
}

} // namespace
