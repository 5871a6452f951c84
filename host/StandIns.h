// The desktop stand-ins for the phone host: house banner, interstitial card and exit dialogue.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "common/HostContract.h"
#include "core/Director.h"

namespace pf {
class HostBridge;
}

namespace host {

class StandIns {
public:
    // How the interstitial card behaves after a request: loads a moment later, at once, or never.
    enum class CardMode { Normal, Ready, Never };
    static constexpr float LOAD_SECONDS = 0.5f; // a request is "loaded" this long after it is made
    static constexpr float CARD_SECONDS = 4.0f; // a card closes itself after this long
    // During the first plays the card is the lesson: its steps come up one after another, this far apart.
    static constexpr float LESSON_STEP_SECONDS = 0.5f;

    explicit StandIns(bool noAds) : noAds_(noAds) {}
    // The six operations of the host activity's contract, under its class path.
    void registerOn(pf::HostBridge& bridge);

    void showBanner() { banner_ = !noAds_; }
    void hideBanner() { banner_ = false; }
    void requestInterstitial();
    void showInterstitial();
    // With --no-ads every card counts as closed at once.
    bool isInterstitialClosed() const { return noAds_ || card_ == Card::Closed; }
    void showExitDialogue() { dialogue_ = true; }

    // Host time passes (it runs while the game is in the background too).
    void tick(float seconds);
    // A touch while a card or the dialogue covers the game (design points).
    void touch(pf::InputKind kind, pf::Vec2 at);
    // The back key (Escape) while a card or the dialogue shows: closes the card, or stays.
    void backKey();

    void setCardMode(CardMode mode);
    // Dismisses the card that is showing; false, with `error`, when none is.
    bool closeCard(std::string& error);

    bool bannerVisible() const { return banner_; }
    bool cardShowing() const { return card_ == Card::Showing; }
    bool dialogueShowing() const { return dialogue_; }
    // A card or the dialogue takes every touch and the back key.
    bool modal() const { return cardShowing() || dialogue_; }
    bool quitRequested() const { return quit_; }
    // A card's clock is running (loading in normal mode, or showing): time changes what it shows.
    bool counting() const { return (card_ == Card::Loading && mode_ == CardMode::Normal) || card_ == Card::Showing; }
    // Whole seconds before the card closes itself (rounded up).
    int cardSecondsLeft() const;
    // The game tip on the card showing now.
    const char* cardTip() const;
    // The card showing now is the lesson (the first plays), and how many of its steps are up.
    bool cardIsLesson() const { return cardShowing() && lesson_; }
    int lessonStepsShown() const { return cardIsLesson() ? lessonSteps_ : 0; }
    // The player has touched the screen with a finger: the card says "Tap", not "Click".
    void setTouchScreen(bool touch) { touchScreen_ = touch; }
    bool touchScreen() const { return touchScreen_; }
    // How the card says it closes: "Tap to close" on a touch screen, "Click to close" otherwise.
    const char* closeWords() const { return touchScreen_ ? "Tap to close" : "Click to close"; }

    // Where things are, in design points (drawing and hit tests share these).
    static pf::Rect bannerRect();
    static pf::Rect dialogueRect();
    static pf::Rect stayButtonRect();
    static pf::Rect quitButtonRect();

private:
    enum class Card { None, Loading, Loaded, Showing, Closed };
    bool noAds_;
    bool banner_ = false, dialogue_ = false, quit_ = false;
    Card card_ = Card::None;
    CardMode mode_ = CardMode::Normal;
    float cardTimer_ = 0;
    int tip_ = -1;
    bool lesson_ = false;
    int lessonSteps_ = 0;
    bool touchScreen_ = false;
    void revealLessonSteps();
    bool pressOnModal_ = false; // the current touch began on the card or the dialogue
    pf::Vec2 pressAt_;
};

} // namespace host
