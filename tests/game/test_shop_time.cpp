// The extra-time offer: prices and ticks given back, only time already run, pulses, several buys per opening, the stopped clock.
#include <string>
#include <vector>

#include "base/Array.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "shop/BtnScoop.h"
#include "test_shop_support.h"
#include "ui/Button.h"

namespace {

// Ties an offer's number to its price in coins and to the clock ticks it gives back, where ten
// ticks are one second of level time. Two parameterised tests take each offer with enough time run
// and with too little; the later tests cover pulses, several buys and the stopped clock. The usual
// order is to put coins in the store, start the level, let the clock run, open the window and tap
// an offer. Results are read from the store as well as the scene, because a buy must show in both.
struct OfferCase {
    int offer = 0; // 1..3
    int price = 0;
    int ticks = 0;
};

constexpr OfferCase OFFERS[3] = {{1, 30, 200}, {2, 55, 400}, {3, 80, 600}};

// Counts exact matches of one sound, so other sounds from the same stretch do not upset the check.
int countOf(const std::vector<std::string>& effects, const std::string& path) {
    int n = 0;
    for (const auto& e : effects) n += e == path ? 1 : 0;
    return n;
}

// The helpers work on `scene`, which is null until startLevel has run, so a test starts its level
// before calling them. Those that end in an ASSERT must return void for gtest, and a failed ASSERT
// leaves the helper only, not the test that called it.
class ExtraTime : public ShopTest {
protected:
    // Reads the stored purse rather than the scene's label, so a count that was only displayed
    // does not pass for one that was saved.
    int coins() { return store().getIntegerForKey(PlayingScene::TOTAL_COIN, 0); }
    pf::Sprite* offer(int n) const {
        return n == 1 ? scene->timeOption1() : n == 2 ? scene->timeOption2() : scene->timeOption3();
    }
    void tapCentre(const pf::Node* node) {
        const pf::Vec2 at = ScriptedPlayer::screenCentre(node);
        harness().tap(at.x, at.y);
    }
    float openY() const { return scene->visibleSize().height / 2; }
    // The closed place is half the window's own height above the top edge: on a view 800 high, a
    // window 400 high rests at 1000 when closed and at 400 when open.
    float closedY() const { return scene->visibleSize().height + scene->timeWindow()->getContentSize().height / 2; }
    void openWindow() {
        tapCentre(scene->btnTime());
        // The slide must be over within 0.4 s, since the next line compares the position exactly
        // and any remaining movement would fail it.
        harness().wait(0.4f);
        ASSERT_EQ(scene->timeWindow()->getPositionY(), openY());
    }
    void closeWindow() {
        tapCentre(scene->btnTimeClose());
        harness().wait(0.4f);
        ASSERT_EQ(scene->timeWindow()->getPositionY(), closedY());
    }
    // The level clock's growth of the bar per tick.
    float step() const { return (1 / scene->levelTime()) * scene->tickInterval(); }
    // Lets the level clock run until `ticks` ticks have passed (counted on the time bar).
    void runTicks(int ticks) {
        // The bar counts from the start of the level, not from this call: after runTicks(190),
        // runTicks(210) adds only about twenty ticks. The target lies half a step past the count,
        // so float rounding at a tick boundary cannot decide the result. A tick takes six frames,
        // and sixty more are slack: 210 ticks get at most 1320 frames before the loop gives up.
        for (int frame = 0; frame < ticks * 6 + 60 && scene->timeBarScale() < step() * (float(ticks) + 0.5f); ++frame)
            harness().frames(1);
        ASSERT_GE(scene->timeBarScale(), step() * (float(ticks) + 0.5f));
    }
    // The sounds asked for since the last call, without the customers walking in on their own time.
    std::vector<std::string> takeOfferEffects() {
        std::vector<std::string> kept;
        for (auto& e : takeEffects())
            if (e != "sound/customer come.mp3") kept.push_back(e);
        return kept;
    }
};

// Adds only the parameter interface, because ExtraTime already brings in gtest's Test base and
// TestWithParam would bring in a second one.
class EachOffer : public ExtraTime, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(EachOffer, CostsItsPriceAndGivesBackItsTicks) {
    const OfferCase c = GetParam();
    // The purse holds exactly the price, so this also shows that a buy may empty it to 0.
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, c.price);
    PlayingScene* s = startLevel(45); // 630 s
    runTicks(c.ticks + 10);
    openWindow();
    const float leftBefore = s->timeLeft(), barBefore = s->timeBarScale();

