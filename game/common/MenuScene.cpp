// The menu-like scenes' shared part: the overlay's answer to a touch, its hide timer and the back key.
#include "common/MenuScene.h"

#include "common/HostCalls.h"
#include "scene/EventListener.h"

void MenuScene::hideMenuChild(float) { settingsOverlay().hideChildren(); }

bool MenuScene::onTouchBegan(pf::Touch* touch, pf::Event*) {
    settingsOverlay().touchBegan(convertToNodeSpace(touch->getLocation()), [this](float dt) { hideMenuChild(dt); });
    return true;
}

void MenuScene::onKeyReleased(int keyCode) { activity::keyReleased(keyCode); }

void MenuScene::dumpOverlayFields(pf::DumpFields& fields) const { dumpSettingsOverlay(fields, this); }
