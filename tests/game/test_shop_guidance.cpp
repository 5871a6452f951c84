// The first plays and the pause: a casual player shown each hint in order, the lesson's words doing
// what serves, the pause holding the level clock through a minute, Resume, Restart and the map, the news
// card of what a level opens, and the plain floor with the guidance off.
#include <memory>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "ScriptedPlayer.h"
#include "base/Array.h"
#include "common/PauseSwitch.h"
#include "levels/FirstPlay.h"
#include "levels/LevelInfo.h"
#include "levels/LevelOutcome.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/Menu.h"
#include "shell/AppDelegate.h"
#include "shell/LoadingScene.h"
#include "shell/MainScene.h"
#include "shell/PrivacyPolicy.h"
#include "shop/Cone.h"
#include "shop/PlayingScene.h"
#include "ui/Button.h"

namespace {

using Kind = FloorHints::Kind;

class Guidance : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        first_play::setGuidanceOn(true);
        host.interstitialClosed = true;
        host.install();
        player = std::make_unique<ScriptedPlayer>(harness());
    }
    void TearDown() override {
        player.reset();
        GameTest::TearDown();
    }
    // The level on the floor, straight from the map, once its fade-in is over.
    PlayingScene* playLevel(int level) {
        harness().runWithScene(SelectionScene::createScene());
        harness().frames(1);
        if (!SelectionScene::startLevel(level)) return nullptr;
        return player->waitFor<PlayingScene>(2);
    }
    static pf::Vec2 centre(const pf::Node* node) { return ScriptedPlayer::screenCentre(node); }
    std::vector<std::string> hintsShown() const {
        std::vector<std::string> hints;
        for (const std::string& id : first_play::shown())
            if (id.rfind("hint:", 0) == 0) hints.push_back(id.substr(5));
        return hints;
    }

    std::unique_ptr<ScriptedPlayer> player;
    AppDelegate app;
};

// A casual player: 1.3 s to react before each action, one finger, 0.4 s for a drag.
struct CasualPlayer {
    static constexpr float REACTION = 1.3f, DRAG = 0.4f;
    pf::Harness& harness;
    void tap(const pf::Vec2& at) {
        harness.wait(REACTION);
        harness.tap(at.x, at.y);
    }
    void drag(const pf::Vec2& from, const pf::Vec2& to) {
        harness.wait(REACTION);
        harness.touchDown(from.x, from.y);
        const int moves = int(DRAG * 60);
        for (int i = 1; i <= moves; ++i) {
            const pf::Vec2 at = from + (to - from) * (float(i) / float(moves));
            harness.touchMove(at.x, at.y);
        }
        harness.touchUp(to.x, to.y);
    }
};

