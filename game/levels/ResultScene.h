// What the two level-result scenes share: the coin total, replay / level map / home, the settings overlay and the banner.
#pragma once
#include "base/Geometry.h"
#include "scene/Scene.h"
#include "shell/SettingsOverlay.h"

namespace pf {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
class Event;
}

class ResultScene : public pf::Layer, public SettingsOverlay {
public:
    bool init() override;

    // The three items' callback: a click, then replay the level, open the level map, or go home.
    void btnCallBack(pf::Ref* item);

    bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    void onTouchMoved(pf::Touch* touch, pf::Event* event);
    void onTouchEnded(pf::Touch* touch, pf::Event* event);
    void onTouchCancelled(pf::Touch* touch, pf::Event* event);
    void onKeyReleased(int keyCode) override;

    pf::Label* coinLabel = nullptr;
    pf::Sprite* background = nullptr;
    pf::Sprite* titleSprite = nullptr;
    pf::MenuItemImage* replayItem = nullptr;
    pf::MenuItemImage* nextItem = nullptr;
    pf::MenuItemImage* homeItem = nullptr;
    pf::Menu* menu = nullptr;
    pf::Size visibleSize;

protected:
    // The title picture: game over or level completed.
    virtual const char* titlePicture() const = 0;

private:
    pf::MenuItemImage* makeItem(const pf::Vec2& position, const char* icon, const pf::Vec2& iconPosition);
    // The settings button at the top right; its link opens the game's store page.
    static OverlayPlace overlayPlace();
};
