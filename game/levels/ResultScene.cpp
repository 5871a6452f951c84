// The level-result scenes: title, coin total, three pulsing items and the settings overlay.
#include "levels/ResultScene.h"

#include <cstdio>

#include "levels/GameOver.h"
#include "levels/LevelCompleted.h"
#include "core/Director.h"
#include "core/Transition.h"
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

// Builds and runs the scene shown after a level for two classes, which declare the fields
// themselves while the shared code reaches them through self(). init lays out the pictures, coin
// total, menu and overlay once, and afterwards the scene only reacts to input. A menu tap goes to
// btnCallBack, which picks the next scene, and a touch goes to the settings overlay, which may
// call back to hideMenuChild.
template<class Self>
SettingsOverlay ResultScene<Self>::settingsOverlay() {
    // A new overlay value is returned on each call, so what build() sets up has to live in the
    // scene for later calls to find it.
    return settingsOverlayOf(&self(), {{904.8571f, 529.4336f}, 0, pages::GAME_STORE_PAGE});
}

template<class Self>
void ResultScene<Self>::hideMenuChild(float dt) {
    (void)dt;
    settingsOverlay().hideChildren();
}

// Stops with false before creating anything when the base layer fails, so the fields are usable
// only after a true result.
template<class Self>
bool ResultScene<Self>::init() {
    if (!pf::Layer::init()) return false;
    Self& s = self();
    s.visibleSize = pf::Director::getInstance()->getVisibleSize();
    const float w = s.visibleSize.width, h = s.visibleSize.height;

    listenForTouches(this);

    activity::showAddBanner();
    setKeyboardEnabled(true);

    s.background = pf::Sprite::create("LastScene/bg.png");
    s.background->setPosition(w / 2, h / 2);
    addChild(s.background, 0);

    s.titleSprite = pf::Sprite::create(Self::titlePicture());
    s.titleSprite->setPosition(w / 2, h / 2);
    addChild(s.titleSprite, 0);

    // Sixteen bytes hold the longest 32-bit int, 11 characters with its sign, plus the terminator.
    char coins[16];
    std::snprintf(coins, sizeof coins, "%d", readTotalCoin());
    s.coinLabel = pf::Label::createWithTTF(coins, "fonts/arial.ttf", 25, pf::Size::ZERO, pf::TextHAlignment::LEFT,
                                           pf::TextVAlignment::TOP);
    s.coinLabel->setPosition(360.8844f, 223.14516f);
    s.coinLabel->setColor(pf::Color3B{255, 0, 0});
    // The label hangs from the title picture, so its position is measured from that picture and
    // not from the screen. Its text is set once here and does not follow later coin changes.
    s.titleSprite->addChild(s.coinLabel);

    s.replayItem = makeItem({337.47318f, 187.70769f}, "LastScene/replay.png", {41.748352f, 47.965515f});
    s.nextItem = makeItem({624.3254f, 187.70769f}, "LastScene/next.png", {45.122986f, 45.96881f});
    s.homeItem = makeItem({479.21194f, 187.70769f}, "LastScene/home.png", {42.592102f, 45.96884f});
    // The three items must exist before this call, and btnCallBack later recognises them by the
    // pointers stored just above.
    s.menu = pf::Menu::create(s.replayItem, s.nextItem, s.homeItem);
    s.menu->setPosition(0, 0);
    addChild(s.menu, 10);

    settingsOverlay().build();
    return true;
}

// The icon is a child of the item, so it inherits the item's pulse and adds its own. Each node
// gets a separate action from its own pulseForever() call.
template<class Self>
pf::MenuItemImage* ResultScene<Self>::makeItem(const pf::Vec2& position, const char* icon,
                                               const pf::Vec2& iconPosition) {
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

// The sender is matched by pointer against the stored items, and one that matches none only plays
// the click.
template<class Self>
void ResultScene<Self>::btnCallBack(pf::Ref* item) {
    playClick();
    if (item == self().replayItem) {
        // The level record is unchanged, so this is the level just played.
        routes::show(Route::Playing, 0.5f);
    } else if (item == self().nextItem) {
        // This opens a new level map, not the next level directly. The map reads the stored
        // unlocked level while it is built, so a level unlocked before this tap is shown open.
        pf::Director::getInstance()->replaceScene(pf::TransitionCrossFade::create(0.5f, SelectionScene::createScene()));
    } else if (item == self().homeItem) {
        routes::show(Route::MainMenu, 0.5f);
    }
}

template<class Self>
bool ResultScene<Self>::onTouchBegan(pf::Touch* touch, pf::Event* event) {
    (void)event;
    settingsOverlay().touchBegan(convertToNodeSpace(touch->getLocation()), [this](float dt) { hideMenuChild(dt); });
    return true;
}

template<class Self>
void ResultScene<Self>::onTouchMoved(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

template<class Self>
void ResultScene<Self>::onTouchEnded(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

template<class Self>
void ResultScene<Self>::onTouchCancelled(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

template<class Self>
void ResultScene<Self>::onKeyReleased(int keyCode) {
    activity::keyReleased(keyCode);
}

// The template bodies are visible only in this source, so these two lines provide the code
// promised by the header's extern declarations. Another result scene needs a line in both places,
// and its full class must be included here because self() casts to it.
template class ResultScene<GameOver>;
template class ResultScene<LevelCompleted>;
