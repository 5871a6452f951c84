// The level-result scenes: title, coin total, three pulsing items and the settings overlay.
#include "levels/ResultScene.h"

#include <cstdio>

#include "core/Director.h"
#include "core/Transition.h"
#include "levels/SavedProgress.h"
#include "levels/SelectionScene.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "shell/DumpHelpers.h"
#include "shell/HostCalls.h"
#include "shell/MainScene.h"
#include "shell/MenuAnimations.h"
#include "shell/PageAddresses.h"
#include "shell/SceneSetup.h"
#include "shell/Sounds.h"
#include "shop/PlayingScene.h"

OverlayPlace ResultScene::overlayPlace() { return {{904.8571f, 529.4336f}, 0, pages::GAME_STORE_PAGE}; }

bool ResultScene::init() {
    if (!pf::Layer::init()) return false;
    visibleSize = pf::Director::getInstance()->getVisibleSize();

    listenForTouches(this);

    host::showAddBanner();
    setKeyboardEnabled(true);

    background = pf::Sprite::create("LastScene/bg.png");
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(background, 0);

    titleSprite = pf::Sprite::create(titlePicture());
    titleSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(titleSprite, 0);

    char coins[16];
    std::snprintf(coins, sizeof coins, "%d", readTotalCoin());
    coinLabel = pf::Label::createWithTTF(coins, "fonts/arial.ttf", 25, pf::Size::ZERO, pf::TextHAlignment::LEFT,
                                         pf::TextVAlignment::TOP);
    coinLabel->setPosition(360.8844f, 223.14516f);
    coinLabel->setColor(pf::Color3B(255, 0, 0));
    titleSprite->addChild(coinLabel);

    replayItem = makeItem({337.47318f, 187.70769f}, "LastScene/replay.png", {41.748352f, 47.965515f});
    nextItem = makeItem({624.3254f, 187.70769f}, "LastScene/next.png", {45.122986f, 45.96881f});
    homeItem = makeItem({479.21194f, 187.70769f}, "LastScene/home.png", {42.592102f, 45.96884f});
    menu = pf::Menu::create(replayItem, nextItem, homeItem);
    menu->setPosition(0, 0);
    addChild(menu, 10);

    buildSettingsOverlay(this, overlayPlace());
    return true;
}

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

void ResultScene::btnCallBack(pf::Ref* item) {
    playClick();
    pf::Director* director = pf::Director::getInstance();
    if (item == replayItem) {
        // The level record is unchanged, so this is the level just played.
        director->replaceScene(pf::TransitionCrossFade::create(0.5f, PlayingScene::createScene()));
    } else if (item == nextItem) {
        director->replaceScene(pf::TransitionCrossFade::create(0.5f, SelectionScene::createScene()));
    } else if (item == homeItem) {
        director->replaceScene(pf::TransitionCrossFade::create(0.5f, MainScene::createScene()));
    }
}

bool ResultScene::onTouchBegan(pf::Touch* touch, pf::Event* event) {
    (void)event;
    settingsOverlayTouchBegan(this, overlayPlace(), convertToNodeSpace(touch->getLocation()));
    return true;
}

void ResultScene::onTouchMoved(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

void ResultScene::onTouchEnded(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

void ResultScene::onTouchCancelled(pf::Touch* touch, pf::Event* event) {
    (void)touch;
    (void)event;
}

void ResultScene::onKeyReleased(int keyCode) { host::keyReleased(keyCode); }