TEST_F(Guidance, ACasualPlayerOnAFreshStoreIsShownEachHintInOrderAndTheLessonsWordsServe) {
    // From the very start, as a new player: the notice, the menu, Play, the map, level 1.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    PrivacyPolicy* privacy = player->waitFor<PrivacyPolicy>(0.2f);
    ASSERT_NE(privacy, nullptr);
    player->tapNode(privacy->okButton);
    MainScene* menu = player->waitFor<MainScene>(1);
    ASSERT_NE(menu, nullptr);
    player->tapNode(menu->playItem);
    ASSERT_NE(player->waitFor<SelectionScene>(14), nullptr);
    ASSERT_TRUE(first_play::lessonDue()) << "the house card on the way was the lesson";
    ASSERT_TRUE(player->startLevelOnMap(1));
    PlayingScene* floor = player->waitFor<PlayingScene>(1);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(floor->hints().layer(), nullptr) << "level 1's first play hints";

    // Each lesson step is the hint of that step, and the action its words say.
    struct Step {
        const first_play::LessonStep& lesson;
        Kind hint{};
        bool tap = false; // a tap where the hint points; else a drag along the hint's path
        const char* words = nullptr;
    };
    const Step steps[] = {
        {first_play::LESSON[0], Kind::Cone, true, "Tap the cone button"},
        {first_play::LESSON[1], Kind::Scoop, false, "Drag a scoop"},
        {first_play::LESSON[2], Kind::Topping, false, "toppings the order shows"},
        {first_play::LESSON[3], Kind::Serve, false, "onto the order bubble"},
    };
    CasualPlayer casual{harness()};
    std::vector<std::string> expected;
    size_t step = 0;
    while (floor->servedCustomerCount() == 0 && step < 8) {
        // Hands off until the floor hints, a few seconds after the last touch.
        float waited = 0;
        while (floor->hints().shown() == Kind::None && waited < 10) {
            harness().frames(6);
            waited += 0.1f;
        }
        ASSERT_NE(floor->hints().shown(), Kind::None) << "no hint after 10 s of nothing";
        // Idle counts from the last touch's start: a drag's own 0.4 s count too.
        EXPECT_GE(waited + CasualPlayer::DRAG + 0.15f, first_play::HINT_IDLE_SECONDS)
            << "only after a few idle seconds";
        const Kind hint = floor->hints().shown();
        expected.push_back(FloorHints::kindName(hint));
        const Step* s = nullptr;
        for (const Step& candidate : steps)
            if (candidate.hint == hint) s = &candidate;
        ASSERT_NE(s, nullptr) << "a hint of a step the lesson teaches: " << FloorHints::kindName(hint);
        EXPECT_NE(std::string(s->lesson.words).find(s->words), std::string::npos) << s->lesson.words;
        const pf::Vec2 from = floor->hints().from(), to = floor->hints().to();
        if (s->tap)
            casual.tap(from);
        else
            casual.drag(from, to);
        ++step;
    }
    EXPECT_EQ(floor->servedCustomerCount(), 1) << "following the lesson's steps served the first customer";
    // In the lesson's order: a cone first, then its scoop, the toppings the order shows, the bubble last.
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(expected.front(), "cone");
    EXPECT_EQ(expected[1], "scoop");
    EXPECT_EQ(expected.back(), "serve");
    for (size_t i = 2; i + 1 < expected.size(); ++i) EXPECT_EQ(expected[i], "topping");
    // The dump's record says the same, after the lesson steps of the house card if it showed.
    EXPECT_EQ(hintsShown(), expected);
}

TEST_F(Guidance, TheLessonsWordsAreExactTappingTheConeButtonAndDroppingOnTheBubbleServe) {
    PlayingScene* floor = playLevel(1);
    ASSERT_NE(floor, nullptr);
    harness().wait(4); // the first customer waits at the counter
    ASSERT_TRUE(player->isWaiting(1));
    const auto order = player->readOrder(1);
    ASSERT_TRUE(order.has_value());

    // Dragging the cone button does not make a cone: it is tapped.
    const pf::Vec2 button = centre(floor->btnCone1());
    harness().drag(button.x, button.y, 420, 470, 10);
    EXPECT_EQ(floor->coneArr()->count(), 0u) << "a drag from the cone button makes nothing";
    Cone* cone = player->buildOrder(*order);
    ASSERT_NE(cone, nullptr) << "a tap on the cone button, a scoop and the toppings on it";

    // The right cone dropped on the customer's face is not served; on the order bubble it is.
    const pf::Vec2 face = centre(floor->customer1()) + pf::Vec2(-60, 0);
    harness().drag(centre(cone).x, centre(cone).y, face.x, face.y, 10);
    harness().wait(1);
    EXPECT_EQ(floor->servedCustomerCount(), 0) << "the customer is not the drop target";
    EXPECT_TRUE(cone->isVisible());
    player->holdConeOver(cone, 1);
    player->release();
    harness().wait(1);
    EXPECT_EQ(floor->servedCustomerCount(), 1);
    EXPECT_NE(std::string(first_play::LESSON[3].words).find("order bubble"), std::string::npos);
}

