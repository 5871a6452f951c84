// The settings overlay of the menu-like scenes: a settings button unfolding a sound switch, a music switch and a store link.
#pragma once
#include "base/Geometry.h"

namespace pf {
class Layer;
class Sprite;
struct DumpFields;
}

// Where a scene puts its settings button, and which page its link button opens.
struct OverlayPlace {
    pf::Vec2 position;
    int z;
    const char* linkUrl;
};

// The overlay's fields, carried by each scene that shows it (the scene derives from this), and the
// code that builds it and answers its touches.
class SettingsOverlay {
public:
    // The settings button's tag: folded or unfolded.
    static constexpr int FOLDED = 1, UNFOLDED = 2;
    // The children's shared folded place, and their unfolded heights, in the settings button's space.
    static constexpr float CHILD_X = 24.72078f, FOLDED_Y = 26.529907f;
    static constexpr float VOLUME_Y = -40.883408f, SOUND_Y = -107.36911f, LINK_Y = -171.44342f;
    static constexpr float MOVE_SECONDS = 0.7f, HIDE_DELAY = 0.5f;

    pf::Sprite* settingBtn = nullptr;
    pf::Sprite* linkBtn = nullptr;
    pf::Sprite* soundBtn = nullptr;   // the music switch
    pf::Sprite* volumeBtn = nullptr;  // the sound-effects switch
    bool isSoundOn = false;
    bool isVolumeOn = false;

    // Hides the three children once a fold has begun (a one-shot timer).
    void hideMenuChild(float dt);

protected:
    // Builds the folded overlay on `layer`, the switches showing the sound player's current volumes.
    void buildSettingsOverlay(pf::Layer* layer, const OverlayPlace& place);
    // The overlay's answer to a touch that begins at `point` (in the layer's space): fold, unfold,
    // flip a switch or open the link page.
    void settingsOverlayTouchBegan(pf::Layer* layer, const OverlayPlace& place, const pf::Vec2& point);
    void dumpSettingsOverlay(pf::DumpFields& fields) const;

private:
    static void moveToY(pf::Sprite* button, float y);
    // A fully unfolded child under `pointInButton` (the settings button's space).
    static bool childHit(const pf::Sprite* child, float unfoldedY, const pf::Vec2& pointInButton);
    pf::Sprite* replaceSwitch(pf::Sprite* old, const char* picture, float y);
};
