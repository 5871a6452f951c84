// The title screen: the animated shop front, background music, Play / Rate us / More games, and the settings overlay.
#pragma once
#include <string_view>

#include "base/Geometry.h"
#include "scene/Scene.h"
#include "common/MenuScene.h"

namespace pf {
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
class Event;
}

class MainScene : public MenuScene {
public:
    MainScene();
    static pf::Scene* createScene();
    static MainScene* create();
    bool init() override;

    // The three items' callback: Play goes to the loading scene, on its way to the level map; the others open a store page.
    void btnCallBack(pf::Ref* item);

    // The files it and its overlay's pages read (the music starts by itself once it is here).
    static constexpr std::string_view ASSET_FOLDERS[] = {"main Scene/", "setting btns/", "fonts/", "sound/click."};
    const char* getDumpClassName() const override { return "MainScene"; }
    void dumpFields(pf::DumpFields& fields) const override;
    // Where its controls stand, for bigger touch targets: the overlay's and its own.
    void listControls(std::vector<pf::Rect>& out) const override;

    pf::Sprite* background = nullptr;
    pf::Sprite* girl = nullptr;
    pf::Sprite* closeEyes = nullptr;
    pf::Sprite* eyeBall = nullptr;
    pf::Sprite* lense = nullptr;
    pf::Sprite* kite = nullptr;
    pf::Sprite* sky = nullptr;
    pf::Sprite* raise = nullptr;
    pf::Sprite* bubble1 = nullptr;
    pf::Sprite* bubble2 = nullptr;
    pf::Sprite* bubble3 = nullptr;
    pf::Sprite* cloud1 = nullptr;
    pf::Sprite* cloud2 = nullptr;
    pf::Sprite* cloud3 = nullptr;
    pf::MenuItemImage* playItem = nullptr;
    pf::MenuItemImage* moreGamesItem = nullptr;
    pf::MenuItemImage* rateUsItem = nullptr;
    pf::Menu* menu = nullptr;
    pf::Size visibleSize;

private:
    void buildPicture();
    void buildMenu();
    void buildBubbles();
};