TEST_F(Guidance, APauseHoldsTheClockThroughAMinuteAndResumeCarriesOn) {
    PlayingScene* floor = playLevel(1);
    ASSERT_NE(floor, nullptr);
    harness().wait(3);
    const float before = floor->timeLeft();
    const pf::Vec2 walker = floor->customer3()->getPosition();
    ASSERT_NE(floor->pausePart().pauseButton(), nullptr);
    const pf::Vec2 pauseAt = centre(floor->pausePart().pauseButton());
    harness().tap(pauseAt.x, pauseAt.y);
    ASSERT_TRUE(floor->pausePart().isPaused());
    EXPECT_TRUE(pause_switch::isPaused());
    EXPECT_TRUE(floor->pausePart().panel()->isVisible());
    harness().wait(60);
    EXPECT_NEAR(floor->timeLeft(), before, 0.05f) << "the level clock to the tenth of a second";
    EXPECT_EQ(floor->customer3()->getPosition(), walker) << "customers stand still";
    // The floor takes no touch under the panel: a tub touched starts no drag.
    const pf::Vec2 tub = centre(floor->btnScoopArr()->at<pf::Node>(11));
    harness().touchDown(tub.x, tub.y);
    EXPECT_EQ(floor->draggedScoop(), nullptr);
    harness().touchUp(tub.x, tub.y);

    const pf::Vec2 resume = centre(floor->pausePart().resumeButton());
    harness().tap(resume.x, resume.y);
    EXPECT_FALSE(floor->pausePart().isPaused());
    EXPECT_FALSE(floor->pausePart().panel()->isVisible());
    harness().wait(2);
    EXPECT_NEAR(floor->timeLeft(), before - 2.0f, 0.15f) << "the clock runs on from where it stood";

    // P and Space pause and resume as well; other keys do not.
    harness().keyRelease(FloorPause::KEY_P);
    EXPECT_TRUE(floor->pausePart().isPaused());
    harness().keyRelease(FloorPause::KEY_SPACE);
    EXPECT_FALSE(floor->pausePart().isPaused());
    harness().keyRelease('q');
    EXPECT_FALSE(floor->pausePart().isPaused());
}

TEST_F(Guidance, RestartPlaysTheSameLevelAgainAndTheMapButtonOpensTheMap) {
    PlayingScene* floor = playLevel(2);
    ASSERT_NE(floor, nullptr);
    harness().wait(5);
    ASSERT_LT(floor->timeLeft(), floor->levelTime());
    harness().keyRelease(FloorPause::KEY_P);
    const pf::Vec2 restart = centre(floor->pausePart().restartButton());
    harness().tap(restart.x, restart.y);
    PlayingScene* again = player->waitFor<PlayingScene>(2);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, floor);
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 2);
    EXPECT_FLOAT_EQ(again->levelTime(), 49.0f);
    EXPECT_GT(again->timeLeft(), 48.0f) << "from its start";
    EXPECT_FALSE(pf::Director::getInstance()->isPaused());
    EXPECT_FALSE(again->pausePart().isPaused());

    harness().keyRelease(FloorPause::KEY_SPACE);
    const pf::Vec2 map = centre(again->pausePart().mapButton());
    harness().tap(map.x, map.y);
    EXPECT_NE(player->waitFor<SelectionScene>(2), nullptr);
    EXPECT_FALSE(pf::Director::getInstance()->isPaused());
    EXPECT_FALSE(pause_switch::pause()) << "no level to pause on the map";
}

TEST_F(Guidance, TheHintsSwitchOnThePanelTakesTheHintAwayAndKeepsItOff) {
    PlayingScene* floor = playLevel(1);
    ASSERT_NE(floor, nullptr);
    harness().wait(7);
    ASSERT_EQ(floor->hints().shown(), Kind::Cone);
    harness().keyRelease(FloorPause::KEY_P);
    const pf::Vec2 hints = centre(floor->pausePart().hintsSwitch());
    harness().tap(hints.x, hints.y);
    EXPECT_FALSE(first_play::hintsSettingOn());
    EXPECT_EQ(store().getIntegerForKey(first_play::HINTS_OFF_KEY, 0), 1);
    harness().keyRelease(FloorPause::KEY_P);
    harness().wait(8);
    EXPECT_EQ(floor->hints().shown(), Kind::None);
    EXPECT_FALSE(first_play::hintsDue(1)) << "the next play has none either";
}

