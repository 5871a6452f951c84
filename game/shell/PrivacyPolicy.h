// The privacy notice shown at every start: OK goes on to the main menu, the other button opens the policy page.
#pragma once
#include <string_view>

#include "base/Geometry.h"
#include "scene/Scene.h"
#include "common/TouchTargets.h"

namespace pf {
class Sprite;
class Touch;
class Event;
}

class PrivacyPolicy : public pf::Layer, public TouchControls {
public:
    static pf::Scene* createScene();
    static PrivacyPolicy* create();
    bool init() override;

    bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    void onTouchMoved(pf::Touch* touch, pf::Event* event);
    void onTouchEnded(pf::Touch* touch, pf::Event* event);
    void onTouchCancelled(pf::Touch* touch, pf::Event* event);
    void onKeyReleased(int keyCode) override;

    // Where its controls stand, for bigger touch targets.
    void listControls(std::vector<pf::Rect>& out) const override;
    // The files it and the leave question over it read (the first the page downloads).
    static constexpr std::string_view ASSET_FOLDERS[] = {"Privacy_Policy/", "fonts/"};
    const char* getDumpClassName() const override { return "PrivacyPolicy"; }
    void dumpFields(pf::DumpFields& fields) const override;

    pf::Sprite* background = nullptr;
    pf::Sprite* okButton = nullptr;
    pf::Sprite* privacyButton = nullptr;
    pf::Size visibleSize;
};
