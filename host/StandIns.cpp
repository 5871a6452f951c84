// The desktop stand-ins for the phone host: when the card loads, shows and closes; the dialogue's buttons.
#include "StandIns.h"

#include <algorithm>
#include <cmath>

#include "levels/FirstPlay.h"
#include "services/HostBridge.h"

namespace host {

namespace {
// Frame times add up in floating point: a timer within this of zero has run out.
constexpr float kTimerSlack = 1e-4f;
const char* const kTips[] = {
    "Tap a cone button for a cone, drag a scoop onto it, then drag the cone onto the order bubble.",
    "The quicker you serve, the more you earn: up to four coins a cone.",
    "Spoilt a cone? Drop it in the dustbin and start again.",
    "Coins buy new flavours and toppings in the store.",
    "Later levels open more cone shapes, places and topping families.",
};
// Taken from the array, so a tip added to or removed from the list needs no other change.
constexpr int kTipCount = int(sizeof kTips / sizeof kTips[0]);
} // namespace

// The callbacks hold `this`, so this object must stay alive, and in the same place, for as long as
// the bridge may call them.
void StandIns::registerOn(pf::HostBridge& bridge) {
    using namespace activity;
    bridge.registerVoid(CLASS_PATH, SHOW_ADD_BANNER.name, [this] { showBanner(); });
    bridge.registerVoid(CLASS_PATH, HIDE_ADD_BANNER.name, [this] { hideBanner(); });
    bridge.registerVoid(CLASS_PATH, REQUEST_NEW_INTERSTITIAL.name, [this] { requestInterstitial(); });
    bridge.registerVoid(CLASS_PATH, SHOW_ADMOB_INTERSTITIAL.name, [this] { showInterstitial(); });
    bridge.registerBool(CLASS_PATH, IS_INTERSTIAL_CLOSED.name, [this] { return isInterstitialClosed(); });
    bridge.registerVoid(CLASS_PATH, SHOW_EXIT_DIALOGUE.name, [this] { showExitDialogue(); });
}

// In Never mode the card stays in Loading, because `tick` counts that state down only in Normal
// mode. In Normal mode a repeated request starts the wait again, even for a card already loaded.
void StandIns::requestInterstitial() {
    if (noAds_) {
        card_ = Card::Closed;
        return;
    }
    if (card_ == Card::Showing) return; // the card on screen stays until it is dismissed
    cardTimer_ = LOAD_SECONDS;
    card_ = mode_ == CardMode::Ready ? Card::Loaded : Card::Loading;
}

void StandIns::showInterstitial() {
    if (card_ != Card::Loaded) return; // not ready yet, already shown, or closed: harmless
    card_ = Card::Showing;
    cardTimer_ = CARD_SECONDS;
    // Asked once as the card opens and kept in `lesson_`, so a card does not change its kind while
    // it shows. Otherwise the next tip is taken; `tip_` starts at -1, so the first is number 0,
    // and the last is followed by the first.
    lesson_ = first_play::lessonDue();
    lessonSteps_ = 0;
    if (lesson_)
        revealLessonSteps();
    else
        tip_ = (tip_ + 1) % kTipCount;
}

void StandIns::revealLessonSteps() {
    const float shownFor = CARD_SECONDS - cardTimer_ + kTimerSlack;
    // The first step is due at once and another after each half second: with 3.0 of the 4 seconds
    // left, 1.0001 / 0.5 cuts to 2, so three are due. The slack stops rounding from delaying a
    // step by a frame. The loop catches up after a long frame and notes each step once per
    // showing.
    const int due = std::min(int(first_play::LESSON.size()), 1 + int(shownFor / LESSON_STEP_SECONDS));
    while (lessonSteps_ < due) first_play::noteShown(first_play::LESSON[size_t(lessonSteps_++)].id);
}

// A loaded card has no time limit and waits for `showInterstitial`. One call makes at most one
// change of state.
void StandIns::tick(float seconds) {
    if (card_ == Card::Loading && mode_ == CardMode::Normal) {
        cardTimer_ -= seconds;
        if (cardTimer_ <= kTimerSlack) card_ = Card::Loaded;
    } else if (card_ == Card::Showing) {
        cardTimer_ -= seconds;
        if (cardTimer_ <= kTimerSlack)
            card_ = Card::Closed;
        else if (lesson_)
            revealLessonSteps();
    }
}

void StandIns::setCardMode(CardMode mode) {
    mode_ = mode;
    // A waiting card is ready at once. Changing to Never does not take back a card already loaded.
    if (mode == CardMode::Ready && card_ == Card::Loading) card_ = Card::Loaded;
}

bool StandIns::closeCard(std::string& error) {
    if (card_ != Card::Showing) {
        error = "no interstitial card is showing";
        return false;
    }
    card_ = Card::Closed;
    return true;
}

// A release counts only if its press began while a card or the dialogue was up. A finger already
// down on the game when the card appears therefore does not close it by lifting.
void StandIns::touch(pf::InputKind kind, pf::Vec2 at) {
    if (kind == pf::InputKind::TouchBegan) {
        pressOnModal_ = modal();
        pressAt_ = at;
        return;
    }
    if (kind == pf::InputKind::TouchCancelled) {
        pressOnModal_ = false;
        return;
    }
    if (kind != pf::InputKind::TouchEnded || !pressOnModal_) return;
    pressOnModal_ = false;
    // The dialogue goes first when both are up, so one release never acts on both. Quit only sets
    // a flag and leaves the dialogue open; a card closes wherever it is released.
    if (dialogue_) {
        // A button counts when the finger went down and came up on it.
        if (stayButtonRect().containsPoint(pressAt_) && stayButtonRect().containsPoint(at))
            dialogue_ = false;
        else if (quitButtonRect().containsPoint(pressAt_) && quitButtonRect().containsPoint(at))
            quit_ = true;
    } else if (card_ == Card::Showing) {
        card_ = Card::Closed;
    }
}

// As with touches, the dialogue comes before the card. Back only dismisses it and never asks to
// quit.
void StandIns::backKey() {
    if (dialogue_)
        dialogue_ = false;
    else if (card_ == Card::Showing)
        card_ = Card::Closed;
}

// Rounded up, 3.2 seconds left shows 4 and 0.3 shows 1.
int StandIns::cardSecondsLeft() const { return card_ == Card::Showing ? int(std::ceil(cardTimer_)) : 0; }

const char* StandIns::cardTip() const { return tip_ >= 0 && !lesson_ ? kTips[tip_] : ""; }

pf::Rect StandIns::bannerRect() { return {240, 610, 480, 30}; }
// Spans x 270 to 690 and y 200 to 440, centred on the 960 x 640 screen. The buttons must stay
// inside it.
pf::Rect StandIns::dialogueRect() { return {270, 200, 420, 240}; }
// Spans x 300 to 470; the quit button starts at 490, so the 20 points between them belong to
// neither.
pf::Rect StandIns::stayButtonRect() { return {300, 225, 170, 64}; }
pf::Rect StandIns::quitButtonRect() { return {490, 225, 170, 64}; }

} // namespace host
