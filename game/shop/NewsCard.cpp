// The news card: when it comes up, holding the floor, and going.
#include "shop/NewsCard.h"

#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "levels/FirstPlay.h"
#include "scene/EventListener.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {
constexpr int NEWS_Z = 25; // over the floor and its windows, under the pause panel
constexpr float CARD_X = 480, CARD_Y = 380;
constexpr const char* WAIT_KEY = "newsWait";
constexpr const char* SHOW_KEY = "newsShow";
} // namespace

void NewsCard::build(int level) {
    // Without due news card_ stays null and showing_ false, so a later close() returns at once.
    if (!first_play::newsDue(level)) return;
    level_ = level;
    news_ = first_play::newsForLevel(level);
    card_ = pf::Sprite::create("PlayingScene/news/card.png");
    card_->setName("newsCard");
    card_->setPosition(CARD_X, CARD_Y);
    card_->setVisible(false);
    pf::Label* words = pf::Label::createWithTTF(news_, "fonts/arial.ttf", 30, pf::Size::ZERO,
                                                pf::TextHAlignment::CENTER, pf::TextVAlignment::CENTER);
    words->setColor(pf::Color3B{90, 51, 38});
    words->setPosition(card_->getContentSize().width / 2, card_->getContentSize().height / 2 + 2);
    card_->addChild(words);
    floor_.addChild(card_, NEWS_Z);

    // While the card shows, a tap anywhere closes it and reaches nothing else.
    auto* guard = pf::EventListenerTouchOneByOne::create();
    guard->setSwallowTouches(true);
    guard->onTouchBegan = [this](pf::Touch*, pf::Event*) {
        // Refusing the touch while the card is hidden lets it go on to the floor; once the card
        // shows, the touch is claimed here and swallowed.
        if (!showing_) return false;
        close();
        return true;
    };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(guard, card_);

    // The card waits for the floor's fade-in to end.
    card_->schedule(
        [this](float) {
            // Interval 0 runs this check every frame until the transition is over; it then
            // unschedules itself, so show() runs once.
            if (pf::Director::getInstance()->isInTransition()) return;
            card_->unschedule(WAIT_KEY);
            show();
        },
        0, WAIT_KEY);
}

void NewsCard::show() {
    showing_ = true;
    card_->setVisible(true);
    // The level is part of the key, as in "news:5", so each level's news is noted separately.
    first_play::noteShown("news:" + std::to_string(level_));
    holdFloor(floor_, true);
    // The timer sits on the card because holdFloor() passes the card over; on a held floor node it
    // would stand still and the card would not close by itself.
    card_->scheduleOnce([this](float) { close(); }, SHOW_SECONDS, SHOW_KEY);
}

void NewsCard::close() {
    // Both a tap and the timer end here; whichever comes second finds showing_ false and does not
    // resume the floor again.
    if (!showing_) return;
    showing_ = false;
    card_->unschedule(SHOW_KEY);
    card_->setVisible(false);
    holdFloor(floor_, false);
}

void NewsCard::holdFloor(pf::Node& node, bool hold) {
    // Returning before the loop spares the card's children as well as the card, so its whole
    // branch keeps running.
    if (&node == card_) return;
    if (hold)
        node.pause();
    else
        node.resume();
    // The hold is applied node by node down the tree, so the same walk with hold false must reach
    // the same nodes to set them going again.
    for (pf::Node* child : node.getChildren()) holdFloor(*child, hold);
}
