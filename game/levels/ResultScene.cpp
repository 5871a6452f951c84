// The level-result scene: title, coin total, how the level went, three pulsing items and the settings overlay.
#include "levels/ResultScene.h"

#include <cstdio>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "core/Transition.h"
#include "levels/LevelOutcome.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "common/DumpHelpers.h"
#include "common/HostCalls.h"
#include "common/MenuAnimations.h"
#include "common/PageAddresses.h"
#include "common/Routes.h"
#include "common/SceneSetup.h"
#include "common/Sounds.h"

// The settings overlay stands at the top right; its link opens the game's store page.
ResultScene::ResultScene(const ResultTitle& title)
    : MenuScene({{904.8571f, 529.4336f}, 0, pages::GAME_STORE_PAGE}), title_(title) {}

// Builds the scene from back to front: background, title picture, the texts and stars on that
// picture, the three items, then the overlay. The title picture has to exist before the labels and
// addStars, because they become its children and are placed in its space, not the screen's.
bool ResultScene::init() {
    if (!pf::Layer::init()) return false;
    visibleSize = pf::Director::getInstance()->getVisibleSize();
    const float w = visibleSize.width, h = visibleSize.height;

    listenForTouches(this);

    activity::showAddBanner();
    setKeyboardEnabled(true);

    // Added before the title picture, which has the same order 0, so that it lies behind it.
    background = pf::Sprite::create("LastScene/bg.png");
    background->setPosition(w / 2, h / 2);
    addChild(background, 0);

    // After a loss the festive rays and confetti give way to a quiet evening sky, laid over them.
    if (!title_.won) {
        calmBackdrop = pf::Sprite::create("LastScene/calm.png");
        calmBackdrop->setName("calmBackdrop");
        // The sky is a child of the background, so its centre is half the background's own size,
        // not half the screen's.
        const pf::Size& under = background->getContentSize();
        calmBackdrop->setPosition(under.width / 2, under.height / 2);
        background->addChild(calmBackdrop);
    }

    titleSprite = pf::Sprite::create(title_.picture);
    titleSprite->setPosition(w / 2, h / 2);
    addChild(titleSprite, 0);

    // The longest int, -2147483648, takes 11 characters and the closing zero, so 16 are enough.
    char coins[16];
    std::snprintf(coins, sizeof coins, "%d", readTotalCoin());
    coinLabel = pf::Label::createWithTTF(coins, "fonts/arial.ttf", 25, pf::Size::ZERO, pf::TextHAlignment::LEFT,
                                         pf::TextVAlignment::TOP);
    coinLabel->setPosition(360.8844f, 223.14516f);
    coinLabel->setColor(pf::Color3B{255, 0, 0});
    titleSprite->addChild(coinLabel);

    // The line is shown after a win and after a loss alike; only the stars depend on `won`.
    const LevelOutcome& outcome = lastLevelOutcome();
    resultLabel = pf::Label::createWithTTF(resultLine(outcome), "fonts/arial.ttf", 22, pf::Size::ZERO,
                                           pf::TextHAlignment::CENTER, pf::TextVAlignment::CENTER);
    resultLabel->setName("resultLine");
    resultLabel->setPosition(RESULT_LINE_X, RESULT_LINE_Y);
    resultLabel->setColor(pf::Color3B{110, 62, 40});
    titleSprite->addChild(resultLabel);
    if (title_.won) {
        // Has to be set before addStars, which compares each star's index with it. After a loss it
        // stays 0 and the `stars` pointers stay null.
        starsWon = starsOf(outcome);
        addStars();
    }

    // The second position places the icon within its item, the first the item within the menu. The
    // three pointers are kept because btnCallBack recognises the items by them.
    replayItem = makeItem({337.47318f, 187.70769f}, "LastScene/replay.png", {41.748352f, 47.965515f});
    nextItem = makeItem({624.3254f, 187.70769f}, "LastScene/next.png", {45.122986f, 45.96881f});
    homeItem = makeItem({479.21194f, 187.70769f}, "LastScene/home.png", {42.592102f, 45.96884f});
    // With the menu at the origin, the items' positions are also positions in the scene.
    menu = pf::Menu::create(replayItem, nextItem, homeItem);
    menu->setPosition(0, 0);
    addChild(menu, 10);

    settingsOverlay().build();
    return true;
}

void ResultScene::addStars() {
    // The middle star stands a little higher and larger; each pops in after the one before.
    const float xs[3] = {RESULT_LINE_X - STAR_STEP, RESULT_LINE_X, RESULT_LINE_X + STAR_STEP};
    // The first `starsWon` stars from the left are filled: with 2, the left and middle ones are
    // filled and the right one is empty.
    for (int i = 0; i < 3; ++i) {
        const bool earned = i < starsWon;
        pf::Sprite* star = pf::Sprite::create(earned ? "LastScene/star.png" : "LastScene/star-empty.png");
        star->setName("star" + std::to_string(i + 1));
        // The middle star stands at 322 and its neighbours at 310; across, the three stand at 248,
        // 310 and 372.
        star->setPosition(xs[i], STAR_Y + (i == 1 ? 12.0f : 0.0f));
        const float size = i == 1 ? 1.0f : 0.8f;
        if (earned && calmMotion()) {
            // Calm motion: the star fades in at its size, at the same moment, for the same time.
            star->setScale(size);
            // Without this the star would be in plain view during its delay and then vanish to
            // fade in.
            star->setOpacity(0);
            star->runAction(pf::Sequence::create(pf::DelayTime::create(STAR_FIRST_DELAY + STAR_GAP * float(i)),
                                                 pf::FadeIn::create(0.6f)));
        } else if (earned) {
            // Scale 0 hides the star until its delay is over. The delays are 0.35, 0.65 and 0.95 s
            // and each pop lasts 0.6 s, so a star starts when the one before is halfway, and the
            // third settles at 1.55 s.
            star->setScale(0);
            star->runAction(pf::Sequence::create(pf::DelayTime::create(STAR_FIRST_DELAY + STAR_GAP * float(i)),
                                                 pf::EaseElasticOut::create(pf::ScaleTo::create(0.6f, size), 0.35f)));
        } else {
            // An empty star takes no part in the sequence: it stands at its full size from the
            // start.
            star->setScale(size);
        }
        titleSprite->addChild(star);
        stars[i] = star;
    }
}

