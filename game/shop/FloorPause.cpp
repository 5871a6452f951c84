// The level's pause: the button, the keys, the panel, and holding the whole floor still.
#include "shop/FloorPause.h"

#include <string>

#include "common/PauseSwitch.h"
#include "common/Routes.h"
#include "common/Sounds.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Transition.h"
#include "levels/FirstPlay.h"
#include "levels/SelectionScene.h"
#include "scene/EventListener.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "services/AudioEngine.h"
#include "ui/Button.h"

namespace {
// Above everything of the floor, the store and the extra-time window included.
constexpr int PAUSE_Z = 30;
// Lower than the extra-time window and its shade, which stand at 11 on the same floor.
constexpr int BUTTON_Z = 4;
constexpr float PANEL_X = 480, PANEL_Y = 320;
// In the panel's space (460 x 430): the three wide buttons, then the row of switches with their names.
constexpr float ACTION_X = 230, ACTION_Y[3] = {300, 226, 152};
constexpr float SWITCH_X[3] = {95, 230, 365}, SWITCH_Y = 50, SWITCH_NAME_Y = 100;
// The index ties each word to its height and to its slot in actions_, so a change of order has to
// be made in all of them together. The switches' words, places and slots are tied in the same way.
constexpr const char* ACTION_WORDS[3] = {"Resume", "Restart level", "Level map"};
constexpr const char* SWITCH_WORDS[3] = {"Music", "Sound", "Hints"};
enum Next { RESTART = 1, MAP = 2 };

pf::Label* word(pf::Node* parent, const char* text, float size, pf::Color3B colour, float x, float y) {
    pf::Label* label = pf::Label::createWithTTF(text, "fonts/arial.ttf", size, pf::Size::ZERO,
                                                pf::TextHAlignment::CENTER, pf::TextVAlignment::CENTER);
    label->setColor(colour);
    label->setPosition(x, y);
    parent->addChild(label, 1);
    return label;
}
} // namespace

// The director is shared by all scenes, so a pause left on would freeze whatever comes next. It is
// resumed directly, not through resume(), which would also touch the panel, a node that belongs to
// the floor.
FloorPause::~FloorPause() {
    leave();
    if (paused_) pf::Director::getInstance()->resume();
}

// Without players there is no button and keyReleased ignores its keys, but the pause switch is
// still installed, so the floor can be paused through it.
void FloorPause::build(bool forPlayers) {
    forPlayers_ = forPlayers;
    if (forPlayers) {
        button_ = pf::ui::Button::create("PlayingScene/pause/button.png", "PlayingScene/pause/button-pressed.png", "",
                                         pf::ui::Widget::TextureResType::LOCAL);
        button_->setName("pauseButton");
        button_->setPosition(pf::Vec2(BUTTON_X, BUTTON_Y));
        button_->addTouchEventListener([this](pf::Ref*, pf::ui::Widget::TouchEventType type) {
            if (type == pf::ui::Widget::TouchEventType::ENDED && !paused_) {
                playClick();
                pause();
            }
        });
        floor_.addChild(button_, BUTTON_Z);
    }
    // The three callbacks hold `this`, which is also the key for taking them out again. leave()
    // has to run before the object goes, and the destructor sees to that.
    pause_switch::install(this, {[this] { pause(); }, [this] { resume(); }, [this] { return paused_; }});
    installed_ = true;
}

// May be called more than once: leaveFor calls it, and the destructor calls it again to no effect.
// From here on pause() does nothing.
void FloorPause::leave() {
    if (!installed_) return;
    installed_ = false;
    pause_switch::uninstall(this);
}

void FloorPause::pause() {
    // Once the level has ended (or before the floor was built) there is nothing to pause.
    if (paused_ || !installed_) return;
    // Set before the hook runs, so a pause() called from within the hook returns at once.
    paused_ = true;
    if (paused_hook_) paused_hook_();
    // Every timer and action stands still, as when the game is in the background.
    pf::Director::getInstance()->pause();
    auto& audio = pf::AudioEngine::getInstance();
    // Remembered so that resume() starts only music that this pause has stopped. Music that was
    // silent or already paused stays so.
    musicWasPlaying_ = audio.isBackgroundMusicPlaying() && !audio.isMusicPaused();
    if (musicWasPlaying_) audio.pauseBackgroundMusic();
    // Built at the first pause and kept for later ones. It must exist before showSwitches, which
    // uses its buttons; they are read afresh at each pause because the settings may have changed
    // since.
    if (!panel_) buildPanel();
    showSwitches();
    panel_->setVisible(true);
}

// Clearing paused_ also opens the floor to touches again, since the panel's guard answers with
// that flag.
void FloorPause::resume() {
    if (!paused_) return;
    paused_ = false;
    panel_->setVisible(false);
    pf::Director::getInstance()->resume();
    if (musicWasPlaying_) pf::AudioEngine::getInstance().resumeBackgroundMusic();
    musicWasPlaying_ = false;
}

// True means that the key was taken. That holds even when pause() then does nothing because the
// level has ended.
bool FloorPause::keyReleased(int keyCode) {
    if (!forPlayers_ || (keyCode != KEY_P && keyCode != KEY_SPACE)) return false;
    if (paused_)
        resume();
    else
        pause();
    return true;
}

