// The desktop host program: starts the game, runs its frames in a window or headless, drives scripts.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "InstanceLock.h"
#include "FingerRoute.h"
#include "HostLayers.h"
#include "PresentedFrame.h"
#include "Options.h"
#include "ScriptRunner.h"
#include "StandIns.h"
#include "Window.h"
#include "render/DrawList.h"
#include "services/OpenUrl.h"

namespace pf {
class Screenshot;
class SdlRenderer;
}

namespace host {

class Host : public ScriptTarget, public WindowEvents {
public:
    // `pageOpener` opens web pages in window play (the desktop's xdg-open, a browser's new tab);
    // headless runs only name them in the log.
    Host(Options options, pf::UrlOpener pageOpener);
    ~Host() override;
    // The whole run; returns the exit status (0 fine, 1 a failure, 2 bad command line or script).
    int run();
    // Window play driven from outside, one playFrame() per frame (the browser's main loop owns the
    // loop there): starts the game in its window, false with `error` when it cannot.
    bool startForPlay(std::string& error);
    // One frame of window play at the measured time; false once the player has quit.
    bool playFrame();
    // Ends the run: the settings store flushed and closed, the window gone.
    void finish() { shutdown(); }

    // ScriptTarget
    void frame() override;
    void touch(pf::InputKind kind, pf::Vec2 at) override;
    void keyReleased(int keyCode) override;
    void setCardMode(StandIns::CardMode mode) override { standIns_.setCardMode(mode); }
    bool closeCard(std::string& error) override { return standIns_.closeCard(error); }
    bool shot(const std::string& path, std::string& error) override;

    // WindowEvents
    void windowTouch(pf::InputKind kind, float x, float y) override;
    void windowKey(int keyCode, bool pressed) override;
    void windowShown(bool shown) override;
    void windowFocused(bool focused) override;
    void windowTouchScreen() override { standIns_.setTouchScreen(true); }
    void windowClosed() override { quitting_ = true; }
    void windowChanged() override;

    // Window frames presented so far; a frame that would show the picture already shown presents none.
    unsigned long long presentedFrames() const;

private:
    class WindowRenderer;
    bool start(std::string& error);
    void shutdown();
    void step(float dt);
    void followHostState();
    void drawStopped();
    void pace();
    void sleepWhileIdle();
    int runScriptFile(const std::vector<ScriptCommand>& commands);
    int runScriptStdin();
    void playInteractive();
    void runHeadless();

    Options options_;
    pf::UrlOpener pageOpener_;
    StandIns standIns_;
    HostLayers layers_;
    InstanceLock lock_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<pf::SdlRenderer> renderer_;
    std::unique_ptr<WindowRenderer> windowRenderer_;
    std::unique_ptr<pf::Screenshot> screenshot_;
    pf::DrawList layerList_, stoppedList_, shotList_;
    bool started_ = false, quitting_ = false, scripted_ = false;
    bool minimised_ = false, unfocused_ = false, inBackground_ = false;
    FingerRoute finger_;
    // Nothing is live and the window shows the last frame's picture: no frame runs until something
    // happens to the window (woken_).
    bool idle_ = false, woken_ = false;
    double nextFrameAt_ = 0;                 // when the next paced frame is due, in seconds of the performance counter
    unsigned long long previousFrameAt_ = 0; // the performance counter at the last window frame
};

} // namespace host
