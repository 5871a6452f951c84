// The level's pause: the pause button on the floor, the P and Space keys, and the pause panel with
// Resume, Restart level, Level map and the music, sound and hints switches. While paused every timer
// and action stands still, exactly as when the game is in the background, and the music pauses.
#pragma once
#include <array>
#include <functional>

namespace pf {
class Label;
class Node;
class Ref;
class Sprite;
namespace ui {
class Button;
}
}

class FloorPause {
public:
    // The key codes that pause and resume (as the host passes them on: 'p' and the space bar).
    static constexpr int KEY_P = 'p', KEY_SPACE = ' ';
    // Where the pause button stands: in the top bar's free space between the coin total and +Time.
    static constexpr float BUTTON_X = 801, BUTTON_Y = 603;

    // The button and the panel stand on `floor`.
    explicit FloorPause(pf::Node& floor) : floor_(floor) {}
    FloorPause(const FloorPause&) = delete;
    FloorPause& operator=(const FloorPause&) = delete;
    ~FloorPause();

    // From now on a script line can pause the level. With `forPlayers` also the pause button and the
    // P and Space keys (the plain floor of --no-hints has neither).
    void build(bool forPlayers);
    // The floor's last moment on screen: nothing pauses it from outside any more.
    void leave();

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // P or Space (not on the plain floor): pauses, or resumes when paused. True when it did.
    bool keyReleased(int keyCode);

    // Called as the pause begins (the floor drops what the finger holds), and when the player turns
    // the hints on or off on the panel.
    void onPause(std::function<void()> hook) { paused_hook_ = std::move(hook); }
    void onHintsSwitched(std::function<void(bool)> hook) { hintsSwitched_ = std::move(hook); }

    pf::ui::Button* pauseButton() const { return button_; }
    pf::Node* panel() const { return panel_; }
    // The panel's buttons and switches: Resume, Restart level, Level map; music, sound, hints.
    pf::ui::Button* resumeButton() const { return actions_[0]; }
    pf::ui::Button* restartButton() const { return actions_[1]; }
    pf::ui::Button* mapButton() const { return actions_[2]; }
    pf::ui::Button* musicSwitch() const { return switches_[0]; }
    pf::ui::Button* soundSwitch() const { return switches_[1]; }
    pf::ui::Button* hintsSwitch() const { return switches_[2]; }

private:
    void buildPanel();
    void showSwitches();
    void actionTouched(pf::Ref* sender);
    void switchTouched(pf::Ref* sender);
    // Leaves the floor for `next` (restart or the map): the pause ends first, so the fade can run.
    void leaveFor(int next);

    pf::Node& floor_;
    pf::ui::Button* button_ = nullptr;
    pf::Node* panel_ = nullptr; // the shade over the floor, with the panel on it
    std::array<pf::ui::Button*, 3> actions_{};
    std::array<pf::ui::Button*, 3> switches_{};
    bool paused_ = false;
    bool installed_ = false;
    bool forPlayers_ = false;
    bool musicWasPlaying_ = false;
    std::function<void()> paused_hook_;
    std::function<void(bool)> hintsSwitched_;
};
