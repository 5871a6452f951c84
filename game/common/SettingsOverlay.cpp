// The settings overlay: unfolding and folding with an elastic motion, the two volume switches and the store link.
#include "common/SettingsOverlay.h"

#include <utility>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "services/AudioEngine.h"
#include "services/OpenUrl.h"
#include "common/AssistOptions.h"
#include "common/DumpHelpers.h"
#include "common/OptionsPage.h"
#include "common/Sounds.h"
#include "common/TouchTargets.h"

namespace {
// Drives a settings button whose child buttons slide out and back in. The fold state is the
// settings button's tag, and the sprites and flags are the scene's own fields, so a short-lived
// overlay object can carry on where the last one stopped. `build` has to run before touches
// arrive. A touch first folds or unfolds the buttons, then is tested against each child, which
// answers only at its unfolded height. Folding starts a timer that hides the children at the end,
// and unfolding cancels it.
constexpr const char* HIDE_KEY = "hideMenuChild";
constexpr const char* SOUND_ON = "setting btns/sound/1.png";
constexpr const char* SOUND_OFF = "setting btns/sound/2.png";
constexpr const char* VOLUME_ON = "setting btns/volume/1.png";
constexpr const char* VOLUME_OFF = "setting btns/volume/2.png";
}

// The sprite and flag parameters are references to the scene's fields, so what `build` and
// `flipSwitch` assign is seen by the scene and by the next overlay made over it.
SettingsOverlay::SettingsOverlay(pf::Layer* layer, const OverlayPlace& place, pf::Sprite*& settingBtnField,
                                 pf::Sprite*& linkBtnField, pf::Sprite*& soundBtnField, pf::Sprite*& volumeBtnField,
                                 bool& isSoundOnField, bool& isVolumeOnField)
    : settingBtn(settingBtnField), linkBtn(linkBtnField), soundBtn(soundBtnField), volumeBtn(volumeBtnField),
      isSoundOn(isSoundOnField), isVolumeOn(isVolumeOnField), layer_(layer), place_(place) {}

void SettingsOverlay::build() {
    auto& audio = pf::AudioEngine::getInstance();
    settingBtn = pf::Sprite::create("setting btns/menue/1.png");
    settingBtn->setPosition(place_.position);
    settingBtn->setTag(FOLDED);
    layer_->addChild(settingBtn, place_.z);

    // Only a volume of exactly 1.0 counts as on; at 0.5, for example, the switch would show its
    // off picture.
    isVolumeOn = audio.getEffectsVolume() == 1.0f;
    volumeBtn = pf::Sprite::create(isVolumeOn ? VOLUME_ON : VOLUME_OFF);
    volumeBtn->setPosition(CHILD_X, FOLDED_Y);
    // The buttons are children of the settings button, so their positions are in its space and
    // they move with it.
    settingBtn->addChild(volumeBtn);
    volumeBtn->setVisible(false);

    isSoundOn = audio.getBackgroundMusicVolume() == 1.0f;
    soundBtn = pf::Sprite::create(isSoundOn ? SOUND_ON : SOUND_OFF);
    soundBtn->setPosition(CHILD_X, FOLDED_Y);
    settingBtn->addChild(soundBtn);
    soundBtn->setVisible(false);

    linkBtn = pf::Sprite::create("setting btns/1.png");
    linkBtn->setPosition(CHILD_X, FOLDED_Y);
    settingBtn->addChild(linkBtn, 1);
    linkBtn->setVisible(false);
}

// With calm motion the buttons glide there in the same time, without the elastic overshoot.
void SettingsOverlay::moveToY(pf::Sprite* button, float y) {
    if (!button) return;
    // A fold or unfold still running would pull the button towards its old target, so it is
    // stopped first.
    button->stopAllActions();
    pf::MoveTo* move = pf::MoveTo::create(MOVE_SECONDS, pf::Vec2(button->getPositionX(), y));
    if (assist::isOn(assist::Option::CalmMotion))
        button->runAction(move);
    else
        button->runAction(pf::EaseElasticInOut::create(move));
}

pf::Sprite* SettingsOverlay::optionsBtnOf(const pf::Sprite* settingBtn) {
    // The options button is found by name because it has no field in the scene. The result is null
    // until the first unfold has made it.
    return settingBtn ? static_cast<pf::Sprite*>(settingBtn->getChildByName(OPTIONS_NAME)) : nullptr;
}

bool SettingsOverlay::childHit(const pf::Sprite* child, float unfoldedY, const pf::Vec2& pointInButton) {
    // The height is compared exactly, so a button that is folded away or still on its way is not
    // meant to answer. `pointInButton` is in the settings button's space, like the child's box.
    return child->getBoundingBox().containsPoint(pointInButton) && child->getPositionY() == unfoldedY;
}

// The caller must store the returned sprite, as later touches have to be tested against it and not
// the hidden one.
pf::Sprite* SettingsOverlay::replaceSwitch(pf::Sprite* old, const char* picture, float y) {
    old->setVisible(false);
    pf::Sprite* fresh = pf::Sprite::create(picture);
    fresh->setPosition(CHILD_X, y);
    settingBtn->addChild(fresh);
    fresh->setVisible(true);
    return fresh;
}