void FloorPause::buildPanel() {
    // The shade takes every touch that the panel's buttons do not: nothing reaches the floor.
    pf::Sprite* shade = pf::Sprite::create("PlayingScene/pause/shade.png");
    shade->setName("pausePanel");
    shade->setPosition(PANEL_X, PANEL_Y);
    floor_.addChild(shade, PAUSE_Z);
    panel_ = shade;
    auto* guard = pf::EventListenerTouchOneByOne::create();
    guard->setSwallowTouches(true);
    // A touch is swallowed only when this returns true. The hidden panel stays on the floor after
    // a resume, so answering true at all times would block the floor for good.
    guard->onTouchBegan = [this](pf::Touch*, pf::Event*) { return paused_; };
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(guard, shade);

    pf::Sprite* card = pf::Sprite::create("PlayingScene/pause/panel.png");
    card->setPosition(shade->getContentSize().width / 2, shade->getContentSize().height / 2);
    shade->addChild(card);
    const pf::Color3B white{255, 255, 255}, ink{90, 51, 38};
    for (size_t i = 0; i < actions_.size(); ++i) {
        pf::ui::Button* action =
            pf::ui::Button::create("PlayingScene/pause/button-wide.png", "PlayingScene/pause/button-wide-pressed.png",
                                   "", pf::ui::Widget::TextureResType::LOCAL);
        action->setPosition(pf::Vec2(ACTION_X, ACTION_Y[i]));
        // All three buttons share one handler, and actionTouched tells them apart by the sender.
        action->addTouchEventListener([this](pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
            if (type == pf::ui::Widget::TouchEventType::ENDED) actionTouched(sender);
        });
        word(action, ACTION_WORDS[i], 28, white, action->getContentSize().width / 2,
             action->getContentSize().height / 2 + 3);
        card->addChild(action);
        actions_[i] = action;
    }
    for (size_t i = 0; i < switches_.size(); ++i) {
        word(card, SWITCH_WORDS[i], 22, ink, SWITCH_X[i], SWITCH_NAME_Y);
        // The "on" picture is just a start: showSwitches puts in the right one before the panel is
        // seen.
        pf::ui::Button* onOff =
            pf::ui::Button::create("PlayingScene/pause/switch-on.png", "", "", pf::ui::Widget::TextureResType::LOCAL);
        onOff->setPosition(pf::Vec2(SWITCH_X[i], SWITCH_Y));
        onOff->addTouchEventListener([this](pf::Ref* sender, pf::ui::Widget::TouchEventType type) {
            if (type == pf::ui::Widget::TouchEventType::ENDED) switchTouched(sender);
        });
        card->addChild(onOff);
        switches_[i] = onOff;
    }
}

void FloorPause::showSwitches() {
    auto& audio = pf::AudioEngine::getInstance();
    // In the order of the switches: music, sound, hints. Music and sound have no flag of their
    // own; any volume above zero counts as on.
    const bool on[3] = {audio.getBackgroundMusicVolume() > 0, audio.getEffectsVolume() > 0,
                        first_play::hintsSettingOn()};
    for (size_t i = 0; i < switches_.size(); ++i)
        switches_[i]->loadTextureNormal(on[i] ? "PlayingScene/pause/switch-on.png"
                                              : "PlayingScene/pause/switch-off.png");
}

// A touch can end after the P or space key has already resumed the level; such a late touch is
// ignored.
void FloorPause::actionTouched(pf::Ref* sender) {
    if (!paused_) return;
    playClick();
    if (sender == resumeButton())
        resume();
    else if (sender == restartButton())
        leaveFor(RESTART);
    else if (sender == mapButton())
        leaveFor(MAP);
}

// Resuming comes first, because a stopped director would not run the fade to the next scene.
// Leaving comes next, so that neither a key nor the pause switch can stop the floor again during
// that fade.
void FloorPause::leaveFor(int next) {
    resume();
    leave();
    // The floor fading out ends nothing any more: its clock and its last timed steps stop here.
    floor_.unscheduleAllCallbacks();
    floor_.stopAllActions();
    // Any value other than RESTART leads to the level map.
    if (next == RESTART) {
        // The level record is unchanged: the same level from its start, as Replay does.
        routes::show(Route::Playing, 0.5f);
    } else {
        pf::Director::getInstance()->replaceScene(pf::TransitionCrossFade::create(0.5f, SelectionScene::createScene()));
    }
}

void FloorPause::switchTouched(pf::Ref* sender) {
    if (!paused_) return;
    auto& audio = pf::AudioEngine::getInstance();
    if (sender == musicSwitch()) {
        // The switch knows only silence and full volume: music at 0.4 goes to 0 at the first tap
        // and to 1 at the second.
        audio.setBackgroundMusicVolume(audio.getBackgroundMusicVolume() > 0 ? 0.0f : 1.0f);
        playClick();
    } else if (sender == soundSwitch()) {
        // The click is heard both ways: before the sound goes, after it comes back.
        if (audio.getEffectsVolume() > 0) {
            playClick();
            audio.setEffectsVolume(0);
        } else {
            audio.setEffectsVolume(1);
            playClick();
        }
    } else if (sender == hintsSwitch()) {
        playClick();
        // The new setting is stored before the hook hears of it, so a hook that reads the setting
        // finds the same value as the one it is given.
        const bool on = !first_play::hintsSettingOn();
        first_play::setHintsSetting(on);
        if (hintsSwitched_) hintsSwitched_(on);
    }
    // The pictures are drawn from the settings themselves, not from the tap, so they cannot drift
    // from what is in force.
    showSwitches();
}
