// The loading scene between scenes: room for an interstitial, a 12 s loading bar, then the route chosen by sceneNum.
#pragma once
#include <string_view>

#include "base/Geometry.h"
#include "scene/Scene.h"

namespace pf {
class Sprite;
class Touch;
class Event;
}

class LoadingScene : public pf::Layer {
public:
    // The values of sceneNum: where the loading scene leads once the loading is over.
    static constexpr int TO_LEVEL_SELECTION = 1, TO_LEVEL_COMPLETED = 2, TO_GAME_OVER = 3;
    // The route taken when the loading is over, one of the three above.
    static int sceneNum;
    // The countdown in seconds; every visit starts it at totalTime and every tick takes timeStep off.
    static float currentTime;

    static pf::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    // One tick of the countdown (every timeStep seconds); dt is ignored.
    void changeTime(float dt);
    // Replaces the running scene with the scene of the route sceneNum.
    void goToNextScene();

    bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    void onTouchMoved(pf::Touch* touch, pf::Event* event);
    void onTouchEnded(pf::Touch* touch, pf::Event* event);
    void onTouchCancelled(pf::Touch* touch, pf::Event* event);
    void onKeyReleased(int keyCode) override;

    // The files it and the house card over it read (the first lesson's pictures among them).
    static constexpr std::string_view ASSET_FOLDERS[] = {"loading scene/", "main Scene/", "fonts/", "house/"};
    const char* getDumpClassName() const override { return "LoadingScene"; }
    void dumpFields(pf::DumpFields& fields) const override;

    pf::Sprite* background = nullptr;
    pf::Sprite* loadingText = nullptr;
    pf::Sprite* barBackground = nullptr;
    pf::Sprite* bar = nullptr;
    bool adClosed = false;
    float barScale = 0;
    float timeStep = 0;
    float totalTime = 0;
    pf::Size visibleSize;
};
