// The result scene after a won level.
#pragma once
#include "levels/ResultScene.h"

class LevelCompleted : public ResultScene<LevelCompleted> {
public:
    static pf::Scene* createScene();
    static LevelCompleted* create();
    static const char* titlePicture() { return "LastScene/level-completed.png"; }
    const char* getDumpClassName() const override { return "LevelCompleted"; }
    void dumpFields(pf::DumpFields& fields) const override;

    pf::Sprite* settingBtn = nullptr;
    pf::Sprite* linkBtn = nullptr;
    pf::Sprite* soundBtn = nullptr;
    pf::Sprite* volumeBtn = nullptr;
    bool isSoundOn = false;
    bool isVolumeOn = false;
    pf::Sprite* background = nullptr;
    pf::Sprite* titleSprite = nullptr;
    pf::Label* coinLabel = nullptr;
    pf::MenuItemImage* replayItem = nullptr;
    pf::MenuItemImage* nextItem = nullptr;
    pf::MenuItemImage* homeItem = nullptr;
    pf::Menu* menu = nullptr;
    pf::Size visibleSize;
};
