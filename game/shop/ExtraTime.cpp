// The extra-time window's hooks into the shop floor, in their smallest honest form: while no offer
// window has been built, its turn at a touch only keeps the floor still behind an open store.
// The extra-time offer itself replaces these.
#include "scene/Sprite.h"
#include "shop/PlayingScene.h"

// Builds no offer window yet; the time button on the top bar is only a picture until then.
void PlayingScene::addTimeEarningFeature() {}

// With no offer window the touch goes on to the shop floor, unless the store window is open or moving.
bool PlayingScene::timeWindowTouchBegan(const pf::Vec2&) { return !isStoreWindowOpen(); }
