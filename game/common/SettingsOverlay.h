// The settings overlay of the menu-like scenes: a settings button unfolding a sound switch, a music switch, a store link and the options.
#pragma once
#include <functional>
#include <vector>

#include "base/Geometry.h"

namespace pf {
class AudioEngine;
class Layer;
class Sprite;
struct DumpFields;
}

// Where a scene puts its settings button, and which page its link button opens.
struct OverlayPlace {
    pf::Vec2 position;
    int z = 0;
    const char* linkUrl = nullptr;
};

// The overlay of one scene: the scene declares the six overlay fields itself, among its own fields
// in its own order, and this reaches them by reference to build the overlay and answer its touches.
class SettingsOverlay {
public:
    // The settings button's tag: folded or unfolded.
    static constexpr int FOLDED = 1, UNFOLDED = 2;
    // The children's shared folded place, and their unfolded heights, in the settings button's space.
    static constexpr float CHILD_X = 24.72078f, FOLDED_Y = 26.529907f;
    static constexpr float VOLUME_Y = -40.883408f, SOUND_Y = -107.36911f, LINK_Y = -171.44342f;
    // The options button below the link, opening the options pages; made at the first unfolding, so a
    // folded overlay holds the same nodes as ever. Found under the settings button by this name.
    static constexpr float OPTIONS_Y = -235.5f;
    static constexpr const char* OPTIONS_NAME = "optionsBtn";
    static constexpr float MOVE_SECONDS = 0.7f, HIDE_DELAY = 0.5f;

    SettingsOverlay(pf::Layer* layer, const OverlayPlace& place, pf::Sprite*& settingBtnField,
                    pf::Sprite*& linkBtnField, pf::Sprite*& soundBtnField, pf::Sprite*& volumeBtnField,
                    bool& isSoundOnField, bool& isVolumeOnField);

    pf::Sprite*& settingBtn;
    pf::Sprite*& linkBtn;
    pf::Sprite*& soundBtn;  // the music switch
    pf::Sprite*& volumeBtn; // the sound-effects switch
    bool& isSoundOn;
    bool& isVolumeOn;

    // Builds the folded overlay on the layer, the switches showing the sound player's current volumes.
    void build();
    // The overlay's answer to a touch that begins at `point` (in the layer's space): fold, unfold,
    // flip a switch or open the link page. A fold runs the scene's `hideMenuChild` once, 0.5 s later.
    void touchBegan(const pf::Vec2& point, std::function<void(float)> hideMenuChild);
    // Hides the children (what the scene's hideMenuChild does once a fold has begun).
    void hideChildren();
    // The options button, once the overlay has first unfolded (null before).
    pf::Sprite* optionsBtn() const { return optionsBtnOf(settingBtn); }
    static pf::Sprite* optionsBtnOf(const pf::Sprite* settingBtn);

private:
    static void moveToY(pf::Sprite* button, float y);
    // A fully unfolded child under `pointInButton` (the settings button's space).
    static bool childHit(const pf::Sprite* child, float unfoldedY, const pf::Vec2& pointInButton);
    pf::Sprite* replaceSwitch(pf::Sprite* old, const char* picture, float y);
    // A tapped music or effects switch: the volume goes to 0 or 1 and the switch shows its new state.
    void flipSwitch(pf::Sprite*& button, bool& on, float y, const char* onPicture, const char* offPicture,
                    void (pf::AudioEngine::*setVolume)(float));

    pf::Layer* layer_;
    OverlayPlace place_;
};

// The overlay over the six overlay fields of `scene`.
template<class Scene>
SettingsOverlay settingsOverlayOf(Scene* scene, const OverlayPlace& place) {
    return SettingsOverlay(scene, place, scene->settingBtn, scene->linkBtn, scene->soundBtn, scene->volumeBtn,
                           scene->isSoundOn, scene->isVolumeOn);
}

// The overlay's buttons a touch could work now, for bigger touch targets: the settings button, and
// its children while unfolded.
void listOverlayControls(std::vector<pf::Rect>& out, const pf::Sprite* settingBtn, const pf::Sprite* linkBtn,
                         const pf::Sprite* soundBtn, const pf::Sprite* volumeBtn);

template<class Scene>
void listOverlayControlsOf(std::vector<pf::Rect>& out, const Scene* scene) {
    listOverlayControls(out, scene->settingBtn, scene->linkBtn, scene->soundBtn, scene->volumeBtn);
}

// The six overlay fields in the automation dump, under their own names, in their order.
void dumpOverlayFields(pf::DumpFields& fields, const pf::Sprite* settingBtn, const pf::Sprite* linkBtn,
                       const pf::Sprite* soundBtn, const pf::Sprite* volumeBtn, bool isSoundOn, bool isVolumeOn);

template<class Scene>
void dumpSettingsOverlay(pf::DumpFields& fields, const Scene* scene) {
    dumpOverlayFields(fields, scene->settingBtn, scene->linkBtn, scene->soundBtn, scene->volumeBtn, scene->isSoundOn,
                      scene->isVolumeOn);
}
