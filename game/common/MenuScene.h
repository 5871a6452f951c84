// What every menu-like scene has: the settings overlay's six fields, its hide timer, the back key and plain touch handlers.
#pragma once
#include "common/SettingsOverlay.h"
#include "common/TouchTargets.h"
#include "scene/Scene.h"

namespace pf {
class Event;
class Sprite;
class Touch;
struct DumpFields;
}

class MenuScene : public pf::Layer, public TouchControls {
public:
    pf::Sprite* settingBtn = nullptr;
    pf::Sprite* linkBtn = nullptr;
    pf::Sprite* soundBtn = nullptr;  // the music switch
    pf::Sprite* volumeBtn = nullptr; // the sound-effects switch
    bool isSoundOn = false;
    bool isVolumeOn = false;

    // The settings overlay of this scene, at its place.
    SettingsOverlay settingsOverlay() { return settingsOverlayOf(this, overlayPlace_); }
    // Hides the overlay's three children once a fold has begun (a one-shot timer).
    void hideMenuChild(float dt);

    // A touch that begins goes to the overlay, and the scene claims it; the other phases do nothing.
    bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    void onTouchMoved(pf::Touch*, pf::Event*) {}
    void onTouchEnded(pf::Touch*, pf::Event*) {}
    void onTouchCancelled(pf::Touch*, pf::Event*) {}
    // Every key release is logged; the back key opens the host's exit dialogue.
    void onKeyReleased(int keyCode) override;

    // The overlay's buttons, for bigger touch targets; a scene adds its own after calling this.
    void listControls(std::vector<pf::Rect>& out) const override { listOverlayControlsOf(out, this); }

    // The six overlay fields in the automation dump, under their own names, in their order.
    void dumpOverlayFields(pf::DumpFields& fields) const;
    // The dump-table row of the six overlay fields (the row's own name is not written).
    template<class Scene>
    static void dumpOverlayRow(pf::DumpFields& fields, const char*, const Scene& scene) {
        scene.dumpOverlayFields(fields);
    }

protected:
    // The overlay's settings button stands at `place`.
    explicit MenuScene(const OverlayPlace& place) : overlayPlace_(place) {}

private:
    OverlayPlace overlayPlace_;
};
