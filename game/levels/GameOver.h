// The result scene after the level clock ran out.
#pragma once
#include "levels/ResultScene.h"

class GameOver : public ResultScene<GameOver> {
public:
    static pf::Scene* createScene();
    static GameOver* create();
    static const char* titlePicture() { return "LastScene/gameover.png"; }
    const char* getDumpClassName() const override { return "GameOver"; }
    void dumpFields(pf::DumpFields& fields) const override;

    pf::Label* coinLabel = nullptr;
    pf::Sprite* settingBtn = nullptr;
    pf::Sprite* linkBtn = nullptr;
    pf::Sprite* soundBtn = nullptr;
    pf::Sprite* volumeBtn = nullptr;
    bool isSoundOn = false;
    bool isVolumeOn = false;
    pf::Sprite* background = nullptr;
    pf::Sprite* titleSprite = nullptr;
    pf::MenuItemImage* replayItem = nullptr;
    pf::MenuItemImage* nextItem = nullptr;
    pf::MenuItemImage* homeItem = nullptr;
    pf::Menu* menu = nullptr;
    pf::Size visibleSize;
};