// The click is heard both ways: played before the sound goes, after it comes back.
void SettingsOverlay::flipSwitch(pf::Sprite*& button, bool& on, float y, const char* onPicture, const char* offPicture,
                                 void (pf::AudioEngine::*setVolume)(float)) {
    auto& audio = pf::AudioEngine::getInstance();
    if (on) {
        playClick();
        (audio.*setVolume)(0.0f);
    } else {
        (audio.*setVolume)(1.0f);
        playClick();
    }
    on = !on;
    // `on` is already flipped here, so the picture shows the new state. `button` refers to the
    // scene's field, which now points to the fresh sprite.
    button = replaceSwitch(button, on ? onPicture : offPicture, y);
}

void SettingsOverlay::touchBegan(const pf::Vec2& point, std::function<void(float)> hideMenuChild) {
    // `point` is in the layer's space, the same space as the settings button's box.
    bool onSettings = settingBtn->getBoundingBox().containsPoint(point) && settingBtn->isVisible();
    if (settingBtn->getTag() == UNFOLDED && onSettings) {
        playClick();
        settingBtn->setTag(FOLDED);
        moveToY(volumeBtn, FOLDED_Y);
        moveToY(soundBtn, FOLDED_Y);
        moveToY(linkBtn, FOLDED_Y);
        moveToY(optionsBtn(), FOLDED_Y);
        // The hiding waits so that the buttons stay visible while they slide in.
        layer_->scheduleOnce(std::move(hideMenuChild), HIDE_DELAY, HIDE_KEY);
    } else if (settingBtn->getTag() == FOLDED && onSettings) {
        playClick();
        settingBtn->setTag(UNFOLDED);
        // A fold still waiting to hide the buttons must not hide them now that they are out again.
        layer_->unschedule(HIDE_KEY);
        volumeBtn->setVisible(true);
        soundBtn->setVisible(true);
        linkBtn->setVisible(true);
        moveToY(volumeBtn, VOLUME_Y);
        moveToY(soundBtn, SOUND_Y);
        moveToY(linkBtn, LINK_Y);
        pf::Sprite* options = optionsBtn();
        // The options button is made at the first unfold and found again by name at later ones. It
        // starts at the folded height so that it slides out with the others.
        if (!options) {
            options = pf::Sprite::create("setting btns/options.png");
            options->setName(OPTIONS_NAME);
            options->setPosition(CHILD_X, FOLDED_Y);
            settingBtn->addChild(options, 1);
        }
        options->setVisible(true);
        moveToY(options, OPTIONS_Y);
    }

    // The child boxes are in the settings button's space, so the point goes from the layer to the
    // world and then into the button.
    pf::Vec2 inButton = settingBtn->convertToNodeSpace(layer_->convertToWorldSpace(point));
    if (childHit(soundBtn, SOUND_Y, inButton))
        flipSwitch(soundBtn, isSoundOn, SOUND_Y, SOUND_ON, SOUND_OFF, &pf::AudioEngine::setBackgroundMusicVolume);
    if (childHit(volumeBtn, VOLUME_Y, inButton))
        flipSwitch(volumeBtn, isVolumeOn, VOLUME_Y, VOLUME_ON, VOLUME_OFF, &pf::AudioEngine::setEffectsVolume);

    if (childHit(linkBtn, LINK_Y, inButton)) {
        playClick();
        pf::openUrl(place_.linkUrl);
    }
    pf::Sprite* options = optionsBtn();
    if (options && childHit(options, OPTIONS_Y, inButton)) {
        playClick();
        // The panel goes on the layer's parent, to stand above the whole scene; a layer without a
        // parent carries it itself.
        OptionsPage::showOver(layer_->getParent() ? layer_->getParent() : layer_);
    }
}

void SettingsOverlay::hideChildren() {
    linkBtn->setVisible(false);
    soundBtn->setVisible(false);
    volumeBtn->setVisible(false);
    // The options button may not exist yet, unlike the three that `build` makes.
    if (pf::Sprite* options = optionsBtn()) options->setVisible(false);
}

void listOverlayControls(std::vector<pf::Rect>& out, const pf::Sprite* settingBtn, const pf::Sprite* linkBtn,
                         const pf::Sprite* soundBtn, const pf::Sprite* volumeBtn) {
    // Before `build` has run there is no settings button, and nothing is listed.
    if (!settingBtn) return;
    touch_targets::addControl(out, settingBtn);
    // While folded, only the settings button is a control. The tag changes as soon as a fold
    // begins, so the others drop out even while they are still visible.
    if (settingBtn->getTag() != SettingsOverlay::UNFOLDED) return;
    touch_targets::addControl(out, volumeBtn);
    touch_targets::addControl(out, soundBtn);
    touch_targets::addControl(out, linkBtn);
    touch_targets::addControl(out, SettingsOverlay::optionsBtnOf(settingBtn));
}

void dumpOverlayFields(pf::DumpFields& fields, const pf::Sprite* settingBtn, const pf::Sprite* linkBtn,
                       const pf::Sprite* soundBtn, const pf::Sprite* volumeBtn, bool isSoundOn, bool isVolumeOn) {
    dumpNode(fields, "settingBtn", settingBtn);
    dumpNode(fields, "linkBtn", linkBtn);
    dumpNode(fields, "soundBtn", soundBtn);
    dumpNode(fields, "volumeBtn", volumeBtn);
    fields.set("isSoundOn", isSoundOn);
    fields.set("isVolumeOn", isVolumeOn);
}