    // Drops the sounds made so far, the window's opening among them, so that the exact comparison
    // below sees only those of the purchase.
    takeOfferEffects();
    tapCentre(offer(c.offer));
    EXPECT_EQ(takeOfferEffects(), std::vector<std::string>{"sound/sound/category_change1.mp3"});
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(s->coinLabel()->getString(), "0");
    // Ten ticks make a second, so offer 1 with 200 ticks must add 20 s, and offer 3 with 600 must
    // add 60 s.
    EXPECT_NEAR(s->timeLeft() - leftBefore, float(c.ticks) / 10, 1e-3) << "seconds given back";
    EXPECT_NEAR(s->timeBarScale(), barBefore - step() * float(c.ticks), 1e-5);
    EXPECT_EQ(s->timeBar()->getScaleX(), s->timeBarScale()) << "the bar shows the time given back at once";
    ASSERT_NE(s->purchaseParticle(), nullptr);
    EXPECT_EQ(s->purchaseParticle()->getParent(), s);
    EXPECT_EQ(s->purchaseParticle()->getLocalZOrder(), 20);
    EXPECT_EQ(s->timeWindow()->getPositionY(), openY()) << "the window stays open";
}

TEST_P(EachOffer, GivesBackOnlyTimeThatHasAlreadyRun) {
    const OfferCase c = GetParam();
    // 500 coins cover every price, so only the lack of elapsed time can be the reason for the
    // refusal.
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 500);
    PlayingScene* s = startLevel(45);
    runTicks(c.ticks - 10);
    openWindow();
    const float leftBefore = s->timeLeft(), barBefore = s->timeBarScale();
    takeOfferEffects();
    tapCentre(offer(c.offer));
    EXPECT_TRUE(takeOfferEffects().empty());
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(s->timeLeft(), leftBefore);
    EXPECT_EQ(s->timeBarScale(), barBefore);
    EXPECT_EQ(s->purchaseParticle(), nullptr);

    // Twenty ticks later the same offer has time to give back.
    closeWindow();
    // The target counts from the level's start, so this runs only the twenty ticks missing between
    // ticks - 10 and ticks + 10.
    runTicks(c.ticks + 10);
    openWindow();
    tapCentre(offer(c.offer));
    EXPECT_EQ(coins(), 500 - c.price);
    EXPECT_LE(s->timeLeft(), s->levelTime()) << "never more than the level time";
}

// Three offers and two parameterised tests make six test cases, with names ending in Offer1 to
// Offer3.
INSTANTIATE_TEST_SUITE_P(Offers, EachOffer, ::testing::ValuesIn(OFFERS),
                         [](const auto& info) { return "Offer" + std::to_string(info.param.offer); });

