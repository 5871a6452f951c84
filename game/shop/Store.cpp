// The store window's hooks into the shop floor, in their smallest honest form: while no store window
// has been built, nothing opens and no store touch does anything. The store itself replaces these.
#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "scene/Sprite.h"
#include "shop/PlayingScene.h"

// Builds no window yet: the floor runs without a store.
void PlayingScene::settingStoreWindows() {}

// No item buttons exist yet, so no purchase can happen.
void PlayingScene::btnStoreScrollCallBack(pf::Ref*, pf::ui::Widget::TouchEventType) {}

// No close button exists yet.
void PlayingScene::btnCloseWindowCallBack(pf::Ref*, pf::ui::Widget::TouchEventType) {}

// A locked tub or topping was touched. Without a store window there is nothing to open and the
// level clock keeps running.
void PlayingScene::openStoreWindow() {}

// The store counts as open from the moment its window leaves its closed spot beyond the right
// edge until it is back there; without a window it is never open.
bool PlayingScene::isStoreWindowOpen() const {
    if (!storeWindow) return false;
    return storeWindow->getPositionX() != visibleSize.width + storeWindow->getContentSize().width / 2;
}