TEST_F(Guidance, TheNewsCardNamesWhatALevelOpensAndHoldsTheFloorUntilTapped) {
    struct News {
        int level = 0;
        const char* words = nullptr;
    };
    const News news[] = {{5, "New: fruit!"},
                         {11, "New: cake cups!"},
                         {21, "New: jelly!"},
                         {31, "New: sprinkles and sugar cones!"},
                         {41, "New: wafers!"}};
    int withNews = 0;
    for (int level = 1; level <= 45; ++level) withNews += first_play::newsForLevel(level).empty() ? 0 : 1;
    EXPECT_EQ(withNews, 5) << "only the five levels that open something";
    for (const News& n : news) {
        SCOPED_TRACE(n.level);
        EXPECT_EQ(first_play::newsForLevel(n.level), n.words);
        store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, n.level);
        PlayingScene* floor = playLevel(n.level);
        ASSERT_NE(floor, nullptr);
        harness().frames(2);
        ASSERT_TRUE(floor->news().isShowing());
        const float held = floor->timeLeft();
        harness().wait(1);
        EXPECT_FLOAT_EQ(floor->timeLeft(), held) << "the clock waits under the card";
        const pf::Vec2 card = centre(floor->news().card());
        harness().tap(card.x, card.y);
        EXPECT_FALSE(floor->news().isShowing());
        harness().wait(1);
        EXPECT_LT(floor->timeLeft(), held);
    }
    EXPECT_EQ(first_play::shown(), (std::vector<std::string>{"news:5", "news:11", "news:21", "news:31", "news:41"}));
    // Once the level has been won, it has nothing new to say.
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 6);
    PlayingScene* again = playLevel(5);
    ASSERT_NE(again, nullptr);
    harness().frames(2);
    EXPECT_FALSE(again->news().isShowing());
}

TEST_F(Guidance, WithTheGuidanceOffTheFloorIsThePlainFloor) {
    first_play::setGuidanceOn(false);
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 5);
    for (int level : {1, 5}) {
        SCOPED_TRACE(level);
        PlayingScene* floor = playLevel(level);
        ASSERT_NE(floor, nullptr);
        harness().wait(8);
        for (const char* added : {"pauseButton", "guidanceLayer", "newsCard", "pausePanel"})
            EXPECT_EQ(floor->getChildByName(added), nullptr) << added;
        harness().keyRelease(FloorPause::KEY_P);
        EXPECT_FALSE(floor->pausePart().isPaused()) << "no key pauses the plain floor";
        // A script's pause still holds it.
        ASSERT_TRUE(pause_switch::pause());
        EXPECT_TRUE(floor->pausePart().isPaused());
        ASSERT_TRUE(pause_switch::resume());
        EXPECT_FALSE(floor->pausePart().isPaused());
    }
    EXPECT_TRUE(first_play::shown().empty());
}

TEST_F(Guidance, AWinAndALossLeaveTheirOutcomeStarsAndResultLine) {
    // A win of level 1: what the floor paid, the stars by the clock at the last serve.
    PlayingScene* floor = playLevel(1);
    ASSERT_NE(floor, nullptr);
    const int coinsBefore = readTotalCoin();
    ASSERT_TRUE(player->playLevel(40));
    const LevelOutcome& won = lastLevelOutcome();
    EXPECT_EQ(won.levelNum, 1);
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.served, 5);
    EXPECT_EQ(won.quota, 5);
    EXPECT_EQ(won.coinsEarned, readTotalCoin() - coinsBefore);
    EXPECT_FLOAT_EQ(won.timeLeft, player->serves().back().timeLeft);
    EXPECT_EQ(readStars(1), starsForTimeLeft(won.timeLeft, 35));
    EXPECT_GE(readStars(1), 1);

    // A loss of level 2 with nothing served.
    PlayingScene* lost = playLevel(2);
    ASSERT_NE(lost, nullptr);
    harness().wait(50);
    const LevelOutcome& out = lastLevelOutcome();
    EXPECT_EQ(out.levelNum, 2);
    EXPECT_FALSE(out.won);
    EXPECT_EQ(out.served, 0);
    EXPECT_EQ(resultLine(out), "Served 0 / 7 \u00b7 7 more needed \u00b7 +0 coins");
    EXPECT_EQ(readStars(2), 0);
}

} // namespace