TEST_F(ExtraTime, OffersPulseAboveZeroOneAndTwoCoinsAndTwentyNineCoinsBuyNothing) {
    struct Case {
        int coins = 0;
        // Indexed by offer number minus one; offer n is expected to pulse once the purse holds at
        // least n coins.
        bool pulses[3];
    };
    for (const Case c : {Case{0, {false, false, false}}, Case{1, {true, false, false}}, Case{2, {true, true, false}},
                         Case{3, {true, true, true}}, Case{29, {true, true, true}}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        store().setIntegerForKey(PlayingScene::TOTAL_COIN, c.coins);
        // Each case opens a new scene, so its bar and pulses do not carry over from the case
        // before.
        PlayingScene* s = startLevel(45);
        runTicks(250); // enough time run for offer 1
        openWindow();
        harness().wait(0.35f); // 0.75 s after the tap: on the way down to 0.9
        for (int n = 1; n <= 3; ++n) {
            // Only 250 ticks have run, too few for offers 2 and 3, yet these must pulse too when
            // the coins suffice: the pulse follows the purse, not the clock.
            const bool pulsing = offer(n)->getNumberOfRunningActions() > 0;
            EXPECT_EQ(pulsing, c.pulses[n - 1]) << "offer " << n;
            if (c.pulses[n - 1]) {
                EXPECT_LT(offer(n)->getScale(), 1.0f) << "offer " << n;
                EXPECT_GE(offer(n)->getScale(), 0.9f) << "offer " << n;
            } else {
                EXPECT_EQ(offer(n)->getScale(), 1.0f) << "offer " << n;
            }
        }
        // A pulse is a hint, not a price: no offer can be bought with fewer than 30 coins.
        const float leftBefore = s->timeLeft();
        takeOfferEffects();
        for (int n = 1; n <= 3; ++n) tapCentre(offer(n));
        EXPECT_TRUE(takeOfferEffects().empty());
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(s->timeLeft(), leftBefore);
    }
}

TEST_F(ExtraTime, SeveralOffersInOneOpeningOnePerTouchWhileTimeToGiveBackLasts) {
    // The buys leave 200 - 80 = 120, then 120 - 55 = 65, then 65 - 30 = 35. The fourth tap could
    // still be paid from 35 coins, so its refusal comes from the clock: about 100 ticks are left
    // and offer 1 needs 200.
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 200);
    PlayingScene* s = startLevel(45);
    runTicks(1300);
    openWindow();
    const float leftAtOpen = s->timeLeft();
    struct Tap {
        int offer = 0;
        int coinsAfter = 0;
        float secondsBack = 0; // in total since the window opened
    };
    // 1300 ticks have run: 600 + 400 + 200 come back, then only 100 are left to give.
    for (const Tap t : {Tap{3, 120, 60}, Tap{2, 65, 100}, Tap{1, 35, 120}, Tap{1, 35, 120}}) {
        SCOPED_TRACE("offer " + std::to_string(t.offer) + " for " + std::to_string(t.coinsAfter));
        tapCentre(offer(t.offer));
        EXPECT_EQ(coins(), t.coinsAfter);
        EXPECT_EQ(s->coinLabel()->getString(), std::to_string(t.coinsAfter));
        EXPECT_NEAR(s->timeLeft() - leftAtOpen, t.secondsBack, 1e-2);
    }
    EXPECT_GT(s->timeBarScale(), 0.0f);
}

