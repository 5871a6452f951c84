// The level map: 45 level buttons along a long, horizontally scrolling landscape.
#pragma once
#include <string_view>

#include <array>

#include "base/Geometry.h"
#include "levels/SavedProgress.h"
#include "scene/Scene.h"
#include "common/MenuScene.h"
#include "ui/Widget.h"

namespace pf {
class Array;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
class ScrollView;
}
}

class LevelInfo;

class SelectionScene : public MenuScene {
public:
    // The one level record of the run, made at library load and never freed.
    static LevelInfo* levelInfo;
    // The settings-store key of the highest unlocked level.
    static constexpr const char* UNLOCK_LEVEL_NUM = UNLOCKED_LEVEL_KEY;

    static pf::Scene* createScene();
    static SelectionScene* create();
    SelectionScene();
    bool init() override;

    // Touch callback of every level button: on release, fills the level record and opens the play scene.
    void btnCallBack(pf::Ref* sender, pf::ui::Widget::TouchEventType touchEventType);
    // Fills the level record for `level` from the level table and replaces the running scene with a
    // new play scene (cross-fade 0.5 s). False for a level outside 1..45.
    static bool startLevel(int level);
    void showAddBanner();

    // A touch that begins also writes the debug line "touch begen".
    bool onTouchBegan(pf::Touch* touch, pf::Event* event);

    // The files it and its overlay's pages read.
    static constexpr std::string_view ASSET_FOLDERS[] = {"selection/", "main Scene/", "setting btns/", "fonts/",
                                                         "sound/click."};
    const char* getDumpClassName() const override { return "SelectionScene"; }
    void dumpFields(pf::DumpFields& fields) const override;
    // Where its controls stand, for bigger touch targets: the overlay's and its own.
    void listControls(std::vector<pf::Rect>& out) const override;

    // The level buttons in level order (btnLevel1 first).
    std::array<pf::ui::Button*, 45> levelButtons() const;

    pf::Sprite* titleText = nullptr;
    pf::Sprite* cloud1 = nullptr;
    pf::Sprite* cloud2 = nullptr;
    pf::Sprite* cloud3 = nullptr;
    pf::Sprite* bubble1 = nullptr;
    pf::Sprite* bubble2 = nullptr;
    pf::Sprite* bubble3 = nullptr;

    pf::ui::Button *btnLevel1 = nullptr, *btnLevel2 = nullptr, *btnLevel3 = nullptr, *btnLevel4 = nullptr,
                   *btnLevel5 = nullptr, *btnLevel6 = nullptr, *btnLevel7 = nullptr, *btnLevel8 = nullptr,
                   *btnLevel9 = nullptr, *btnLevel10 = nullptr, *btnLevel11 = nullptr, *btnLevel12 = nullptr,
                   *btnLevel13 = nullptr, *btnLevel14 = nullptr, *btnLevel15 = nullptr, *btnLevel16 = nullptr,
                   *btnLevel17 = nullptr, *btnLevel18 = nullptr, *btnLevel19 = nullptr, *btnLevel20 = nullptr,
                   *btnLevel21 = nullptr, *btnLevel22 = nullptr, *btnLevel23 = nullptr, *btnLevel24 = nullptr,
                   *btnLevel25 = nullptr, *btnLevel26 = nullptr, *btnLevel27 = nullptr, *btnLevel28 = nullptr,
                   *btnLevel29 = nullptr, *btnLevel30 = nullptr, *btnLevel31 = nullptr, *btnLevel32 = nullptr,
                   *btnLevel33 = nullptr, *btnLevel34 = nullptr, *btnLevel35 = nullptr, *btnLevel36 = nullptr,
                   *btnLevel37 = nullptr, *btnLevel38 = nullptr, *btnLevel39 = nullptr, *btnLevel40 = nullptr,
                   *btnLevel41 = nullptr, *btnLevel42 = nullptr, *btnLevel43 = nullptr, *btnLevel44 = nullptr,
                   *btnLevel45 = nullptr;
    pf::Array* btnLevelArr = nullptr; // retained
    pf::ui::ScrollView* levelStrip = nullptr;
    pf::Sprite* sky = nullptr;
    pf::Size visibleSize;

    ~SelectionScene() override;
};
