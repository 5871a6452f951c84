// The game's window and its events, translated into the one finger, key codes and show/hide.
#include "Window.h"

#include <SDL.h>

namespace host {

namespace {
constexpr int kBackKey = 6;
}

std::unique_ptr<Window> Window::open(std::string& error) {
    // The mouse is the finger and a touch screen is too; neither pretends to be the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    std::unique_ptr<Window> self(new Window());
    // Hidden until shown: SDL may make the window again for the renderer asked of it, hiding and showing
    // a window already shown on the way, which would read as the player hiding it.
    self->window_ = SDL_CreateWindow("Scoopalo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!self->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError() + " (--headless runs without one)";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(self->window_, 240, 160);
    return self;
}

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
}

void Window::show() { SDL_ShowWindow(window_); }

void Window::size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::cancelTouch(WindowEvents& events) {
    if (!mouseDown_ && !fingerDown_) return;
    mouseDown_ = fingerDown_ = false;
    events.windowTouch(pf::InputKind::TouchCancelled, lastX_, lastY_);
}

void Window::began(WindowEvents& events, float x, float y) {
    lastX_ = x, lastY_ = y;
    events.windowTouch(pf::InputKind::TouchBegan, x, y);
}

bool Window::pump(WindowEvents& events, int waitMs) {
    SDL_Event event;
    bool any = false;
    if (waitMs > 0) {
        if (!SDL_WaitEventTimeout(&event, waitMs)) return false;
        handle(event, events);
        any = true;
    }
    while (SDL_PollEvent(&event)) {
        handle(event, events);
        any = true;
    }
    return any;
}

void Window::handle(const SDL_Event& event, WindowEvents& events) {
    using pf::InputKind;
    switch (event.type) {
    case SDL_QUIT: events.windowClosed(); break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
        // Pressed while still held: the release went to someone else, and that touch is over.
        cancelTouch(events);
        // A click on a window without the keyboard means the player is back: where no window manager
        // hands the focus over (the window was hidden and shown again), the window takes it itself.
        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) SDL_SetWindowInputFocus(window_);
        mouseDown_ = true;
        began(events, float(event.button.x), float(event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        lastX_ = float(event.motion.x), lastY_ = float(event.motion.y);
        events.windowTouch(InputKind::TouchMoved, lastX_, lastY_);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        events.windowTouch(InputKind::TouchEnded, float(event.button.x), float(event.button.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The first finger down is the one touch; others are ignored until it lifts.
        int w = 0, h = 0;
        size(w, h);
        float x = event.tfinger.x * float(w), y = event.tfinger.y * float(h);
        if (event.type == SDL_FINGERDOWN) {
            events.windowTouchScreen();
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            began(events, x, y);
        } else if (fingerDown_ && event.tfinger.fingerId == finger_) {
            if (event.type == SDL_FINGERUP) fingerDown_ = false;
            lastX_ = x, lastY_ = y;
            events.windowTouch(event.type == SDL_FINGERUP ? InputKind::TouchEnded : InputKind::TouchMoved, x, y);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) break;
        SDL_Keycode sym = event.key.keysym.sym;
        bool pressed = event.type == SDL_KEYDOWN;
        if (sym == SDLK_F11) {
            if (pressed) toggleFullscreen();
            break;
        }
        int code = (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) ? kBackKey : int(sym);
        events.windowKey(code, pressed);
        break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
        cancelTouch(events);
        events.windowShown(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND: events.windowShown(true); break;
    case SDL_WINDOWEVENT:
        events.windowChanged();
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // A window that goes away mid-drag never gets the release.
            cancelTouch(events);
            events.windowShown(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: events.windowShown(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A finger held while the window loses the pointer is a touch the game will never see end.
            cancelTouch(events);
            events.windowFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: events.windowFocused(true); break;
        default: break;
        }
        break;
    default: break;
    }
}

} // namespace host