TEST_F(ExtraTime, TheClockStandsStillWhileTheWindowIsOpenAndEveryOtherTouchIsIgnored) {
    // 100 coins and 250 ticks are enough for offer 1, so the tap during the slide below can fail
    // only because the window is still moving.
    store().setIntegerForKey(PlayingScene::TOTAL_COIN, 100);
    PlayingScene* s = startLevel(5); // 91 s
    runTicks(250);
    takeOfferEffects();

    const pf::Vec2 timeButton = ScriptedPlayer::screenCentre(s->btnTime());
    harness().touchDown(timeButton.x, timeButton.y);
    // Read while the button is still held down. The later exact comparisons with these values
    // therefore also demand that no tick passes between the press and the open window.
    const float leftAtOpen = s->timeLeft(), barAtOpen = s->timeBar()->getScaleX();
    harness().touchUp(timeButton.x, timeButton.y);
    EXPECT_EQ(countOf(takeOfferEffects(), "sound/Swoosh.wav"), 1);
    // A tap while the window is still coming down buys nothing.
    tapCentre(offer(1));
    // Proves that the tap really fell within the slide; otherwise the unchanged purse would say
    // nothing about taps during the move.
    EXPECT_NE(s->timeWindow()->getPositionY(), openY()) << "the tap came during the move";
    EXPECT_EQ(coins(), 100);
    harness().wait(0.4f);
    ASSERT_EQ(s->timeWindow()->getPositionY(), openY());
    EXPECT_EQ(s->timeShade()->getOpacity(), 255);

    // Open for longer than the level lasts: no tick, no time-out.
    harness().wait(100);
    // About 66 of the 91 seconds were left, so a running clock would have ended the level within
    // these 100 seconds.
    EXPECT_EQ(layer<PlayingScene>(), s);
    EXPECT_EQ(runningTransition(), nullptr);
    EXPECT_EQ(s->timeLeft(), leftAtOpen);
    EXPECT_EQ(s->timeBar()->getScaleX(), barAtOpen);

    // The floor takes nothing: no cone, no family switch, no scoop, no store.
    tapCentre(s->btnCone1());
    EXPECT_EQ(s->coneArr()->count(), 0u);
    tapCentre(s->btnIngredientFruit());
    EXPECT_FALSE(s->fruitIngredientArr()->at<pf::Node>(0)->isVisible());
    const pf::Vec2 freeTub = ScriptedPlayer::screenCentre(s->btnScoopArr()->at<BtnScoop>(3));
    // Uses a separate press and release because a dragged scoop has to be looked for while the
    // finger is still down.
    harness().touchDown(freeTub.x, freeTub.y);
    EXPECT_EQ(s->draggedScoop(), nullptr);
    harness().touchUp(freeTub.x, freeTub.y);
    tapCentre(s->btnScoopArr()->at<BtnScoop>(8)); // locked
    EXPECT_FALSE(s->isStoreWindowOpen());
    EXPECT_EQ(coins(), 100);

    // Closing starts the clock again at once; during the move up nothing answers.
    takeOfferEffects();
    const pf::Vec2 close = ScriptedPlayer::screenCentre(s->btnTimeClose());
    harness().touchDown(close.x, close.y);
    EXPECT_EQ(s->timeLeft(), leftAtOpen);
    harness().touchUp(close.x, close.y);
    EXPECT_EQ(countOf(takeOfferEffects(), "sound/Swoosh.wav"), 1);
    tapCentre(s->btnTime());
    tapCentre(s->btnCone1());
    // A second swoosh here would mean that the time button had answered while the window was still
    // moving up.
    EXPECT_EQ(countOf(takeOfferEffects(), "sound/Swoosh.wav"), 0);
    EXPECT_EQ(s->coneArr()->count(), 0u);
    harness().wait(0.4f);
    EXPECT_EQ(s->timeWindow()->getPositionY(), closedY()) << "the tap during the move did not reopen it";
    EXPECT_EQ(s->timeShade()->getOpacity(), 0);
    harness().wait(1);
    // At least 1.4 s have passed since the release, so a loss of more than 0.9 s leaves room for
    // the clock's 0.1 s steps.
    EXPECT_LT(s->timeLeft(), leftAtOpen - 0.9f) << "the clock runs again";
    EXPECT_NE(player->placeCone(1), nullptr);
}

TEST_F(ExtraTime, TheTimeButtonDoesNothingWhileTheStoreIsOpen) {
    PlayingScene* s = startLevel(5);
    const pf::Vec2 lockedTub = ScriptedPlayer::screenCentre(s->btnScoopArr()->at<BtnScoop>(8));
    harness().tap(lockedTub.x, lockedTub.y);
    harness().wait(0.4f);
    ASSERT_TRUE(s->isStoreWindowOpen());
    takeOfferEffects();
    tapCentre(s->btnTime());
    harness().wait(0.4f);
    EXPECT_EQ(s->timeWindow()->getPositionY(), closedY());
    EXPECT_EQ(countOf(takeOfferEffects(), "sound/Swoosh.wav"), 0);

    tapCentre(s->btnCloseWindow());
    harness().wait(0.4f);
    // With the store closed the same button must work again, which shows that the open store was
    // what held it back.
    openWindow();
}

} // namespace
