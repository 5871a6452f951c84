// What the two level-result scenes share: the coin total, replay / level map / home, the settings overlay and the banner.
#pragma once
#include "base/Geometry.h"
#include "scene/Scene.h"
#include "common/SettingsOverlay.h"

namespace pf {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
class Event;
}

// The behaviour of a result scene `Self` (GameOver or LevelCompleted). Each declares its own fields
// (coinLabel, the overlay fields, background, titleSprite, replayItem, nextItem, homeItem, menu,
// visibleSize) in its own order, and names its title picture in titlePicture().
template<class Self>
class ResultScene : public pf::Layer {
public:
    bool init() override;

    // The three items' callback: a click, then replay the level, open the level map, or go home.
    void btnCallBack(pf::Ref* item);

    // The settings overlay at the top right; its link opens the game's store page.
    SettingsOverlay settingsOverlay();
    // Hides the overlay's three children once a fold has begun (a one-shot timer).
    void hideMenuChild(float dt);

    bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    void onTouchMoved(pf::Touch* touch, pf::Event* event);
    void onTouchEnded(pf::Touch* touch, pf::Event* event);
    void onTouchCancelled(pf::Touch* touch, pf::Event* event);
    void onKeyReleased(int keyCode) override;

private:
    Self& self() { return static_cast<Self&>(*this); }
    pf::MenuItemImage* makeItem(const pf::Vec2& position, const char* icon, const pf::Vec2& iconPosition);
};

class GameOver;
class LevelCompleted;
extern template class ResultScene<GameOver>;
extern template class ResultScene<LevelCompleted>;
