// The game's window and its events: mouse and touch screen as the one finger, keys, minimise, close.
#pragma once
#include <memory>
#include <string>

#include "core/Director.h"

struct SDL_Window;
union SDL_Event;

namespace host {

// Where the window's events go.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The one finger, at a window position (origin top left, in the units of the window size); a
    // position outside the window is passed on as it is. A cancelled touch is told where it last was.
    virtual void windowTouch(pf::InputKind kind, float x, float y) = 0;
    // A key went down or up; Escape and the back key arrive as the back key (6).
    virtual void windowKey(int keyCode, bool pressed) = 0;
    // Minimised or hidden (false), shown again (true).
    virtual void windowShown(bool shown) = 0;
    // The keyboard went to another window (false) or came back (true).
    virtual void windowFocused(bool focused) = 0;
    virtual void windowClosed() = 0;
    // A finger touched the screen (a touch screen is in use from now on).
    virtual void windowTouchScreen() {}
    // Something happened to the window itself (shown, exposed, resized...): its picture is drawn anew.
    virtual void windowChanged() {}
};

class Window {
public:
    static constexpr int WIDTH = 960, HEIGHT = 640;
    // "Scoopalo", 960 x 640, resizable, not yet shown; null with `error` when no window can be opened.
    static std::unique_ptr<Window> open(std::string& error);
    ~Window();
    SDL_Window* sdl() const { return window_; }
    // Shows the window, once its renderer is made.
    void show();
    // The window's size in the units of its mouse positions.
    void size(int& width, int& height) const;
    // Full screen on and off, from whatever the window is now (the desktop may have changed it).
    void toggleFullscreen();
    // Hands every pending event to `events`; waits up to `waitMs` for the first one. True when
    // there was any.
    bool pump(WindowEvents& events, int waitMs = 0);

private:
    Window() = default;
    void handle(const SDL_Event& event, WindowEvents& events);
    // The touch in progress will never be seen to end (the window went away, or its release went
    // missing): the game is told it is cancelled where the finger last was.
    void cancelTouch(WindowEvents& events);
    void began(WindowEvents& events, float x, float y);
    SDL_Window* window_ = nullptr;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;
    float lastX_ = 0, lastY_ = 0; // where the touch in progress last was
};

} // namespace host