// Makes one item: the common button pictures with an icon on top. The icon is the item's child, so
// it follows the item's pulse and adds its own. Each gets a separate action, because a running
// action belongs to one node.
pf::MenuItemImage* ResultScene::makeItem(const pf::Vec2& position, const char* icon, const pf::Vec2& iconPosition) {
    auto* item = pf::MenuItemImage::create("LastScene/1.png", "LastScene/2.png",
                                           [this](pf::Ref* sender) { btnCallBack(sender); });
    item->setPosition(position);
    pf::Sprite* iconSprite = pf::Sprite::create(icon);
    iconSprite->setPosition(iconPosition);
    item->addChild(iconSprite);
    item->runAction(pulseForever());
    iconSprite->runAction(pulseForever());
    return item;
}

// The three items share this callback and are told apart by pointer. The click sounds before the
// comparison, so it is heard whichever item was pressed.
void ResultScene::btnCallBack(pf::Ref* item) {
    playClick();
    if (item == replayItem) {
        // The level record is unchanged, so this is the level just played.
        routes::show(Route::Playing, 0.5f);
    } else if (item == nextItem) {
        // Leads to a newly built map and does not start the next level itself; the map reads the
        // unlocked level and the stars from the store again, so it shows what this win added.
        pf::Director::getInstance()->replaceScene(pf::TransitionCrossFade::create(0.5f, SelectionScene::createScene()));
    } else if (item == homeItem) {
        routes::show(Route::MainMenu, 0.5f);
    }
}

namespace {
// Turns a pointer to a member into the dump function for that member, so that a plain field needs
// only a table row. `auto` lets the same template take sprites, items and the size.
template<auto Member>
constexpr auto FIELD = &dumpMember<ResultScene, Member>;
constexpr auto COINS = &dumpLabelText<ResultScene, &ResultScene::coinLabel>;
constexpr auto OVERLAY = &MenuScene::dumpOverlayRow<ResultScene>;

// Before init there is no label, and the field is then written as an empty string, not left out.
void dumpResultLine(pf::DumpFields& fields, const char* name, const ResultScene& scene) {
    fields.set(name, scene.resultLabel ? scene.resultLabel->getString() : std::string());
}

// The stars are shown after a win only.
void dumpStars(pf::DumpFields& fields, const char* name, const ResultScene& scene) {
    if (scene.title().won) fields.set(name, scene.starsWon);
}

// The fields of the dump, in the order of the scene's documents: the coin total comes first on the
// game-over scene, after the title on the level-completed one.
constexpr DumpRow<ResultScene> COIN_FIRST_ROWS[] = {
    {"coinLabel", COINS},
    {"settingBtn .. isVolumeOn", OVERLAY},
    {"background", FIELD<&ResultScene::background>},
    {"titleSprite", FIELD<&ResultScene::titleSprite>},
    {"replayItem", FIELD<&ResultScene::replayItem>},
    {"nextItem", FIELD<&ResultScene::nextItem>},
    {"homeItem", FIELD<&ResultScene::homeItem>},
    {"menu", FIELD<&ResultScene::menu>},
    {"visibleSize", FIELD<&ResultScene::visibleSize>},
    {"resultLine", &dumpResultLine},
    {"stars", &dumpStars},
};
constexpr DumpRow<ResultScene> COIN_AFTER_TITLE_ROWS[] = {
    {"settingBtn .. isVolumeOn", OVERLAY},
    {"background", FIELD<&ResultScene::background>},
    {"titleSprite", FIELD<&ResultScene::titleSprite>},
    {"coinLabel", COINS},
    {"replayItem", FIELD<&ResultScene::replayItem>},
    {"nextItem", FIELD<&ResultScene::nextItem>},
    {"homeItem", FIELD<&ResultScene::homeItem>},
    {"menu", FIELD<&ResultScene::menu>},
    {"visibleSize", FIELD<&ResultScene::visibleSize>},
    {"resultLine", &dumpResultLine},
    {"stars", &dumpStars},
};
} // namespace

// The overlay's controls come first, from the base class, then the three items in the order they
// have in the menu.
void ResultScene::listControls(std::vector<pf::Rect>& out) const {
    MenuScene::listControls(out);
    touch_targets::addControl(out, replayItem);
    touch_targets::addControl(out, nextItem);
    touch_targets::addControl(out, homeItem);
}

// Both tables hold the same fields and differ only in where coinLabel stands, so a field added to
// one has to be added to the other.
void ResultScene::dumpFields(pf::DumpFields& fields) const {
    if (title_.coinLabelFirst)
        dumpRows(fields, *this, COIN_FIRST_ROWS);
    else
        dumpRows(fields, *this, COIN_AFTER_TITLE_ROWS);
}
